// The process's editing window: the form object exists from its load to its unload.
#include "window/EditingWindow.h"

#include <memory>

#include "component/EditingWindowPort.h"
#include "rtfbox/RtfBox.h"
#include "window/frmVADirazo.h"

namespace window {

namespace {
std::unique_ptr<frmVADirazo>& Instance() {
    static std::unique_ptr<frmVADirazo> form;
    return form;
}

int NavigateIndex(component::MatchButton button) {
    switch (button) {
    case component::MatchButton::Previous: return kPreviousMatch;
    case component::MatchButton::Next: return kNextMatch;
    case component::MatchButton::Current: return kCurrentMatch;
    }
    return kCurrentMatch;
}

// The window as the memory bridge and the segment commands see it.
class WindowPort final : public component::EditingWindowPort {
public:
    rtfbox::Editor& SourceEditor() override { return window::SourceEditor(); }
    rtfbox::Editor& TargetEditor() override { return window::TargetEditor(); }
    rtfbox::Editor& ActiveEditor() override { return EditingWindow().ActiveBox().Editor(); }
    void SetCorvaneButtonEnabled(const std::string& key, bool enabled) override {
        EditingWindow().SetCorvaneButtonEnabled(key, enabled);
    }
    void SetMatchButton(component::MatchButton button, const std::string& caption, bool enabled) override {
        EditingWindow().SetNavigate(NavigateIndex(button), caption, enabled);
    }
    void Hide() override { HideEditingWindow(); }
};

// Registered when the library is loaded, before anything can call a subsystem.
[[maybe_unused]] const bool kPortRegistered = [] {
    static WindowPort port;
    component::RegisterEditingWindow(&port);
    return true;
}();

}  // namespace

void LoadEditingWindow() {
    auto& form = Instance();
    if (form && form->Loaded()) return;
    auto loading = std::make_unique<frmVADirazo>();
    // Published before its load runs: the load's own steps reach the window through here.
    form = std::move(loading);
    try {
        form->Load();
    } catch (...) {
        form.reset();
        throw;
    }
}

void UnloadEditingWindow() {
    auto& form = Instance();
    if (!form) return;
    if (form->Loaded()) form->Unload();
    // A program unload that a handler cancelled leaves the window loaded.
    if (!form->Loaded()) form.reset();
}

bool EditingWindowLoaded() { return Instance() && Instance()->Loaded(); }

frmVADirazo& EditingWindow() {
    if (!EditingWindowLoaded()) LoadEditingWindow();
    return *Instance();
}

rtfbox::Editor& SourceEditor() { return EditingWindow().SourceText().Editor(); }
rtfbox::Editor& TargetEditor() { return EditingWindow().TargetText().Editor(); }

void HideEditingWindow() {
    if (EditingWindowLoaded()) Instance()->Hide();
}

void ShowEditingWindowModal() { EditingWindow().ShowModal(); }

}  // namespace window

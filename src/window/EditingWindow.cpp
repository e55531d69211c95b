// The process's editing window: the form object exists from its load to its unload.
#include "window/EditingWindow.h"

#include <memory>

#include "rtfbox/RtfBox.h"
#include "window/frmVADirazo.h"

namespace window {

namespace {
std::unique_ptr<frmVADirazo>& Instance() {
    static std::unique_ptr<frmVADirazo> form;
    return form;
}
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
bool IsEmpty(rtfbox::Editor& editor) { return editor.Characters().Count() < 2; }

void HideEditingWindow() {
    if (EditingWindowLoaded()) Instance()->Hide();
}

void ShowEditingWindowModal() { EditingWindow().ShowModal(); }

}  // namespace window

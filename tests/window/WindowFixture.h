// An editing run with the window loaded, and a way to act inside its modal showing.
#pragma once
#include <functional>
#include <string>

#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

namespace testsupport {

class WindowTest : public EditingRunTest {
protected:
    WindowTest() { editor = CreateEditingObject(); }
    ~WindowTest() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    rtfbox::Editor& Source() { return form().SourceText().Editor(); }
    rtfbox::Editor& Target() { return form().TargetText().Editor(); }
    // Shows the window modally, runs `body` inside the showing and hides the window after it
    // (when the body has not hidden it already).
    void WhileShown(const std::function<void()>& body) {
        headless().QueueModalStep([body] {
            body();
            window::HideEditingWindow();
        });
        Call(*editor, "ShowForm");
    }
    forms::ButtonValue ButtonState(const std::string& key) { return form().ToolsPP().Button(key).Value(); }
    automation::Ref<automation::Object> editor;
};

}  // namespace testsupport

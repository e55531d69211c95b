// What the subsystems below the editing window may ask of it without knowing it: its two boxes,
// the match display and the translation-memory buttons, and hiding it. The window implements this
// interface and registers it; the memory bridge and the segment commands reach the window only
// through here, so no lower folder includes the window's headers.
#pragma once
#include <string>

namespace rtfbox {
class Editor;
}

namespace component {

// The match display's three buttons.
enum class MatchButton { Previous, Next, Current };

class EditingWindowPort {
public:
    virtual ~EditingWindowPort() = default;

    // The editors of the source box, the target box and the box that last received the focus.
    // Each loads the window first when it is not loaded.
    virtual rtfbox::Editor& SourceEditor() = 0;
    virtual rtfbox::Editor& TargetEditor() = 0;
    virtual rtfbox::Editor& ActiveEditor() = 0;
    // A button of the translation-memory toolbar, by its key ("Get", "NextTerm", ...).
    virtual void SetCorvaneButtonEnabled(const std::string& key, bool enabled) = 0;
    virtual void SetMatchButton(MatchButton button, const std::string& caption, bool enabled) = 0;
    // Hides the window, which ends its modal showing; nothing when it is not loaded.
    virtual void Hide() = 0;
};

// The window subsystem registers its implementation once, when the library is loaded; nullptr
// withdraws it.
void RegisterEditingWindow(EditingWindowPort* window);
// Automation error 91 when no window has been registered.
EditingWindowPort& EditingWindow();

}  // namespace component

// Input from Qt handed to the models: keys with the characters the user's layout types, text
// from input methods, and the rule that no exception travels back into Qt's event loop.
#pragma once
#include <functional>

class QKeyEvent;
class QString;

namespace forms {
class Form;
}

namespace qtview {

// Runs a model call from an event handler; a failure is reported on standard error and the
// event loop goes on.
void Guarded(const char* what, const std::function<void()>& call);

// A key went down or up in a view of `form`'s controls.
void ForwardKeyPress(forms::Form& form, const QKeyEvent& event);
void ForwardKeyRelease(forms::Form& form, const QKeyEvent& event);
// Text an input method committed.
void ForwardCommittedText(forms::Form& form, const QString& text);

}  // namespace qtview

// Input from Qt handed to the models.
#include "qtview/ModelInput.h"

#include <QKeyEvent>
#include <QString>


#include "forms/Form.h"
#include "platform/qt/Guarded.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

constexpr char32_t kLargestTypedCharacter = 0x7FFF;

}  // namespace

void Guarded(const char* what, const std::function<void()>& call) { platform::Guarded(what, call); }

void ForwardKeyPress(forms::Form& form, const QKeyEvent& event) {
    if (!form.Loaded()) return;
    const ModelKey key = ModelKeyOf(event);
    const std::u32string typed = event.text().toStdU32String();
    const char32_t character = typed.size() == 1 && typed[0] <= kLargestTypedCharacter ? typed[0] : 0;
    // With Ctrl or Alt the key types what the models say it types (a control code or nothing),
    // whatever text the toolkit attaches to the event.
    const bool chord = (key.shift & (forms::modifier::Ctrl | forms::modifier::Alt)) != 0;
    Guarded("a key", [&] {
        if (key.keyCode != 0 && chord) {
            form.PressKeyDown(key.keyCode, key.shift);
        } else if (key.keyCode != 0) {
            form.PressKeyDownTyping(key.keyCode, key.shift, static_cast<int16_t>(character));
        } else if (character != 0 && !chord) {
            form.TypeKeyPress(static_cast<int16_t>(character));
        } else if (!typed.empty()) {
            form.TypeText(event.text().toStdString());
        }
    });
}

void ForwardKeyRelease(forms::Form& form, const QKeyEvent& event) {
    if (!form.Loaded() || event.isAutoRepeat()) return;
    const ModelKey key = ModelKeyOf(event);
    if (key.keyCode == 0) return;
    Guarded("a key release", [&] { form.ReleaseKey(key.keyCode, key.shift); });
}

void ForwardCommittedText(forms::Form& form, const QString& text) {
    if (!form.Loaded() || text.isEmpty()) return;
    Guarded("typed text", [&] { form.TypeText(text.toStdString()); });
}

}  // namespace qtview

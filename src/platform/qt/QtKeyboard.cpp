// Keyboard state from the key events Qt delivers, and keystrokes routed to the forms.
#include "platform/qt/QtKeyboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {
namespace {

constexpr int16_t kDown = static_cast<int16_t>(0x8000);
constexpr int16_t kToggledOrPressed = 1;

bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::Close:
    case QEvent::Timer: return true;
    default: return false;
    }
}

}  // namespace

int VirtualKeyOfQtKey(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same codes as the letters
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_NumLock: return vk::NumLock;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Asterisk: return keypad ? vk::Multiply : 0;
    case Qt::Key_Plus: return keypad ? vk::Add : 0;
    default: return 0;
    }
}

// Sees every key event of the application before any widget does; while a busy loop polls
// the key state it also swallows all input, so nothing but the key state hears of it.
// A key event reaches the filter once per object on its way (the window, the focus widget, its
// parents), and the window system's next key event may well sit at the same address as the last
// one: so the filter does not tell events apart, and observing one event twice changes nothing.
class QtKeyboard::Filter : public QObject {
public:
    explicit Filter(QtKeyboard& keyboard) : keyboard_(keyboard) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && (watched->isWidgetType() || watched->isWindowType()))
            keyboard_.Observe(*static_cast<QKeyEvent*>(event));
        return keyboard_.Polling() && IsInputEvent(type);
    }

private:
    QtKeyboard& keyboard_;
};

QtKeyboard::QtKeyboard() : filter_(std::make_unique<Filter>(*this)) {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(filter_.get());
}

QtKeyboard::~QtKeyboard() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
}

void QtKeyboard::Observe(const QKeyEvent& event) {
    const int code = VirtualKeyOfQtKey(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
    if (code == 0) return;
    if (event.type() == QEvent::KeyPress) {
        // A toggle key changes its state as it goes down, not again while it is held (repeats,
        // the same press seen by the next object on its way).
        if (!held_[code] && (code == vk::NumLock || code == 20)) toggled_[code] = !toggled_[code];
        held_[code] = true;
        pressedSince_[code] = true;
    } else if (!event.isAutoRepeat()) {
        held_[code] = false;
    }
}

int16_t QtKeyboard::KeyState(int virtualKey) {
    int16_t state = 0;
    if (toggled_[virtualKey]) state |= kToggledOrPressed;
    bool down = held_[virtualKey];
    // The modifiers are asked of the window system, which knows them even when a key went down
    // outside the application; that is a round trip to it, so only for them.
    if (virtualKey == vk::Shift || virtualKey == vk::Control || virtualKey == vk::Menu) {
        const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
        if (virtualKey == vk::Shift) down = modifiers & Qt::ShiftModifier;
        if (virtualKey == vk::Control) down = modifiers & Qt::ControlModifier;
        if (virtualKey == vk::Menu) down = modifiers & Qt::AltModifier;
    }
    if (down) state |= kDown;
    return state;
}

int16_t QtKeyboard::AsyncKeyState(int virtualKey) {
    polling_ = true;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    polling_ = false;
    int16_t state = held_[virtualKey] ? kDown : 0;
    if (pressedSince_[virtualKey]) {
        state |= kToggledOrPressed;
        pressedSince_[virtualKey] = false;
    }
    return state;
}

void QtKeyboard::SendKeys(std::string_view keys) {
    if (sendKeysTarget_) sendKeysTarget_(std::string(keys));
}

}  // namespace platform

// The key the memory window's lists take for "insert the selected entry".
#pragma once
#include <QEvent>
#include <QKeyEvent>

namespace qtview {

// Whether `event` presses Return or the keypad's Enter.
inline bool IsEnterPress(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace qtview

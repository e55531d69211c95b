// The editing window's view among Qt's top-level widgets, and its tool buttons, for the tests
// that drive the window through Qt as a user would.
#pragma once

#include <QApplication>
#include <QToolButton>
#include <QWidget>

#include "qtview/FormView.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

namespace qtviewtest {

// The view that shows the editing window, or null while the window is not loaded or shown.
inline qtview::FormView* EditingWindowView() {
    if (!window::EditingWindowLoaded()) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* view = dynamic_cast<qtview::FormView*>(top);
        if (view && &view->form() == &window::EditingWindow()) return view;
    }
    return nullptr;
}

// The button `key` of the editing window's toolbar `toolbar`, or null.
inline QToolButton* EditingWindowToolButton(const char* toolbar, const char* key) {
    qtview::FormView* view = EditingWindowView();
    QWidget* bar = view ? view->findChild<QWidget*>(toolbar) : nullptr;
    return bar ? bar->findChild<QToolButton*>(key) : nullptr;
}

}  // namespace qtviewtest

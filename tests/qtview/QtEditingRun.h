// The fixture of the Qt editing-run tests: an editing run on the Qt platform under Qt's
// offscreen platform, the window shown modally through Qt's event loop, with helpers to find
// the window's widgets, click its buttons and answer its message boxes by clicks.
#pragma once
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Keyboard.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtPlatform.h"
#include "qtview/FormView.h"
#include "qtview/RtfBoxView.h"
#include "workflow/SegmentRun.h"

#include "EditingWindowView.h"


namespace qtviewtest {

using automation::Variant;


// A tick clock that moves only in busy waits, so that a one-second pause costs no real time.
class BusyWaitClock : public platform::Clock {
public:
    uint32_t TickCount() override { return ticks_; }
    void BusyWaitTick() override { ++ticks_; }

private:
    uint32_t ticks_ = 0;
};

// What a message box showed, and the button clicked to answer it.
struct AnsweredBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// Answers the next message box by a mouse click on `button`, from Qt's event loop.
inline void ClickInNextBox(QMessageBox::StandardButton button, std::optional<AnsweredBox>& seen, QObject* context) {
    QTimer::singleShot(0, context, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message box is shown";
        AnsweredBox answered{box->text(), box->windowTitle(), box->icon(), {}};
        for (QAbstractButton* b : box->buttons()) answered.buttons.append(box->standardButton(b));
        std::sort(answered.buttons.begin(), answered.buttons.end());  // the style orders them
        seen = answered;
        if (!box->button(button)) {
            ADD_FAILURE() << "the box has not the button to click";
            box->reject();  // rather than leave the test waiting for an answer
            return;
        }
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

class QtEditingRun : public workflowtest::SegmentRun {
protected:
    QtEditingRun()
        : QtEditingRun([](const testsupport::TempDir&) {
              return std::make_unique<platform::QtPlatform>(std::make_unique<BusyWaitClock>());
          }) {}
    // The run on another Qt platform (the desktop program's, with its help book).
    explicit QtEditingRun(const testsupport::PlatformMaker& makePlatform) : SegmentRun(makePlatform) {
        qtview::FollowFormsWithWindows();
    }

    // Shows the window modally and runs `step` from Qt's event loop inside the showing, as a
    // person's input arrives; the step must end the showing through the window's views. Should
    // it not, the failure is reported and the window hidden, so a test never hangs.
    void ShowWhile(const std::function<void()>& step) {
        QObject context;  // a step not run by the end (the showing never started) is dropped
        bool ran = false;
        QTimer::singleShot(0, &context, [&] {
            ran = true;
            EXPECT_EQ(QtEvents().ModalDepth(), 1) << "the step runs inside the showing";
            step();
            if (window::EditingWindowLoaded() && form().Visible()) {
                ADD_FAILURE() << "the step left the window shown";
                window::HideEditingWindow();
            }
        });
        Call(*editor, "ShowForm");
        EXPECT_TRUE(ran);
    }

    platform::QtEventLoop& QtEvents() { return static_cast<platform::QtEventLoop&>(platform::Current().events()); }
    uint32_t Ticks() { return platform::Current().clock().TickCount(); }

    qtview::FormView* Window() { return EditingWindowView(); }
    template <class W>
    W* Widget(const char* name) {
        qtview::FormView* window = Window();
        return window ? window->findChild<W*>(name) : nullptr;
    }
    QToolButton* ToolButton(const char* toolbar, const char* key) { return EditingWindowToolButton(toolbar, key); }
    void ClickTool(const char* toolbar, const char* key) {
        QToolButton* button = ToolButton(toolbar, key);
        ASSERT_NE(button, nullptr) << key;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    qtview::RtfBoxView* TargetView() { return Widget<qtview::RtfBoxView>("TargetText"); }
    // What the window system sends when the title bar's close box is clicked: a close event to
    // the window, which reaches the form's view as a spontaneous one.
    void ClickCloseBox() {
        ASSERT_NE(Window(), nullptr);
        QCloseEvent close;
        QApplication::sendEvent(Window()->windowHandle(), &close);
    }
};

}  // namespace qtviewtest

// The Qt platform under Qt's offscreen platform: message boxes answered by a click, modal
// showings, timers, the clipboard, the asynchronous key state and routed keystrokes.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtKeyboard.h"
#include "platform/qt/QtPlatform.h"

namespace platform {
namespace {

// Answers the next message box the way a user would: by its button, or by Escape.
void AnswerNextBox(std::function<void(QMessageBox&)> answer) {
    // Call this before the call that shows the box. That call blocks in its own event loop, and
    // the zero-delay timer can only fire once that loop is running. The callbacks capture the
    // test's locals by reference, which works because they run while the test is still inside
    // MessageBox.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed assertion returns from this lambda alone, so the answer is skipped but the test
        // body carries on.
        ASSERT_NE(box, nullptr) << "no message box is shown";
        answer(*box);
    });
}

struct BoxCase {
    // Also becomes the last part of the generated test's name, so it must be unique among the rows
    // and hold only letters, digits and underscores.
    const char* name;
    MsgBoxButtons buttons;
    QMessageBox::StandardButton pressed;  // NoButton: the user presses Escape
    MsgBoxResult expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BoxCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, AnswersWithTheButtonPressed) {
    const BoxCase& c = GetParam();
    AnswerNextBox([&](QMessageBox& box) {
        // Escape takes the box's own way out: Cancel where there is a Cancel button, and the sole
        // button where there is just OK.
        if (c.pressed == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &escape);
        } else {
            // button() returns null for a button the box doesn't have, so a row's pressed button
            // must belong to its button set.
            box.button(c.pressed)->click();
        }
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.MessageBox({"Memory closed", "VESKAR Pelorin", c.buttons, MsgBoxIcon::Exclamation}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Qt, MessageBoxTest,
    testing::Values(BoxCase{"RetryOfRetryCancel", MsgBoxButtons::RetryCancel, QMessageBox::Retry, MsgBoxResult::Retry},
                    BoxCase{"EscapeIsCancel", MsgBoxButtons::RetryCancel, QMessageBox::NoButton, MsgBoxResult::Cancel},
                    BoxCase{"NoOfYesNoCancel", MsgBoxButtons::YesNoCancel, QMessageBox::No, MsgBoxResult::No},
                    BoxCase{"EscapeOnOkIsOk", MsgBoxButtons::OK, QMessageBox::NoButton, MsgBoxResult::OK},
                    BoxCase{"IgnoreOfAbortRetryIgnore", MsgBoxButtons::AbortRetryIgnore, QMessageBox::Ignore,
                            MsgBoxResult::Ignore}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A report laid out in columns of blanks is shown preformatted (fixed pitch, never wrapped);
// the box is never narrower than its title.
TEST(QtMessageBoxTest, AColumnReportKeepsItsColumnsAndTheTitleFits) {
    platform::QtDialogs dialogs;
    // The lines are separated by bare carriage returns, and the columns line up only through runs
    // of blanks, which rich text would normally collapse.
    const std::string report = "Match        Segments   Words\r100%                8      37\rTotal              25      80";
    const std::string title = "No Write Permission and a title longer than its text";
    QString shown;
    int width = 0, titleWidth = 0;
    AnswerNextBox([&](QMessageBox& box) {
        // Text and sizes are copied out here because the box is only reachable while it is shown;
        // accept() then ends the blocking call.
        shown = box.text();
        width = box.width();
        titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
        box.accept();
    });
    dialogs.MessageBox({report, "VESKAR Pelorin", MsgBoxButtons::OK, MsgBoxIcon::Information});
    EXPECT_TRUE(shown.startsWith("<pre>")) << shown.toStdString();
    EXPECT_NE(shown.indexOf("100%                8      37"), -1);
    // Each AnswerNextBox serves a single box, so the second showing needs its own. It overwrites
    // the first box's values, so the width check below concerns the long title alone.
    AnswerNextBox([&](QMessageBox& box) {
        shown = box.text();
        width = box.width();
        titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
        box.accept();
    });
    dialogs.MessageBox({"Unable to Continue", title, MsgBoxButtons::OK, MsgBoxIcon::Exclamation});
    EXPECT_EQ(shown, "Unable to Continue") << "plain text stays as it is";
    EXPECT_GT(width, titleWidth);
}

TEST(QtEventLoopTest, ModalShowingEndsRightAfterTheEventThatHidesIt) {
    QtEventLoop events;
    bool shown = true;
    int ticks = 0;
    // Declared before StartTimer so that the tick can capture it by reference and read the id
    // assigned afterwards.
    TimerId timer = 0;
    timer = events.StartTimer(1, [&] {
        // Ticks 1 and 2 change nothing; tick 3 stops the timer and turns the condition false, so
        // the count must stay at exactly 3.
        if (++ticks == 3) {
            events.StopTimer(timer);  // a tick may stop its own timer
            shown = false;
        }
    });
    events.RunModal("frmVADirazo", [&] { return shown; });
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(events.ModalDepth(), 0);
}

TEST(QtEventLoopTest, ShowingAlreadyHiddenReturnsAtOnceAndThrowingTicksDoNotEscape) {
    QtEventLoop events;
    // No timer has been started yet, so a RunModal that waited for an event before asking the
    // condition could hang here.
    events.RunModal("hidden", [] { return false; });
    bool shown = true;
    int calls = 0;
    // A loaded machine may deliver another tick before the loop looks at `shown` again: ticks
    // after the hiding one are not counted.
    TimerId timer = events.StartTimer(1, [&] {
        if (!shown) return;
        // Counting and hiding come before the throw, so both take effect although every counted
        // tick fails. The second tick also shows that the first exception left the timer running.
        if (++calls == 2) shown = false;
        throw std::runtime_error("a failing tick");
    });
    events.RunModal("frmSubSuperBox", [&] { return shown; });
    events.StopTimer(timer);
    EXPECT_EQ(calls, 2);
}

TEST(QtClipboardTest, FormatsAddUpAndRichTextComesBackByteForByte) {
    QtClipboard clipboard;
    clipboard.Clear();
    const std::string rtf = "{\\rtf1\\ansi caf\\'e9\\par}";
    clipboard.SetData(ClipboardFormat::RichText, rtf);
    // The second SetData must add a format next to the rich text, not replace it.
    clipboard.SetData(ClipboardFormat::Text, "café");
    EXPECT_EQ(clipboard.GetData(ClipboardFormat::RichText), rtf);
    EXPECT_EQ(clipboard.GetData(ClipboardFormat::Text), "café");
    clipboard.Clear();
    // An absent format is reported as nullopt, which differs from an empty string.
    EXPECT_EQ(clipboard.GetData(ClipboardFormat::RichText), std::nullopt);
}

TEST(QtKeyboardTest, EscapePressedDuringABusyLoopIsSeenAndNothingElseHearsIt) {
    QtKeyboard keyboard;
    QWidget window;
    QPushButton button("Set/Close", &window);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    EXPECT_EQ(keyboard.AsyncKeyState(vk::Escape), 0);

    // postEvent only queues the events and takes ownership of them, hence the heap allocation.
    // They are still waiting when AsyncKeyState polls.
    QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Space pressed and released would click the button if it arrived, so a count of zero shows
    // that the poll swallowed it.
    QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
    // Reading the low bit also clears it. The other bits are masked off because Escape is never
    // released here.
    EXPECT_NE(keyboard.AsyncKeyState(vk::Escape) & 1, 0);
    EXPECT_EQ(keyboard.AsyncKeyState(vk::Escape) & 1, 0) << "a press is reported once";
    EXPECT_EQ(clicks, 0) << "input during the poll reaches no widget";
}

// The window system hands over a fresh event for every key, often at the address of the last
// one: every press and release is seen, and a toggle key toggles once per press.
TEST(QtKeyboardTest, EveryKeyFromTheWindowSystemIsSeen) {
    QtKeyboard keyboard;
    QWidget window;
    window.show();
    // The widget has a window handle only after it has been shown. Keys sent to the handle enter
    // through the window system's path instead of going straight to a widget.
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTest::keyPress(handle, Qt::Key_Escape);
        // 0x8000 means down now and 1 means pressed since the last call. The cast matters: the
        // negative int16_t would otherwise widen to 0xFFFF8001 and never match.
        EXPECT_EQ(static_cast<uint16_t>(keyboard.AsyncKeyState(vk::Escape)), 0x8001u) << "down, and pressed since";
        QTest::keyRelease(handle, Qt::Key_Escape);
        EXPECT_EQ(keyboard.AsyncKeyState(vk::Escape), 0) << "up, and its press reported already";
    }
    // The low bit of KeyState is the toggle. Its starting value is not assumed, so the test
    // compares against it and ends by toggling back.
    const int16_t before = keyboard.KeyState(vk::NumLock) & 1;
    QTest::keyClick(handle, Qt::Key_NumLock);
    EXPECT_NE(keyboard.KeyState(vk::NumLock) & 1, before);
    QTest::keyClick(handle, Qt::Key_NumLock);
    EXPECT_EQ(keyboard.KeyState(vk::NumLock) & 1, before);
}

TEST(QtKeyboardTest, NumLockTogglesAndSentKeysReachTheTarget) {
    QtKeyboard keyboard;
    QWidget window;
    window.show();
    const int16_t before = keyboard.KeyState(vk::NumLock) & 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_NumLock, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_NumLock, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so events on the stack are fine here.
    QApplication::sendEvent(&window, &press);
    QApplication::sendEvent(&window, &release);
    EXPECT_NE(keyboard.KeyState(vk::NumLock) & 1, before);

    std::vector<std::string> sent;
    keyboard.SetSendKeysTarget([&](const std::string& keys) { sent.push_back(keys); });
    keyboard.SendKeys("{F1}");
    EXPECT_EQ(sent, std::vector<std::string>{"{F1}"});
}

TEST(QtPlatformTest, ScreenMetricsFollowTheScreensResolution) {
    QtPlatform qt;
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // A twip is 1/1440 inch, so 96 dots per inch give 1440 / 96 = 15 twips per pixel.
    EXPECT_EQ(qt.screen().TwipsPerPixelX(), static_cast<int>(std::lround(1440.0 / dpi)));
    EXPECT_FALSE(qt.screen().DecimalSeparator().empty());
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while it is being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

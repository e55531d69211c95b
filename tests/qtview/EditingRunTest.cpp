// Whole editing runs on the Qt platform under Qt's offscreen platform: the editing window shown
// modally through Qt's event loop, edited and closed through its views with Qt's own mouse and
// key events, its message boxes answered by clicks, and Translate to Fuzzy stopped by an Escape
// key press that waits in Qt's queue.
#include "QtEditingRun.h"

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

using automation::Variant;

using qtviewtest::AnsweredBox;
using qtviewtest::ClickInNextBox;
using qtviewtest::QtEditingRun;

namespace {

// The window appears as a real window holding both boxes; typing into the target box's view
// edits the target, and the Set/Close button stores, saves and ends the showing.
TEST_F(QtEditingRun, IsEditedAndClosedThroughTheWindowsViews) {
    Begin("Good morning.");
    const uint32_t ticksAtShow = Ticks();
    ShowWhile([&] {
        qtview::FormView* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(window->windowTitle().toStdString(), form().Caption());
        ASSERT_NE(Widget<qtview::RtfBoxView>("SourceText"), nullptr);
        ASSERT_NE(TargetView(), nullptr);
        EXPECT_TRUE(Widget<qtview::RtfBoxView>("SourceText")->isVisible());

        QTest::keyClicks(TargetView(), "Guten Morgen!");
        QTest::keyClick(TargetView(), Qt::Key_Backspace);
        QTest::keyClicks(TargetView(), ".");
        EXPECT_EQ(TargetText(), "Guten Morgen.");
        ClickTool("ToolsCorvane", "SetClose");
    });
    EXPECT_FALSE(window::EditingWindowLoaded());
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(StoredFor("Good morning."), std::vector<std::string>{"Guten Morgen."});
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Guten Morgen."});
    // The one-second pauses of the run (registering with the memory, loading the window) went by
    // on the virtual clock only.
    EXPECT_GE(ticksAtShow, 1000u);
    EXPECT_EQ(Ticks(), ticksAtShow);
}

// The window's close box asks in a real message box: Cancel keeps the window and its selection,
// Yes stores and saves the segment and closes the window.
TEST_F(QtEditingRun, CloseBoxAsksInAMessageBoxAnsweredByAClick) {
    Begin("Good morning.", "Guten Morgen.");
    std::optional<AnsweredBox> first, second;
    QObject context;
    ShowWhile([&] {
        rtfbox::Editor& target = form().TargetText().Editor();
        target.Selection().SetStart(2);
        target.Selection().SetEnd(5);
        ClickInNextBox(QMessageBox::Cancel, first, &context);
        ClickCloseBox();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->text, "Would you like to save the current segment before exiting?");
        EXPECT_EQ(first->title, "Save Segment");
        EXPECT_EQ(first->icon, QMessageBox::Warning);
        EXPECT_EQ(first->buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}))
            << "in ascending order of their values";
        ASSERT_NE(Window(), nullptr);
        EXPECT_TRUE(Window()->isVisible());
        EXPECT_EQ(target.Selection().Start(), 2);
        EXPECT_EQ(target.Selection().End(), 5);

        ClickInNextBox(QMessageBox::Yes, second, &context);
        ClickCloseBox();
        EXPECT_TRUE(second.has_value());
    });
    EXPECT_FALSE(window::EditingWindowLoaded());
    EXPECT_EQ(StoredFor("Good morning."), std::vector<std::string>{"Guten Morgen."});
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Guten Morgen."});
}

// A selection made with the mouse in the target box's view and a click on the Bold button make
// the selection bold, and the button shows it pressed. A click on the text colour button opens
// the palette; a click on one of its patches colours the selection. Alt+Insert on the target
// box's view copies the source into the target, and Alt+End armed there runs Set/Close when Alt
// goes up.
TEST_F(QtEditingRun, SelectionToolbarPaletteAndShortcutsReachTheModel) {
    constexpr uint32_t kSchemeRed = 0x0000C0, kSchemeGreen = 0x00A000;
    Begin("Good morning.", "Guten Morgen.");
    Call(*editor, "SetColour", {Variant(uint8_t{0}), Variant(static_cast<int32_t>(kSchemeRed))});
    Call(*editor, "SetColour", {Variant(uint8_t{1}), Variant(static_cast<int32_t>(kSchemeGreen))});
    ShowWhile([&] {
        rtfbox::Editor& target = form().TargetText().Editor();
        qtview::RtfBoxView* box = TargetView();
        ASSERT_NE(box, nullptr);
        // From the start of the first line to past its end.
        const int lineMiddle = 8;
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(1, lineMiddle));
        QTest::mouseMove(box, QPoint(box->width() - 2, lineMiddle));
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() - 2, lineMiddle));
        EXPECT_EQ(target.Selection().Start(), 0);
        EXPECT_EQ(target.Selection().Text(), "Guten Morgen.");
        ClickTool("ToolsPP", "Bold");
        EXPECT_TRUE(target.SelFormat().Bold());
        EXPECT_TRUE(ToolButton("ToolsPP", "Bold")->isChecked());

        ClickTool("ToolsPP", "Colour");
        auto* palette = Widget<QWidget>("PicColours");
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(palette->isVisible());
        // Patch 1 is 12 x 12 pixels at (27, 9) of the palette.
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(27 + 6, 9 + 6));
        EXPECT_EQ(target.SelFormat().Colour().Value(), kSchemeGreen);
        EXPECT_FALSE(palette->isVisible());

        QTest::keyClick(TargetView(), Qt::Key_Insert, Qt::AltModifier);
        EXPECT_EQ(TargetText(), "Good morning.");
        QTest::keyClick(TargetView(), Qt::Key_End, Qt::AltModifier);
    });
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Good morning."});
}

struct FuzzyCase {
    const char* name;
    // When to press Escape: before the loop's first look (0), while the second segment loads
    // (1), never (-1).
    int escapeBeforeLoad;
    std::size_t saves;
    const char* stoppedOn;
    const char* stoppedWithTarget;
};

void PrintTo(const FuzzyCase& c, std::ostream* out) { *out << c.name; }

class TranslateToFuzzy : public QtEditingRun, public testing::WithParamInterface<FuzzyCase> {};

// Segments with best matches 100, 100, 100 and 75: the run passes over the exact ones and stops on
// the fourth; an Escape press posted to the window, which only the asynchronous key state hears
// while the loop runs, stops it before the next save.
TEST_P(TranslateToFuzzy, StopsOnTheFirstFuzzyMatchOrOnEscape) {
    const FuzzyCase& c = GetParam();
    for (const char* source : {"Alpha one.", "Beta two.", "Gamma three."}) StoreUnit(source, std::string("DE ") + source);
    StoreUnit("Open the old file in the main editor", "Öffnen Sie die alte Datei im Haupteditor");
    Begin("Start here.", "Hier anfangen.");
    for (const char* source : {"Alpha one.", "Beta two.", "Gamma three.", "Open the file in the editor"}) Queue(source);
    int loads = 0;
    int escapesSeenByTheWindow = 0;
    std::size_t savesBeforeClose = 0;
    addIn().overrides["modInterface.interNextSegment"] = [&](std::vector<Variant>&) {
        if (loads++ == c.escapeBeforeLoad)
            QCoreApplication::postEvent(Window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        return LoadQueued();
    };
    ShowWhile([&] {
        form().OnKeyDown = [&, previous = form().OnKeyDown](int16_t& code, int16_t shift) {
            if (code == platform::vk::Escape) ++escapesSeenByTheWindow;
            if (previous) previous(code, shift);
        };
        ClickTool("ToolsCorvane", "Fuzzy");
        EXPECT_TRUE(Window()->isVisible());
        EXPECT_EQ(SourceText(), std::string(c.stoppedOn) + "\r");
        EXPECT_EQ(TargetText(), c.stoppedWithTarget);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(escapesSeenByTheWindow, 0) << "the key pressed during the loop is the loop's alone";
        // Once the loop is over, keys reach the window again.
        QCoreApplication::postEvent(TargetView(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(escapesSeenByTheWindow, 1);
        savesBeforeClose = SavedTexts().size();
        ClickTool("ToolsCorvane", "Close");
    });
    EXPECT_EQ(savesBeforeClose, c.saves);
}

INSTANTIATE_TEST_SUITE_P(
    Qt, TranslateToFuzzy,
    testing::Values(FuzzyCase{"NoEscape", -1, 4, "Open the file in the editor", "Öffnen Sie die alte Datei im Haupteditor"},
                    FuzzyCase{"EscapeBeforeTheFirstLook", 0, 1, "Alpha one.", "DE Alpha one."},
                    FuzzyCase{"EscapeWhileTheSecondLoads", 1, 2, "Beta two.", "DE Beta two."}),
    [](const testing::TestParamInfo<FuzzyCase>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

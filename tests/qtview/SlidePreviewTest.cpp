// The quality checks in the desktop program, under Qt's offscreen platform with the add-in
// loaded: while the translator types into the target box, the slide view draws the typed target
// in the segment's box and outlines the box once the text no longer fits; after Set/Close the
// saved segment is checked again and its new finding told in the status bar; the QA window lists
// a deck's findings and a double-click opens the editing window on the finding's segment.
#include <QApplication>
#include <QImage>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "DeckQa.h"
#include "EditingWindowView.h"
#include "DesktopSession.h"
#include "LivePreview.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTextMeasurer.h"
#include "powerpoint/BoxLayout.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "qtview/FormView.h"
#include "qtview/RtfBoxView.h"
#include "qtview/presentation/PresentationWindow.h"
#include "qtview/qa/QaPanel.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using namespace powerpoint;

namespace {

// A tick clock that moves only in busy waits, so that a one-second pause costs no real time.
class BusyWaitClock : public platform::Clock {
public:
    uint32_t TickCount() override { return ticks_; }
    void BusyWaitTick() override { ++ticks_; }

private:
    uint32_t ticks_ = 0;
};

constexpr ShapeBounds kBox{72, 72, 360, 80};  // two lines of 24 pt, about
const QRgb kOutline = qRgb(220, 30, 30);

int OutlinePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - qRed(kOutline)) < 25 && c.green() < 70 && c.blue() < 70 ? 1 : 0;
        }
    return count;
}

class DesktopQa : public testsupport::EditingRunTest {
protected:
    DesktopQa()
        : EditingRunTest([](const testsupport::TempDir&) {
              return std::make_unique<platform::QtPlatform>(std::make_unique<BusyWaitClock>());
          }) {
        qtview::FollowFormsWithWindows();
        program().GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
        deck = &powerPoint().GetPresentations().Add();
        RunFormat format;
        format.fontName = "DejaVu Sans";
        format.size = 24;
        box = &deck->AddSlide().Content().AddTextBox("Box", {"Sales grew."}, format);
        box->SetBounds(kBox);
        window = std::make_unique<qtview::PresentationWindow>(powerPoint());
        window->resize(900, 700);
        window->show();
        checks = std::make_unique<desktop::DeckQa>(powerPoint(), *window, measurer);
        preview = std::make_unique<desktop::LivePreview>(powerPoint(), *window, measurer);
        window->SetOverlayProvider(desktop::OverlayProviderOf(*checks, *preview));
    }
    ~DesktopQa() override {
        window->SetOverlayProvider(nullptr);
        preview.reset();
        checks.reset();
        window.reset();
    }

    typelib::Application program() { return typelib::Application(automation::Ref<automation::Object>(&powerPoint())); }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    qtview::FormView* EditingWindow() { return qtviewtest::EditingWindowView(); }
    void ClickTool(const char* key) {
        QToolButton* button = qtviewtest::EditingWindowToolButton("ToolsCorvane", key);
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types with Qt's key events into the target box's view, then lets the queued preview run.
    void Type(const QString& text) {
        auto* view = EditingWindow()->findChild<qtview::RtfBoxView*>("TargetText");
        ASSERT_NE(view, nullptr);
        QTest::keyClicks(view, text);
        QApplication::processEvents();
    }
    QImage SlideView() { return window->SlideView().grab().toImage(); }

    platform::qt::QtTextMeasurer measurer;
    Presentation* deck = nullptr;
    Shape* box = nullptr;
    std::unique_ptr<qtview::PresentationWindow> window;
    std::unique_ptr<desktop::DeckQa> checks;
    std::unique_ptr<desktop::LivePreview> preview;
    QObject context;
};

TEST_F(DesktopQa, TheSlideViewDrawsTheTypedTargetInItsBoxAndOutlinesItOnceItOverflows) {
    bool ran = false;
    std::string previewed, overflowingText;
    bool fitted = false, outlinedWhileFitting = true, overflowed = false;
    QImage before, typed, over;
    QTimer::singleShot(0, &context, [&] {
        ran = true;
        ASSERT_NE(EditingWindow(), nullptr);
        before = SlideView();
        Type("Umsatz stieg");
        ASSERT_TRUE(preview->Showing());
        previewed = preview->Text()->Text();
        fitted = !preview->Overflowing();
        typed = SlideView();
        outlinedWhileFitting = OutlinePixels(typed) > 0;
        Type(" im dritten Quartal deutlich und die Kosten blieben trotz steigender Preise stabil");
        overflowed = preview->Overflowing();
        overflowingText = preview->Text()->Text();
        over = SlideView();
        ClickTool("SetClose");
    });
    program().Run("Pelorin!modMain.PPWinOpen");
    ASSERT_TRUE(ran);
    EXPECT_EQ(previewed, "Umsatz stieg");
    EXPECT_TRUE(fitted);
    EXPECT_NE(typed, before) << "the typed target is drawn in the box";
    EXPECT_FALSE(outlinedWhileFitting);
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(overflowingText.rfind("Umsatz stieg im dritten Quartal", 0), 0u);
    EXPECT_GT(OutlinePixels(over), 100) << "the overflowing box is outlined";
    // Drawn, not saved: the deck had the source until Set/Close wrote the target.
    EXPECT_EQ(box->Text()->Text(), overflowingText);

    // The saved segment's checks run again once the command is over; its overflow is told.
    QApplication::processEvents();
    checks->FollowSaves();
    EXPECT_NE(window->statusBar()->currentMessage().indexOf("Box"), -1) << window->statusBar()->currentMessage().toStdString();
    EXPECT_FALSE(preview->Showing());
    EXPECT_GT(OutlinePixels(SlideView()), 100) << "the saved box stays outlined as the checks found it";
}

TEST_F(DesktopQa, ATableCellBeingTypedIsDrawnInItsCellAndTheCellOutlinedOnceItsRowMustGrow) {
    box->SetDoNotTranslate(true);
    RunFormat format;
    format.fontName = "DejaVu Sans";
    format.size = 18;
    Shape& table = deck->Slides()[0]->Content().AddTable("Table", 1, 2);
    table.SetBounds({72, 200, 360, 40});
    table.GetTable()->Cell(0, 0).text.AddParagraph("Sales", format);
    table.GetTable()->Cell(0, 1).text.AddParagraph("Costs", format);
    const std::optional<CellBox> cell = CellBoxOf(table, 0, 0);
    ASSERT_TRUE(cell);
    bool ran = false, fitted = false, overflowed = false;
    std::optional<ShapeBounds> previewed;
    std::vector<ShapeBounds> outlined;
    QImage before, typed, over;
    QTimer::singleShot(0, &context, [&] {
        ran = true;
        ASSERT_NE(EditingWindow(), nullptr);
        before = SlideView();
        Type("Umsatz");
        ASSERT_TRUE(preview->Showing());
        fitted = !preview->Overflowing();
        typed = SlideView();
        Type(" im dritten Quartal deutlich");
        overflowed = preview->Overflowing();
        previewed = preview->Box();
        qtview::SlideOverlay overlay;
        preview->AddTo(overlay, *deck, deck->Slides()[0]->Content());
        outlined = overlay.overflowing;
        over = SlideView();
        ClickTool("SetClose");
    });
    program().Run("Pelorin!modMain.PPWinOpen");
    ASSERT_TRUE(ran);
    EXPECT_TRUE(fitted);
    EXPECT_NE(typed, before) << "the typed target is drawn in its cell";
    EXPECT_TRUE(overflowed);
    // The cell is outlined, not the table.
    ASSERT_TRUE(previewed);
    EXPECT_DOUBLE_EQ(previewed->width, cell->bounds.width);
    ASSERT_EQ(outlined.size(), 1u);
    EXPECT_DOUBLE_EQ(outlined[0].left, cell->bounds.left);
    EXPECT_DOUBLE_EQ(outlined[0].width, 180);
    EXPECT_GT(OutlinePixels(over), 100);
    // Saved, the cell is checked again and its overflow told with its place.
    QApplication::processEvents();
    checks->FollowSaves();
    const std::string told = window->statusBar()->currentMessage().toStdString();
    EXPECT_NE(told.find("Table, cell 1/1"), std::string::npos) << told;
    EXPECT_GT(OutlinePixels(SlideView()), 100) << "the saved cell stays outlined as the checks found it";
}

TEST_F(DesktopQa, TheQaWindowListsTheFindingsAndOpensTheEditingWindowOnADoubleClickedOne) {
    deck->AddSlide().Content().AddTextBox("Second", {"Revenue: 1,250.5 EUR."});
    qtview::QaPanel panel({[this] { return checks->Rows(); }, [this](const qtview::QaRow& row) { checks->Open(row); }}, 0);
    panel.RunChecks();
    // Both segments untranslated.
    ASSERT_EQ(panel.Rows().size(), 2u);
    EXPECT_EQ(panel.Rows()[0].check, "untranslated");
    EXPECT_EQ(panel.Rows()[1].slide, 2);
    panel.Table().sortItems(2, Qt::DescendingOrder);  // by slide, the second slide first
    std::string opened;
    QTimer::singleShot(0, &context, [&] {
        if (!window::EditingWindowLoaded()) return;
        opened = form().SourceText().Editor().document().Text();
        window::HideEditingWindow();
    });
    panel.OpenRow(0);
    EXPECT_EQ(opened.rfind("Revenue: 1,250.5 EUR.", 0), 0u);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

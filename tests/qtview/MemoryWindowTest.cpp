// The memory application's window beside an editing run on the Qt platform: the match list
// with its differences follows the window's match display and inserts as Get Translation
// does; a concordance request from the editing window shows its results, searched again from
// the window's field, with a fragment inserted; the segment's terms insert; and the memory's
// units are found, edited, deleted and restored, as the next search sees.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "QtEditingRun.h"
#include "corvane/CorvaneApplication.h"
#include "forms/CommandButton.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryWindow.h"

namespace {

using qtviewtest::QtEditingRun;

// The tests with a segment run in one order: store the units, call Begin, open the memory window,
// then drive both windows from the step given to ShowWhile, which ends with the Close button. The
// two tests on the memory's units need no segment, so they call neither Begin nor ShowWhile.
class MemoryWindowRun : public QtEditingRun {
protected:
    // Lets the window take in what the session did (it refreshes once things are still).
    static void Settle() { QApplication::processEvents(); }

    // The caller owns the window and declares it outside ShowWhile's step, so it outlives the
    // modal showing and can be looked at afterwards.
    std::unique_ptr<qtview::MemoryWindow> OpenMemoryWindow() {
        auto window = std::make_unique<qtview::MemoryWindow>(corvane(), 0);
        window->show();
        return window;
    }
    // The row needs an item in column 1. visualItemRect answers in the viewport's coordinates, so
    // the clicks go to the viewport and not to the table. A plain click comes before the
    // double-click, as with a real mouse.
    static void DoubleClickRow(QTableWidget& table, int row) {
        const QRect cell = table.visualItemRect(table.item(row, 1));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Asks the memory itself and not a pane, so it shows whether a change made in the window was
    // really stored. An empty result stands for no unit stored under that source.
    std::string BestTargetFor(const std::string& source) {
        const std::vector<std::string> stored = StoredFor(source);
        return stored.empty() ? "" : stored.front();
    }
};

TEST_F(MemoryWindowRun, MatchesShowTheirDifferencesFollowTheMatchDisplayAndInsertAsGetTranslationDoes) {
    // Against the segment begun below, this unit differs in its number alone, the next one in its
    // number and its verb. That sets the order of the rows: one difference first, two differences
    // second.
    StoreUnit("Sales grew by 300 units in the first quarter", "Der Umsatz wuchs im ersten Quartal um 300 Einheiten");
    StoreUnit("Sales fell by 300 units in the first quarter", "Der Umsatz fiel im ersten Quartal um 300 Einheiten");
    Begin("Sales grew by 200 units in the first quarter");
    auto memoryWindow = OpenMemoryWindow();
    ShowWhile([&] {
        Settle();
        // Qt blocks input to the other windows while a modal one is shown, but not to the modal
        // window's own children. Without this parent the clicks on the list below would not reach
        // it.
        EXPECT_EQ(memoryWindow->parentWidget(), Window()) << "it stands beside the modal window, usable";
        QTableWidget& table = memoryWindow->matches().table();
        ASSERT_EQ(table.rowCount(), 2);
        EXPECT_EQ(table.item(0, 2)->text().toStdString(), "Der Umsatz wuchs im ersten Quartal um 300 Einheiten");
        EXPECT_TRUE(table.item(0, 0)->font().bold()) << "the current match";
        // The text form puts the unit's wording before the arrow and the segment's after it: the
        // memory has 300, the segment 200.
        EXPECT_EQ(corvane::DifferencesAsText(memoryWindow->matches().rows()[0].source), "Sales grew by [300=>200] units in the first quarter");
        EXPECT_EQ(corvane::DifferencesAsText(memoryWindow->matches().rows()[1].source),
                  "Sales [fell=>grew] by [300=>200] units in the first quarter");
        // Wording to be struck out appears as line-through in the details' HTML.
        EXPECT_NE(memoryWindow->matches().details().toHtml().indexOf("line-through"), -1);

        // The window's own match display moves the list's current match.
        form().Get<forms::CommandButton>("Navigate", 1).Click();
        Settle();
        EXPECT_TRUE(table.item(1, 0)->font().bold());
        EXPECT_EQ(table.currentRow(), 1);
        form().Get<forms::CommandButton>("Navigate", 0).Click();
        // The display is back on the first match now, so the double-click on the second row has to
        // move it and cannot pass by finding it already there.
        Settle();

        // A double-click on the second match takes it, through the match display, as Get does.
        DoubleClickRow(table, 1);
        Settle();
        // The unit's 300 stays here although the segment says 200. Compare the first row further
        // down, where the number is replaced.
        EXPECT_EQ(TargetText(), "Der Umsatz fiel im ersten Quartal um 300 Einheiten");
        // Column 0 holds the match's percentage. The window's own display showing the same text
        // proves that the double-click moved it to the second match, beyond filling in the target.
        EXPECT_EQ(form().Get<forms::CommandButton>("Navigate", 2).Caption(), table.item(1, 0)->text().toStdString());
        // The RTF is kept, not the plain text, so that Get must give the same formatting as the
        // double-click too.
        const std::string inserted = form().TargetText().Editor().RTF();
        ClickTool("ToolsCorvane", "Get");
        EXPECT_EQ(form().TargetText().Editor().RTF(), inserted);

        // Enter on the first row takes that one, with the segment's number in place of the unit's.
        table.setFocus();
        table.selectRow(0);
        QTest::keyClick(&table, Qt::Key_Return);
        EXPECT_EQ(TargetText(), "Der Umsatz wuchs im ersten Quartal um 200 Einheiten");
        // The step has to end the showing itself; otherwise ShowWhile reports a failure and hides
        // the window.
        ClickTool("ToolsCorvane", "Close");
    });
    // A Qt parent deletes its children, while this window belongs to the unique_ptr. It must be
    // detached before the editing window is destroyed, or it would be deleted twice.
    EXPECT_EQ(memoryWindow->parentWidget(), nullptr) << "a window of its own again";
    EXPECT_TRUE(memoryWindow->isVisible());
}

TEST_F(MemoryWindowRun, AConcordanceRequestFromTheEditingWindowShowsItsResultsAndAFragmentInserts) {
    StoreUnit("The quarterly report is late", "Der Quartalsbericht ist spät");
    StoreUnit("Read the quarterly report", "Lesen Sie den Quartalsbericht");
    StoreUnit("The annual report", "Der Jahresbericht");
    Begin("Send the quarterly report today");
    auto memoryWindow = OpenMemoryWindow();
    ShowWhile([&] {
        qtview::RtfBoxView* source = Widget<qtview::RtfBoxView>("SourceText");
        // A failed ASSERT leaves only this lambda, not the test; ShowWhile then hides the window
        // that is still shown.
        ASSERT_NE(source, nullptr);
        QTest::mouseClick(source, Qt::LeftButton, {}, QPoint(2, 8));  // the source box has the focus now
        rtfbox::Selection selection = form().SourceText().Editor().Selection();
        // Offsets count characters from 0: "Send the " takes 0 to 8, and the 16 characters of
        // "quarterly report" run from 9 up to, but not including, 25. The assertion below guards
        // these numbers if the sentence is changed.
        selection.SetStart(9);
        selection.SetEnd(25);
        ASSERT_EQ(selection.Text(), "quarterly report");
        QTest::keyClick(source, Qt::Key_Up, Qt::AltModifier);
        Settle();
        qtview::ConcordancePane& concordance = memoryWindow->concordance();
        EXPECT_EQ(memoryWindow->tabs().currentWidget(), &concordance);
        EXPECT_EQ(concordance.phrase().text().toStdString(), "quarterly report");
        // The unit with "The annual report" lacks the phrase, so two of the three are found. The
        // shorter "report" further down finds all three.
        EXPECT_EQ(concordance.hitCount(), 2u);
        EXPECT_NE(concordance.results().toHtml().indexOf("background-color"), -1) << "the phrase is marked";

        // Searched again from the field.
        concordance.phrase().setFocus();
        // The typed word must replace the old phrase; without the selection it would be added to
        // it.
        concordance.phrase().selectAll();
        QTest::keyClicks(&concordance.phrase(), "report");
        QTest::keyClick(&concordance.phrase(), Qt::Key_Return);
        EXPECT_EQ(concordance.hitCount(), 3u);

        // A fragment of a translation selected and inserted over the target's selection.
        ASSERT_TRUE(concordance.results().find("Jahresbericht"));
        concordance.results().setFocus();
        QTest::keyClick(&concordance.results(), Qt::Key_Return);
        EXPECT_EQ(TargetText(), "Jahresbericht");
        ClickTool("ToolsCorvane", "Close");
    });
}

TEST_F(MemoryWindowRun, TheSegmentsTermsInsertAsGetCurrentTermDoes) {
    // The glossary is given at the start of the program, so it is restarted with the two terms.
    // This comes before the window is opened, because the window is built on the running
    // corvane().
    QuitCorvane();
    StartCorvane({{"report", "Bericht"}, {"sales", "Umsatz"}});
    Begin("The sales report");
    auto memoryWindow = OpenMemoryWindow();
    ShowWhile([&] {
        Settle();
        QTableWidget& table = memoryWindow->terms().table();
        ASSERT_EQ(table.rowCount(), 2);
        // The order of the terms is left open; the row is looked up by its source.
        int report = table.item(0, 0)->text() == "report" ? 0 : 1;
        DoubleClickRow(table, report);
        EXPECT_EQ(TargetText(), "Bericht");
        EXPECT_EQ(form().TargetText().Editor().Selection().Text(), "Bericht") << "left selected, as the button leaves it";
        ClickTool("ToolsCorvane", "Close");
    });
}

TEST_F(MemoryWindowRun, UnitsFoundEditedDeletedAndRestoredAreWhatTheNextSearchSees) {
    StoreUnit("Open the file", "Datei öffnen");
    StoreUnit("Close the file", "Datei schließen");
    auto memoryWindow = OpenMemoryWindow();
    qtview::UnitsPane& units = memoryWindow->units();
    memoryWindow->tabs().setCurrentWidget(&units);
    // The lower-case "open" has to find "Open the file", so the case of letters does not count,
    // while "Close the file" must stay out.
    QTest::keyClicks(&units.sourceField(), "open");
    QTest::keyClick(&units.sourceField(), Qt::Key_Return);
    ASSERT_EQ(units.table().rowCount(), 1);
    EXPECT_EQ(units.table().item(0, 1)->text().toStdString(), "Datei öffnen");

    // No row is selected by the test, so the search itself must leave its hit selected for this
    // edit.
    ASSERT_TRUE(units.EditSelected("Open the file", "Die Datei öffnen"));
    EXPECT_EQ(BestTargetFor("Open the file"), "Die Datei öffnen");

    units.table().setFocus();
    QTest::keyClick(&units.table(), Qt::Key_Delete);
    EXPECT_EQ(BestTargetFor("Open the file"), "");
    EXPECT_EQ(units.table().rowCount(), 0);

    // Undo runs backwards through the changes: the first Ctrl+Z brings back the deleted unit with
    // its edited translation, the second takes back the edit, and the depth is then 0. The first
    // has to work on a table that has no rows left.
    QTest::keyClick(&units.table(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BestTargetFor("Open the file"), "Die Datei öffnen");
    QTest::keyClick(&units.table(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BestTargetFor("Open the file"), "Datei öffnen");
    EXPECT_EQ(units.undoDepth(), 0u);

    units.ShowStatistics();
    EXPECT_NE(units.statistics().toPlainText().indexOf("Units"), -1);
    // The font's own flag tells what was asked for, QFontInfo what the platform supplied. Either
    // is enough, as the fonts at hand differ between machines.
    EXPECT_TRUE(units.statistics().font().fixedPitch() || QFontInfo(units.statistics().font()).fixedPitch());
}

// A memory that may not be written refuses the deletion in a message box; the unit stays.
TEST_F(MemoryWindowRun, ARefusedDeletionIsToldAndChangesNothing) {
    StoreUnit("Open the file", "Datei öffnen");
    auto memoryWindow = OpenMemoryWindow();
    qtview::UnitsPane& units = memoryWindow->units();
    // Nothing was typed into the search field, and the search still lists the stored unit.
    units.Find();
    ASSERT_EQ(units.table().rowCount(), 1);
    corvane().TranslationMemory()->session().memory().SetWriteProtected(true);
    std::optional<qtviewtest::AnsweredBox> box;
    QObject context;
    // The answer must be queued before the key is pressed, since keyClick does not return until
    // the box is closed; the timer fires in the box's own event loop. It writes to box by
    // reference, and context, declared after box and so destroyed first, drops a timer that never
    // fired.
    qtviewtest::ClickInNextBox(QMessageBox::Ok, box, &context);
    units.table().setFocus();
    QTest::keyClick(&units.table(), Qt::Key_Delete);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title.toStdString(), "The memory was not changed");
    // A refused deletion must leave no undo step, or a later Ctrl+Z would try to restore a unit
    // that was never removed.
    EXPECT_EQ(units.undoDepth(), 0u);
    corvane().TranslationMemory()->session().memory().SetWriteProtected(false);
    EXPECT_EQ(BestTargetFor("Open the file"), "Datei öffnen");
}

}  // namespace

// Machine translation from a stand-in engine: the suggestion for every segment, German
// spelled as the test wants it.
class FixedEngine : public corvane::MtProvider {
public:
    std::string Name() const override { return "stand-in"; }
    // Called on the engine's own thread, so it works from the request alone and touches no shared
    // state.
    corvane::MtSuggestion Translate(const corvane::MtRequest& request) override {
        corvane::MtSuggestion suggestion;
        suggestion.status = corvane::MtStatus::Translated;
        suggestion.provider = Name();
        // Any source but the expected one gets a different text, so a request sent with the wrong
        // segment shows up in the table.
        suggestion.target = corvane::Segment::FromText(request.source.Text() == "Sales grew by 200 units in the first half"
                                                           ? "Der Umsatz wuchs im ersten Halbjahr um 200 Einheiten"
                                                           : "Etwas anderes");
        return suggestion;
    }
};

TEST_F(MemoryWindowRun, TheMachineTranslationStandsUnderTheMatchesWithoutAValueAndInserts) {
    StoreUnit("Sales grew by 300 units in the first quarter", "Der Umsatz wuchs im ersten Quartal um 300 Einheiten");
    // The engine is set before Begin, so that it is in place when the segment starts.
    corvane().UseMachineTranslation(std::make_unique<FixedEngine>());
    Begin("Sales grew by 200 units in the first half");
    auto memoryWindow = OpenMemoryWindow();
    ShowWhile([&] {
        Settle();
        qtview::MatchesPane& matches = memoryWindow->matches();
        QTableWidget& table = matches.table();
        // The engine answers on its own thread; the pane's timer takes the answer in.
        ASSERT_NE(corvane().MachineTranslation().WaitForSuggestion(), nullptr);
        // Called directly, so the test need not wait for the timer. The wait above comes first, as
        // an answer still under way could not be taken in yet.
        matches.PollMachineTranslation();
        // rows() holds the memory's matches only. The suggestion is an extra table row after them,
        // so with one match its index is 1.
        ASSERT_EQ(matches.rows().size(), 1u);
        ASSERT_EQ(matches.machineTranslationRow(), 1) << "under the memory's match";
        const int row = matches.machineTranslationRow();
        EXPECT_EQ(table.item(row, 0)->text().toStdString(), "") << "no percentage";
        EXPECT_EQ(table.item(row, 2)->text().toStdString(), "Der Umsatz wuchs im ersten Halbjahr um 200 Einheiten");
        EXPECT_EQ(table.item(row, 3)->text().toStdString(), "Machine translation (stand-in)");
        EXPECT_TRUE(table.item(row, 0)->font().italic());
        EXPECT_TRUE(StoredFor("Sales grew by 200 units in the first half").empty()) << "nothing of it in the memory before a save";

        table.selectRow(row);
        // The suggestion is taken by the same key as a match from the memory.
        QTest::keyClick(&table, Qt::Key_Return);
        Settle();
        EXPECT_EQ(TargetText(), "Der Umsatz wuchs im ersten Halbjahr um 200 Einheiten");
        ClickTool("ToolsCorvane", "Close");
    });
}

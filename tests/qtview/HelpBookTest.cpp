// The help book through F1 and the Help button: each window opens its own page in the
// interface language, beside the modal editing window; a missing page is told in a message box.
#include <QApplication>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "QtEditingRun.h"
#include "component/ComponentDirectory.h"
#include "component/modSettings.h"
#include "qtview/help/HelpBook.h"
#include "qtview/memory/MemoryWindow.h"
#include "window/KeyCommands.h"

namespace {

using qtviewtest::AnsweredBox;
using qtviewtest::BusyWaitClock;
using qtviewtest::ClickInNextBox;
using qtviewtest::QtEditingRun;

// Runs the editing window on the desktop platform, which holds the help book, with its busy waits
// on a virtual clock. A test stores the interface language, calls Begin, presses F1 or the Help
// button and compares ShownPage with the expected folder and file.
class HelpBookRun : public QtEditingRun {
protected:
    // The recursive option alone makes the copy throw on a file that already exists, so the
    // component directory must not hold a book yet when a test starts.
    HelpBookRun()
        : QtEditingRun([](const testsupport::TempDir&) {
              return std::make_unique<qtview::DesktopPlatform>(std::make_unique<BusyWaitClock>());
          }) {
        // The book where the installed component has it: beside its library.
        std::filesystem::copy(PELORIN_HELP_DIR, component::ComponentDirectory() + "/help",
                              std::filesystem::copy_options::recursive);
    }
    // The cast is unchecked and holds because the constructor's factory makes a DesktopPlatform.
    qtview::BookHelp& Book() { return static_cast<qtview::DesktopPlatform&>(platform::Current()).book(); }
    // Gives the last folder and the file name, so a page at help/de/memory-window.html reads
    // "de/memory-window.html". A hidden window or a browser not yet made gives an empty string.
    std::string ShownPage() {
        QTextBrowser* browser = Book().browser();
        if (!browser || !Book().window()->isVisible()) return "";
        const std::filesystem::path page = browser->source().toLocalFile().toStdString();
        return page.parent_path().filename().string() + "/" + page.filename().string();
    }
};

struct HelpLanguage {
    const char* code;  // the stored interface language
    const char* folder;
};
// GoogleTest finds this by argument-dependent lookup and names the parameter by its folder in its
// messages.
void PrintTo(const HelpLanguage& l, std::ostream* out) { *out << l.folder; }

class HelpInEachLanguage : public HelpBookRun, public testing::WithParamInterface<HelpLanguage> {};

TEST_P(HelpInEachLanguage, F1InTheEditingWindowOpensItsPage) {
    const std::string page = std::string(GetParam().folder) + "/editing-window.html";
    component::WriteSetting("VADirazo", "Options", "Lang", GetParam().code);
    Begin("Good morning.");
    ShowWhile([&] {
        QTest::keyClick(TargetView(), Qt::Key_F1);
        EXPECT_EQ(ShownPage(), page);
        EXPECT_EQ(Book().window()->parentWidget(), Window()) << "usable beside the modal window";
        // With the window hidden ShownPage is empty, so the next check passes only if the Help
        // button shows the book again.
        Book().window()->hide();
        // The Help button of the formatting toolbar asks for the same page.
        ClickTool("ToolsPP", "Help");
        EXPECT_EQ(ShownPage(), page);
        ClickTool("ToolsCorvane", "Close");
    });
    ASSERT_NE(Book().window(), nullptr) << "the help outlives the editing window";
    // Qt deletes child widgets with their parent, so the help window must have lost its parent
    // before the editing window was destroyed.
    EXPECT_EQ(Book().window()->parentWidget(), nullptr);
    EXPECT_TRUE(Book().window()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpInEachLanguage,
                         testing::Values(HelpLanguage{"0", "en"}, HelpLanguage{"1", "fr"}, HelpLanguage{"2", "de"},
                                         HelpLanguage{"4", "es"}),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST_F(HelpBookRun, F1InTheMemoryWindowOpensItsPage) {
    component::WriteSetting("VADirazo", "Options", "Lang", "2");
    Begin("Good morning.");  // the editing object loads the language and names the help file
    qtview::MemoryWindow memoryWindow(corvane(), 2);
    memoryWindow.show();
    QApplication::setActiveWindow(&memoryWindow);
    QTest::keyClick(&memoryWindow.tabs(), Qt::Key_F1);
    EXPECT_EQ(ShownPage(), "de/memory-window.html");
}

TEST_F(HelpBookRun, AMissingPageIsToldInAMessageBox) {
    // Only the fixture's copy loses the page; the book in PELORIN_HELP_DIR stays whole.
    std::filesystem::remove(component::ComponentDirectory() + "/help/en/editing-window.html");
    component::WriteSetting("VADirazo", "Options", "Lang", "0");
    Begin("Good morning.");
    std::optional<AnsweredBox> box;
    QObject context;
    ShowWhile([&] {
        // Armed before the key press, because the box has to be answered while the key is still
        // being handled.
        ClickInNextBox(QMessageBox::Ok, box, &context);
        QTest::keyClick(TargetView(), Qt::Key_F1);
        ClickTool("ToolsCorvane", "Close");
    });
    ASSERT_TRUE(box.has_value());
    EXPECT_NE(box->text.indexOf("editing-window.html is missing"), -1) << box->text.toStdString();
    EXPECT_EQ(box->title.toStdString(), "VESKAR Pelorin Help");
    EXPECT_EQ(ShownPage(), "");
}

// Every key of every command is in the keys page of every language.
TEST(HelpBook, TheKeysPageListsEveryCommandsKeys) {
    for (const char* language : {"en", "fr", "de", "es"}) {
        SCOPED_TRACE(language);
        std::ifstream in(std::string(PELORIN_HELP_DIR) + "/" + language + "/keys.html");
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that did not open also reads as empty, and stops the test here rather than
        // failing once for each key.
        ASSERT_FALSE(page.empty());
        for (const window::KeyCommandInfo& info : window::KeyCommands()) {
            for (const window::KeyChord chord : {info.firstBinding, info.defaultSecond}) {
                // A command may lack either binding, and an empty chord has no text to look for.
                if (chord.None()) continue;
                const std::string keys = window::ChordText(chord);
                // The surrounding tags make the whole chord match: a bare "Alt+N" would also be
                // found inside "Alt+Num +".
                EXPECT_NE(page.find("<kbd>" + keys + "</kbd>"), std::string::npos) << keys;
            }
        }
    }
}

}  // namespace

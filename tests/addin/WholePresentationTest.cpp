// The add-in's whole-presentation work on a real .pptx deck with the program, the component and
// a real memory: text extracted to XLIFF (read back by translate-toolkit), statistics, the
// analysis against the memory and the clean-up, through the macros and through the automation
// entry object's members.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "addin/PresentationSegments.h"
#include "addin/KeptSources.h"
#include "addin/Segmenter.h"
#include "automation/Activation.h"
#include "component/ComponentDirectory.h"
#include "forms/Forms.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using platform::MsgBoxResult;

namespace {

// Runs the add-in on a copy of the test deck in the test's own directory, next to the memory
// program the base class provides. Tests start macros through program() or members of the entry
// object, then read the files written beside the deck, the log of message boxes and the deck's
// segments.
class WholePresentation : public testsupport::EditingRunTest {
protected:
    WholePresentation() {
        program().GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
        deckPath = dir().File("talk.pptx");
        // The tests save the deck, and the extract and the reports land beside it, so they work on
        // a copy and leave the shared deck as it is.
        std::filesystem::copy_file(PELORIN_TEST_DECK, deckPath);
        // The macros show message boxes that the tests do not answer one by one. With the default
        // button taken for them, a run goes on to its end and the texts can be read from the log.
        headless().SetUnansweredPolicy(platform::HeadlessPlatform::UnansweredPolicy::DefaultButton);
    }
    powerpoint::typelib::Application program() {
        return powerpoint::typelib::Application(automation::Ref<automation::Object>(&powerPoint()));
    }
    powerpoint::Presentation& OpenDeck() { return powerPoint().GetPresentations().Open(deckPath); }
    // Collects anew at each call, so a list taken before a macro can be compared with one taken
    // after it.
    std::vector<addin::PresentationSegment> Segments(powerpoint::Presentation& deck) {
        return addin::CollectSegments(deck, Rules());
    }
    static const addin::Segmenter& Rules() {
        static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
        return rules;
    }
    // Stores a unit whose source is the segment's own RTF (an exact match, formatting and all),
    // optionally with one word of it replaced (a fuzzy match).
    void StoreFor(const addin::PresentationSegment& segment, const std::string& target, const std::string& word = {},
                  const std::string& replacement = {}) {
        // The word must stand in the RTF in one piece, with no formatting inside it: if it is not
        // found, replace throws std::out_of_range and the test fails there. The first occurrence
        // alone is replaced.
        std::string rtf = segment.sourceRtf;
        if (!word.empty()) rtf.replace(rtf.find(word), word.size(), replacement);
        automation::Ref<automation::Object> memory = Get(corvane(), "TranslationMemory").ToObject();
        // A target is stored through the result of a search, and it is the searched text that
        // becomes the unit's source, so the search has to come first.
        Call(*memory, "SearchSegment", {Variant(rtf)});
        automation::Ref<automation::Object> result = Get(*memory, "SearchResult").ToObject();
        Call(*result, "StoreTranslation", {Variant(testsupport::PlainRtf(target))});
    }
    // Finds the line that begins with the name and a blank and reads numbers until something else
    // follows. The line break put in front keeps a name from matching in the middle of a line,
    // which also means that the first line of a report is not found. Of several such rows the
    // first counts. A row that is not there gives an empty list, on which the callers' at(0)
    // throws.
    static std::vector<int64_t> Row(const std::string& report, const std::string& name) {
        const std::size_t start = report.find("\n" + name + " ");
        if (start == std::string::npos) return {};
        std::istringstream row(report.substr(start + 1 + name.size(), report.find('\n', start + 1) - start - 1 - name.size()));
        std::vector<int64_t> numbers;
        for (int64_t n; row >> n;) numbers.push_back(n);
        return numbers;
    }
    // The search goes on one character behind each hit, so overlapping hits would count too; the
    // texts looked for here do not overlap themselves.
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // The segments an extract offers: those with words (a slide number alone has none).
    static int WithWords(const std::vector<addin::PresentationSegment>& segments) {
        int n = 0;
        for (const auto& segment : segments) n += segment.codes.source.HasWords() ? 1 : 0;
        return n;
    }
    // An empty log gives an empty string, so a test that expects a message fails by comparison
    // instead of calling back() on an empty list.
    std::string LastMessage() {
        return headless().MessageBoxLog().empty() ? std::string() : headless().MessageBoxLog().back().request.text;
    }
    std::string deckPath;
};

#ifdef POCOUNT_PROGRAM
// translate-toolkit's counts of an XLIFF file: translated, untranslated and total units.
std::array<int, 3> PoCount(const std::string& file) {
    std::string output;
    // Error output is read along with the normal output. If the tool does not start or prints no
    // line for the file, the counts come back as -1 and cannot equal expected ones.
    if (FILE* pipe = ::popen((std::string(POCOUNT_PROGRAM) + " --csv --no-color '" + file + "' 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        ::pclose(pipe);
    }
    // The data line: file name, then translated messages (1), ... untranslated (6), total (8).
    const std::size_t line = output.find(file + ",");
    if (line == std::string::npos) return {-1, -1, -1};
    std::vector<int> fields;
    // The file name and its comma are cut off first, so the fields behind them are numbered from 0
    // here: index 0 is translated, 5 untranslated and 7 the total.
    std::istringstream row(output.substr(line + file.size() + 1, output.find('\n', line) - line - file.size() - 1));
    for (std::string field; std::getline(row, field, ',');) fields.push_back(std::atoi(field.c_str()));
    if (fields.size() < 8) return {-1, -1, -1};
    return {fields[0], fields[5], fields[7]};
}
#endif

TEST_F(WholePresentation, ExtractWritesEverySegmentAsXliffBesideTheDeck) {
    powerpoint::Presentation& deck = OpenDeck();
    const auto segments = Segments(deck);
    ASSERT_GT(segments.size(), 5u);
    program().Run("Pelorin!modMain.PPWinExtractText");
    const std::string xliff = testsupport::ReadFile(dir().File("talk.xlf"));
    // The count comes from the segments collected before the macro ran, so file and message are
    // checked against the deck and not against each other.
    const int offered = WithWords(segments);
    EXPECT_LT(offered, static_cast<int>(segments.size()));  // the masters' fields are not offered
    EXPECT_EQ(Count(xliff, "<trans-unit "), offered);
    EXPECT_NE(xliff.find("<source>Revenue grew <g id=\"1\" ctype=\"bold\">strongly</g> in the <g id=\"2\" "
                         "ctype=\"italic\">third</g> quarter</source>"),
              std::string::npos);
    EXPECT_NE(xliff.find("original=\"talk.pptx\" source-language=\"en-US\" target-language=\"de-DE\""), std::string::npos)
        << xliff.substr(0, 400);  // the target language of the open memory
    EXPECT_EQ(LastMessage(), std::to_string(offered) + " segments were written to " + dir().File("talk.xlf") + ".");
    // Extracting reads the deck and must not mark it as changed.
    EXPECT_TRUE(deck.Saved());
#ifdef POCOUNT_PROGRAM
    EXPECT_EQ(PoCount(dir().File("talk.xlf")), (std::array<int, 3>{0, offered, offered}));
#endif
}

TEST_F(WholePresentation, AnUnsavedPresentationHasNoPlaceForItsTextFile) {
    powerPoint().GetPresentations().Add().AddSlide().Content().AddTextBox("Title", {"Fresh text."});
    try {
        // Even the silent macro reports this as an error: it reaches the caller as an
        // automation::Error carrying the add-in's name, so a calling program can tell what went
        // wrong.
        program().Run("Pelorin!modMain.PPWinExtractTextSilent");
        FAIL() << "extracted";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.source(), "Pelorin");
        EXPECT_EQ(e.description(), "Save the presentation first: its text is extracted to a file beside it.");
    }
    // Statistics and the analysis need no file of the presentation's own.
    std::vector<Variant> args{Variant(dir().File("fresh.txt")), Variant(false), Variant(true)};
    program().Run("Pelorin!modPresentationStatsMR.PresentationStats", args);
    EXPECT_EQ(Row(testsupport::ReadFile(dir().File("fresh.txt")), "Total").at(0), 1);
    program().Run("Pelorin!modMain.PPWinAnalyse");
    EXPECT_NE(LastMessage().find("No match"), std::string::npos);
}

TEST_F(WholePresentation, AnalysisBandsTheSegmentsByTheirMatchesInTheMemory) {
    powerpoint::Presentation& deck = OpenDeck();
    const auto segments = Segments(deck);
    auto find = [&](const std::string& text) -> const addin::PresentationSegment& {
        for (const auto& s : segments) {
            if (s.sourceText == text) return s;
        }
        // A text the deck does not have ends the test at once, since the function returns a
        // reference and has nothing to refer to.
        throw std::logic_error("no segment " + text);
    };
    StoreFor(find("Quarterly Review"), "Quartalsbericht");
    StoreFor(find("Costs stayed flat"), "Die Kosten blieben gleich");
    // One word of seven differs from the stored source, which puts this segment in the band from
    // 85% to 94%.
    StoreFor(find("Revenue grew strongly in the third quarter"), "Der Umsatz wuchs stark im vierten Quartal", "third",
             "fourth");
    // The whole sentence is replaced, so the unit in the memory has a source that is only loosely
    // alike. The match must stay below the lowest band: the row from 50% to 74% is expected to
    // count 0.
    StoreFor(find("Remember to thank the team."), "Dem Team danken.", "Remember to thank the team.",
             "Please do not forget to thank every member of the whole team.");
    program().Run("Pelorin!modMain.PPWinAnalyse");
    const std::string report = testsupport::ReadFile(dir().File("talk_Analysis.txt"));
    EXPECT_NE(report.find("Memory: " + memoryPath()), std::string::npos) << report;
    EXPECT_EQ(Row(report, "100%").at(0), 2) << report;
    EXPECT_EQ(Row(report, "85% - 94%").at(0), 1) << report;
    EXPECT_EQ(Row(report, "50% - 74%").at(0), 0) << report;
    EXPECT_EQ(Row(report, "Total").at(0), static_cast<int64_t>(segments.size())) << report;
    // Each segment falls into exactly one row, so the rows together must give the number of
    // segments. A segment counted both as a repetition and as a match would make the sum too
    // large.
    int64_t banded = 0;
    for (const char* band : {"Repetitions", "100%", "95% - 99%", "85% - 94%", "75% - 84%", "50% - 74%", "No match"}) {
        banded += Row(report, band).at(0);
    }
    EXPECT_EQ(banded, static_cast<int64_t>(segments.size()));
    EXPECT_GT(Row(report, "Repetitions").at(0), 0) << report;  // the masters repeat their date and number fields
    EXPECT_NE(LastMessage().find(report), std::string::npos);

    // Without the memory application every segment is new, and the message says why.
    QuitCorvane();
    // The report has the same name as the first one. Row reads the first "100%" line it finds, so
    // a 0 there, where 2 stood before, also shows that the old report was replaced and not added
    // to.
    program().Run("Pelorin!modMain.PPWinAnalyse");
    const std::string alone = testsupport::ReadFile(dir().File("talk_Analysis.txt"));
    EXPECT_EQ(Row(alone, "100%").at(0), 0);
    EXPECT_NE(alone.find("Memory: (none)"), std::string::npos);
    EXPECT_EQ(LastMessage().rfind("No translation memory is open", 0), 0u) << LastMessage();
}

// Translating through the window, then statistics, extraction with targets and the clean-up.
TEST_F(WholePresentation, AfterTranslatingStatisticsExtractionAndCleanUpSeeTheTranslations) {
    powerpoint::Presentation& deck = OpenDeck();
    const auto segments = Segments(deck);
    StoreFor(segments[0], "Quartalsbericht");
    StoreFor(segments[1], "Testautor");
    // The window is modal and Run does not return until it closes, so the clicks are queued
    // beforehand. Two of them set the stored translations of the first two segments and open the
    // next one; the last click closes the window on the third, for which the memory has nothing
    // and which stays untranslated.
    for (int i = 0; i < 2; ++i) {
        headless().QueueModalStep([] { window::EditingWindow().ToolsCorvane().ClickButton("SetCloseOpenGet"); });
    }
    headless().QueueModalStep([] { window::EditingWindow().ToolsCorvane().ClickButton("SetClose"); });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    const auto translated = Segments(deck);
    // A translated segment still counts as one segment and keeps its place, so the two lists can
    // be compared index by index.
    ASSERT_EQ(translated.size(), segments.size());
    ASSERT_TRUE(translated[0].targetText);
    EXPECT_EQ(*translated[0].targetText, "Quartalsbericht");
    EXPECT_EQ(translated[0].sourceText, segments[0].sourceText);  // the kept source
    EXPECT_FALSE(translated[2].targetText);

    std::vector<Variant> args{Variant(dir().File("report.txt")), Variant(true), Variant(true)};
    program().Run("Pelorin!modPresentationStatsMR.PresentationStats", args);
    // Both flags are false this time: the report is added behind the first one in the same file,
    // and the message is shown that is checked below.
    program().Run("Pelorin!modPresentationStatsMR.PresentationStats", args = {Variant(dir().File("report.txt")), Variant(false), Variant(false)});
    const std::string report = testsupport::ReadFile(dir().File("report.txt"));
    EXPECT_EQ(Count(report, "Presentation statistics: " + deckPath), 2);  // appended, not cleared
    // The nine numbers are three groups of three, for all, translated and untranslated segments. A
    // group begins with the number of segments and ends with the characters, so those of the whole
    // deck are at index 2 and its parts at 5 and 8.
    const std::vector<int64_t> total = Row(report, "Total");
    ASSERT_EQ(total.size(), 9u) << report;
    EXPECT_EQ(total[0], static_cast<int64_t>(segments.size()));
    EXPECT_EQ(total[3], 2);  // translated segments
    EXPECT_EQ(total[6], static_cast<int64_t>(segments.size()) - 2);
    EXPECT_EQ(total[5] + total[8], total[2]);  // translated and untranslated characters make the whole
    EXPECT_EQ(LastMessage(), "The statistics of this presentation were added to " + dir().File("report.txt") + ".");

    program().Run("Pelorin!modMain.PPWinExtractTextSilent");
    const std::string xliff = testsupport::ReadFile(dir().File("talk.xlf"));
    EXPECT_NE(xliff.find("<target state=\"translated\">Quartalsbericht</target>"), std::string::npos) << xliff;
#ifdef POCOUNT_PROGRAM
    const int n = WithWords(segments);
    EXPECT_EQ(PoCount(dir().File("talk.xlf")), (std::array<int, 3>{2, n - 2, n}));
#endif

    program().Run("Pelorin!modMain.PPWinCleanUp");
    EXPECT_EQ(LastMessage(), "The sources of 2 translated segments were removed. " + std::to_string(segments.size() - 2) +
                                 " segments are not translated yet and stay as they are.");
    const auto cleaned = Segments(deck);
    EXPECT_EQ(cleaned[0].sourceText, "Quartalsbericht");  // the translation is plain text now
    EXPECT_FALSE(cleaned[0].targetText);
    EXPECT_FALSE(deck.Saved());
    // Saving and opening again shows that the records are gone from the file too, not just from
    // the deck in memory.
    deck.Save();
    deck.Close();
    powerpoint::Presentation& reopened = OpenDeck();
    EXPECT_EQ(Segments(reopened)[0].sourceText, "Quartalsbericht");
    for (const auto& slide : reopened.Slides()) {
        for (const auto& shape : slide->Content().Shapes()) EXPECT_TRUE(addin::KeptSourcesOf(*shape).empty());
    }
}

TEST_F(WholePresentation, TheEntryObjectsMembersWorkOnDeckFilesAndJobFiles) {
    component::SetComponentDirectory(std::filesystem::path(PELORIN_ADDIN_FILE).parent_path().parent_path().string());
    auto application = automation::CreateObject("PelorinP.Application");
    Call(*application, "ExtractText", {Variant(deckPath), Variant(true)});
    EXPECT_TRUE(std::filesystem::exists(dir().File("talk.xlf")));
    // The deck was given as a path and was not open before; the member opens it for its work and
    // must close it again.
    EXPECT_EQ(powerPoint().GetPresentations().Count(), 0);
    Call(*application, "PresentationStatistics", {Variant(deckPath)});
    EXPECT_NE(testsupport::ReadFile(dir().File("talk._Report.txt")).find("Presentation statistics: " + deckPath),
              std::string::npos);

    const std::string second = dir().File("second.pptx");
    std::filesystem::copy_file(deckPath, second);
    // Both batch decks must get their text file from the batch itself, so the one left by the
    // single extraction is removed first.
    std::filesystem::remove(dir().File("talk.xlf"));
    // The files are numbered from 1 and worked through in that order. The missing deck stands
    // last, so the two before it are finished when the batch stops, and their text files must
    // remain.
    testsupport::WriteFile(dir().File("job.ini"), "[ExtractText]\nFileCount=3\nFile1=" + deckPath + "\nFile2=" + second +
                                                      "\nFile3=" + dir().File("missing.pptx") + "\n");
    try {
        Call(*application, "BatchExtractText", {Variant(dir().File("job.ini"))});
        FAIL() << "the missing deck stops the batch";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.source(), "Pelorin");
        EXPECT_NE(e.description().find("missing.pptx"), std::string::npos) << e.description();
    }
    EXPECT_TRUE(std::filesystem::exists(dir().File("talk.xlf")));
    EXPECT_TRUE(std::filesystem::exists(dir().File("second.xlf")));
    // The error must not leave a deck open either.
    EXPECT_EQ(powerPoint().GetPresentations().Count(), 0);
}

// The menu's own items, clicked: the language entries have the component rebuild the menu
// they sit in, in the chosen language; the sequence entry shows the component's dialog.
TEST_F(WholePresentation, TheMenuItemsRunTheAddInsCommands) {
    component::SetComponentDirectory(std::filesystem::path(PELORIN_ADDIN_FILE).parent_path().parent_path().string());
    auto application = automation::CreateObject("PelorinP.Application");
    Call(*application, "UILanguage", {Variant("EN")});  // the add-in was loaded already: no bars yet
    // Looks the menu up at each use. Choosing a language replaces the whole menu, so a reference
    // taken before the click would lead to the old one.
    auto menu = [&]() -> powerpoint::CommandBarControl& {
        return *powerPoint().GetCommandBars().Item(Variant(1)).Controls().FindByTag("VESKAR");
    };
    // The counted reference keeps the clicked item alive while its own click removes the menu
    // around it, so that it can still be asked afterwards whether it was deleted.
    automation::Ref<powerpoint::CommandBarControl> german(&menu().Controls().Item(8).Controls().Item(4));
    german->Execute();
    EXPECT_EQ(headless().settings().Read("VADirazo", "Options", "Lang").value_or(""), "2");
    EXPECT_EQ(menu().Controls().Item(1).Caption(), "Ö&ffnen");
    EXPECT_EQ(menu().Controls().Item(8).Controls().Item(4).State(), -1);
    EXPECT_TRUE(german->Deleted());  // the clicked item went with the old menu

    std::string shown;
    // Execute does not return while the dialog is open. The queued step runs meanwhile, notes the
    // caption and cancels, so the sequence in the settings stays as it was.
    headless().QueueModalStep([&] {
        shown = forms::Desktop::Instance().ActiveForm()->Caption();
        forms::Desktop::Instance().ActiveForm()->Get<forms::CommandButton>("butCancel").Click();
    });
    menu().Controls().Item(4).Execute();
    EXPECT_EQ(shown, "Übersetzungsreihenfolge");
    menu().Controls().Item(9).Execute();  // help: the German help file
    ASSERT_EQ(headless().OpenedHelpFiles().size(), 1u);
    // 1031 is the Windows language number for German, so the name shows that the help file follows
    // the language chosen above.
    EXPECT_EQ(std::filesystem::path(headless().OpenedHelpFiles()[0]).filename(), "PelorinPPT1031.hlp");
}

}  // namespace

// The quality checks over a deck made here: one planted fault of each kind gives exactly its
// findings, the same deck translated cleanly gives none, and an ignored finding stays ignored.
#include "addin/QualityCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "addin/KeptSources.h"
#include "addin/PresentationSegments.h"
#include "addin/QualityReport.h"
#include "addin/QualityReportHtml.h"
#include "addin/XliffExtract.h"
#include "addin/XliffMerge.h"
#include "addin/XliffReader.h"
#include "addin/XliffWriter.h"
#include "automation/Utf8.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;
using corvane::checks::Check;
using corvane::checks::Problem;

namespace {

// Builds a one-slide deck in memory, sends it through XLIFF extraction, writing, reading and
// merging so that its boxes hold German, then compares what CheckPresentation reports with an
// exact expected set. The fixture's constructor makes the source deck, Translate puts the
// translation in, and Check runs after it; SeenIn reduces findings to unit id, check and problem,
// so their order does not matter. Deck tests start from kClean or Faulty and each gets a new
// presentation. The tests at the end need no deck: they feed hand-made ids and findings to the
// ignore-list parser and the reports.
constexpr std::size_t kNoLimit = 1u << 24;

// The common format of the deck's text: where a run must stand out, one property is changed on a
// copy, so that property alone sets it apart from its neighbours.
RunFormat Plain() {
    RunFormat format;
    format.fontName = "Calibri";
    format.size = 24;
    format.language = "en-US";
    return format;
}

// One text box a fault: the unit ids below are slide1-sh<n>-p1-s1 in this order.
const char* const kSources[] = {
    "Quarterly review",                    // sh1: untranslated
    nullptr,                               // sh2: codes (built with a bold run)
    "Revenue was 1,250.5 million.",        // sh3: numbers
    "Details at https://example.org/q3.",  // sh4: placeables
    "The revenue rose.",                   // sh5: terms
    "Next steps",                          // sh6 and sh7: consistency
    "Next steps",
    "Are we ready?",                       // sh8: punctuation
};

// Targets are spliced into the XLIFF as raw XML, so the g element in sh2 is a real inline code for
// the bold run, and its id must match the one in the extracted source. Sources sh2, sh3 and sh5
// contain "revenue", so their targets need "Umsatz" to satisfy the glossary. 1,250.5 becomes
// 1.250,5: the same number with German separators, which must not count as a change.
const std::map<std::string, std::string> kClean = {
    {"slide1-sh1-p1-s1", "Quartalsbericht"},
    {"slide1-sh2-p1-s1", "Der Umsatz wuchs <g id=\"1\">kräftig</g>."},
    {"slide1-sh3-p1-s1", "Der Umsatz betrug 1.250,5 Millionen."},
    {"slide1-sh4-p1-s1", "Details unter https://example.org/q3."},
    {"slide1-sh5-p1-s1", "Der Umsatz stieg."},
    {"slide1-sh6-p1-s1", "Nächste Schritte"},
    {"slide1-sh7-p1-s1", "Nächste Schritte"},
    {"slide1-sh8-p1-s1", "Sind wir bereit?"},
};

// Starts from the clean targets, so whatever is not changed here stays correct. Each edit avoids
// setting off a second check: sh3 keeps "Umsatz", and sh4 and sh5 keep their full stops.
std::map<std::string, std::string> Faulty() {
    std::map<std::string, std::string> targets = kClean;
    // With no entry, Translate writes no target for this unit, and the merge count drops to seven.
    targets.erase("slide1-sh1-p1-s1");
    targets["slide1-sh2-p1-s1"] = "Der Umsatz wuchs kräftig.";
    // Two digits change places, 1250.5 to 1205.5, so this one edit gives two findings: the
    // source's number is missing and another was added.
    targets["slide1-sh3-p1-s1"] = "Der Umsatz betrug 1.205,5 Millionen.";
    targets["slide1-sh4-p1-s1"] = "Details auf unserer Website.";
    targets["slide1-sh5-p1-s1"] = "Die Einnahmen stiegen.";
    // sh6 keeps "Nächste Schritte" for the same source. The finding is expected on sh7, the later
    // of the two.
    targets["slide1-sh7-p1-s1"] = "Weitere Schritte";
    targets["slide1-sh8-p1-s1"] = "Sind wir bereit.";
    return targets;
}

using Seen = std::tuple<std::string, Check, Problem>;

class QualityCheck : public testsupport::HeadlessTest {
protected:
    // Boxes are added in the order of kSources, which fixes the sh number in each unit id. A box
    // that a test adds afterwards becomes sh9.
    QualityCheck()
        : presentation_(automation::New<Presentation>(nullptr, "Presentation1")),
          segmenter_(addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES)) {
        Slide& slide = presentation_->AddSlide();
        int n = 0;
        for (const char* source : kSources) {
            const std::string name = "Box " + std::to_string(++n);
            // A null source marks the box that needs mixed formatting, which AddTextBox with a
            // single format cannot give.
            if (source) {
                slide.Content().AddTextBox(name, {source}, Plain());
                continue;
            }
            // The box starts without paragraphs. Three runs then form one sentence, "Revenue grew
            // strongly.", with a single bold stretch in the middle for the codes check.
            Paragraph& body = slide.Content().AddTextBox(name, {}, Plain()).Text()->AddParagraph();
            RunFormat bold = Plain();
            bold.bold = true;
            body.AddRun("Revenue grew ", Plain());
            body.AddRun("strongly", bold);
            body.AddRun(".", Plain());
        }
    }
    // Takes the way a translated file takes: extract units, write XLIFF, insert the targets, read
    // it and merge it into the deck. It returns void because the ASSERT macros need that. Boxes
    // must be added before the call, since the units come from the deck as it is now.
    void Translate(const std::map<std::string, std::string>& targets) {
        std::vector<addin::XliffUnit> units =
            addin::ExtractUnits(*presentation_, addin::CollectSegments(*presentation_, segmenter_), {}, {});
        // Version 1.2 fits the g elements in the targets; XLIFF 2 writes paired codes with another
        // element.
        std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, units, addin::XliffVersion::V1_2);
        for (const auto& [id, target] : targets) {
            // The quotes belong to the search text, so an id cannot match as the beginning of a
            // longer one.
            const std::size_t unit = xliff.find("id=\"" + id + "\"");
            ASSERT_NE(unit, std::string::npos) << id;
            // The target goes directly behind the first source end tag after the id; 9 is the
            // length of "</source>". Nothing is escaped, so a target with a literal ampersand or
            // angle bracket would have to bring its own escapes.
            xliff.insert(xliff.find("</source>", unit) + 9, "<target>" + target + "</target>");
        }
        // Every target must have been merged. Otherwise a unit that was skipped would show up
        // later as a misleading finding.
        ASSERT_EQ(addin::MergeXliff(*presentation_, segmenter_, addin::ReadXliff(xliff, kNoLimit), false).merged,
                  static_cast<int>(targets.size()));
    }
    // A glossary of one entry, as the memory gives it for a source.
    static addin::MemoryFacts Glossary(const addin::PresentationSegment& segment) {
        addin::MemoryFacts facts;
        // The lowercased source is searched for a substring, so both "Revenue was" and "The
        // revenue rose" bring the term. Other sources get empty facts, and no term is demanded of
        // them.
        if (automation::ToLowerAscii(segment.sourceText).find("revenue") != std::string::npos) {
            facts.terms.push_back({"revenue", "Umsatz"});
        }
        return facts;
    }
    // Shares its name with the Check enum. Check::Terms still means the enum, because a lookup
    // before :: passes over functions, while Check() calls this method.
    std::vector<addin::DeckFinding> Check() {
        return addin::CheckPresentation(*presentation_, segmenter_, addin::QaOptions(), Glossary);
    }
    // A set hides duplicates, so a test that must rule out repeated findings also compares the
    // size of the list.
    static std::set<Seen> SeenIn(const std::vector<addin::DeckFinding>& findings) {
        std::set<Seen> seen;
        for (const addin::DeckFinding& f : findings) {
            if (!f.ignored) seen.emplace(f.unitId, f.finding.check, f.finding.problem);
        }
        return seen;
    }

    automation::Ref<Presentation> presentation_;
    // Extraction, merge and check use this one segmenter, so they cut the text alike and agree on
    // the unit ids.
    addin::Segmenter segmenter_;
};

TEST_F(QualityCheck, ACleanTranslationHasNoFindings) {
    Translate(kClean);
    const auto findings = Check();
    EXPECT_TRUE(findings.empty()) << addin::QualityReportText("deck", findings);
}

TEST_F(QualityCheck, EachPlantedFaultGivesExactlyItsFindings) {
    Translate(Faulty());
    const auto findings = Check();
    const std::set<Seen> expected = {
        {"slide1-sh1-p1-s1", Check::Untranslated, Problem::TargetEmpty},
        {"slide1-sh2-p1-s1", Check::Codes, Problem::CodeMissing},
        {"slide1-sh3-p1-s1", Check::Numbers, Problem::NumberMissing},
        {"slide1-sh3-p1-s1", Check::Numbers, Problem::NumberAdded},
        {"slide1-sh4-p1-s1", Check::Placeables, Problem::PlaceableMissing},
        {"slide1-sh5-p1-s1", Check::Terms, Problem::TermMissing},
        {"slide1-sh7-p1-s1", Check::Consistency, Problem::TranslatedDifferently},
        {"slide1-sh8-p1-s1", Check::Punctuation, Problem::EndPunctuationDiffers},
    };
    EXPECT_EQ(SeenIn(findings), expected) << addin::QualityReportText("deck", findings);
    // Seven faults give eight findings, since sh3 counts twice. The set comparison alone would not
    // notice the same finding reported twice.
    EXPECT_EQ(findings.size(), expected.size());
    for (const addin::DeckFinding& f : findings) {
        EXPECT_EQ(f.slide, 1);
        // rfind from position 0 tests for a prefix: an id begins with check name and unit id, as
        // in "numbers-slide1-sh3-p1-s1-". What follows is left open here.
        EXPECT_EQ(f.id.rfind(corvane::checks::CheckName(f.finding.check) + std::string("-") + f.unitId + "-", 0), 0u) << f.id;
    }
}

TEST_F(QualityCheck, AMachineTranslationNobodyConfirmedIsReportedAndItsTextStillChecked) {
    Translate(kClean);
    // Box 6 and box 3 hold machine translations that reached the deck unedited; box 3's lost a number.
    for (int box : {6, 3}) {
        // Box names count from 1 and the shape list from 0.
        Shape& shape = *presentation_->Slides()[0]->Content().Shapes()[static_cast<std::size_t>(box - 1)];
        std::vector<addin::KeptSource> records = addin::KeptSourcesOf(shape);
        // The merge in Translate left one kept source for the shape's single segment. Marking that
        // record is enough to make its text count as machine translation.
        ASSERT_EQ(records.size(), 1u);
        records[0].machineTranslation = "apertium";
        addin::WriteKeptSource(shape, records[0]);
    }
    Paragraph& three = presentation_->Slides()[0]->Content().Shapes()[2]->Text()->paragraphs[0];
    // Changes the deck's text directly and leaves the kept record alone. Going through Translate
    // again would run the merge a second time. The new run takes over the format of the old first
    // run.
    three.Replace(0, three.Length(), {TextRun{"Der Umsatz betrug 1.205,5 Millionen.", three.runs[0].format, nullptr}});
    const auto findings = Check();
    const std::set<Seen> expected = {
        {"slide1-sh3-p1-s1", Check::Untranslated, Problem::MachineTranslationUnedited},
        {"slide1-sh3-p1-s1", Check::Numbers, Problem::NumberMissing},
        {"slide1-sh3-p1-s1", Check::Numbers, Problem::NumberAdded},
        {"slide1-sh6-p1-s1", Check::Untranslated, Problem::MachineTranslationUnedited},
    };
    EXPECT_EQ(SeenIn(findings), expected) << addin::QualityReportText("deck", findings);
    for (const addin::DeckFinding& f : findings) {
        if (f.finding.problem != Problem::MachineTranslationUnedited) continue;
        EXPECT_EQ(f.message, "Machine translation (apertium) not yet confirmed by a translator.");
        EXPECT_EQ(f.finding.severity, corvane::checks::Severity::Warning);
    }
}

TEST_F(QualityCheck, AnIgnoredFindingIsKeptInTheDeckAndStaysIgnored) {
    Translate(Faulty());
    const auto before = Check();
    ASSERT_FALSE(before.empty());
    const std::string id = before.front().id;
    // Ignores the first and the last finding, so both ends of the list are covered and eight
    // findings leave six open.
    addin::IgnoreFindings(*presentation_, {id, before.back().id});
    EXPECT_NE(presentation_->GetTags().Value(addin::kIgnoredFindingsTag).find(id), std::string::npos);
    const auto after = Check();
    // Ignored findings stay in the list with a flag set. Comparing by index also relies on both
    // runs giving the same order.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after.front().ignored);
    EXPECT_TRUE(after.back().ignored);
    EXPECT_EQ(addin::OpenFindings(after), before.size() - 2);
    // The same finding has the same id on every run.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].id, before[i].id);
}

TEST_F(QualityCheck, ALinkLostInTheTargetIsACodeMissing) {
    Slide& slide = *presentation_->Slides()[0];
    Paragraph& paragraph = slide.Content().AddTextBox("Link", {}, Plain()).Text()->AddParagraph();
    RunFormat link = Plain();
    link.link.address = "https://example.org/";
    paragraph.AddRun("Read the whole annual report on ", Plain());
    paragraph.AddRun("our site", link);
    std::map<std::string, std::string> targets = kClean;
    // Neither source nor target ends in punctuation, and the target has no g element, so the lost
    // link is the only difference to report.
    targets["slide1-sh9-p1-s1"] = "Lesen Sie den ganzen Jahresbericht auf unserer Website";
    Translate(targets);
    const std::set<Seen> expected = {{"slide1-sh9-p1-s1", Check::Codes, Problem::CodeMissing}};
    const auto findings = Check();
    EXPECT_EQ(SeenIn(findings), expected) << addin::QualityReportText("deck", findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings.front().finding.values, std::vector<std::string>{"link"});
}

TEST_F(QualityCheck, MessagesAreInTheStoredInterfaceLanguage) {
    Translate(Faulty());
    // The setting has to be written before StoredMessageLanguage reads it below. Check() is no use
    // here, because it runs with default options.
    platform::Current().settings().Write("VADirazo", "Options", "Lang", "2");  // German
    addin::QaOptions options;
    options.messageLanguage = addin::StoredMessageLanguage();
    const auto findings = addin::CheckPresentation(*presentation_, segmenter_, options, Glossary);
    const auto untranslated = std::find_if(findings.begin(), findings.end(),
                                           [](const addin::DeckFinding& f) { return f.finding.check == Check::Untranslated; });
    ASSERT_NE(untranslated, findings.end());
    EXPECT_EQ(untranslated->message, "Nicht übersetzt.");
}

TEST(IgnoreList, ReadsIdsAndRefusesAnythingElse) {
    EXPECT_EQ(addin::ParseIgnoreList("# kept\nnumbers-slide1-sh3-p1-s1-0a1b2c3d\r\n\n  terms-x-1 \n"),
              (std::vector<std::string>{"numbers-slide1-sh3-p1-s1-0a1b2c3d", "terms-x-1"}));
    // Blanks and tabs separate ids just as line ends do.
    EXPECT_EQ(addin::ParseIgnoreList("a-1 b-2\tc-3").size(), 3u);  // as a tag's value reads back
    // One bad entry refuses the whole list, although "ok" is a valid id. The slash is what
    // offends, since a blank merely separates.
    EXPECT_THROW(addin::ParseIgnoreList("ok\nnot/an id\n"), std::invalid_argument);
    EXPECT_THROW(addin::ParseIgnoreList(std::string(201, 'a')), std::invalid_argument);
}

TEST(QualityReport, JsonNamesEveryField) {
    addin::DeckFinding finding;
    finding.id = "numbers-slide1-sh3-p1-s1-0a1b2c3d";
    finding.place = "Slide 1, Box 3, paragraph 1";
    finding.slide = 1;
    // The ignored flag is not set, so the finding counts as open and the JSON must show one open
    // finding.
    finding.finding = {Check::Numbers, corvane::checks::Severity::Error, Problem::NumberMissing, {"1,250.5"}};
    finding.message = "Number 1,250.5 of the source is missing.";
    const std::string json = addin::QualityReportJson("deck.pptx", {finding});
    // Looks for fragments, so the order of the fields may change, but the spacing after each colon
    // may not.
    for (const char* part : {"\"open\": 1", "\"check\": \"numbers\"", "\"severity\": \"error\"", "\"slide\": 1",
                             "\"values\": [\"1,250.5\"]", "\"ignored\": false"}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    }
    EXPECT_EQ(addin::QualityReportText("deck.pptx", {}), "deck.pptx: 0 findings\n");
}

TEST(QualityReport, HtmlHasACardPerSlideWithItsBoxOutlinedAndNothingFromElsewhere) {
    addin::DeckFinding overflow;
    overflow.id = "overflow-slide2-sh1-0a1b2c3d";
    // The angle brackets must come out escaped in the page.
    overflow.place = "Slide 2, Title <1>";
    overflow.slide = 2;
    overflow.finding = {Check::Overflow, corvane::checks::Severity::Error, Problem::TextOverflows, {"4", "2", "80"}};
    overflow.message = "The text needs 4 lines, the box holds 2 (80% over).";
    // Left, top, width and height on a slide of 720 by 540: 72/720 and 54/540 give 10%, 360/720
    // gives 50% and 108/540 gives 20%, the values in the style attribute below.
    overflow.box = ShapeBounds{72, 54, 360, 108};
    addin::DeckFinding master = overflow;
    master.id = "untranslated-master-sh1-p1-s1-0a1b2c3d";
    // Slide 0 stands for a finding outside the slides, listed under "Masters and layouts". It has
    // no box, so it has nothing to outline.
    master.slide = 0;
    master.box.reset();
    const std::string html =
        addin::QualityReportHtml("deck.pptx", {overflow, master}, {{2, "data:image/png;base64,AAAA"}}, 720, 540);
    for (const char* part : {"<section class=\"card\" id=\"slide-2\">", "<img alt=\"Slide 2\" src=\"data:image/png;base64,AAAA\">",
                             "href=\"#overflow-slide2-sh1-0a1b2c3d\" style=\"left:10.000%;top:10.000%;width:50.000%;height:20.000%\"",
                             "<tr id=\"overflow-slide2-sh1-0a1b2c3d\">", "Slide 2, Title &lt;1&gt;", "Masters and layouts"}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }
    // The embedded image is a data URI without "://", so a match could only come from an outside
    // address.
    EXPECT_EQ(html.find("://"), std::string::npos) << "the page refers to nothing outside it";
}

}  // namespace

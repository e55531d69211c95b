// The XLIFF exchange: a segment's runs as inline codes and back, the 1.2 and 2.1 writers, the
// reader on what translation tools write back and on hostile files, and the merge into a deck.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "addin/KeptSources.h"
#include "addin/PresentationSegments.h"
#include "addin/PseudoTranslation.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentCodes.h"
#include "addin/TranslationSequence.h"
#include "addin/UnitIds.h"
#include "addin/XliffExtract.h"
#include "addin/XliffMerge.h"
#include "addin/XliffReader.h"
#include "addin/XliffWriter.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;
using corvane::CodedText;
using corvane::CodeKind;

namespace {

// In truth a limit of 16 MiB, more than any input here needs: the largest, with its 100000 nested
// groups, has about 1.5 MB. Tests of the reader's size check pass a small number of their own.
constexpr std::size_t kNoLimit = 1u << 24;

// The format most of the sample text has. Bold and Italic start from it and change one property
// each, so a code made for such a run has a single change to name.
RunFormat Plain() {
    RunFormat format;
    format.fontName = "Calibri";
    format.size = 24;
    return format;
}
RunFormat Bold() {
    RunFormat format = Plain();
    format.bold = true;
    return format;
}
RunFormat Italic() {
    RunFormat format = Plain();
    format.italic = true;
    return format;
}

// Coded text as a short string: "{1}" opens code 1, "{/1}" closes it, "{x2}" stands alone.
std::string Shown(const CodedText& text) {
    // Pieces are written in their order with the code's id, so a comparison of strings checks
    // text, kinds, numbers and places at once.
    std::string out;
    for (const auto& piece : text.Pieces()) {
        if (!piece.isCode) {
            out += piece.text;
        } else if (piece.code.kind == CodeKind::Open) {
            out += "{" + piece.code.id + "}";
        } else if (piece.code.kind == CodeKind::Close) {
            out += "{/" + piece.code.id + "}";
        } else {
            out += "{x" + piece.code.id + "}";
        }
    }
    return out;
}

// Runs as "plain|*bold|/italic|", neighbours that look alike joined.
std::string Shown(const std::vector<TextRun>& runs) {
    std::string out;
    const RunFormat* last = nullptr;
    for (const TextRun& run : runs) {
        RunFormat format = run.format;
        // The language is left out of the comparison because it cannot be seen, and because a
        // merge sets it on the runs it writes but not on the text around them.
        format.language.clear();
        if (last) {
            RunFormat previous = *last;
            previous.language.clear();
            if (previous == format) {
                // Puts the text before the closing bar of the run written last: "*Ei|" followed by
                // another bold "ns" becomes "*Eins|". The expected strings thus do not depend on
                // how the text is divided into runs of one look.
                out.insert(out.size() - 1, run.text);
                last = &run.format;
                continue;
            }
        }
        out += (run.format.bold ? "*" : run.format.italic ? "/" : "") + run.text + "|";
        last = &run.format;
    }
    return out;
}

TEST(SegmentCodes, RunsInAnotherFormatArePairedCodesAndBreaksStandAlone) {
    const std::vector<TextRun> runs{{"Revenue grew ", Plain(), nullptr},
                                    {"strongly", Bold(), nullptr},
                                    {" in the\vthird", Plain(), nullptr},
                                    {" quarter", Italic(), nullptr}};
    const addin::SegmentCodes codes = addin::CodeRuns(runs);
    // One numbering serves pairs and single codes alike, in the order in which they begin: the
    // bold run is 1, the line break 2 and the italic run 3. The break, a vertical tab in the run,
    // leaves the text and becomes a code.
    EXPECT_EQ(Shown(codes.source), "Revenue grew {1}strongly{/1} in the{x2}third{3} quarter{/3}");
    EXPECT_EQ(codes.base.format, Plain());
    EXPECT_EQ(codes.source.Pieces()[1].code.display, "bold");
    // In the plain text the break reads as a line feed, so the words on its two sides do not run
    // together.
    EXPECT_EQ(codes.source.PlainText(), "Revenue grew strongly in the\nthird quarter");
}

// A code's display text names what its run has that the main format has not, the properties
// the editing box cannot show among them.
TEST(SegmentCodes, ACodeSaysWhatItsRunChanges) {
    // Gives the plain format with the one change made to it, so a case states just what its code
    // should name.
    auto with = [](auto change) {
        RunFormat format = Plain();
        change(format);
        return format;
    };
    const struct {
        const char* display;
        RunFormat format;
    } cases[] = {
        {"link", with([](RunFormat& f) { f.link.address = "https://example.org/"; })},
        {"strikethrough", with([](RunFormat& f) { f.strike = powerpoint::Strike::Single; })},
        {"small capitals", with([](RunFormat& f) { f.capitals = powerpoint::Capitals::Small; })},
        {"spaced", with([](RunFormat& f) { f.spacing = 300; })},
        {"highlight", with([](RunFormat& f) {
             f.highlighted = true;
             f.highlight = 0xffff00;
         })},
        {"bold, link", with([](RunFormat& f) {
             f.bold = true;
             f.link.address = "https://example.org/";
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        // The plain runs have 6 + 5 = 11 characters and the marked one 6, so the plain format is
        // the main one and the code falls on the marked run.
        const addin::SegmentCodes codes = addin::CodeRuns({{"Plain ", Plain(), nullptr}, {"marked", c.format, nullptr}, {" text", Plain(), nullptr}});
        ASSERT_EQ(Shown(codes.source), "Plain {1}marked{/1} text");
        EXPECT_EQ(codes.source.Pieces()[1].code.display, c.display);
    }
}

TEST(SegmentCodes, RunsThatLookAlikeMakeNoCodes) {
    RunFormat marked = Plain();
    marked.language = "en-GB";  // a reader cannot see it
    const addin::SegmentCodes codes = addin::CodeRuns({{"Spelling ", Plain(), nullptr}, {"marks", marked, nullptr}});
    EXPECT_EQ(Shown(codes.source), "Spelling marks");
    // The main format is the one most of the text has, so a bold start is the code.
    EXPECT_EQ(Shown(addin::CodeRuns({{"Note:", Bold(), nullptr}, {" this is the text", Plain(), nullptr}}).source),
              "{1}Note:{/1} this is the text");
}

TEST(SegmentCodes, ATranslationIsRebuiltFromTheSourceRuns) {
    const addin::SegmentCodes codes =
        addin::CodeRuns({{"One ", Plain(), nullptr}, {"two", Bold(), nullptr}, {" three\vfour", Plain(), nullptr}});
    ASSERT_EQ(Shown(codes.source), "One {1}two{/1} three{x2}four");
    // Builds a target by hand. The number says what a piece is: 0 is text, 1 opens a code, 2
    // closes it and 3 stands alone; the string is the text or the code's id.
    auto coded = [](std::initializer_list<std::pair<int, std::string>> pieces) {
        CodedText text;
        for (const auto& [kind, value] : pieces) {
            if (kind == 0) text.AppendText(value);
            else {
                corvane::InlineCode code;
                code.kind = kind == 1 ? CodeKind::Open : kind == 2 ? CodeKind::Close : CodeKind::Standalone;
                code.id = value;
                text.AppendCode(code);
            }
        }
        return text;
    };
    // A translation may move codes, leave them out or use them twice. A pair without its end
    // formats the text up to the end of the target, and an end without its start is passed over.
    // The formats themselves come from the source's runs, as the target's codes carry just kind
    // and id.
    const struct {
        const char* name;
        CodedText target;
        std::string runs;
    } cases[] = {
        {"codes moved", coded({{3, "2"}, {0, "Vier "}, {1, "1"}, {0, "zwei"}, {2, "1"}, {0, " drei"}}), "\vVier |*zwei| drei|"},
        {"paired code left out", coded({{0, "Eins zwei drei"}}), "Eins zwei drei|"},
        {"closing code left out", coded({{1, "1"}, {0, "Eins"}}), "*Eins|"},
        {"opening code left out", coded({{0, "Eins"}, {2, "1"}, {0, " zwei"}}), "Eins zwei|"},
        {"code used twice", coded({{1, "1"}, {0, "a"}, {2, "1"}, {0, " b "}, {1, "1"}, {0, "c"}, {2, "1"}}), "*a| b |*c|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(addin::RunsOfCodes(c.target, codes)), c.runs);
    }
    // Codes the source cannot explain are errors: 7 does not exist there, 1 is a pair and cannot
    // stand alone, and 2 is the line break and cannot be opened.
    for (const CodedText& wrong : {coded({{1, "7"}, {0, "x"}, {2, "7"}}), coded({{3, "1"}}), coded({{1, "2"}})}) {
        EXPECT_THROW(addin::RunsOfCodes(wrong, codes), addin::CodeError) << Shown(wrong);
    }
}

TEST(SegmentCodes, AMatchIsCodedWithTheSourceCodes) {
    const addin::SegmentCodes codes = addin::CodeRuns({{"One ", Plain(), nullptr}, {"two", Bold(), nullptr}});
    // Bold is what code 1 of the source stands for, so the match's bold word gets that code
    // although it now comes first. A format without a code in the source is dropped and its text
    // kept.
    const CodedText match =
        addin::CodeAgainst({{"Zwei", Bold(), nullptr}, {" eins ", Plain(), nullptr}, {"drei", Italic(), nullptr}}, codes);
    EXPECT_EQ(Shown(match), "{1}Zwei{/1} eins drei");  // italic is no format of the source
}

TEST(UnitIds, NameThePlaceAndReadBack) {
    const struct {
        const char* id;
        PlaceKind kind;
    } pages[] = {{"slide3-sh2.1-p1-s2", PlaceKind::Slide},         {"notes12-sh1-p4-s1", PlaceKind::NotesPage},
                 {"master-sh4-r1c2-p1-s1", PlaceKind::SlideMaster}, {"titlemaster-sh1-p1-s1", PlaceKind::TitleMaster},
                 {"notesmaster-sh1-p1-s1", PlaceKind::NotesMaster}, {"handoutmaster-sh1-p1-s1", PlaceKind::HandoutMaster}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.id);
        const auto place = addin::ParseUnitId(page.id);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->frame.kind, static_cast<int>(page.kind));
    }
    // Numbers in an id start at 1 and those of the frame at 0: "sh2.1" is the path 1, 0, "r2c3" is
    // row 1 and column 2, and "p4-s5" is paragraph 3 and segment 4. The slide's number is the
    // exception and stays 3.
    const auto place = addin::ParseUnitId("slide3-sh2.1-r2c3-p4-s5");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->frame.kind, static_cast<int>(PlaceKind::Slide));
    EXPECT_EQ(place->frame.slide, 3);
    EXPECT_EQ(place->frame.shapePath, (std::vector<int>{1, 0}));
    EXPECT_EQ(place->frame.row, 1);
    EXPECT_EQ(place->frame.column, 2);
    EXPECT_EQ(place->frame.paragraph, 3);
    EXPECT_EQ(place->segmentIndex, 4);
    // The parts of a shape's alternative text.
    for (const auto& [id, row] : {std::pair<const char*, int>{"slide2-sh3-alttitle-p1-s1", addin::kAltTitleRow},
                                  std::pair<const char*, int>{"slide2-sh3-alt-p1-s1", addin::kAltDescriptionRow}}) {
        SCOPED_TRACE(id);
        const auto alt = addin::ParseUnitId(id);
        ASSERT_TRUE(alt);
        EXPECT_EQ(alt->frame.row, row);
        EXPECT_EQ(alt->frame.column, -1);
    }
    // A slide layout and a further slide master by their numbers; an id made from a frame on
    // them reads back to the same page.
    for (const auto& [id, kind, number] : {std::tuple<const char*, PlaceKind, int>{"layout4-sh3-p1-s1", PlaceKind::SlideLayout, 4},
                                           std::tuple<const char*, PlaceKind, int>{"master2-sh1.2-p2-s1", PlaceKind::OtherSlideMaster, 2}}) {
        SCOPED_TRACE(id);
        const auto page = addin::ParseUnitId(id);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->frame.kind, static_cast<int>(kind));
        EXPECT_EQ(page->frame.slide, number);
        // Makes a page of this kind and number with a text box on it, so the id can also be built
        // from a real frame. The frame takes the shape path just read, and the result must be the
        // id the case started from.
        powerpoint::Place layoutPage(kind, number);
        layoutPage.SetName("Title and Content");
        powerpoint::Shape& shape = layoutPage.AddTextBox("Notice", {"Internal use only"});
        const addin::FrameRef frame{&layoutPage, &shape, -1, -1, shape.Text(), page->frame.shapePath};
        EXPECT_EQ(addin::UnitId(frame, page->frame.paragraph, page->segmentIndex), id);
    }
    // Ids that do not fit the form exactly give no place. Numbers start at 1, so "layout0" and
    // "sh0" fail; a kind that stands once in a deck takes no number, as in "notesmaster3"; a part
    // left empty, a part too many and a number far too large are refused as well.
    for (const char* id : {"", "7", "slide1-sh1-altx-p1-s1", "slide-sh1-p1-s1", "notesmaster3-sh1-p1-s1", "layout-sh1-p1-s1", "layout0-sh1-p1-s1", "slide1-sh0-p1-s1", "slide1-sh1-p1",
                           "slide1-sh1-p1-s1-x", "slide1-sh1.-p1-s1", "slide1-sh1-rc-p1-s1", "slide99999999-sh1-p1-s1"}) {
        EXPECT_FALSE(addin::ParseUnitId(id)) << id;
    }
}

// A unit with something of everything the writers must handle: characters that XML has to escape,
// a paired code, a line break, a target and a match from a memory.
addin::XliffUnit SampleUnit() {
    const addin::SegmentCodes codes =
        addin::CodeRuns({{"Fish & ", Plain(), nullptr}, {"<chips>", Bold(), nullptr}, {"\vtoday", Plain(), nullptr}});
    addin::XliffUnit unit;
    unit.id = "slide1-sh1-p1-s1";
    unit.resname = "0|1|0|-1|-1|0|0";
    unit.note = "Slide 1 \u00b7 Title 1";
    unit.source = codes.source;
    // The target is coded against the source's codes, so its bold run and its break have the ids 1
    // and 2 as in the source. A reader can pair the two by id alone.
    unit.target = addin::CodeAgainst({{"Fisch & ", Plain(), nullptr}, {"<Pommes>", Bold(), nullptr}, {"\vheute", Plain(), nullptr}},
                                     codes);
    unit.targetOrigin = addin::TargetOrigin::FuzzyMatch;
    unit.matches.push_back({87, "talk.cvm", CodedText("Fish and chips"), *unit.target});
    return unit;
}

TEST(XliffWriter, BothVersionsReadBackAsTheSameCodedText) {
    // The two formats write codes as different elements. Reading both back to the same coded text
    // shows that the choice of format loses nothing a merge needs.
    for (const auto version : {addin::XliffVersion::V1_2, addin::XliffVersion::V2_1}) {
        SCOPED_TRACE(version == addin::XliffVersion::V1_2 ? "1.2" : "2.1");
        const addin::XliffUnit unit = SampleUnit();
        const std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, {unit}, version);
        const addin::XliffDocument read = addin::ReadXliff(xliff, kNoLimit);
        EXPECT_EQ(read.sourceLanguage, "en-US");
        EXPECT_EQ(read.targetLanguage, "de-DE");
        ASSERT_EQ(read.units.size(), 1u);
        EXPECT_EQ(read.units[0].id, unit.id);
        EXPECT_TRUE(read.units[0].source.SameAs(unit.source)) << Shown(read.units[0].source);
        ASSERT_TRUE(read.units[0].target);
        EXPECT_TRUE(read.units[0].target->SameAs(*unit.target)) << Shown(*read.units[0].target);
    }
}

TEST(XliffWriter, Version12CarriesCodesStatesAndAlternatives) {
    const std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, {SampleUnit()}, addin::XliffVersion::V1_2);
    // The code's display text ends up as its type, the break as a code of its own with the line
    // feed as its equivalent text, and the fuzzy origin makes the target one to be reviewed. The
    // match goes into the unit's alternatives with its quality of 87.
    for (const char* expected :
         {"<source>Fish &amp; <g id=\"1\" ctype=\"bold\">&lt;chips&gt;</g><x id=\"2\" ctype=\"lb\" equiv-text=\"&#10;\"/>today</source>",
          "<target state=\"needs-review-translation\" state-qualifier=\"fuzzy-match\">",
          "<alt-trans match-quality=\"87\" origin=\"talk.cvm\">", "<note>Slide 1 \u00b7 Title 1</note>"}) {
        EXPECT_NE(xliff.find(expected), std::string::npos) << expected << "\n" << xliff;
    }
}

// No XLIFF 2 schema ships with the system's packages: the structure the core and the matches
// module prescribe is checked element by element.
TEST(XliffWriter, Version21HasTheCoreStructure) {
    const std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, {SampleUnit()}, addin::XliffVersion::V2_1);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xliff.c_str()));
    const pugi::xml_node root = document.child("xliff");
    // XLIFF 2.1 keeps the namespace of 2.0, so the version can be told from the version attribute
    // alone.
    EXPECT_STREQ(root.attribute("xmlns").value(), "urn:oasis:names:tc:xliff:document:2.0");
    EXPECT_STREQ(root.attribute("version").value(), "2.1");
    EXPECT_STREQ(root.attribute("srcLang").value(), "en-US");
    EXPECT_STREQ(root.attribute("trgLang").value(), "de-DE");
    const pugi::xml_node file = root.child("file");
    EXPECT_TRUE(file.attribute("id"));
    const pugi::xml_node unit = file.child("unit");
    ASSERT_TRUE(unit);
    // An id is an NMTOKEN.
    const std::string id = unit.attribute("id").value();
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_:"), std::string::npos);
    // Modules first, then notes, then the segments.
    std::vector<std::string> order;
    for (const pugi::xml_node& child : unit.children()) order.push_back(child.name());
    EXPECT_EQ(order, (std::vector<std::string>{"mtc:matches", "notes", "segment"}));
    const pugi::xml_node match = unit.child("mtc:matches").child("mtc:match");
    // The match points at its text by a reference, which is the segment's id with a "#" in front.
    // If the two were written differently, a tool could not find the text the match belongs to.
    EXPECT_STREQ(match.attribute("ref").value(), ("#" + std::string(unit.child("segment").attribute("id").value())).c_str());
    EXPECT_STREQ(match.attribute("matchQuality").value(), "87");
    EXPECT_TRUE(match.child("source") && match.child("target"));
    const pugi::xml_node segment = unit.child("segment");
    EXPECT_STREQ(segment.attribute("state").value(), "initial");  // a fuzzy match is not translated yet
    // Ids are unique within the unit, and every code of the target is one of the source's.
    std::set<std::string> ids{segment.attribute("id").value()};
    for (const pugi::xpath_node& code : segment.child("source").select_nodes(".//*[@id]")) {
        EXPECT_TRUE(ids.insert(code.node().attribute("id").value()).second) << code.node().attribute("id").value();
    }
    for (const pugi::xpath_node& code : segment.child("target").select_nodes(".//*[@id]")) {
        EXPECT_EQ(ids.count(code.node().attribute("id").value()), 1u);
    }
    const pugi::xml_node pc = segment.child("source").child("pc");
    EXPECT_STREQ(pc.attribute("dispStart").value(), "bold");
    const pugi::xml_node ph = segment.child("source").child("ph");
    EXPECT_STREQ(ph.attribute("subType").value(), "xlf:lb");
    EXPECT_STREQ(ph.attribute("type").value(), "fmt");  // a subType needs its type
}

// What tools write back: each variant reads as source "Hello {1}big{/1} world" with the target
// "Hallo {1}große{/1} Welt".
TEST(XliffReader, AcceptsWhatTranslationToolsWriteBack) {
    const std::string head12 = "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">"
                               "<file source-language=\"en\" target-language=\"de\" datatype=\"x-pptx\" original=\"d\"><body>";
    const std::string tail12 = "</body></file></xliff>";
    // The files differ in how they write the same unit, so one expectation serves for all. What
    // stands inside bpt and ept does not become text, and the elements of other tools give up the
    // text they enclose. The gettext header and the unit not to be translated are left out, as one
    // unit is expected. The split unit is joined again, and the blank of its ignorable part goes
    // into the target too, though it stands in the source alone.
    const struct {
        const char* name;
        std::string xliff;
    } cases[] = {
        {"as written", head12 + "<trans-unit id=\"u\"><source>Hello <g id=\"1\">big</g> world</source>"
                                "<target>Hallo <g id=\"1\">große</g> Welt</target></trans-unit>" + tail12},
        {"attributes reordered, state and notes added",
         head12 + "<trans-unit xml:space=\"preserve\" id='u' approved=\"no\"><note from=\"reviewer\">ok</note>"
                  "<source>Hello <g ctype=\"bold\" id=\"1\">big</g> world</source>"
                  "<target state=\"final\" xml:lang=\"de\">Hallo <g id=\"1\" ctype=\"bold\">große</g> Welt</target>"
                  "<note>checked</note></trans-unit>" + tail12},
        {"another prefix",
         "<x:xliff xmlns:x=\"urn:oasis:names:tc:xliff:document:1.2\" version=\"1.2\"><x:file source-language=\"en\" "
         "target-language=\"de\"><x:body><x:group><x:trans-unit id=\"u\"><x:source>Hello <x:g id=\"1\">big</x:g> world</x:source>"
         "<x:target>Hallo <x:g id=\"1\">große</x:g> Welt</x:target></x:trans-unit></x:group></x:body></x:file></x:xliff>"},
        {"bpt and ept with whitespace in the codes",
         head12 + "<trans-unit id=\"u\"><source>Hello <bpt id=\"1\">\n  &lt;b&gt;  </bpt>big<ept id=\"1\">&lt;/b&gt;</ept> world</source>"
                  "<target>Hallo <bpt\n id = \"1\" >&lt;b&gt;</bpt>große<ept id=\"1\"/> Welt</target></trans-unit>" + tail12},
        {"mrk segmentation",
         head12 + "<trans-unit id=\"u\"><source>Hello <g id=\"1\">big</g> world</source>"
                  "<seg-source><mrk mtype=\"seg\" mid=\"1\">Hello <g id=\"1\">big</g></mrk><mrk mtype=\"seg\" mid=\"2\"> world</mrk></seg-source>"
                  "<target><mrk mtype=\"seg\" mid=\"1\">Hallo <g id=\"1\">große</g></mrk><mrk mtype=\"seg\" mid=\"2\"> Welt</mrk></target>"
                  "</trans-unit>" + tail12},
        {"another tool's elements",
         head12 + "<trans-unit id=\"u\" xmlns:t=\"urn:tool\"><t:meta>nothing</t:meta><source>Hello <g id=\"1\">big</g> world</source>"
                  "<target>Hallo <g id=\"1\"><t:span>große</t:span></g> Welt</target></trans-unit>" + tail12},
        {"2.1 split into segments",
         "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.1\" srcLang=\"en\" trgLang=\"de\"><file id=\"f\">"
         "<unit id=\"u\"><notes><note>n</note></notes><segment id=\"a\" state=\"reviewed\"><source>Hello <pc id=\"1\">big</pc></source>"
         "<target>Hallo <pc id=\"1\">große</pc></target></segment><ignorable><source> </source></ignorable>"
         "<segment id=\"b\"><source>world</source><target>Welt</target></segment></unit></file></xliff>"},
        {"1.1 through PO: renumbered, the header and the place in a context",
         "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:1.1\" version=\"1.1\"><file target-language=\"de\"><body>"
         "<trans-unit id=\"1\" restype=\"x-gettext-domain-header\"><source>Project-Id-Version: x</source></trans-unit>"
         "<trans-unit id=\"7\" translate=\"no\"><source>skip</source></trans-unit>"
         "<trans-unit id=\"u\"><source>Hello <g id=\"1\">big</g> world</source><target>Hallo <g id=\"1\">große</g> Welt</target>"
         "<context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"sourcefile\">slide1-sh1-p1-s1</context>"
         "</context-group></trans-unit></body></file></xliff>"},
        {"2.0 with sc and ec",
         "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\" trgLang=\"de\"><file id=\"f\">"
         "<unit id=\"u\"><segment><source>Hello <sc id=\"1\"/>big<ec startRef=\"1\"/> world</source>"
         "<target>Hallo <sc id=\"1\"/>große<ec startRef=\"1\"/> Welt</target></segment></unit></file></xliff>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const addin::XliffDocument document = addin::ReadXliff(c.xliff, kNoLimit);
        EXPECT_EQ(document.targetLanguage, "de");
        ASSERT_EQ(document.units.size(), 1u);
        EXPECT_EQ(document.units[0].id, "u");
        EXPECT_EQ(Shown(document.units[0].source), "Hello {1}big{/1} world");
        ASSERT_TRUE(document.units[0].target);
        EXPECT_EQ(Shown(*document.units[0].target), "Hallo {1}große{/1} Welt");
        // This file also names the deck's place in a context. It must come out as another name of
        // the unit, so that the place can still be found when a tool has given the units numbers
        // of its own.
        if (std::string(c.name).rfind("1.1", 0) == 0) {
            EXPECT_EQ(document.units[0].otherNames, (std::vector<std::string>{"slide1-sh1-p1-s1"}));
        }
    }
}

TEST(XliffReader, RefusesUnsafeAndForeignFiles) {
    const std::string unit = "<trans-unit id=\"u\"><source>a</source></trans-unit>";
    const std::string plain = "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\"><file><body>" + unit +
                              "</body></file></xliff>";
    // Codes nested 200 deep, all with the same id: the depth is refused before the meaning of the
    // codes matters.
    std::string deep = "<xliff version=\"1.2\"><file><body><trans-unit id=\"u\"><source>";
    for (int i = 0; i < 200; ++i) deep += "<g id=\"1\">";
    for (int i = 0; i < 200; ++i) deep += "</g>";
    deep += "</source></trans-unit></body></file></xliff>";
    // Groups are containers outside the text of a unit and need a limit of their own. A reader
    // that went down one call for each level would need 100000 calls on the stack here, so the
    // file must be turned away with a message.
    std::string groups = "<xliff version=\"1.2\"><file><body>";
    for (int i = 0; i < 100000; ++i) groups += "<group>";
    for (int i = 0; i < 100000; ++i) groups += "</group>";
    groups += "</body></file></xliff>";
    // Each case gives a part of the message it expects, so a file refused for another reason than
    // the intended one fails the test.
    const struct {
        const char* name;
        std::string xliff;
        std::size_t limit;
        const char* message;
    } cases[] = {
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE xliff SYSTEM \"file:///etc/passwd\">" + plain, kNoLimit, "document type"},
        {"entities", "<!DOCTYPE x [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" + plain, kNoLimit, "document type"},
        {"too large", plain, 100, "far more than"},
        {"not well-formed", "<xliff version=\"1.2\"><file>", kNoLimit, "not well-formed"},
        {"not XLIFF", "<tmx version=\"1.4\"/>", kNoLimit, "no XLIFF"},
        {"unknown version", "<xliff version=\"3.0\" xmlns=\"urn:oasis:names:tc:xliff:document:2.0\"/>", kNoLimit, "version"},
        {"nested without end", deep, kNoLimit, "nested"},
        {"groups without end", groups, kNoLimit, "nested"},
        {"no UTF-8", "<xliff version=\"1.2\"><file><body><trans-unit id=\"u\"><source>\xC3\x28</source></trans-unit></body></file></xliff>",
         kNoLimit, "not UTF-8"},
        {"a character XML does not allow",
         "<xliff version=\"1.2\"><file><body><trans-unit id=\"u\"><source>a\x01b</source></trans-unit></body></file></xliff>", kNoLimit,
         "not well-formed"},
        {"code without id", "<xliff version=\"1.2\"><file><body><trans-unit id=\"u\"><source><x/></source></trans-unit></body></file></xliff>",
         kNoLimit, "no id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            addin::ReadXliff(c.xliff, c.limit);
            // Notes the failure and goes on with the next case, where FAIL would leave the test.
            // An exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const addin::XliffError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Merging into a deck made here: the segments' runs are rebuilt from the codes, through the
// add-in's write-back path.
class Merge : public testsupport::HeadlessTest {
protected:
    Merge()
        : presentation_(automation::New<Presentation>(nullptr, "Presentation1")),
          segmenter_(addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES)) {
        Slide& slide = presentation_->AddSlide();
        slide.Content().AddTextBox("Title", {"Quarterly review"}, Plain());
        // The first sentence ends with the full stop at the start of the third run, and the second
        // sentence lies in the same run. The segments' borders are therefore not the runs'
        // borders, and writing one segment has to split a run.
        Paragraph& body = slide.Content().AddTextBox("Body", {}, Plain()).Text()->AddParagraph();
        body.AddRun("Revenue grew ", Plain());
        body.AddRun("strongly", Bold());
        body.AddRun(". Costs stayed flat.", Plain());
        // Every kind of page names its units.
        slide.AddNotesPage().AddTextBox("Notes", {"Say hello."});
        for (PlaceKind master : {PlaceKind::SlideMaster, PlaceKind::TitleMaster, PlaceKind::NotesMaster, PlaceKind::HandoutMaster}) {
            presentation_->AddMaster(master).AddTextBox("Footer", {"Confidential"});
        }
    }
    // The deck's extract as 1.2, with targets set by unit id.
    std::string Extract(const std::map<std::string, std::string>& targets) {
        std::vector<addin::XliffUnit> units =
            addin::ExtractUnits(*presentation_, addin::CollectSegments(*presentation_, segmenter_), {}, {});
        std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, units, addin::XliffVersion::V1_2);
        // Puts the target right behind the source of its unit; 9 is the length of "</source>". The
        // search for the source's end starts at the unit's id, so it finds this unit's own. The
        // unit must not have a target yet, so this suits decks without kept translations.
        for (const auto& [id, target] : targets) {
            const std::size_t unit = xliff.find("id=\"" + id + "\"");
            EXPECT_NE(unit, std::string::npos) << id;
            const std::size_t end = xliff.find("</source>", unit) + 9;
            xliff.insert(end, "<target>" + target + "</target>");
        }
        return xliff;
    }
    // Goes through the reader like a file from outside. Without partial, a single unit that does
    // not fit stops the whole merge.
    addin::MergeOutcome MergeText(const std::string& xliff, bool partial = false) {
        return addin::MergeXliff(*presentation_, segmenter_, addin::ReadXliff(xliff, kNoLimit), partial);
    }
    Paragraph& Body() { return presentation_->Slides()[0]->Content().Shapes()[1]->Text()->paragraphs[0]; }
    std::string Title() { return presentation_->Slides()[0]->Content().Shapes()[0]->Text()->paragraphs[0].Text(); }

    automation::Ref<Presentation> presentation_;
    addin::Segmenter segmenter_;
};

TEST_F(Merge, TargetsGoInWithTheirFormatLanguageAndKeptSources) {
    // The code has its id but no ctype, as a tool may leave it; bold comes from the source's run.
    // Both sentences of the body and the title get targets.
    const std::string xliff = Extract({{"slide1-sh2-p1-s1", "Der Umsatz wuchs <g id=\"1\">kräftig</g>."},
                                       {"slide1-sh2-p1-s2", "Die Kosten blieben gleich."},
                                       {"slide1-sh1-p1-s1", "Quartalsbericht"}});
    const addin::MergeOutcome outcome = MergeText(xliff);
    EXPECT_EQ(outcome.merged, 3);
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_EQ(Title(), "Quartalsbericht");
    // The full stop of the first target and the whole second one look alike, so they show as one
    // run although they were written separately.
    EXPECT_EQ(Shown(Body().runs), "Der Umsatz wuchs |*kräftig|. Die Kosten blieben gleich.|");
    EXPECT_EQ(Body().runs[1].format.language, "de-DE");
    EXPECT_EQ(addin::KeptSourcesOf(*presentation_->Slides()[0]->Content().Shapes()[1]).size(), 2u);
    EXPECT_FALSE(presentation_->Saved());

    // The kept sources bring the deck back, and a second extract offers the targets as finished.
    const std::string again = Extract({});
    EXPECT_NE(again.find("<target state=\"translated\">Der Umsatz wuchs <g id=\"1\" ctype=\"bold\">kräftig</g>.</target>"),
              std::string::npos)
        << again;
    // All three targets are taken back, and the merge after that works on the restored text: a
    // single target for a notes master goes in and the body stays as it was at first.
    EXPECT_EQ(addin::RestoreSources(*presentation_, segmenter_, addin::StoredTranslationSequence()), 3);
    EXPECT_EQ(MergeText(Extract({{"notesmaster-sh1-p1-s1", "Vertraulich"}})).merged, 1);
    EXPECT_EQ(Shown(Body().runs), "Revenue grew |*strongly|. Costs stayed flat.|");
}

TEST_F(Merge, NoTargetsGiveBackTheDeck) {
    const std::string before = Shown(Body().runs);
    const addin::MergeOutcome outcome = MergeText(Extract({}));
    EXPECT_EQ(outcome.merged, 0);
    // The title gives one unit, the body two, the notes one and the four masters one each, which
    // makes 8.
    EXPECT_EQ(outcome.withoutTarget, 8);  // every unit found its segment
    EXPECT_EQ(Shown(Body().runs), before);
    EXPECT_TRUE(addin::KeptSourcesOf(*presentation_->Slides()[0]->Content().Shapes()[1]).empty());
}

TEST_F(Merge, TargetsThatAreNoTranslationLeaveTheSegment) {
    std::string xliff = Extract({{"slide1-sh1-p1-s1", "Quarterly review"}, {"slide1-sh2-p1-s2", "  "}});
    // The 8 characters replaced are those of "<target>". A copy of the source marked as new, which
    // tools put in for work not begun, and a target of blanks both count as no target, so all 8
    // units end up in that number.
    xliff.replace(xliff.find("<target>Quarterly review"), 8, "<target state=\"new\">");
    const addin::MergeOutcome outcome = MergeText(xliff);
    EXPECT_EQ(outcome.merged, 0);
    EXPECT_EQ(outcome.withoutTarget, 8);
    EXPECT_EQ(Shown(Body().runs), "Revenue grew |*strongly|. Costs stayed flat.|");
    EXPECT_TRUE(addin::KeptSourcesOf(*presentation_->Slides()[0]->Content().Shapes()[0]).empty());
}

TEST_F(Merge, RefusesWhatDoesNotFitAndWritesNothing) {
    // The title's target uses a code its source does not have, while the target for the second
    // body sentence is in order. The good one shows below whether a refused merge writes anything,
    // and whether a partial one still does.
    const std::string added = Extract({{"slide1-sh1-p1-s1", "Quartal<x id=\"9\"/>"}, {"slide1-sh2-p1-s2", "Kosten."}});
    const std::string stranger = Extract({{"slide1-sh2-p1-s2", "Kosten."}});
    std::string duplicated = stranger;
    const std::size_t unit = duplicated.find("      <trans-unit id=\"slide1-sh2-p1-s2\"");
    // Copies the unit in front of itself, from its indentation to its end. The end tag has 13
    // characters, and the fourteenth is the line break, so the file stays well-formed with the id
    // in it twice.
    duplicated.insert(unit, duplicated.substr(unit, duplicated.find("</trans-unit>", unit) + 14 - unit));
    std::string moved = stranger;
    // The id, 16 characters long, now names a fifth shape, which the slide does not have.
    moved.replace(moved.find("slide1-sh2-p1-s2"), 16, "slide1-sh5-p1-s1");
    std::string changed = stranger;
    // "Costs" in the unit's source becomes "Taxes", as if the deck had been edited after the
    // extraction. A translation of other words must not go in.
    changed.replace(changed.find("Costs stayed flat."), 5, "Taxes");
    const struct {
        const char* name;
        std::string xliff;
        std::string refused;
    } cases[] = {
        {"a code the unit never had", added, "slide1-sh1-p1-s1: its target has code 9 is not in the source"},
        {"duplicate ids", duplicated, "slide1-sh2-p1-s2: the file has more than one unit of this id"},
        {"a segment that is not there", moved, "slide1-sh5-p1-s1: the deck has no such paragraph any more"},
        {"a changed source", changed, "slide1-sh2-p1-s2: its source is not the deck's text there any more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            MergeText(c.xliff);
            ADD_FAILURE() << "merged";
        } catch (const addin::MergeRefused& refused) {
            ASSERT_FALSE(refused.Refused().empty());
            EXPECT_EQ(refused.Refused().front(), c.refused);
        }
        // Nothing may have been written, not even the targets that fit, and the deck must still
        // count as saved. This holds only if all units are checked before the first is written.
        // The cases rely on it too, since they share one deck.
        EXPECT_EQ(Title(), "Quarterly review");
        EXPECT_EQ(Shown(Body().runs), "Revenue grew |*strongly|. Costs stayed flat.|");
        EXPECT_TRUE(presentation_->Saved());
    }
    // Partial: what fits goes in, the rest is listed.
    const addin::MergeOutcome outcome = MergeText(added, true);
    EXPECT_EQ(outcome.merged, 1);
    EXPECT_EQ(outcome.refused, (std::vector<std::string>{"slide1-sh1-p1-s1: its target has code 9 is not in the source"}));
    EXPECT_EQ(Shown(Body().runs), "Revenue grew |*strongly|. Kosten.|");
}

}  // namespace

// Machine translation in the exchange file: a suggestion for a segment the memory has nothing
// for, or a kept one never confirmed, is a target to be reviewed in either version.
TEST(XliffWriter, AMachineTranslationIsASuggestionToBeReviewed) {
    addin::XliffUnit unit = SampleUnit();
    // Without the matches the suggestion is the only thing the unit offers, so what is found below
    // comes from the target itself.
    unit.matches.clear();
    unit.targetOrigin = addin::TargetOrigin::MachineTranslation;
    const struct {
        addin::XliffVersion version;
        std::vector<std::string> expected;
    } cases[] = {
        {addin::XliffVersion::V1_2,
         {"<target state=\"needs-review-translation\" state-qualifier=\"mt-suggestion\">Fisch &amp; <g id=\"1\""}},
        {addin::XliffVersion::V2_1,
         {"<segment id=\"seg\" state=\"initial\" subState=\"pelorin:mt-suggestion\">", "Fisch &amp; <pc id=\"1\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version == addin::XliffVersion::V1_2 ? "1.2" : "2.1");
        const std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, {unit}, c.version);
        for (const std::string& expected : c.expected) EXPECT_NE(xliff.find(expected), std::string::npos) << expected << "\n" << xliff;
        // Neither format may call the suggestion finished: there is no approval, and the state
        // "translated" does not appear.
        EXPECT_EQ(xliff.find("approved"), std::string::npos);
        EXPECT_EQ(xliff.find("\"translated\""), std::string::npos);
    }
}

TEST(XliffWriter, AKeptMachineTranslationNotYetConfirmedIsNoFinishedTarget) {
    addin::PresentationSegment segment;
    segment.sourceText = "Hello";
    segment.targetText = "Hola";
    // The engine's name on a kept translation marks it as not yet confirmed. While it is there the
    // target goes out as a suggestion; once it is cleared, the same target counts as kept.
    segment.machineTranslation = "apertium";
    EXPECT_EQ(addin::UnitOf(segment, 1).targetOrigin, addin::TargetOrigin::MachineTranslation);
    segment.machineTranslation.clear();
    EXPECT_EQ(addin::UnitOf(segment, 1).targetOrigin, addin::TargetOrigin::Kept);
}

// Extraction asks for machine translation only where there is neither a kept translation nor a
// match, and codes the suggestion with the source's codes.
TEST_F(Merge, ExtractionFillsOnlyTheSegmentsWithoutAMatchWithMachineTranslation) {
    // Records the source of each segment the suggestion lookup is asked about, so the test can
    // check which questions were asked as well as the answers that arrived.
    std::vector<std::string> asked;
    // Stands in for the memory and knows the title alone, with a full match of 100.
    const addin::MatchLookup lookup = [](const addin::PresentationSegment& segment) {
        std::vector<addin::MemoryMatch> matches;
        if (segment.sourceText == "Quarterly review") matches.push_back({100, "Quarterly review", "Quartalsbericht"});
        return matches;
    };
    // Answers for one segment, in RTF with a bold word, and has nothing for the others. These must
    // then go out without a target, not with an empty one.
    const addin::SuggestionLookup suggest = [&](const addin::PresentationSegment& segment) -> std::optional<std::string> {
        asked.push_back(segment.sourceText);
        if (segment.sourceText != "Revenue grew strongly.") return std::nullopt;  // no engine answer for the rest
        return addin::RtfOfRuns({{"Der Umsatz wuchs ", Plain(), nullptr}, {"kräftig", Bold(), nullptr}, {".", Plain(), nullptr}},
                                *presentation_);
    };
    const std::vector<addin::XliffUnit> units =
        addin::ExtractUnits(*presentation_, addin::CollectSegments(*presentation_, segmenter_), lookup, "talk.cvm", suggest);
    // The title has a match, so the lookup must not be asked about it. The body's first sentence
    // has none and is asked about exactly once.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Quarterly review"), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Revenue grew strongly."), 1);
    int suggested = 0;
    for (const addin::XliffUnit& unit : units) {
        SCOPED_TRACE(unit.source.Text());
        if (unit.source.Text() == "Revenue grew strongly.") {
            ASSERT_TRUE(unit.target);
            EXPECT_EQ(unit.targetOrigin, addin::TargetOrigin::MachineTranslation);
            // The bold word of the suggestion carries code 1, that of the source's bold run, so it
            // can be merged like a translator's own target.
            EXPECT_EQ(Shown(*unit.target), "Der Umsatz wuchs {1}kräftig{/1}.");
            ++suggested;
        } else if (unit.source.Text() == "Quarterly review") {
            EXPECT_EQ(unit.targetOrigin, addin::TargetOrigin::ExactMatch);
        } else {
            EXPECT_FALSE(unit.target);
        }
    }
    // Makes sure the branch for the suggestion was reached; otherwise the loop would pass even if
    // no unit had that source.
    EXPECT_EQ(suggested, 1);
}

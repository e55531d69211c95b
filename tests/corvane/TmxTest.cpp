// TMX import and export: languages, inline tags, dates, malformed files (line and column,
// nothing kept), refused entity tricks, and our export re-importing to the same memory.
#include <gtest/gtest.h>

#include <sstream>

#include "CorvaneTestSupport.h"
#include "corvane/Tmx.h"
#include "corvane/XmlParser.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// Reads TMX text into memories or a plain list, writes it out again and compares units, counts and
// errors. The fixture's Import runs ReadTmxText inside Memory::Import, so the reader hands units
// to the memory's sink while it parses, and an error thrown by the reader has to undo the whole
// import. The encoding tests use CollectingSink instead and need no memory. Of the four units in
// this sample the first and last fit en-US -> de-de; the second has no German and the third no
// English.
const char* const kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4">
  <header creationtool="test" creationtoolversion="1" datatype="plaintext" segtype="sentence" adminlang="en"
          srclang="*all*" o-tmf="test"/>
  <body>
    <tu creationdate="20230105T101500Z" creationid="anna" changedate="20230201T080000Z" changeid="ben" usagecount="3">
      <tuv xml:lang="EN-us"><seg>Press <bpt i="1" x="1">&lt;b&gt;</bpt>OK<ept i="1">&lt;/b&gt;</ept> to <hi type="x">go</hi><ph x="2">{0}</ph></seg></tuv>
      <tuv xml:lang="de-DE"><seg>Drücken Sie <bpt i="1" x="1">&lt;b&gt;</bpt>OK<ept i="1">&lt;/b&gt;</ept><ph x="2">{0}</ph></seg></tuv>
    </tu>
    <tu>
      <tuv xml:lang="en"><seg>Only English</seg></tuv>
    </tu>
    <tu>
      <tuv xml:lang="fr"><seg>Seulement</seg></tuv>
      <tuv xml:lang="de"><seg>Nur Deutsch</seg></tuv>
    </tu>
    <tu>
      <tuv xml:lang="en-GB"><seg>Colour</seg></tuv>
      <tuv xml:lang="de-de"><seg>Farbe</seg></tuv>
    </tu>
  </body>
</tmx>
)";

class TmxTest : public ::testing::Test {
protected:
    // Create refuses a file that exists, so a test with more than one memory must pass different
    // names. The target language is in lower case, while the samples write it in several ways.
    std::unique_ptr<Memory> NewMemory(const std::string& name = "m.cvm") {
        return Memory::Create(dir_.File(name), "en-US", "de-de");
    }
    TmxReadResult Import(Memory& memory, std::string_view text) {
        // Lives outside the callback to carry the reader's result past Memory::Import, which
        // returns counts of its own. If the reader throws, the exception passes through and no
        // result comes back.
        TmxReadResult result;
        memory.Import([&](UnitSink& sink) { result = ReadTmxText(text, "en-US", "de-de", sink); });
        return result;
    }
    testsupport::TempDir dir_;
};

TEST_F(TmxTest, ImportsUnitsWithBothLanguagesTagsAndDates) {
    auto memory = NewMemory();
    const TmxReadResult result = Import(*memory, kSample);
    // The last unit counts although it is en-GB, while the two units that lack one of the
    // languages are skipped.
    EXPECT_EQ(result.units, 2u);
    EXPECT_EQ(result.skipped, 2u);
    EXPECT_EQ(result.sourceLanguage, "");  // "*all*" counts as unspecified
    std::vector<UnitRecord> units;
    memory->store().ForEachUnit([&](const UnitRecord& u) { units.push_back(u); });
    ASSERT_EQ(units.size(), 2u);
    // The text holds only what a reader sees: the contents of <bpt>, <ept> and <ph> are left out,
    // while the word inside <hi> stays.
    EXPECT_EQ(units[0].source.text, "Press OK to go");
    EXPECT_EQ(units[0].target.text, "Drücken Sie OK");
    EXPECT_EQ(units[0].createdAt, "20230105T101500Z");
    EXPECT_EQ(units[0].createdBy, "anna");
    EXPECT_EQ(units[0].changedAt, "20230201T080000Z");
    EXPECT_EQ(units[0].changedBy, "ben");
    EXPECT_EQ(units[0].usageCount, 3);
    const Segment source = SegmentOf(units[0].source);
    const auto tags = source.Tags();
    // In order: <bpt>, <ept>, the start and end of <hi>, and <ph>. That puts the highlight's start
    // at index 2 and the placeholder at index 4.
    ASSERT_EQ(tags.size(), 5u);
    EXPECT_EQ(tags[0].kind, TagKind::Begin);
    // The tag's code is stored unescaped: &lt;b&gt; in the file becomes <b>.
    EXPECT_EQ(tags[0].code, "<b>");
    EXPECT_EQ(tags[2].kind, TagKind::HighlightBegin);
    EXPECT_EQ(tags[4].code, "{0}");
    // The primary language alone is enough when no variant matches exactly.
    EXPECT_EQ(units[1].source.text, "Colour");
}

// A file whose units are all in other languages than the memory's is refused with both pairs
// named; one in which some unit fits imports that unit and counts the others as skipped.
TEST_F(TmxTest, AFileInOtherLanguagesIsRefusedWithBothPairs) {
    // The source language matches the memory's exactly in both units, so the target language alone
    // is what rules them out.
    const char* const french = R"(<tmx version="1.4"><header srclang="en-US"/><body>
      <tu><tuv xml:lang="en-US"><seg>Hello</seg></tuv><tuv xml:lang="fr-FR"><seg>Bonjour</seg></tuv></tu>
      <tu><tuv xml:lang="en-US"><seg>Bye</seg></tuv><tuv xml:lang="fr-FR"><seg>Au revoir</seg></tuv></tu>
    </body></tmx>)";
    auto memory = NewMemory();
    try {
        Import(*memory, french);
        ADD_FAILURE() << "imported";
    } catch (const TmxLanguageError& e) {
        EXPECT_STREQ(e.what(), "the TMX file holds en-US -> fr-FR, the memory en-US -> de-de: none of its 2 units has a "
                               "variant in both of the memory's languages");
    }
    // The same memory is used again below, so a refused import must leave it both empty and
    // usable.
    EXPECT_EQ(memory->UnitCount(), 0u);
    EXPECT_EQ(Import(*memory, kSample).units, 2u);  // some units fit: the others are only skipped
    EXPECT_EQ(Import(*memory, "<tmx version=\"1.4\"><header/><body/></tmx>").units, 0u);  // an empty file is no mismatch
}

// A usage count is read within what the store holds, whatever the file says.
TEST_F(TmxTest, UsageCountsAreReadWithinTheStoresRange) {
    // Negative, empty and non-numeric values become 0. 2147483647 is the largest int32_t; the
    // 15-digit value would fit 64 bits but not 32, and the 20-digit one does not even fit 64, yet
    // both must end at that maximum instead of wrapping round.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"3", 3}, {"-7", 0}, {"", 0}, {"many", 0}, {"2147483647", 2147483647},
        {"999999999999999", 2147483647}, {"99999999999999999999", 2147483647}};
    int n = 0;
    for (const auto& [attribute, expected] : cases) {
        SCOPED_TRACE(attribute);
        // A new memory for each case, m1.cvm, m2.cvm and so on, so that units[0] below is the unit
        // of this case.
        auto memory = NewMemory("m" + std::to_string(++n) + ".cvm");
        Import(*memory, "<tmx version=\"1.4\"><header srclang=\"en\"/><body><tu usagecount=\"" + attribute +
                            "\"><tuv xml:lang=\"en\"><seg>One</seg></tuv><tuv xml:lang=\"de\"><seg>Eins</seg></tuv></tu></body></tmx>");
        std::vector<UnitRecord> units;
        memory->store().ForEachUnit([&](const UnitRecord& u) { units.push_back(u); });
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0].usageCount, expected);
    }
}

TEST_F(TmxTest, TagOnlyDifferenceIsNearExact) {
    auto memory = NewMemory();
    Import(*memory, kSample);
    const auto matches = memory->Search(Segment::FromText("Press OK to go"), SearchSettings{});
    ASSERT_FALSE(matches.empty());
    // The words equal those of the first sample unit, but the query has none of its tags, which
    // costs one point from 100.
    EXPECT_EQ(matches[0].score, 99);
}

// Units with nothing to match or nothing to offer are left out of an import, each counted with its
// reason, and a unit without a translation that a memory already holds is never offered.
TEST_F(TmxTest, BlankUnitsAreSkippedByReasonAndNeverOffered) {
    // In order: an empty target, a target of space, tab and newline, a source of spaces, an empty
    // source, a source of tags and a space only, and one good unit. That makes two blank targets,
    // two blank sources, one tags-only source and one unit added.
    const char* const blank = R"(<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4"><header creationtool="t" creationtoolversion="1" datatype="plaintext" segtype="sentence"
adminlang="en" srclang="en" o-tmf="t"/><body>
<tu><tuv xml:lang="en"><seg>Save the file</seg></tuv><tuv xml:lang="de"><seg></seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>Save the files</seg></tuv><tuv xml:lang="de"><seg> &#9;&#10;</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>  </seg></tuv><tuv xml:lang="de"><seg>Leer</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg></seg></tuv><tuv xml:lang="de"><seg>Nichts</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg><ph x="1">{0}</ph> <bpt i="1">&lt;b&gt;</bpt><ept i="1">&lt;/b&gt;</ept></seg></tuv><tuv xml:lang="de"><seg><ph x="1">{0}</ph></seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>Save the file now</seg></tuv><tuv xml:lang="de"><seg>Datei jetzt speichern</seg></tuv></tu>
</body></tmx>)";
    auto memory = NewMemory();
    Memory::ImportCounts counts;
    TmxReadResult read;
    counts = memory->Import([&](UnitSink& sink) { read = ReadTmxText(blank, "en-US", "de-de", sink); });
    // The reader's own count covers missing languages only; units dropped for being blank are
    // counted by Memory::Import.
    EXPECT_EQ(read.skipped, 0u);  // every unit had both languages
    EXPECT_EQ(counts.added, 1u);
    EXPECT_EQ(counts.blankTarget, 2u);
    EXPECT_EQ(counts.blankSource, 2u);
    EXPECT_EQ(counts.tagsOnlySource, 1u);
    EXPECT_EQ(counts.Skipped(), 5u);
    EXPECT_EQ(memory->store().UnitCount(), 1u);

    // A memory written before imports skipped them: its untranslated units stay unoffered, and
    // the places they would have taken go to the next matches.
    memory->Add(corvanetest::Unit("Save the file", "", "20250101T000000Z"));
    memory->Add(corvanetest::Unit("Save this file today", " ", "20250101T000000Z"));
    SearchSettings settings;
    // With a single place, an untranslated unit must be dropped before the list is cut to length.
    // Dropped afterwards, it would have used up the place and left the result empty.
    settings.maxMatches = 1;
    // "Save this file today" would be the best fuzzy match (78 against 76).
    const auto matches = memory->Search(Segment::FromText("Save the file today"), settings);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].unit.target.text, "Datei jetzt speichern");
    // The stored unit with exactly this source has no translation, so only the fuzzy match "Save
    // the file now" is left to offer.
    const auto exact = memory->Search(Segment::FromText("Save the file"), SearchSettings{});
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].unit.target.text, "Datei jetzt speichern");
}

TEST_F(TmxTest, MalformedFileGivesLineAndColumnAndKeepsNothing) {
    // The line is where the parser should report the fault, and the reason is a fragment that its
    // message must contain.
    struct Case {
        const char* name;
        std::string text;
        unsigned long line;
        std::string reason;
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n";
    // Placed before the fault in several cases, so a complete unit has already been read when the
    // error comes and must still not be kept.
    const std::string goodUnit = "<tu><tuv xml:lang=\"en\"><seg>a</seg></tuv><tuv xml:lang=\"de\"><seg>b</seg></tuv></tu>\n";
    const Case cases[] = {
        {"unclosed", head + goodUnit + "<tu><tuv xml:lang=\"en\"><seg>x</tuv></tu>\n</body></tmx>", 4, "mismatched tag"},
        {"internal subset",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE tmx [<!ENTITY a \"aaaa\">]>\n<tmx version=\"1.4\"><body>" + goodUnit +
             "</body></tmx>",
         2, "internal subset"},
        {"undefined entity", head + goodUnit + "<tu><tuv xml:lang=\"en\"><seg>&nbsp;</seg></tuv></tu></body></tmx>", 4,
         "undefined entity"},
        {"not tmx", "<?xml version=\"1.0\"?>\n<html/>", 2, "not a TMX file"},
        {"tuv without language", head + goodUnit + "<tu><tuv><seg>x</seg></tuv></tu></body></tmx>", 4, "xml:lang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto memory = NewMemory(std::string(c.name) + ".cvm");
        try {
            Import(*memory, c.text);
            ADD_FAILURE() << "no error";
        } catch (const XmlError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_GT(e.column(), 0u);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Asked of the memory and of its store, so a unit left behind in either one would be
        // noticed.
        EXPECT_EQ(memory->UnitCount(), 0u);
        EXPECT_EQ(memory->store().UnitCount(), 0u);
    }
}

TEST_F(TmxTest, ExternalDtdIsNamedButNeverRead) {
    // OmegaT writes a document type naming tmx11.dtd; the file does not exist and is not needed.
    auto memory = NewMemory();
    // This unit also uses the plain lang attribute instead of xml:lang, writes both languages in
    // upper case, and comes with a header that names no source language.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE tmx SYSTEM \"tmx11.dtd\">\n<tmx version=\"1.1\"><header/><body>"
        "<tu><tuv lang=\"EN-US\"><seg>Hello</seg></tuv><tuv lang=\"DE-DE\"><seg>Hallo</seg></tuv></tu></body></tmx>";
    EXPECT_EQ(Import(*memory, text).units, 1u);
}

TEST_F(TmxTest, StructureInsideASegmentIsTheSegmentsText) {
    // A <seg> holding a whole unit of its own, nested <seg> included: its end tags must not
    // close the outer unit's elements.
    auto memory = NewMemory();
    // The inner <tu>, <tuv> and <seg> add only their text: "Outer " + "inner" + " end". If the
    // inner </seg> closed the outer segment, " end" would be lost.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>"
        "<tu><tuv xml:lang=\"en\"><seg>Outer <tu><tuv xml:lang=\"en\"><seg>inner</seg></tuv></tu> end</seg></tuv>"
        "<tuv xml:lang=\"de\"><seg>Aussen</seg></tuv></tu></body></tmx>";
    EXPECT_EQ(Import(*memory, text).units, 1u);
    std::vector<UnitRecord> units;
    memory->store().ForEachUnit([&](const UnitRecord& u) { units.push_back(u); });
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].source.text, "Outer inner end");
    EXPECT_EQ(units[0].target.text, "Aussen");
}

TEST_F(TmxTest, ExportReimportsToTheSameMemory) {
    auto memory = NewMemory();
    Import(*memory, kSample);
    // XML 1.0 does not allow a vertical tab, not even as a character reference, so the export has
    // to carry it some other way for the texts to come back equal.
    UnitRecord formatted = corvanetest::Unit("Line one\vline two", "Zeile eins\vZeile zwei");
    formatted.source.rtf = "{\\rtf1\\ansi Line one\\line line two}";
    formatted.source.format = "4:b;14:;";
    memory->Add(formatted);
    std::ostringstream exported;
    // The two units taken from the sample and the one added by hand.
    EXPECT_EQ(WriteTmx(*memory, exported), 3u);

    auto copy = NewMemory("copy.cvm");
    EXPECT_EQ(Import(*copy, exported.str()).units, 3u);
    std::vector<UnitRecord> a, b;
    memory->store().ForEachUnit([&](const UnitRecord& u) { a.push_back(u); });
    copy->store().ForEachUnit([&](const UnitRecord& u) { b.push_back(u); });
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(a.size(), b.size());
    // Units are compared by position, so the export and the second import also have to keep their
    // order.
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].source.text, b[i].source.text);
        EXPECT_EQ(a[i].source.markup, b[i].source.markup);
        EXPECT_EQ(a[i].source.rtf, b[i].source.rtf);
        EXPECT_EQ(a[i].source.format, b[i].source.format);
        EXPECT_EQ(a[i].target.text, b[i].target.text);
        EXPECT_EQ(a[i].target.markup, b[i].target.markup);
        EXPECT_EQ(a[i].createdAt, b[i].createdAt);
        EXPECT_EQ(a[i].createdBy, b[i].createdBy);
        EXPECT_EQ(a[i].changedAt, b[i].changedAt);
        EXPECT_EQ(a[i].usageCount, b[i].usageCount);
    }
}

// A TMX of one unit in `encoding`, its text given as the encoded bytes of each side.
std::string OneUnitTmx(const std::string& encoding, const std::string& source, const std::string& target) {
    // The encoding is only written into the declaration; nothing is converted, so the caller must
    // pass bytes that really are in it. Both texts go in unescaped and must not contain markup
    // characters.
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>"
           "<tu><tuv xml:lang=\"en\"><seg>" + source + "</seg></tuv><tuv xml:lang=\"de\"><seg>" + target +
           "</seg></tuv></tu></body></tmx>";
}

// UTF-16 with a byte-order mark, from ASCII-only text.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    // The byte-order mark goes first and tells the parser the byte order, which the declared name
    // "UTF-16" leaves open.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each ASCII character becomes two bytes: 'f' is 00 66 in big-endian order and 66 00 in
    // little-endian. The brace form builds a two-character string that keeps the zero byte, where
    // a C string would end at it.
    for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// Gathers the reader's units in order of arrival, so a test can look at what was parsed without a
// memory's filtering or storage in between.
class CollectingSink : public UnitSink {
public:
    void Put(UnitRecord unit) override { units.push_back(std::move(unit)); }
    std::vector<UnitRecord> units;
};

// The tmx member holds raw bytes in the declared encoding, while source and target are what the
// reader should make of them.
struct EncodingCase {
    const char* name;
    std::string tmx;
    std::string source, target;  // UTF-8
};
// Prints the name only, which keeps the bytes of foreign encodings out of the test output.
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class TmxEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TmxEncoding, TheDeclaredEncodingIsRead) {
    CollectingSink sink;
    ReadTmxText(GetParam().tmx, "en", "de", sink);
    // Stops here when nothing was read, because the checks below index the first unit.
    ASSERT_EQ(sink.units.size(), 1u);
    EXPECT_EQ(sink.units[0].source.text, GetParam().source);
    EXPECT_EQ(sink.units[0].target.text, GetParam().target);
}

// The bytes are chosen to tell encodings apart: the euro sign is 0x80 in windows-1252 but 0xA4 in
// ISO-8859-15. The second byte of the Shift_JIS target, 0x5C, would be a backslash in ASCII, so it
// has to be read together with the byte before it. "\xdf" "e" is split because a hex escape would
// otherwise take the e as another digit.
INSTANTIATE_TEST_SUITE_P(
    Declared, TmxEncoding,
    ::testing::Values(EncodingCase{"Utf8", OneUnitTmx("UTF-8", "caf\xc3\xa9", "Caf\xc3\xa9"), "caf\u00e9", "Caf\u00e9"},
                      EncodingCase{"Latin1", OneUnitTmx("ISO-8859-1", "caf\xe9", "Stra\xdf" "e"), "caf\u00e9", "Stra\u00dfe"},
                      EncodingCase{"Windows1252", OneUnitTmx("windows-1252", "it\x92s \x80 5", "\x84so\x93"),
                                   "it\u2019s \u20ac 5", "\u201eso\u201c"},
                      EncodingCase{"Latin9", OneUnitTmx("ISO-8859-15", "\xa4", "\xbd"), "\u20ac", "\u0153"},
                      EncodingCase{"ShiftJis", OneUnitTmx("Shift_JIS", "\x82\xa0", "\x83\x5c"), "\u3042", "\u30bd"},
                      EncodingCase{"Utf16LittleEndian", Utf16(OneUnitTmx("UTF-16", "file", "Datei"), false), "file", "Datei"},
                      EncodingCase{"Utf16BigEndian", Utf16(OneUnitTmx("UTF-16", "file", "Datei"), true), "file", "Datei"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TmxEncodingTest, AnEncodingThatCannotBeReadIsRefusedByName) {
    // One name that belongs to no encoding and one real encoding that is not supported; both must
    // be refused in the same words.
    for (const std::string encoding : {"x-no-such-encoding", "UTF-32"}) {
        SCOPED_TRACE(encoding);
        CollectingSink sink;
        try {
            ReadTmxText(OneUnitTmx(encoding, "a", "b"), "en", "de", sink);
            ADD_FAILURE() << "no error";
        } catch (const XmlError& e) {
            EXPECT_EQ(e.reason(), "the encoding \"" + encoding + "\" that the XML declaration names cannot be read");
            // The declaration is on the first line, so the error points there and not at the first
            // text that could not be read.
            EXPECT_EQ(e.line(), 1u);
        }
        // The refusal has to come before a unit is handed over, since a plain sink cannot take
        // units back.
        EXPECT_TRUE(sink.units.empty());
    }
}

TEST(LanguageTest, CodesCompareWithoutCase) {
    // The result is 2 when the whole code agrees, ignoring case and treating '_' like '-', 1 when
    // only the primary language agrees, and 0 otherwise. An empty code matches nothing here.
    EXPECT_EQ(LanguageAffinity("de-DE", "de-de"), 2);
    EXPECT_EQ(LanguageAffinity("de_DE", "DE-de"), 2);
    EXPECT_EQ(LanguageAffinity("de", "de-AT"), 1);
    EXPECT_EQ(LanguageAffinity("de", "fr"), 0);
    EXPECT_EQ(LanguageAffinity("", "fr"), 0);
}

}  // namespace

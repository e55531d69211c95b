// Numbers as languages write them, and the segment's numbers put into near-exact matches that
// differ from it only in numbers: placed, written in the target's style, or left alone and
// said why.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "automation/Utf8.h"
#include "corvane/NumberTransfer.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// Checks number handling at three levels: reading and writing a single number, carrying numbers
// from a segment into a translation, and the same result coming out of a memory search. The first
// two levels are tables of cases, where each row runs as a test of its own and goes through one
// shared body. Numbers are read under the marks of the text's language and rewritten under those
// of the target language. Expected strings spell out the no-break space through this constant,
// since it looks like an ordinary space in a failure message.
constexpr const char* kNbsp = "\u00A0";

struct WrittenCase {
    const char* name;
    std::string text;  // read in English
    std::string language;
    std::string written;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. A failing case is then reported by its name.
void PrintTo(const WrittenCase& c, std::ostream* out) { *out << c.name; }

class NumberWritingTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(NumberWritingTest, AsTheLanguageWritesIt) {
    const WrittenCase& c = GetParam();
    // Positions in a found number index this UTF-32 text, so the text is converted first and both
    // the reading and the cut below use the same string.
    const std::u32string text = automation::ToUtf32(c.text);
    const auto numbers = ReadNumbers(text, NumberStyleOf("en-US"));
    // An assertion that ends the test, because the next line takes element 0 and would read past
    // an empty list.
    ASSERT_EQ(numbers.size(), 1u);
    const FoundNumber& n = numbers[0];
    // The end position is exclusive, so end minus begin is the length. This piece is what an
    // unknown language gets back: "1,250.5" for "ja" stays "1,250.5".
    const std::u32string asWritten = text.substr(n.begin, n.end - n.begin);
    EXPECT_EQ(automation::ToUtf8(WriteNumber(n, NumberStyleOf(c.language), n.HasPercent(), asWritten)), c.written);
}

// The value stays and the marks change: "1,250.5" becomes "1.250,5" in German. Grouping follows
// the number as read, so "12,345,678" is grouped throughout while "2025" does not turn into
// "2.025". The space before a percent sign belongs to the language: German and French get a
// no-break space even from "15%", and English drops the one in "15 %". The lambda at the end makes
// the case name part of the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Languages, NumberWritingTest,
    ::testing::Values(WrittenCase{"GermanDecimalAndThousands", "1,250.5", "de-DE", "1.250,5"},
                      WrittenCase{"FrenchDecimalAndThousands", "1,250.5", "fr-FR", std::string("1") + kNbsp + "250,5"},
                      WrittenCase{"SpanishDecimalAndThousands", "1,250.5", "es", "1.250,5"},
                      WrittenCase{"EnglishAsItIs", "1,250.5", "en-GB", "1,250.5"},
                      WrittenCase{"MillionsGroupedAll", "12,345,678", "de", "12.345.678"},
                      WrittenCase{"YearNotGrouped", "2025", "de", "2025"},
                      WrittenCase{"GermanPercent", "15%", "de-DE", std::string("15") + kNbsp + "%"},
                      WrittenCase{"FrenchPercent", "15%", "fr", std::string("15") + kNbsp + "%"},
                      WrittenCase{"EnglishPercent", "15 %", "en", "15%"},
                      WrittenCase{"UnknownLanguageAsWritten", "1,250.5", "ja", "1,250.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberReadingTest, TheLanguageSaysWhichMarkIsDecimal) {
    // The comma groups here, so "1,250" is 1250. The German reading below takes the same five
    // characters as 1.25.
    const auto english = ReadNumbers(U"1,250 and 4.5", NumberStyleOf("en"));
    ASSERT_EQ(english.size(), 2u);
    EXPECT_EQ(english[0].ValueKey(), "1250");
    EXPECT_EQ(english[1].ValueKey(), "4.5");
    const auto german = ReadNumbers(U"1,250 und 1.250,50", NumberStyleOf("de"));
    ASSERT_EQ(german.size(), 2u);
    EXPECT_EQ(german[0].ValueKey(), "1.25");
    // The key is the bare value: grouping marks are gone, the decimal mark is a point and trailing
    // zeros are dropped, so "1.250,50" gives "1250.5".
    EXPECT_EQ(german[1].ValueKey(), "1250.5");
    // French groups with a space, and both the narrow no-break space (U+202F) and an ordinary one
    // are read as such.
    const auto french = ReadNumbers(U"3\u202F500 employés, 2 000 clients", NumberStyleOf("fr"));
    ASSERT_EQ(french.size(), 2u);
    EXPECT_EQ(french[0].ValueKey(), "3500");
    EXPECT_EQ(french[1].ValueKey(), "2000");
    // Digits that run into letters are names.
    EXPECT_TRUE(ReadNumbers(U"a 3D view in A4 as mp3", NumberStyleOf("en")).empty());
}

struct TransferCase {
    const char* name;
    std::string segment, source, target;
    std::string targetLanguage;
    NumberTransfer::Outcome outcome;
    // Equal to the target itself wherever the expected outcome is NotReplaced or None.
    std::string offered;  // the translation as the match offers it
    // Empty for None; a refused replacement still carries a note with its reason.
    std::string note;
};

void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

class NumberTransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(NumberTransferTest, TheSegmentsNumbersInTheTranslation) {
    const TransferCase& c = GetParam();
    // Segment and source are both read as en-US, while the target is read and written in the
    // language of the case.
    const NumberTransfer transfer = TransferNumbers(c.segment, c.source, c.target, "en-US", c.targetLanguage);
    EXPECT_EQ(transfer.outcome, c.outcome);
    // The transfer holds the changes and the target is passed in again, so the offered text is
    // built here from the two.
    EXPECT_EQ(OfferedText(c.target, transfer), c.offered);
    EXPECT_EQ(transfer.Note(), c.note);
}

using Outcome = NumberTransfer::Outcome;
// Replacement is all or nothing. In "Kapitel zwei, Seite 10" the 10 could be placed, but the 2 is
// written as a word, so both stay. A 5 that occurs twice in the target is left alone, as nothing
// tells which of them became 3. None covers pairs whose words differ too (fell, grew) and pairs
// whose values agree, such as 1250 and 1,250. In the notes the old number appears as the target
// wrote it, "8 %" with an ordinary space, and the new one with the language's own space.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTransferTest,
    ::testing::Values(
        TransferCase{"PercentAndYear", "Sales grew by 15% in 2025.", "Sales grew by 8% in 2024.",
                     "Der Umsatz wuchs 2024 um 8 %.", "de-DE", Outcome::Replaced,
                     std::string("Der Umsatz wuchs 2025 um 15") + kNbsp + "%.",
                     std::string("numbers replaced: 8 % \u2192 15") + kNbsp + "%, 2024 \u2192 2025"},
        TransferCase{"GermanMarks", "Revenue was 1,250.5 euros.", "Revenue was 1,100.25 euros.",
                     "Der Erl\u00f6s betrug 1.100,25 Euro.", "de", Outcome::Replaced,
                     "Der Erl\u00f6s betrug 1.250,5 Euro.", "numbers replaced: 1.100,25 \u2192 1.250,5"},
        TransferCase{"FrenchMarks", "Revenue was 1,250.5 euros.", "Revenue was 1,100.25 euros.",
                     "Le chiffre d'affaires \u00e9tait de 1 100,25 euros.", "fr-FR", Outcome::Replaced,
                     std::string("Le chiffre d'affaires \u00e9tait de 1") + kNbsp + "250,5 euros.",
                     std::string("numbers replaced: 1 100,25 \u2192 1") + kNbsp + "250,5"},
        TransferCase{"SpanishPercent", "Sales grew by 15% in 2025.", "Sales grew by 8% in 2024.",
                     "Las ventas crecieron un 8% en 2024.", "es-ES", Outcome::Replaced,
                     "Las ventas crecieron un 15% en 2025.", "numbers replaced: 8% \u2192 15%, 2024 \u2192 2025"},
        TransferCase{"NumberTwiceInTheTranslation", "We sold 5 units in 3 days.", "We sold 5 units in 5 days.",
                     "Wir verkauften 5 St\u00fcck in 5 Tagen.", "de", Outcome::NotReplaced,
                     "Wir verkauften 5 St\u00fcck in 5 Tagen.", "numbers not replaced: 5 appears more than once"},
        TransferCase{"OnlyOneOfTwoPlaced", "Chapter 3, page 12", "Chapter 2, page 10", "Kapitel zwei, Seite 10", "de",
                     Outcome::NotReplaced, "Kapitel zwei, Seite 10", "numbers not replaced: 2 is not in the translation"},
        // A line break from the slide (VT) is the same break as a TMX line's.
        TransferCase{"AcrossALineBreak", "Results\v2025", "Results\n2024", "Ergebnisse\n2024", "de", Outcome::Replaced,
                     "Ergebnisse\n2025", "numbers replaced: 2024 \u2192 2025"},
        TransferCase{"MoreThanNumbersDiffer", "Sales fell by 15% in 2025.", "Sales grew by 8% in 2024.",
                     "Der Umsatz wuchs 2024 um 8 %.", "de", Outcome::None, "Der Umsatz wuchs 2024 um 8 %.", ""},
        TransferCase{"SameValueWrittenOtherwise", "Revenue was 1250 euros.", "Revenue was 1,250 euros.",
                     "Der Erl\u00f6s betrug 1.250 Euro.", "de", Outcome::None, "Der Erl\u00f6s betrug 1.250 Euro.", ""},
        // A language whose marks are not known takes the number as the segment wrote it.
        TransferCase{"UnknownTargetLanguage", "Version 2.5 is out.", "Version 2.4 is out.",
                     "\u30d0\u30fc\u30b8\u30e7\u30f32.4\u304c\u51fa\u307e\u3057\u305f\u3002", "ja", Outcome::Replaced,
                     "\u30d0\u30fc\u30b8\u30e7\u30f32.5\u304c\u51fa\u307e\u3057\u305f\u3002",
                     "numbers replaced: 2.4 \u2192 2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Through a memory: the match keeps its value below 100, offers the segment's numbers and says
// which it replaced.
TEST(NumberTransferSearchTest, ANearExactMatchOffersTheSegmentsNumbers) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en-US", "de-DE");
    memory->Add(corvanetest::Unit("Sales grew by 8% in 2024.", "Der Umsatz wuchs 2024 um 8 %."));
    const auto matches = memory->Search(Segment::FromText("Sales grew by 15% in 2025."), SearchSettings{});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].score, 99);
    EXPECT_TRUE(matches[0].numbers.Replaced());
    // The search leaves the stored translation in the match, so a caller that wants the new
    // numbers has to go through OfferedText, as the next check does.
    EXPECT_EQ(matches[0].unit.target.text, "Der Umsatz wuchs 2024 um 8 %.") << "the unit itself is unchanged";
    EXPECT_EQ(OfferedText(matches[0].unit.target.text, matches[0].numbers),
              std::string("Der Umsatz wuchs 2025 um 15") + kNbsp + "%.");
    ASSERT_EQ(matches[0].numbers.changes.size(), 2u);
    // Changes follow the order of the English sentence, percentage first and year second, although
    // the German one names the year first.
    EXPECT_EQ(matches[0].numbers.changes[1].from, "2024");
    EXPECT_EQ(matches[0].numbers.changes[1].to, "2025");
}

}  // namespace

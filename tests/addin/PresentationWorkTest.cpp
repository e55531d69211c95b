// The whole-presentation work over segment records: counting, the XLIFF file, the statistics
// and the analysis reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "addin/MatchAnalysis.h"
#include "addin/PresentationStatsReport.h"
#include "addin/TextCounts.h"
#include "addin/XliffWriter.h"
#include "support/TestEnvironment.h"

namespace {

using addin::PresentationSegment;

// Checks the work done on a whole presentation with hand-made segment records, so that no host or
// deck is needed. Word and character counts come first, since the statistics and the match
// analysis build on them. The XLIFF output is checked as text and, where the external counter is
// configured at build time, by a second reader. Report tests compare the counted structures first
// and then the numbers parsed back out of the printed rows. A record without a target counts as
// untranslated.
PresentationSegment Segment(int section, std::string source, std::optional<std::string> target = std::nullopt) {
    PresentationSegment record;
    record.section = section;
    record.place = "Slide 1, Title 1, paragraph 1";
    record.sourceText = std::move(source);
    record.targetText = std::move(target);
    return record;
}

// The numbers of the report row that starts with `name`.
std::vector<int64_t> NumbersOfRow(const std::string& report, const std::string& name) {
    // The newline before the name and the space after it tie the match to a whole row label, so a
    // name inside a heading or a longer label is not taken. A missing row gives an empty list.
    const std::size_t start = report.find("\n" + name + " ");
    if (start == std::string::npos) return {};
    // The label is cut off before parsing, because one such as "95% - 99%" holds digits of its
    // own.
    std::istringstream row(report.substr(start + 1 + name.size(), report.find('\n', start + 1) - start - 1 - name.size()));
    std::vector<int64_t> numbers;
    // Reading ends at the first thing that is not an integer, so a sign after the last number does
    // no harm.
    for (int64_t n; row >> n;) numbers.push_back(n);
    return numbers;
}

TEST(TextCounts, WordsAndCharactersAsToolsCountThem) {
    // Characters are code points without white space, and a vertical tab separates words as a
    // space does. In "e-mail costs 3.5 EUR - today" the lone hyphen adds a character but no word:
    // 5 words and 6+5+3+3+1+5 = 23 characters. Ideographs count as one word each.
    const struct {
        const char* text;
        int64_t words, characters;
    } cases[] = {
        {"", 0, 0},
        {"Hello world", 2, 10},
        {"  Hello,   world!  ", 2, 12},
        {"e-mail costs 3.5 EUR - today", 5, 23},
        {"Line one\vline two", 4, 14},
        {"Übersetzung für Präsentationen", 3, 28},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3, 3},  // three ideographs
        {"... -- !!", 0, 7},
        {"\xE2\x80\xA2 Bullet", 1, 7},  // a bullet sign is no word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(addin::CountWords(c.text), c.words);
        EXPECT_EQ(addin::CountCharacters(c.text), c.characters);
    }
}

TEST(Xliff, EveryRecordBecomesOneUnitWithItsPlace) {
    std::vector<PresentationSegment> segments = {Segment(0, "Fish & <chips>", "Fisch & <Pommes>"), Segment(1, "Line\vbreak")};
    // Quotes, a tab and a vertical tab in the place exercise the escaping of attributes, which
    // differs from that of element text.
    segments[1].place = "Notes 1, \"Body\"\ttab\vbreak";
    const std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, segments);
    EXPECT_NE(xliff.find("<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">"), std::string::npos);
    EXPECT_NE(xliff.find("original=\"deck.pptx\" source-language=\"en-US\" target-language=\"de-DE\""), std::string::npos);
    EXPECT_NE(xliff.find("<source>Fish &amp; &lt;chips&gt;</source>"), std::string::npos);
    EXPECT_NE(xliff.find("<target state=\"translated\">Fisch &amp; &lt;Pommes&gt;</target>"), std::string::npos);
    // XML 1.0 does not allow a vertical tab, so a line break is written as a newline.
    EXPECT_NE(xliff.find("<source>Line\nbreak</source>"), std::string::npos);
    // Tab and newline are character references here, because an XML parser turns literal ones in
    // an attribute into spaces.
    EXPECT_NE(xliff.find("resname=\"Notes 1, &quot;Body&quot;&#9;tab&#10;break\""), std::string::npos) << xliff;
    // The search starts at the second and last unit, so the first unit's target is not found by
    // mistake.
    EXPECT_EQ(xliff.find("<target", xliff.find("id=\"2\"")), std::string::npos);
    // The literals are split because a hex escape takes in all hex digits that follow: "\x01b"
    // would be one character.
    EXPECT_EQ(addin::XmlText(std::string("a\x01" "b\x1F" "c")), "abc");  // XML 1.0 cannot carry these
}

#ifdef POCOUNT_PROGRAM
// Runs translate-toolkit's counter over the file; answers its CSV data line.
std::string PoCount(const std::string& file) {
    // Error output is merged in, so a failing tool's message appears in the assertion text.
    const std::string command = std::string(POCOUNT_PROGRAM) + " --csv --no-color '" + file + "' 2>&1";
    std::string output;
    // If the pipe cannot be opened the result stays empty, and the caller's search for the data
    // line fails.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        ::pclose(pipe);
    }
    return output;
}

TEST(Xliff, TranslateToolkitReadsTheSameUnits) {
    testsupport::TempDir dir;
    const std::vector<PresentationSegment> segments = {Segment(0, "One two three", "Eins zwei drei"), Segment(0, "Four & five"),
                                                 Segment(1, "Six"), Segment(2, "Seven\veight <nine>", "Sieben")};
    testsupport::WriteFile(dir.File("deck.xlf"), addin::WriteXliff({"deck.pptx", "en-US", ""}, segments));
    const std::string output = PoCount(dir.File("deck.xlf"));
    // Translated messages 2, untranslated 2, total 4.
    const std::size_t line = output.find(dir.File("deck.xlf") + ",");
    // The file's path followed by a comma finds the data line and passes over whatever else the
    // tool prints.
    ASSERT_NE(line, std::string::npos) << output;
    std::vector<int> numbers;
    // Starts at the comma behind the path, so numbers[0] is the second CSV column. stoi stops at
    // the next comma, which lets each field be read without cutting it out.
    for (std::size_t at = output.find(',', line); at != std::string::npos && numbers.size() < 10; at = output.find(',', at + 1)) {
        numbers.push_back(std::stoi(output.substr(at + 1)));
    }
    ASSERT_GE(numbers.size(), 9u) << output;
    EXPECT_EQ(numbers[0], 2) << output;  // translated messages
    EXPECT_EQ(numbers[5], 2) << output;  // untranslated messages
    EXPECT_EQ(numbers[7], 4) << output;  // total messages
}
#endif

TEST(Statistics, CountsPerSectionTranslatedAndNot) {
    const std::vector<PresentationSegment> segments = {Segment(0, "One two three", "Eins zwei drei"), Segment(0, "Four five"),
                                                 Segment(1, "Six"), Segment(4, "Seven", "Sieben")};
    const addin::PresentationStatistics stats = addin::CountPresentation(segments);
    EXPECT_EQ(stats.sections[0].all.segments, 2);
    EXPECT_EQ(stats.sections[0].all.words, 5);
    EXPECT_EQ(stats.sections[0].translated.words, 3);
    EXPECT_EQ(stats.sections[0].untranslated.segments, 1);
    EXPECT_EQ(stats.sections[1].untranslated.words, 1);
    EXPECT_EQ(stats.total.all.segments, 4);
    // Counts are taken from the source text: "Seven" adds 5, not the 6 of "Sieben".
    EXPECT_EQ(stats.total.all.characters, 11 + 8 + 3 + 5);
    EXPECT_EQ(stats.total.translated.segments, 2);

    const std::string report = addin::StatisticsReport("/d/deck.pptx", stats);
    // rfind with position 0 tests only the start of the report.
    EXPECT_EQ(report.rfind("Presentation statistics: /d/deck.pptx\n", 0), 0u);
    EXPECT_NE(report.find("Slides          "), std::string::npos);
    EXPECT_NE(report.find("Notes Master    "), std::string::npos);
    EXPECT_EQ(report.find("Slide Master"), std::string::npos);  // a section without text gets no row
    // Three groups of segments, words and characters: all, translated, untranslated. The
    // translated group is 3+1 = 4 words and 11+5 = 16 characters, the other 2+1 = 3 and 8+3 = 11,
    // which add up to 7 and 27.
    EXPECT_EQ(NumbersOfRow(report, "Total"), (std::vector<int64_t>{4, 7, 27, 2, 4, 16, 2, 3, 11})) << report;
    EXPECT_EQ(NumbersOfRow(report, "Notes Master"), (std::vector<int64_t>{1, 1, 5, 1, 1, 5, 0, 0, 0})) << report;
}

TEST(Analysis, SegmentsAreBandedByTheirBestMatchAndRepetitionsCountedOnce) {
    const std::map<std::string, int32_t> scores = {{"exact one", 100}, {"almost", 97}, {"close", 90},
                                                   {"fuzzy", 75},      {"weak", 50},   {"poor", 49}};
    // The last two records repeat earlier ones; "  exact   one " does so despite its spacing, so
    // repetitions are recognised across differences in white space.
    const std::vector<PresentationSegment> segments = {Segment(0, "exact one"), Segment(0, "almost"), Segment(0, "close"),
                                                 Segment(0, "fuzzy"),     Segment(0, "weak"),   Segment(0, "poor"),
                                                 Segment(0, "unknown text"), Segment(1, "  exact   one "),
                                                 Segment(1, "unknown text")};
    int lookups = 0;
    const addin::MatchAnalysis analysis = addin::AnalysePresentation(segments, [&](const PresentationSegment& s) {
        ++lookups;
        auto found = scores.find(s.sourceText);
        // -1 stands for no match found, which puts the segment in the same band as a score below
        // 50.
        return found == scores.end() ? -1 : found->second;
    });
    // Nine segments less two repetitions. The first occurrence of a text is looked up and banded
    // by its score.
    EXPECT_EQ(lookups, 7);  // repetitions are not looked up
    const std::pair<addin::MatchBand, int64_t> expected[] = {
        {addin::MatchBand::Repetition, 2}, {addin::MatchBand::Exact, 1},   {addin::MatchBand::Fuzzy95, 1},
        {addin::MatchBand::Fuzzy85, 1},    {addin::MatchBand::Fuzzy75, 1}, {addin::MatchBand::Fuzzy50, 1},
        {addin::MatchBand::NoMatch, 2}};
    for (auto [band, count] : expected) {
        SCOPED_TRACE(addin::BandName(band));
        EXPECT_EQ(analysis.bands[static_cast<int>(band)].segments, count);
    }
    EXPECT_EQ(analysis.bands[static_cast<int>(addin::MatchBand::Repetition)].words, 4);
    EXPECT_EQ(analysis.total.segments, 9);

    const std::string report = addin::AnalysisReport("/d/deck.pptx", "/m/en-de.cvm", analysis);
    EXPECT_NE(report.find("Memory: /m/en-de.cvm\n"), std::string::npos);
    // The last column is the share of words, rounded: 4 of 13 is 30.8, printed as 31. The 19
    // characters are 8 for "exact one" and 11 for "unknown text".
    EXPECT_EQ(NumbersOfRow(report, "Repetitions"), (std::vector<int64_t>{2, 4, 19, 31})) << report;
    EXPECT_EQ(NumbersOfRow(report, "95% - 99%"), (std::vector<int64_t>{1, 1, 6, 8})) << report;
    EXPECT_EQ(NumbersOfRow(report, "Total"), (std::vector<int64_t>{9, 13, 62, 100})) << report;
}

TEST(Analysis, BandLimits) {
    // Both sides of each limit are listed, as a lower limit belongs to its band: 95 is still
    // Fuzzy95, 94 is already Fuzzy85.
    const std::pair<int32_t, addin::MatchBand> cases[] = {
        {100, addin::MatchBand::Exact},  {99, addin::MatchBand::Fuzzy95}, {95, addin::MatchBand::Fuzzy95},
        {94, addin::MatchBand::Fuzzy85}, {85, addin::MatchBand::Fuzzy85}, {84, addin::MatchBand::Fuzzy75},
        {75, addin::MatchBand::Fuzzy75}, {74, addin::MatchBand::Fuzzy50}, {50, addin::MatchBand::Fuzzy50},
        {49, addin::MatchBand::NoMatch}, {0, addin::MatchBand::NoMatch},  {-1, addin::MatchBand::NoMatch}};
    for (auto [score, band] : cases) {
        SCOPED_TRACE(score);
        EXPECT_EQ(addin::BandOfScore(score), band);
    }
}

}  // namespace

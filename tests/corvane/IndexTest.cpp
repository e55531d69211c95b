// The candidate index against an exhaustive scan with the same scorer, on a corpus with many
// shared words, plus tokenizer and concordance behaviour the index relies on.
#include <gtest/gtest.h>

#include <random>

#include "CorvaneTestSupport.h"
#include "automation/Utf8.h"
#include "corvane/Lcs.h"
#include "corvane/TokenIndex.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// The seed fixes the whole sequence, so a failing query can be produced again with the same
// standard library. The result can hold repeated words and, rarely, a mark with no word at all.
std::vector<std::string> SyntheticSentences(std::size_t count, unsigned seed) {
    // A Zipf-like vocabulary: a few words everywhere, most words rare, so lists differ in length.
    std::mt19937 random(seed);
    std::vector<std::string> words;
    // Each seventh word ends in "x", so the list starts "w0x", "w1" and goes on to "w7x".
    for (int i = 0; i < 400; ++i) words.push_back("w" + std::to_string(i) + (i % 7 == 0 ? "x" : ""));
    std::vector<double> weights;
    // The weights fall from 1 for the first word to 1/400 for the last. They need not add up to
    // one, because discrete_distribution scales them.
    for (int i = 0; i < 400; ++i) weights.push_back(1.0 / (i + 1));
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> length(1, 14);
    // Marks among the words, so that the marks' part of the value and its bound take part.
    const std::vector<std::string> marks = {".", ",", ":", "%s", "%d", "(", ")"};
    std::vector<std::string> sentences;
    for (std::size_t s = 0; s < count; ++s) {
        std::string text;
        // The length is drawn once, when the loop starts, and gives 1 to 14 words. Marks come on
        // top of that, after about one word in four.
        for (int k = length(random); k > 0; --k) {
            text += words[pick(random)] + " ";
            if (random() % 4 == 0) text += marks[random() % marks.size()] + " ";
        }
        // This throws away the words built above for about one sentence in fifty. Such a unit
        // shares no word with any query, so it must be found through its marks or not at all.
        if (random() % 50 == 0) text = marks[random() % marks.size()];  // a unit of marks alone
        sentences.push_back(text);
    }
    return sentences;
}

TEST(TokenIndexTest, FindsWhatAnExhaustiveScanFinds) {
    TokenIndex index;
    const auto corpus = SyntheticSentences(3000, 7);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const auto tokens = Tokenize(corpus[i]);
        index.Add(static_cast<UnitId>(i + 1), tokens, LooseKeyHash(tokens), i);
    }
    auto queries = SyntheticSentences(200, 11);
    // And sentences of the memory with their last word dropped: a search at a low minimum then
    // fills its list at a higher one.
    for (std::size_t i = 0; i < 100; ++i) queries.push_back(corpus[i * 29].substr(0, corpus[i * 29].rfind(' ', corpus[i * 29].size() - 2)));
    for (int minimum : {30, 50, 70, 90}) {
        for (const std::string& query : queries) {
          for (std::size_t limit : {1u, 5u, 10u}) {
            SCOPED_TRACE(query + " at " + std::to_string(minimum) + ", " + std::to_string(limit) + " kept");
            const auto tokens = Tokenize(query);
            const auto fast = index.FuzzySearch(tokens, minimum, limit);
            const auto full = index.FuzzySearch(tokens, minimum, limit, true);
            ASSERT_EQ(fast.size(), full.size());
            for (std::size_t i = 0; i < fast.size(); ++i) {
                EXPECT_EQ(fast[i].unit, full[i].unit);
                EXPECT_EQ(fast[i].score, full[i].score);
            }
          }
        }
    }
}

TEST(TokenIndexTest, RemovedAndReplacedUnitsAreNotFoundUnderTheirOldText) {
    TokenIndex index;
    auto add = [&](UnitId id, const std::string& text) {
        const auto t = Tokenize(text);
        index.Add(id, t, LooseKeyHash(t), 0);
    };
    add(1, "print the report now");
    // Adding under an id already in use replaces the unit, so the old words must no longer lead to
    // it and the new text must be found exactly once.
    add(1, "close every window");
    EXPECT_TRUE(index.FuzzySearch(Tokenize("print the report now"), 50, 5).empty());
    EXPECT_EQ(index.FuzzySearch(Tokenize("close every window"), 50, 5).size(), 1u);
    index.Remove(1);
    EXPECT_TRUE(index.FuzzySearch(Tokenize("close every window"), 50, 5).empty());
    EXPECT_EQ(index.size(), 0u);
}

TEST(TokenizerTest, SplitsWordsNumbersAndMarks) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A number keeps its separators, a word keeps its inner apostrophe, and letters joined to
    // digits stay one token. Japanese text is split by character. A format directive such as
    // "%-10.3lf" is one token, but the percent sign after "100" stands alone. Full-width digits
    // become ASCII digits, while Devanagari digits are kept.
    const Case cases[] = {
        {"Don't open 1,234.5 files!", {"don't", "open", "1,234.5", "files", "!"}},
        {"Größe ÄNDERN", {"grösse", "ändern"}},
        // Composed, compatibility-folded and case-folded keys.
        {"Cafe\u0301 \uff26\uff29\uff2c\uff25 \ufb01le \u039f\u0394\u038c\u03a3", {"café", "file", "file", "οδόσ"}},
        {"\uff11\uff12\uff13 \u0967\u0968", {"123", "१२"}},
        {"3D-Ansicht (mp3)", {"3d", "-", "ansicht", "(", "mp3", ")"}},
        {"  \t\v ", {}},
        {"日本語", {"日", "本", "語"}},
        {"%s of %1$d at %-10.3lf: %qT %<x%> 100%", {"%s", "of", "%1$d", "at", "%-10.3lf", ":", "%qt", "%<", "x", "%>", "100", "%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> keys;
        for (const Token& t : Tokenize(std::string(c.text))) keys.push_back(automation::ToUtf8(t.key));
        EXPECT_EQ(keys, c.tokens);
    }
}

TEST(ConcordanceTest, WholeWordsWithoutCaseBestCoverageFirst) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en", "de");
    corvanetest::AddAll(*memory, {corvanetest::Unit("Open the File menu and choose Save", "Öffnen Sie das Menü Datei"),
                                  corvanetest::Unit("The file menu", "Das Dateimenü"),
                                  corvanetest::Unit("Profile menu settings", "Profil"),
                                  corvanetest::Unit("Nothing here", "Datei menu hier")});
    const auto hits = memory->Concordance("file MENU", 10);
    ASSERT_EQ(hits.size(), 2u);  // "Profile menu" is no whole-word hit
    // Both hits contain the phrase, but it covers 2 of 3 words here and 2 of 7 in the other unit,
    // so the shorter one comes first although it was added later.
    EXPECT_EQ(hits[0].unit.source.text, "The file menu");
    EXPECT_TRUE(hits[0].inSource);
    EXPECT_EQ(hits[1].unit.source.text, "Open the File menu and choose Save");
    const auto inTarget = memory->Concordance("datei", 10);
    // "Das Dateimenü" holds the letters only inside a longer word, so it does not count, which
    // leaves two of the four targets.
    ASSERT_EQ(inTarget.size(), 2u);
    EXPECT_TRUE(inTarget[0].inTarget);
    // Marks have no lists in the index: a phrase of marks alone is still found.
    corvanetest::AddAll(*memory, {corvanetest::Unit("Cannot read: %s", "Nicht lesbar: %s")});
    const auto marks = memory->Concordance(": %s", 10);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].unit.source.text, "Cannot read: %s");
}

}  // namespace

namespace {

// The bit-parallel LCS against the textbook table, across word boundaries.
TEST(LcsTest, AgreesWithTheTable) {
    // Only six values are used, so the sequences have many equal elements and many competing
    // alignments. Lengths run from 1 to 150 and so fall on both sides of 64 and 128.
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint32_t> a(1 + random() % 150), b(1 + random() % 150);
        for (auto& x : a) x = random() % 6;
        for (auto& x : b) x = random() % 6;
        // Cell [i][j] holds the longest common subsequence of the first i elements of a and the
        // first j of b. The extra row and column of zeros stand for an empty prefix and let the
        // loops start at 1.
        std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
        // Equal elements extend the diagonal cell by one; otherwise the better of the cells above
        // and to the left is carried on. For {1, 2, 3} and {2, 3} the last cell becomes 2.
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j)
                table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        EXPECT_EQ(corvane::LcsCounter(a).Length(b.data(), b.size()), table[a.size()][b.size()]);
    }
}

}  // namespace

// Each text check over a table of cases: the finding it gives, or none, at the edges that matter.
#include "corvane/checks/SegmentChecks.h"

#include <gtest/gtest.h>

#include "corvane/checks/Consistency.h"
#include "corvane/checks/Messages.h"

namespace corvane::checks {
namespace {

// Runs the segment checks over small hand-written texts and compares the problems they report with
// the expected list, in order. Where plain strings are enough, a row of this struct goes through
// PairOf, which builds the segment pair, then through one check, and Expect compares the result.
// The tests for codes and terms have row types of their own, because their input does not fit in
// plain strings. The last tests cover consistency across several texts, the choice of which checks
// run, and the wording of messages. The tests share no state, so their order does not matter.
struct Case {
    const char* name;
    const char* source;
    const char* target;  // nullptr: not translated
    const char* sourceLanguage;
    const char* targetLanguage;
    std::vector<Problem> expected;
    std::vector<std::string> firstValues = {};  // of the first finding
};

// The languages reach a check only as number styles. In a table whose check reads no numbers, the
// "en", "de" and "fr" columns merely tell the reader what the text is.
SegmentPair PairOf(const Case& c) {
    SegmentPair pair;
    pair.source = CodedText(c.source);
    // A null target leaves pair.target as SegmentPair creates it, so a segment that was never
    // translated stays a different input from one whose target is blank, such as "  ".
    if (c.target) pair.target = CodedText(c.target);
    pair.sourceNumbers = NumberStyleOf(c.sourceLanguage);
    pair.targetNumbers = NumberStyleOf(c.targetLanguage);
    return pair;
}

void Expect(const std::vector<Finding>& findings, const Case& c) {
    // The cases of a table all fail on the same lines below, so the case name in the trace is what
    // tells them apart.
    SCOPED_TRACE(c.name);
    std::vector<Problem> problems;
    for (const Finding& f : findings) problems.push_back(f.problem);
    // Whole lists are compared, so order and repeats count: a changed number must give
    // NumberMissing before NumberAdded, and two added numbers need two entries.
    EXPECT_EQ(problems, c.expected);
    // An empty firstValues means the values are not compared. The test for empty findings is
    // needed because a failed EXPECT_EQ does not stop the function, and front() on an empty vector
    // is undefined.
    if (!c.firstValues.empty() && !findings.empty()) {
        EXPECT_EQ(findings.front().values, c.firstValues);
    }
}

TEST(UntranslatedCheck, EmptyOrUnchangedTargets) {
    // The source decides first: a blank one gives nothing even with no target, and "2026" may stay
    // unchanged because it has no words, while the same copying of "Sales figures" is reported.
    const Case cases[] = {
        {"no target", "Sales figures", nullptr, "en", "de", {Problem::TargetEmpty}},
        {"blank target", "Sales figures", "  ", "en", "de", {Problem::TargetEmpty}},
        {"source given back", "Sales figures", "Sales figures", "en", "de", {Problem::TargetSameAsSource}},
        {"translated", "Sales figures", "Verkaufszahlen", "en", "de", {}},
        {"a number only needs no translation", "2026", "2026", "en", "de", {}},
        {"nothing to translate", " ", nullptr, "en", "de", {}},
    };
    for (const Case& c : cases) Expect(CheckUntranslated(PairOf(c)), c);
}

TEST(NumbersCheck, ReadWithEachLanguagesMarks) {
    // Numbers match by what they amount to in their own language: "1,250.5" in English and
    // "1.250,5" in German are both 1250.5. Read with German marks, "1,250.5" no longer matches and
    // counts as two added numbers. Position plays no part, so "3 of 4" agrees with "4 von 3". The
    // values keep the number as the source wrote it.
    const Case cases[] = {
        {"one number in two styles", "Revenue 1,250.5 m", "Umsatz 1.250,5 Mio.", "en", "de", {}},
        {"French thousands space", "1,250 units", "1\u00A0250 unités", "en", "fr", {}},
        {"percent with a space", "Up 12.5%", "Plus 12,5 %", "en", "de", {}},
        {"English marks in a German target are another number", "1,250.5", "1,250.5", "en", "de",
         {Problem::NumberMissing, Problem::NumberAdded, Problem::NumberAdded}, {"1,250.5"}},
        {"changed number", "Q3: 48 stores", "Q3: 84 Filialen", "en", "de", {Problem::NumberMissing, Problem::NumberAdded},
         {"48"}},
        {"moved but present", "3 of 4", "4 von 3", "en", "de", {}},
        {"a number dropped", "7 days, 24 hours", "7 Tage", "en", "de", {Problem::NumberMissing}, {"24"}},
        {"a digit in a word is no number", "A4 paper", "Papier", "en", "de", {}},
    };
    for (const Case& c : cases) Expect(CheckNumbers(PairOf(c)), c);
}

TEST(PlaceablesCheck, UrlsAddressesAndPlaceholders) {
    const Case cases[] = {
        {"URL kept", "See https://example.org/a.", "Siehe https://example.org/a.", "en", "de", {}},
        {"URL lost", "See https://example.org/a.", "Siehe die Website.", "en", "de", {Problem::PlaceableMissing},
         {"https://example.org/a"}},
        {"address changed", "Mail info@example.org", "Mail an infos@example.org", "en", "de",
         {Problem::PlaceableMissing, Problem::PlaceableAdded}},
        {"printf placeholder lost", "%d files in %s", "%d Dateien", "en", "de", {Problem::PlaceableMissing}, {"%s"}},
        {"brace placeholders moved", "{0} of {1}", "{1} von {0}", "en", "de", {}},
        {"positional printf", "%1$s by %2$s", "%2$s von %1$s", "en", "de", {}},
        {"a percent is no placeholder", "50% done", "50 % dort", "en", "de", {}},
        {"a literal percent sign", "100%% sure", "100%% sicher", "en", "de", {}},
    };
    for (const Case& c : cases) Expect(CheckPlaceables(PairOf(c)), c);
}

TEST(PunctuationCheck, SpacesEndsAndPairs) {
    // For EndPunctuationDiffers the values are the source's mark and then the target's, with an
    // empty string where there is none. A lost closing bracket gives UnpairedBracket alone, not a
    // differing end as well, and its value is the character left without a partner. A bracket
    // already unpaired in the source, as in "Item 1)", is not held against the target.
    const Case cases[] = {
        {"same ends", "Done.", "Fertig.", "en", "de", {}},
        {"end lost", "Done.", "Fertig", "en", "de", {Problem::EndPunctuationDiffers}, {".", ""}},
        {"question became statement", "Ready?", "Bereit.", "en", "de", {Problem::EndPunctuationDiffers}, {"?", "."}},
        {"closing quote passed over", "He said \"go.\"", "Er sagte „geh.“", "en", "de", {}},
        {"three dots are an ellipsis", "Wait...", "Warte…", "en", "de", {}},
        {"French space before a mark", "Why?", "Pourquoi\u00A0?", "en", "fr", {}},
        {"doubled space", "A big step", "Ein  großer Schritt", "en", "de", {Problem::DoubledSpace}},
        {"leading space", "Go", " Los", "en", "de", {Problem::LeadingSpaceDiffers}},
        {"trailing space", "Go ", "Los", "en", "de", {Problem::TrailingSpaceDiffers}},
        {"unpaired bracket", "Sales (net)", "Umsatz (netto", "en", "de", {Problem::UnpairedBracket}, {"("}},
        {"unpaired quote", "The \"new\" plan", "Der „neue Plan", "en", "de", {Problem::UnpairedBracket}, {"„"}},
        {"guillemets paired", "The \"new\" plan", "Le « nouveau » plan", "en", "fr", {}},
        {"source already unpaired", "Item 1)", "Punkt 1)", "en", "de", {}},
    };
    for (const Case& c : cases) Expect(CheckPunctuation(PairOf(c)), c);
}

TEST(CodesCheck, FormattingBreaksAndFieldsByWhatTheyDo) {
    // Builds a coded text from pairs of code and words. A null code adds plain words, "line break"
    // and "field" add one standalone code and ignore the words, and any other name wraps the
    // words: {"bold", "big"} becomes an opening code, "big" and a closing code "/bold".
    auto coded = [](std::initializer_list<std::pair<const char*, const char*>> pieces) {
        CodedText text;
        // Numbering restarts for each text, so ids follow position. In the "moved but present"
        // case bold is 1 in the source and 2 in the target, and the check must still pair them.
        int id = 1;
        for (const auto& [code, words] : pieces) {
            // This has to come first, since the branches below build a std::string from the code,
            // which a null pointer does not allow.
            if (!code) {
                text.AppendText(words);
            } else if (std::string(code) == "line break" || std::string(code) == "field") {
                text.AppendCode({CodeKind::Standalone, std::to_string(id++), std::string(code) == "field" ? CodeRole::Field : CodeRole::LineBreak, code, ""});
            } else {
                // The id is taken once and kept, because the opening and closing codes must carry
                // the same one to form a pair.
                const std::string n = std::to_string(id++);
                text.AppendCode({CodeKind::Open, n, CodeRole::Format, code, ""});
                text.AppendText(words);
                text.AppendCode({CodeKind::Close, n, CodeRole::Format, std::string("/") + code, ""});
            }
        }
        return text;
    };
    struct CodeCase {
        const char* name;
        CodedText source, target;
        std::vector<Problem> expected;
    };
    // Losing bold removes both an opening and a closing code but is expected as a single
    // CodeMissing. A format named just "format" may vanish without a finding.
    const CodeCase cases[] = {
        {"same codes", coded({{nullptr, "A "}, {"bold", "big"}, {nullptr, " step"}}),
         coded({{nullptr, "Ein "}, {"bold", "großer"}, {nullptr, " Schritt"}}), {}},
        {"moved but present", coded({{"bold", "big"}, {nullptr, " and "}, {"italic", "small"}}),
         coded({{"italic", "klein"}, {nullptr, " und "}, {"bold", "groß"}}), {}},
        {"bold lost", coded({{nullptr, "A "}, {"bold", "big"}}), coded({{nullptr, "Ein großer"}}), {Problem::CodeMissing}},
        {"break added", coded({{nullptr, "One line"}}), coded({{nullptr, "Eine"}, {"line break", ""}, {nullptr, "Zeile"}}),
         {Problem::CodeAdded}},
        {"field lost", coded({{nullptr, "Slide "}, {"field", ""}}), coded({{nullptr, "Folie"}}), {Problem::CodeMissing}},
        {"a format no reader is told of", coded({{nullptr, "One "}, {"format", "two"}}), coded({{nullptr, "Eins zwei"}}), {}},
        {"link lost", coded({{nullptr, "See "}, {"link", "our site"}}), coded({{nullptr, "Siehe unsere Website"}}),
         {Problem::CodeMissing}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair;
        pair.source = c.source;
        pair.target = c.target;
        std::vector<Problem> problems;
        for (const Finding& f : CheckCodes(pair)) problems.push_back(f.problem);
        EXPECT_EQ(problems, c.expected);
    }
}

TEST(TermsCheck, TheGlossarysEntryIsTheFormLookedFor) {
    struct TermCase {
        const char* name;
        const char* target;
        std::vector<TermPair> terms;
        std::vector<Problem> expected;
    };
    // The source is "Revenue rose" for all rows, so only the target and the glossary vary. With
    // two entries for "revenue", finding one of the forms is enough. "Umsätze" does not contain
    // "Umsatz", because the vowel differs, so it needs an entry of its own.
    const TermCase cases[] = {
        {"term used", "Der Umsatz stieg", {{"revenue", "Umsatz"}}, {}},
        {"case does not matter", "UMSATZ", {{"revenue", "Umsatz"}}, {}},
        {"term not used", "Die Einnahmen stiegen", {{"revenue", "Umsatz"}}, {Problem::TermMissing}},
        {"inflected form in its own entry", "Des Umsatzes wegen", {{"revenue", "Umsatz"}, {"revenue", "Umsatzes"}}, {}},
        {"inflection without an entry is not guessed", "Die Umsätze", {{"revenue", "Umsatz"}}, {Problem::TermMissing}},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPair pair;
        pair.source = CodedText("Revenue rose");
        pair.target = CodedText(c.target);
        pair.terms = c.terms;
        std::vector<Problem> problems;
        for (const Finding& f : CheckTerms(pair)) problems.push_back(f.problem);
        EXPECT_EQ(problems, c.expected);
    }
}

TEST(ConsistencyCheck, SameSourceSameTranslationAndBack) {
    // The third member is the memory's translation, if there is one. A conflict is reported on the
    // later text and not on the earlier one: the third entry is marked for differing from the
    // first, and "Prospects" for sharing "Ausblick" with "Outlook".
    const std::vector<TranslatedText> texts = {
        {"Next steps", "Nächste Schritte", std::nullopt},
        {"Next  steps", "Nächste Schritte", std::nullopt},  // spaces collapsed: the same
        {"Next steps", "Weitere Schritte", std::nullopt},   // translated differently
        {"Outlook", "Ausblick", std::string("Vorschau")},   // the memory has another
        {"Prospects", "Ausblick", std::nullopt},            // another source, one translation
        {"Summary", "", std::nullopt},                      // not translated: passed over
    };
    const auto findings = CheckConsistency(texts);
    // The result holds one list per text, in the same order. This must be an ASSERT, since the
    // loop below indexes findings by text and would run past the end of a shorter result.
    ASSERT_EQ(findings.size(), texts.size());
    const std::vector<std::vector<Problem>> expected = {
        {}, {}, {Problem::TranslatedDifferently}, {Problem::MemoryTranslatesDifferently}, {Problem::SharedTranslation}, {}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].source);
        std::vector<Problem> problems;
        for (const Finding& f : findings[i]) problems.push_back(f.problem);
        EXPECT_EQ(problems, expected[i]);
    }
    EXPECT_EQ(findings[2].front().values, std::vector<std::string>{"Nächste Schritte"});
}

TEST(CheckSegment, AnUntranslatedSegmentGivesOnlyThat) {
    SegmentPair pair;
    pair.source = CodedText("Revenue 1,250 (net).");
    // With no target, the number, the brackets and the full stop are all absent too, yet the one
    // finding stands for them.
    EXPECT_EQ(CheckSegment(pair, CheckSet()).size(), 1u);
    std::string unknown;
    const auto onlyNumbers = CheckSet::Parse("numbers", unknown);
    // Parse may give no set, so this has to stop the test before onlyNumbers is dereferenced
    // below.
    ASSERT_TRUE(onlyNumbers);
    pair.target = CodedText("Umsatz 1.250 (netto)");
    pair.sourceNumbers = NumberStyleOf("en");
    pair.targetNumbers = NumberStyleOf("de");
    // The end punctuation differs, but only the numbers are checked, and they agree.
    EXPECT_TRUE(CheckSegment(pair, *onlyNumbers).empty());
    // The default set also checks punctuation: the source ends in a full stop and the target does
    // not, while 1,250 and 1.250 agree, which leaves one finding.
    EXPECT_EQ(CheckSegment(pair, CheckSet()).size(), 1u);
    // One unknown name rejects the whole list, even though "numbers" is valid, and that name is
    // handed back through the second argument.
    EXPECT_FALSE(CheckSet::Parse("numbers,spelling", unknown));
    EXPECT_EQ(unknown, "spelling");
}

TEST(Messages, InEachInterfaceLanguage) {
    // The finding is built by hand, so no check runs here. Its value goes into the sentence as it
    // stands: the German message also says 1,250.5, not 1.250,5.
    const Finding finding{Check::Numbers, Severity::Error, Problem::NumberMissing, {"1,250.5"}};
    EXPECT_EQ(MessageOf(finding, MessageLanguage::English), "Number 1,250.5 of the source is missing.");
    EXPECT_EQ(MessageOf(finding, MessageLanguage::German), "Die Zahl 1,250.5 des Ausgangstexts fehlt.");
    EXPECT_EQ(MessageOf(finding, MessageLanguage::French), "Le nombre 1,250.5 de la source manque.");
    EXPECT_EQ(MessageOf(finding, MessageLanguage::Spanish), "Falta el número 1,250.5 del original.");
}

}  // namespace
}  // namespace corvane::checks

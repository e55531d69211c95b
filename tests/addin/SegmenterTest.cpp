// Sentence segmentation by the add-in's rules file: per language, what stays in one sentence
// and where a sentence ends; and rules files that cannot be used.
#include <gtest/gtest.h>

#include "addin/Segmenter.h"
#include "automation/Utf8.h"

using addin::Segmenter;
using addin::SegmentationError;

namespace {

// One segmentation case. The name becomes part of the generated test name, where googletest
// accepts only letters, digits and underscores and needs each name to be unique. The expected
// sentences are written without the white space that separates them in the text.
struct SegmentationCase {
    const char* name;
    const char* language;
    const char* text;
    std::vector<std::string> sentences;
};

// googletest prints a parameter through this operator when a case fails, so the report shows the
// case's name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SegmentationCase& c) { return out << c.name; }

// The rules are read on the first call and then shared by every language case, so the file is
// parsed once. Being a function-local static, the object stays valid for references until the
// program ends. If loading throws, the static remains unset and the next call tries again.
const Segmenter& Rules() {
    static const Segmenter rules = Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    return rules;
}

class SegmentationByLanguage : public ::testing::TestWithParam<SegmentationCase> {};

TEST_P(SegmentationByLanguage, SentencesAreAsATranslatorExpects) {
    const SegmentationCase& c = GetParam();
    std::vector<std::string> sentences;
    // Spans count code points, not bytes, so the text has to be cut with SubstrCodePoints. With
    // std::string::substr the cases with umlauts, accents or the one-character ellipsis would be
    // cut in the wrong places: "Äpfel" is five code points but six bytes.
    for (const addin::TextSpan& span : Rules().Sentences(c.text, c.language)) {
        sentences.push_back(automation::SubstrCodePoints(c.text, span.start, span.length));
    }
    EXPECT_EQ(sentences, c.sentences);
}

// Several cases come in contrasting pairs. "No. 5" stays together while "No. That" is split, so
// what follows the stop decides. "Dr. Smith" holds in English, but Italian has no rules of its own
// and falls to the default ones, where "Dr." ends a sentence. "  One.   Two.  " yields just "One."
// and "Two.", so a span leaves out the white space around it. A vertical tab is a line break
// within a sentence and ends nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, SegmentationByLanguage,
    ::testing::Values(
        SegmentationCase{"en_abbreviations", "en-US", "Use a tool, e.g. This one. Dr. Smith agrees.",
                         {"Use a tool, e.g. This one.", "Dr. Smith agrees."}},
        SegmentationCase{"en_numbers_and_urls", "en-GB", "Version 3.5 is out. See www.example.com/a.html for more. Thanks!",
                         {"Version 3.5 is out.", "See www.example.com/a.html for more.", "Thanks!"}},
        SegmentationCase{"en_question_exclamation_ellipsis", "en", "Ready? Go! Wait… and then. lower case stays",
                         {"Ready?", "Go!", "Wait…", "and then. lower case stays"}},
        SegmentationCase{"en_quotes_after_the_stop", "en", "He said \"Stop.\" Then he left.",
                         {"He said \"Stop.\"", "Then he left."}},
        SegmentationCase{"en_number_abbreviation", "en", "See No. 5 below. No. That is all.",
                         {"See No. 5 below.", "No.", "That is all."}},
        SegmentationCase{"fr_monsieur", "fr-FR", "M. Dupont arrive. Il est 3.5 fois plus rapide ! Vraiment ?",
                         {"M. Dupont arrive.", "Il est 3.5 fois plus rapide !", "Vraiment ?"}},
        SegmentationCase{"fr_par_exemple", "fr", "Des fruits, p. ex. Pommes et poires. Mme Durand aussi.",
                         {"Des fruits, p. ex. Pommes et poires.", "Mme Durand aussi."}},
        SegmentationCase{"de_zum_beispiel", "de-DE", "Obst, z. B. Äpfel. Dr. Müller kommt am 3. Oktober. Gut so!",
                         {"Obst, z. B. Äpfel.", "Dr. Müller kommt am 3. Oktober.", "Gut so!"}},
        SegmentationCase{"de_das_heisst", "de", "Zwei Wege, d. h. Straße und Schiene. Siehe https://example.de/x.y. Ende.",
                         {"Zwei Wege, d. h. Straße und Schiene.", "Siehe https://example.de/x.y.", "Ende."}},
        SegmentationCase{"es_senor", "es-ES", "El Sr. García llega. ¿Vienes? ¡Claro! Son 3.5 km.",
                         {"El Sr. García llega.", "¿Vienes?", "¡Claro!", "Son 3.5 km."}},
        SegmentationCase{"es_por_ejemplo", "es", "Frutas, p. ej. Manzanas. Lo dijo la Dra. Pérez.",
                         {"Frutas, p. ej. Manzanas.", "Lo dijo la Dra. Pérez."}},
        SegmentationCase{"other_language_default_rules", "it", "Dr. Rossi. Bene? Si.",
                         {"Dr.", "Rossi.", "Bene?", "Si."}},
        SegmentationCase{"white_space_around", "en", "  One.   Two.  ", {"One.", "Two."}},
        SegmentationCase{"line_break_inside", "en", "First line\vsecond line. Next.", {"First line\vsecond line.", "Next."}}),
    [](const ::testing::TestParamInfo<SegmentationCase>& info) { return std::string(info.param.name); });

TEST(SegmentationRulesFile, RulesThatCannotBeUsedAreErrorsThatSayWhere) {
    struct Case {
        const char* name;
        const char* srx;
        const char* said;
    };
    // Each entry fails at a different stage: parsing the XML, finding the root element, compiling
    // an expression (the group and the bracket in "([" are never closed) and resolving a language
    // map to its rules. Rules are counted from 1 in the message.
    const std::vector<Case> cases = {
        {"not xml", "<srx><body>", "not readable as XML"},
        {"no srx", "<other/>", "no <srx> element"},
        {"bad expression",
         "<srx><body><languagerules><languagerule languagerulename='X'><rule break='yes'><beforebreak>([</beforebreak>"
         "<afterbreak/></rule></languagerule></languagerules></body></srx>",
         "rule 1 of \"X\""},
        {"unknown rules",
         "<srx><body><maprules><languagemap languagepattern='.*' languagerulename='Nowhere'/></maprules></body></srx>",
         "\"Nowhere\", which has no rules"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Segmenter::FromSrx(c.srx, "test.srx");
            // Reached only when the rules were accepted. FAIL returns from the test function, so
            // the cases after an accepted one do not run.
            FAIL() << "accepted";
        } catch (const SegmentationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
            // The second argument of FromSrx is a label for messages, not a file to read. It must
            // appear in each error so that a user can tell which rules file is meant.
            EXPECT_NE(std::string(e.what()).find("test.srx"), std::string::npos) << e.what();
        }
    }
    // A file that cannot be opened gives the same error type as one with bad content, so callers
    // need a single handler.
    EXPECT_THROW(Segmenter::FromFile("/nonexistent/rules.srx"), SegmentationError);
}

TEST(SegmentationRulesFile, ATranslatorsRuleKeepsAnAbbreviationTogether) {
    // With cascade on, the rules of every language map that matches are applied, in map order.
    // "de" matches both patterns, so the no-break rule of 'Mine' is tried before the break rule of
    // 'Default'. "en" matches only the second pattern.
    const char* srx =
        "<srx><header cascade='yes'/><body><languagerules>"
        "<languagerule languagerulename='Mine'><rule break='no'><beforebreak>\\bAbt\\.\\s+</beforebreak><afterbreak/></rule>"
        "</languagerule>"
        "<languagerule languagerulename='Default'><rule break='yes'><beforebreak>\\.\\s+</beforebreak>"
        "<afterbreak>\\p{Lu}</afterbreak></rule></languagerule>"
        "</languagerules><maprules><languagemap languagepattern='de.*' languagerulename='Mine'/>"
        "<languagemap languagepattern='.*' languagerulename='Default'/></maprules></body></srx>";
    const Segmenter mine = Segmenter::FromSrx(srx, "mine.srx");
    // The break rule fits at two places, before "Vertrieb" and before "Ende". For "de" the
    // exception cancels the first, which leaves two sentences; for "en" both count and give three.
    EXPECT_EQ(mine.Sentences("Die Abt. Vertrieb. Ende.", "de").size(), 2u);
    EXPECT_EQ(mine.Sentences("Die Abt. Vertrieb. Ende.", "en").size(), 3u);
}

TEST(SegmentationRulesFile, ARuleThatBacktracksWithoutEndGivesUpInsteadOfHanging) {
    // The expression (a|aa)+x can divide a run of n letters in a number of ways that grows like
    // the Fibonacci numbers, about 2.5 trillion for 60 letters. As no x follows, a plain
    // backtracking matcher would try them all before it fails.
    const char* srx =
        "<srx><body><languagerules><languagerule languagerulename='Default'>"
        "<rule break='yes'><beforebreak>(a|aa)+x</beforebreak><afterbreak>.</afterbreak></rule>"
        "<rule break='yes'><beforebreak>\\.\\s+</beforebreak><afterbreak>\\p{Lu}</afterbreak></rule>"
        "</languagerule></languagerules><maprules><languagemap languagepattern='.*' languagerulename='Default'/>"
        "</maprules></body></srx>";
    // Loading succeeds because the expression is valid; its cost only shows when it is matched
    // against a text.
    const Segmenter rules = Segmenter::FromSrx(srx, "slow.srx");
    const std::string text = std::string(60, 'a') + ". Next.";
    // Giving up concerns the first rule alone. The second still finds the stop before "Next",
    // hence two sentences and not one.
    EXPECT_EQ(rules.Sentences(text, "en").size(), 2u);
}

}  // namespace

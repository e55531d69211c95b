// Termbase import from TBX (2 and 3) and from CSV/TSV.
#include <gtest/gtest.h>

#include "corvane/TermImport.h"
#include "corvane/XmlParser.h"

using namespace corvane;

namespace {

TEST(TbxTest, ReadsTbx2AndTbx3Entries) {
    const std::string tbx2 = R"(<?xml version="1.0"?>
<!DOCTYPE martif SYSTEM "TBXcoreStructV02.dtd">
<martif type="TBX" xml:lang="en"><text><body>
  <termEntry id="1">
    <descrip type="definition">A store of translations</descrip>
    <langSet xml:lang="en"><tig><term>translation memory</term><termNote type="partOfSpeech">noun</termNote></tig></langSet>
    <langSet xml:lang="de-DE"><tig><term>Translation Memory</term></tig><tig><term>Übersetzungsspeicher</term></tig></langSet>
    <langSet xml:lang="fr"><tig><term>mémoire de traduction</term></tig></langSet>
  </termEntry>
</body></text></martif>)";
    // Asking for "en-US" matches the file's "en", and "de" matches "de-DE": the primary language
    // is enough. The one English term pairs with each of the two German ones, which gives two
    // terms, and the French set is left out.
    auto terms = ReadTbxText(tbx2, "en-US", "de").terms;
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].source, "translation memory");
    EXPECT_EQ(terms[0].target, "Translation Memory");
    EXPECT_EQ(terms[0].partOfSpeech, "noun");
    // The definition belongs to the whole entry, not to a term, and arrives as the note of the
    // pair.
    EXPECT_EQ(terms[0].note, "A store of translations");
    EXPECT_EQ(terms[1].target, "Übersetzungsspeicher");

    // The newer format has other element names (conceptEntry, langSec, termSec) and a default
    // namespace; the reader must give the same kind of result for both.
    const std::string tbx3 = R"(<?xml version="1.0"?>
<tbx type="TBX-Basic" style="dca" xml:lang="en" xmlns="urn:iso:std:iso:30042:ed-2"><text><body>
  <conceptEntry id="c1">
    <langSec xml:lang="en"><termSec><term>file</term><termNote type="partOfSpeech">noun</termNote></termSec></langSec>
    <langSec xml:lang="de"><termSec><term>Datei</term></termSec></langSec>
  </conceptEntry>
</body></text></tbx>)";
    terms = ReadTbxText(tbx3, "en", "de").terms;
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].source, "file");
    EXPECT_EQ(terms[0].target, "Datei");
}

TEST(TbxTest, MalformedTbxReportsWhere) {
    try {
        ReadTbxText("<martif>\n<text><body><termEntry></body></text></martif>", "en", "de");
        FAIL() << "no error";
    } catch (const XmlError& e) {
        // termEntry is still open when the closing body tag comes on the second line, and that is
        // the line to report.
        EXPECT_EQ(e.line(), 2u);
    }
}

TEST(TbxTest, NestedAndStrayElementsAreSurvived) {
    // Found by fuzzing: a term group inside a term group (the list of terms grows while a
    // term is read) and a note before any entry.
    const std::string nested =
        "<martif><text><body><termEntry><langSet xml:lang=\"en\"><tig><tig><term>a</term><term>b</term></tig></tig>"
        "</langSet><langSet xml:lang=\"de\"><tig><term>c</term></tig></langSet></termEntry></body></text></martif>";
    const auto terms = ReadTbxText(nested, "en", "de").terms;
    ASSERT_EQ(terms.size(), 1u);  // the inner group holds both texts; the empty outer one is dropped
    // Two term elements in one group are joined into one text, "a" and "b" giving "ab".
    EXPECT_EQ(terms[0].source, "ab");
    EXPECT_EQ(terms[0].target, "c");
    // The input breaks off with its elements still open, so the expected end is an XmlError, even
    // though the note before it belongs to no entry.
    EXPECT_THROW(ReadTbxText("<martif><text><note><termEntry>y>rt", "en", "de"), XmlError);
}

// Builds one entry with the given number of English and German terms. The numbers in s0, s1 and
// t0, t1 let a test tell from a pair which terms were joined.
std::string EntryWithSynonyms(std::size_t sources, std::size_t targets) {
    std::string tbx = "<martif><text><body><termEntry><langSet xml:lang=\"en\">";
    for (std::size_t i = 0; i < sources; ++i) tbx += "<tig><term>s" + std::to_string(i) + "</term></tig>";
    tbx += "</langSet><langSet xml:lang=\"de\">";
    for (std::size_t i = 0; i < targets; ++i) tbx += "<tig><term>t" + std::to_string(i) + "</term></tig>";
    return tbx + "</langSet></termEntry></body></text></martif>";
}

TEST(TbxTest, ManySynonymsArePairedWithinTheBound) {
    // Within the bound every pair is made.
    const TbxReadResult small = ReadTbxText(EntryWithSynonyms(10, 100), "en", "de");
    // 10 sources times 100 targets make 1000 pairs, and an entry that gets all its pairs is not
    // counted as bounded.
    EXPECT_EQ(small.terms.size(), 1000u);
    EXPECT_EQ(small.boundedEntries, 0u);
    // Beyond it each term is paired with the first of the other language: every term is there,
    // and the pairs grow with the terms, not with their product.
    const TbxReadResult large = ReadTbxText(EntryWithSynonyms(3000, 3000), "en", "de");
    EXPECT_EQ(large.boundedEntries, 1u);
    // 3000 + 3000 - 1 = 5999, since the pair of s0 and t0 serves both sides. Positions 0 to 2999
    // hold every source with t0, and 3000 to 5998 hold s0 with t1 to t2999, so position 2999 + k
    // holds target k.
    ASSERT_EQ(large.terms.size(), 5999u);
    EXPECT_EQ(large.terms[2999].source, "s2999");
    EXPECT_EQ(large.terms[2999].target, "t0");
    EXPECT_EQ(large.terms[5998].source, "s0");
    EXPECT_EQ(large.terms[5998].target, "t2999");
}

TEST(TbxTest, ATermbaseInNeitherLanguageIsRefused) {
    const std::string tbx =
        "<martif><text><body><termEntry><langSet xml:lang=\"fr\"><tig><term>fichier</term></tig></langSet>"
        "<langSet xml:lang=\"es\"><tig><term>archivo</term></tig></langSet></termEntry></body></text></martif>";
    try {
        ReadTbxText(tbx, "en", "de");
        FAIL() << "no error";
    } catch (const TermLanguageError& e) {
        // The languages are listed as the file has them, "fr" before "es", not sorted.
        EXPECT_STREQ(e.what(), "the termbase holds terms in fr, es, neither en nor de (the memory's languages)");
    }
    // One side of the memory is enough to be the right termbase (it simply pairs nothing).
    EXPECT_TRUE(ReadTbxText(tbx, "fr", "de").terms.empty());
}

TEST(DelimitedTermsTest, HeaderQuotesAndOptionalColumns) {
    const std::string csv =
        "source,target,pos,note\n"
        "file,Datei,noun,\n"
        "\"save, as\",\"Speichern \"\"unter\"\"\"\n"
        "\n"
        "\"two\nlines\",zwei Zeilen,,multi\n";
    const auto terms = ReadDelimitedTerms(csv, ',', "en", "de");
    // The header and the empty line give no terms, which leaves three. The second row has only two
    // columns and the last has an empty third one, so the part of speech and the note are
    // optional.
    ASSERT_EQ(terms.size(), 3u);
    EXPECT_EQ(terms[0].partOfSpeech, "noun");
    EXPECT_EQ(terms[1].source, "save, as");
    // Inside quotes a doubled quote stands for one. The three at the end of the field are
    // therefore one such pair and the closing quote.
    EXPECT_EQ(terms[1].target, "Speichern \"unter\"");
    EXPECT_EQ(terms[2].source, "two\nlines");
    EXPECT_EQ(terms[2].note, "multi");

    // The first row is taken as a header because it names the two languages, whatever their case.
    // Lines ending in CR LF must not leave a CR in the last field, or the target would not equal
    // "Fenster".
    const auto tsv = ReadDelimitedTerms("EN\tDE\r\nwindow\tFenster\r\n", '\t', "en", "de");
    ASSERT_EQ(tsv.size(), 1u);
    EXPECT_EQ(tsv[0].target, "Fenster");
}

TEST(DelimitedTermsTest, BadRowsNameTheirLine) {
    struct Case {
        std::string text;
        std::size_t line;
    };
    const Case cases[] = {{"file,Datei\nlonely\n", 2}, {"file,Datei\n\"open,auf\n", 2}, {"a,b\n,c\n", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadDelimitedTerms(c.text, ',', "en", "de");
            ADD_FAILURE() << "no error";
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line(), c.line);
        }
    }
}

}  // namespace

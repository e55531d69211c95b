// A memory's glossary through the index its file keeps: lookups after reopening, imports that
// add nothing twice, terms written by another connection, and files made before the index.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "CorvaneTestSupport.h"
#include "corvane/GlossaryExport.h"
#include "corvane/Memory.h"
#include "corvane/TermImport.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// Imports terms into a memory file and looks them up in running text, often through a second
// Memory object on the same path so that the result has to come from the file. TargetsFound
// reduces a lookup to its target texts in the order found. DropTermIndex removes the index through
// SQLite directly, after which opening the memory has to supply it again. The last test sends the
// terms through TBX and back.
std::vector<std::string> TargetsFound(const Memory& memory, const std::string& text) {
    std::vector<std::string> targets;
    for (const FoundTerm& t : memory.FindTerms(text)) targets.push_back(t.term.target);
    return targets;
}

// Makes the file look as memories made before the term index did.
void DropTermIndex(const std::string& path) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, not the test that called it, though the test is still marked
    // as failed.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Only the lookup structures go; the terms themselves stay in their own table. The connection
    // is closed next, before a Memory opens the file again.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE term_keys; DROP INDEX terms_by_text;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Chosen to overlap: "memory" is part of "translation memory", and "file" has two targets, which
// count as two terms.
const std::vector<TermRecord> kTerms = {{0, "memory", "Speicher", "noun", ""},
                                        {0, "translation memory", "Translation Memory", "noun", ""},
                                        {0, "file", "Datei", "", ""},
                                        {0, "file", "Akte", "", "legal"}};

class GlossaryIndexTest : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
    // Initialized from dir_, so dir_ has to stay declared above it.
    std::string path_ = dir_.File("m.cvm");
};

TEST_F(GlossaryIndexTest, TermsAreFoundAfterReopeningLongestFirst) {
    Memory::Create(path_, "en", "de")->ImportTerms(kTerms);
    auto memory = Memory::Open(path_);
    EXPECT_EQ(memory->TermCount(), 4u);
    // Matches come in the order of the text and ignore case. The two-word term wins at its
    // position, "FILE" then gives both of its targets in import order, and the separate "memory"
    // at the end gives Speicher.
    EXPECT_EQ(TargetsFound(*memory, "Open the Translation Memory FILE; memory"),
              (std::vector<std::string>{"Translation Memory", "Datei", "Akte", "Speicher"}));
    // Only whole words match: "file" inside "profile" or at the start of "files" does not count.
    EXPECT_TRUE(TargetsFound(*memory, "profile files").empty());
}

TEST_F(GlossaryIndexTest, ImportingTheSameTermsAgainAddsNothing) {
    auto memory = Memory::Create(path_, "en", "de");
    const TermImportCounts first = memory->ImportTerms(kTerms);
    EXPECT_EQ(first.added, 4u);
    EXPECT_EQ(first.duplicates, 0u);
    // A term is its source and target: a new note or part of speech does not make another.
    std::vector<TermRecord> again = kTerms;
    again[0].note = "changed";
    again.push_back({0, "folder", "Ordner", "", ""});
    again.push_back({0, "folder", "Ordner", "", ""});
    // Six terms go in: the four known ones, one with a changed note, and "folder" twice. The first
    // "folder" is added and the other five are duplicates, so repeats are caught within a single
    // import too.
    const TermImportCounts second = Memory::Open(path_)->ImportTerms(again);
    EXPECT_EQ(second.added, 1u);
    EXPECT_EQ(second.duplicates, 5u);
    EXPECT_EQ(Memory::Open(path_)->TermCount(), 5u);
}

TEST_F(GlossaryIndexTest, TermsAnotherConnectionAddsAreFoundAtOnce) {
    auto reader = Memory::Create(path_, "en", "de");
    // Looking once before the term exists matters: if the reader kept that empty result, the
    // second lookup would miss the new term.
    EXPECT_TRUE(TargetsFound(*reader, "the file").empty());
    Memory::Open(path_)->ImportTerms({{0, "file", "Datei", "", ""}});
    EXPECT_EQ(TargetsFound(*reader, "the file"), std::vector<std::string>{"Datei"});
}

TEST_F(GlossaryIndexTest, AMemoryMadeBeforeTheIndexGetsItOnOpening) {
    Memory::Create(path_, "en", "de")->ImportTerms(kTerms);
    DropTermIndex(path_);
    // Opening the file is enough to rebuild the index; both targets of "file" are found without
    // another import.
    EXPECT_EQ(TargetsFound(*Memory::Open(path_), "the file").size(), 2u);
    // The index is in the file now: a later import still finds the earlier terms duplicate.
    auto memory = Memory::Open(path_);
    EXPECT_EQ(memory->ImportTerms(kTerms).duplicates, 4u);
    EXPECT_EQ(TargetsFound(*memory, "memory"), std::vector<std::string>{"Speicher"});
}

TEST_F(GlossaryIndexTest, AProtectedMemoryWithoutTheIndexHoldsItsTerms) {
    Memory::Create(path_, "en", "de")->ImportTerms(kTerms);
    DropTermIndex(path_);
    Memory::Open(path_)->SetWriteProtected(true);
    auto memory = Memory::Open(path_);
    // The "memory" inside the longer match is not reported by itself, so Speicher is absent here.
    EXPECT_EQ(TargetsFound(*memory, "a translation memory file"),
              (std::vector<std::string>{"Translation Memory", "Datei", "Akte"}));
    // The protection was set through an earlier Memory object, so it must be kept in the file.
    // Lookups still work; only the import is refused.
    EXPECT_THROW(memory->ImportTerms({{0, "x", "y", "", ""}}), ReadOnlyError);
}

TEST_F(GlossaryIndexTest, TbxExportReadsBackAsTheSameTerms) {
    auto memory = Memory::Create(path_, "en", "de-CH");
    std::vector<TermRecord> terms = kTerms;
    // Puts markup characters and quotes in the source, target and note, so each of them has to be
    // escaped on writing and restored on reading.
    terms.push_back({0, "<tag> & \"quote\"", "Zeichen & <Marke>", "noun", "note; with <markup>"});
    memory->ImportTerms(terms);
    std::ostringstream tbx;
    EXPECT_EQ(WriteTbx(*memory, tbx), 5u);
    const TbxReadResult read = ReadTbxText(tbx.str(), "en", "de-CH");
    ASSERT_EQ(read.terms.size(), 5u);
    // Terms are compared by position, so the export must keep the import order. Empty notes and
    // parts of speech must come back empty as well.
    for (std::size_t i = 0; i < terms.size(); ++i) {
        SCOPED_TRACE(terms[i].source);
        EXPECT_EQ(read.terms[i].source, terms[i].source);
        EXPECT_EQ(read.terms[i].target, terms[i].target);
        EXPECT_EQ(read.terms[i].partOfSpeech, terms[i].partOfSpeech);
        EXPECT_EQ(read.terms[i].note, terms[i].note);
    }
    // Source and target came back unchanged, so the memory recognizes all five terms as ones it
    // already has.
    EXPECT_EQ(memory->ImportTerms(read.terms).added, 0u);
}

}  // namespace

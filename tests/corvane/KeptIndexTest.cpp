// The index kept with a memory file: a memory opens with it instead of building its index, takes
// in what was written after it, and builds the index from the units whenever the kept one cannot
// be trusted (damaged, of a revision the file has not reached).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "CorvaneTestSupport.h"
#include "corvane/Memory.h"
#include "corvane/SqliteStore.h"
#include "corvane/TokenIndex.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

std::vector<std::string> Sentences(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> sentences;
    for (std::size_t s = 0; s < count; ++s) {
        std::string text;
        for (int k = 1 + static_cast<int>(random() % 12); k > 0; --k) {
            text += "w" + std::to_string(random() % (1 + random() % 300)) + " ";
            if (random() % 5 == 0) text += random() % 2 ? ", " : "%s ";
        }
        sentences.push_back(text + std::to_string(random() % 40));
    }
    return sentences;
}

TEST(TokenIndexImageTest, AnIndexMadeFromItsImageFindsWhatTheOriginalFinds) {
    TokenIndex original;
    const auto corpus = Sentences(2000, 5);
    for (std::size_t i = 0; i < corpus.size(); ++i) original.AddText(static_cast<UnitId>(i + 1), corpus[i], i);
    // Replaced and removed units, whose old slots stay in the lists.
    for (UnitId id = 1; id < 200; id += 7) original.AddText(id, corpus[static_cast<std::size_t>(id) * 3], 5000);
    for (UnitId id = 2; id < 200; id += 11) original.Remove(id);
    TokenIndex copy;
    ASSERT_TRUE(copy.LoadImage(original.Image()));
    EXPECT_EQ(copy.size(), original.size());
    for (int minimum : {30, 70}) {
        for (const std::string& query : Sentences(150, 9)) {
            SCOPED_TRACE(query + " at " + std::to_string(minimum));
            const auto tokens = Tokenize(query);
            const auto expected = original.FuzzySearch(tokens, minimum, 5);
            const auto found = copy.FuzzySearch(tokens, minimum, 5);
            ASSERT_EQ(found.size(), expected.size());
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].unit, expected[i].unit);
                EXPECT_EQ(found[i].score, expected[i].score);
            }
            EXPECT_EQ(copy.SameFormCandidates(NearExactKeysOfText(query)), original.SameFormCandidates(NearExactKeysOfText(query)));
        }
    }
    // It goes on as the original would.
    copy.AddText(9999, "a new sentence of its own", 6000);
    EXPECT_EQ(copy.FuzzySearch(Tokenize("a new sentence of its own"), 90, 1).at(0).unit, 9999);
}

TEST(TokenIndexImageTest, ADamagedImageIsRefusedOrReadSafely) {
    TokenIndex original;
    const auto corpus = Sentences(300, 3);
    for (std::size_t i = 0; i < corpus.size(); ++i) original.AddText(static_cast<UnitId>(i + 1), corpus[i], i);
    const std::string image = original.Image();
    for (std::size_t length = 0; length < image.size(); length += 1 + length / 3) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        TokenIndex cut;
        EXPECT_FALSE(cut.LoadImage(std::string_view(image).substr(0, length)));
        EXPECT_EQ(cut.size(), 0u);
    }
    TokenIndex longer;
    EXPECT_FALSE(longer.LoadImage(image + "x"));
    // Changed bytes: refused, or taken where they still make a sound index; searching it never
    // reads out of bounds (the sanitizer builds check that).
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        std::string changed = image;
        for (int k = 0; k < 4; ++k) changed[random() % changed.size()] = static_cast<char>(random());
        TokenIndex index;
        if (index.LoadImage(changed)) index.FuzzySearch(Tokenize(corpus[random() % corpus.size()]), 30, 5);
    }
}

class KeptIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto memory = Memory::Create(path_, "en", "de");
        corvanetest::AddAll(*memory, {corvanetest::Unit("Open the file", "Datei öffnen"),
                                      corvanetest::Unit("Close the window", "Fenster schließen"),
                                      corvanetest::Unit("Print the report", "Bericht drucken")});
    }
    static std::string BestTarget(const Memory& memory, const std::string& text) {
        const auto matches = memory.Search(Segment::FromText(text), {});
        return matches.empty() ? std::string() : matches.front().unit.target.text;
    }
    void Sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    int64_t KeptRevision() const {
        int64_t revision = -1;
        SqliteStore::Open(path_)->LoadStoredIndex([&](int64_t kept, ImageReader&) {
            revision = kept;
            return true;
        });
        return revision;
    }
    // Changes the source of a unit behind the index's back: no revision, so only an index built
    // from the units sees it.
    void ChangeSourceUnseen(const std::string& from, const std::string& to) const {
        Sql("UPDATE units SET source_text = '" + to + "' WHERE source_text = '" + from + "'");
    }

    testsupport::TempDir dir_;
    std::string path_ = dir_.File("m.cvm");
};

TEST_F(KeptIndexTest, ClosingKeepsTheIndexAndOpeningUsesIt) {
    EXPECT_EQ(KeptRevision(), SqliteStore::Open(path_)->Revision());
    ChangeSourceUnseen("Print the report", "Something else entirely");
    auto memory = Memory::Open(path_);
    EXPECT_EQ(BestTarget(*memory, "Print the report"), "Bericht drucken");  // from the kept index
    EXPECT_EQ(BestTarget(*memory, "Open the file"), "Datei öffnen");
}

TEST_F(KeptIndexTest, WritesAfterTheKeptIndexAreTakenIn) {
    {
        // Another writer that keeps no index (an older build, a process that died).
        auto store = SqliteStore::Open(path_);
        StoreTransaction transaction(*store);
        UnitRecord changed = *store->Unit(1);
        changed.source.text = "Open the folder";
        changed.target.text = "Ordner öffnen";
        store->UpdateUnit(changed);
        store->InsertUnit(corvanetest::Unit("Save the drawing", "Zeichnung speichern"));
        transaction.Commit();
    }
    auto memory = Memory::Open(path_);
    EXPECT_EQ(BestTarget(*memory, "Open the folder"), "Ordner öffnen");
    EXPECT_EQ(BestTarget(*memory, "Save the drawing"), "Zeichnung speichern");
    for (const Match& match : memory->Search(Segment::FromText("Open the file"), {}))
        if (match.unit.id == 1) {
            EXPECT_LT(match.score, 100);  // not under its old text
        }
    EXPECT_EQ(memory->UnitCount(), 4u);
    memory.reset();
    EXPECT_EQ(KeptRevision(), SqliteStore::Open(path_)->Revision());  // kept again, with the changes
}

TEST_F(KeptIndexTest, AKeptIndexThatCannotBeTrustedIsBuiltAgain) {
    const char* const damages[] = {
        "UPDATE index_image SET bytes = substr(bytes, 1, length(bytes) / 2)",
        "UPDATE index_image SET bytes = zeroblob(length(bytes))",
        "UPDATE index_image SET revision = 1000000",  // a revision the file never reached
        "UPDATE index_image SET part = 1",            // its first part missing
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        Sql(std::string("BEGIN; DELETE FROM index_image; COMMIT"));
        Memory::Open(path_).reset();  // keeps a sound index again
        ChangeSourceUnseen("Close the window", "Close the door");
        Sql(damage);
        auto memory = Memory::Open(path_);
        EXPECT_EQ(BestTarget(*memory, "Close the door"), "Fenster schließen");  // built from the units
        EXPECT_EQ(BestTarget(*memory, "Open the file"), "Datei öffnen");
        memory.reset();
        ChangeSourceUnseen("Close the door", "Close the window");
    }
}

TEST_F(KeptIndexTest, AWriteProtectedMemoryIsSearchedButKeepsNoIndex) {
    Memory::Open(path_)->SetWriteProtected(true);
    Sql("DROP TABLE index_image");
    auto memory = Memory::Open(path_);
    EXPECT_EQ(BestTarget(*memory, "Open the file"), "Datei öffnen");
    memory.reset();
    EXPECT_EQ(KeptRevision(), -1);
}

}  // namespace

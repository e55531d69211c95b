// A server memory searched where its units are: the server finds the candidates, the memory
// scores them, and what it offers is what a memory file of the same units offers, at every
// minimum; a memory made by an older build is upgraded by its owner and searched as before by
// anyone else; an open session goes on across a restart of the server.
#include <gtest/gtest.h>

#include <random>

#include "CorvaneTestSupport.h"
#include "PgTestServer.h"
#include "corvane/Memory.h"
#include "corvane/Segment.h"

using namespace corvane;
using corvanetest::PgTestServer;

namespace {

// Every tenth unit is a sibling of the one before, so 300 of these 3000 are near-duplicates that
// compete for the same query.
constexpr std::size_t kUnits = 3000;
// MakeCorpus goes through six kinds of query by q % 6, so 120 gives twenty of each; keep it a
// multiple of six if the kinds are to stay balanced.
constexpr std::size_t kQueries = 120;

// Sentences over a small vocabulary with a few very common words, some of them numbered,
// written in capitals or ending otherwise, so that near-exact and fuzzy matches of every
// strength are found.
class Sentences {
public:
    // One generator feeds the units first and the queries after them. An extra draw anywhere
    // shifts everything generated later, so a changed Word() or Next() gives a different corpus.
    explicit Sentences(uint32_t seed) : random_(seed) {}
    std::vector<std::string> Next() {
        // 2 to 15 words, never an empty sentence: callers take a remainder by words.size() without
        // checking it for zero.
        std::vector<std::string> words(2 + random_() % 14);
        for (std::string& word : words) word = Word();
        return words;
    }
    std::string Word() {
        static const char* const kCommon[] = {"the", "of", "and", "to", "file"};
        if (random_() % 3 == 0) return kCommon[random_() % 5];
        if (random_() % 9 == 0) return std::to_string(random_() % 50);
        std::string word;
        // Each round adds one consonant and one vowel and divides k by 7, so k from 1 to 400 gives
        // one to four syllables. For k = 10: "t" and "a", then k = 1 gives "d" and "e", so the
        // word is "tade".
        for (uint32_t k = random_() % 400 + 1; k > 0; k /= 7) word += "bdfklmnprstvz"[k % 13], word += "aeiou"[k % 5];
        return word;
    }
    static std::string Text(const std::vector<std::string>& words, const char* end = ".") {
        std::string text;
        for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
        return text + end;
    }
    uint32_t Random() { return random_(); }

private:
    std::mt19937 random_;
};

struct Corpus {
    std::vector<UnitRecord> units;
    std::vector<std::string> queries;
};

// Keeps the word list of each unit in kept, in step with corpus.units, because siblings and
// queries are made by changing words and not the finished text.
Corpus MakeCorpus() {
    Sentences sentences(7);
    Corpus corpus;
    std::vector<std::vector<std::string>> kept;
    for (std::size_t i = 0; i < kUnits; ++i) {
        std::vector<std::string> words = sentences.Next();
        // Every tenth a sibling of the one before: one word other, or another number.
        if (i % 10 == 9) {
            // The first sibling is at i = 9, so kept is not empty here. The sentence just drawn is
            // dropped, but its draws have already moved the generator on.
            words = kept.back();
            words[sentences.Random() % words.size()] = sentences.Word();
        }
        // The day runs from 10 to 28 and starts again, so it has two digits and exists in January:
        // i = 18 gives 20240128, i = 19 gives 20240110.
        const std::string day = "202401" + std::to_string(10 + i % 19) + "T000000Z";
        // The target carries the unit's number, so siblings with nearly the same source can still
        // be told apart in a failure.
        corpus.units.push_back(corvanetest::Unit(Sentences::Text(words), "Ziel " + std::to_string(i), day));
        kept.push_back(std::move(words));
    }
    for (std::size_t q = 0; q < kQueries; ++q) {
        std::vector<std::string> words = kept[sentences.Random() % kept.size()];
        switch (q % 6) {
        case 0: words[sentences.Random() % words.size()] = sentences.Word(); break;
        // Leaves at least one word, as the kept sentences have two or more.
        case 1: words.erase(words.begin() + sentences.Random() % words.size()); break;
        case 2: words.insert(words.begin() + sentences.Random() % words.size(), sentences.Word()); break;
        // Only the first word is put in capitals; if it is a number, the query stays the unit's
        // own text. The cast to unsigned char is needed because toupper is undefined for negative
        // values.
        case 3: for (char& c : words[0]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c))); break;
        case 4: break;  // the unit itself, or a near-exact one with another ending
        default: words = sentences.Next(); break;
        }
        if (words.empty()) words = sentences.Next();
        // Half of the twenty unchanged queries get the other ending: q = 4, 16, 28 end in "!",
        // while q = 10, 22, 34 repeat the unit exactly.
        corpus.queries.push_back(Sentences::Text(words, q % 12 == 4 ? "!" : "."));
    }
    return corpus;
}

// Holds one server and one filled pair of memories for a whole suite, as filling them for each
// test would be slow. The TEST_P and TEST_F tests count as separate suites in GoogleTest, so the
// suite setup runs once for each group. GetParam() has a value only in the TEST_P tests.
class ServerSearchTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        server_ = new PgTestServer();
        if (!server_->ok()) return;
        corpus_ = new Corpus(MakeCorpus());
        files_ = new testsupport::TempDir();
        connection_ = new std::string(server_->Connection(server_->NewDatabase()));
        file_ = Memory::Create(files_->File("same.cvm"), "en", "de").release();
        team_ = Memory::Create(*connection_, "en", "de").release();
        // Both memories get the same units in the same order and then the same changes. The tests
        // compare unit ids across the two, so a step done to one alone would break them.
        for (Memory* memory : {file_, team_}) {
            corvanetest::AddAll(*memory, corpus_->units);
            // A unit deleted through the memory window keeps its source without a translation:
            // it is never offered, yet takes a place among the candidates.
            for (UnitId id = 5; id <= 50; id += 15) {
                // Takes ids 5, 20, 35 and 50; value() throws if a memory has not given out one of
                // these ids.
                UnitRecord unit = memory->store().Unit(id).value();
                unit.target = {};
                memory->Update(unit);
            }
        }
    }
    // The memories go before what they stand on: team_ before the server it is connected to, file_
    // before the temporary directory that holds its file.
    static void TearDownTestSuite() {
        delete team_;
        delete file_;
        delete connection_;
        delete files_;
        delete corpus_;
        delete server_;
    }
    // A fatal failure here keeps the test body from running, so no test uses the memories when
    // SetUpTestSuite returned early.
    void SetUp() override { ASSERT_TRUE(server_->ok()) << server_->error(); }

    static PgTestServer* server_;
    static Corpus* corpus_;
    static testsupport::TempDir* files_;
    static std::string* connection_;
    // Both memories are shared by the tests of a suite and must not be written to by them; a test
    // that stores something makes a database of its own.
    static Memory* file_;
    static Memory* team_;
};

PgTestServer* ServerSearchTest::server_ = nullptr;
Corpus* ServerSearchTest::corpus_ = nullptr;
testsupport::TempDir* ServerSearchTest::files_ = nullptr;
std::string* ServerSearchTest::connection_ = nullptr;
Memory* ServerSearchTest::file_ = nullptr;
Memory* ServerSearchTest::team_ = nullptr;

// Puts a result list into one string that can be compared and printed, with the order of the
// matches included. Unit 40 with score 85, target "x" and outcome 0 becomes "40:85:x:0 ".
std::string Described(const std::vector<Match>& matches) {
    std::string text;
    for (const Match& m : matches)
        text += std::to_string(m.unit.id) + ":" + std::to_string(m.score) + ":" + m.unit.target.text + ":" +
                std::to_string(static_cast<int>(m.numbers.outcome)) + " ";
    return text;
}

TEST_P(ServerSearchTest, OffersTheMatchesAndValuesOfAMemoryFileOfTheSameUnits) {
    SearchSettings settings;
    settings.minimumScore = GetParam();
    std::size_t found = 0;
    for (const std::string& query : corpus_->queries) {
        SCOPED_TRACE(query);
        const Segment segment = Segment::FromText(query);
        const std::vector<Match> expected = file_->Search(segment, settings);
        found += expected.size();
        EXPECT_EQ(Described(team_->Search(segment, settings)), Described(expected));
    }
    // Two empty lists also compare equal, so this guards against a test that passes without
    // matches: 120 / 20 = 6, so at least seven are needed at each minimum, even at 100.
    EXPECT_GT(found, corpus_->queries.size() / 20);  // the queries do find something
    EXPECT_EQ(team_->UnitCount(), file_->UnitCount());
}

INSTANTIATE_TEST_SUITE_P(Minimums, ServerSearchTest, testing::Values(30, 50, 70, 85, 95, 100));

TEST_F(ServerSearchTest, FindsWhatAFullScanFindsAndTheConcordanceOfAMemoryFile) {
    // A step of 7 shares no factor with the six kinds of query, so the 18 queries taken include
    // three of each kind.
    for (std::size_t q = 0; q < corpus_->queries.size(); q += 7) {
        const Segment segment = Segment::FromText(corpus_->queries[q]);
        SCOPED_TRACE(corpus_->queries[q]);
        const auto ids = [](const std::vector<IndexHit>& hits) {
            std::vector<std::pair<UnitId, int>> out;
            for (const IndexHit& hit : hits) out.emplace_back(hit.unit, hit.score);
            return out;
        };
        // The two calls differ in their last argument alone and must agree on units, scores and
        // order.
        EXPECT_EQ(ids(team_->FuzzyHits(segment, 40, 50, false)), ids(team_->FuzzyHits(segment, 40, 50, true)));
    }
    // "Ziel 17" can be found in targets only. No generated word contains "kaka": the last syllable
    // comes from k = 1 to 6 and is de, fi, ko, lu, ma or ne, so the last phrase has a word that
    // the corpus lacks.
    for (const char* phrase : {"the file", "Ziel 17", "of", "kaka the"}) {
        SCOPED_TRACE(phrase);
        const auto described = [](const std::vector<ConcordanceHit>& hits) {
            std::string text;
            for (const ConcordanceHit& hit : hits)
                text += std::to_string(hit.unit.id) + (hit.inSource ? "s" : "") + (hit.inTarget ? "t" : "") + " ";
            return text;
        };
        // With a limit of 20, a word as common as "of" has far more hits than are returned, so
        // both memories must also choose the same ones.
        EXPECT_EQ(described(team_->Concordance(phrase, 20)), described(file_->Concordance(phrase, 20)));
    }
}

// A memory of the first schema: its units without the keys the server searches by.
void MakeFirstSchema(const PgTestServer& server, const std::string& database) {
    // The version is set back together with the columns, so that the next open takes the memory
    // for an old one. A failed ASSERT_EQ ends just this function; the calling test goes on.
    ASSERT_EQ(server.Execute("DROP INDEX corvane.units_by_source_keys, corvane.units_by_length_keys, "
                             "corvane.units_by_target_keys, corvane.units_by_loose_key; ALTER TABLE corvane.units "
                             "DROP COLUMN source_words, DROP COLUMN source_keys, DROP COLUMN source_length_keys, "
                             "DROP COLUMN target_keys, DROP COLUMN loose_key, DROP COLUMN source_form; "
                             "UPDATE corvane.memory_info SET value = '1' WHERE key = 'schema_version'",
                             database),
              "");
}

TEST_F(ServerSearchTest, AMemoryOfTheFirstSchemaIsSearchedAsBeforeAndUpgradedByItsOwner) {
    const std::string database = server_->NewDatabase();
    const std::string owner = server_->Connection(database);
    {
        // The block closes this memory before its tables are changed underneath it.
        auto memory = Memory::Create(owner, "en", "de");
        corvanetest::AddAll(*memory, std::vector<UnitRecord>(corpus_->units.begin(), corpus_->units.begin() + 500));
    }
    MakeFirstSchema(*server_, database);
    // Roles belong to the whole server and not to one database, so their names must differ from
    // those in the other tests of this suite.
    ASSERT_EQ(server_->Execute("CREATE ROLE old_reader LOGIN", "postgres").find("ERROR"), std::string::npos);
    ASSERT_EQ(server_->Execute("CREATE ROLE old_writer LOGIN", "postgres").find("ERROR"), std::string::npos);
    // PostgreSQL lets a table's owner alter it, and these grants do not give that right. ALL
    // TABLES covers the tables that exist at this moment.
    ASSERT_EQ(server_->Execute("GRANT USAGE ON SCHEMA corvane TO old_reader, old_writer; "
                               "GRANT SELECT ON ALL TABLES IN SCHEMA corvane TO old_reader, old_writer; "
                               "GRANT INSERT, UPDATE ON corvane.units, corvane.terms, corvane.memory_state TO old_writer",
                               database),
              "");
    auto reference = Memory::Create(files_->File("first-schema.cvm"), "en", "de");
    corvanetest::AddAll(*reference, std::vector<UnitRecord>(corpus_->units.begin(), corpus_->units.begin() + 500));
    const auto searchAll = [&](const Memory& memory) {
        std::string text;
        // Every fifth query gives 24 of them, again with all six kinds; the line break keeps a
        // match of one query from passing as a match of the next.
        for (std::size_t q = 0; q < corpus_->queries.size(); q += 5)
            text += Described(memory.Search(Segment::FromText(corpus_->queries[q]), SearchSettings{})) + "\n";
        return text;
    };
    const std::string expected = searchAll(*reference);
    // A reader may not alter the tables: the memory stays as it is and is searched in-process.
    auto reader = Memory::Open(server_->Connection(database, "old_reader"));
    // Has to be checked before the owner opens the memory below, since that open changes the
    // schema for everyone.
    EXPECT_FALSE(reader->store().FindsCandidates());
    EXPECT_EQ(searchAll(*reader), expected);
    // A translator may write but not alter the tables: neither may it upgrade them.
    auto writer = Memory::Open(server_->Connection(database, "old_writer"));
    EXPECT_FALSE(writer->store().FindsCandidates());
    auto upgraded = Memory::Open(owner);
    EXPECT_TRUE(upgraded->store().FindsCandidates());
    // Turns a condition into an error: with no unit lacking its keys this is 1/1 and Execute
    // returns an empty string, otherwise it is 1/0 and the server's division error comes back.
    EXPECT_EQ(server_->Execute("SELECT 1/(count(*) = 0)::int FROM corvane.units WHERE source_keys IS NULL", database), "");
    EXPECT_EQ(searchAll(*upgraded), expected);
    upgraded->StoreTranslation(corvanetest::Unit("Stored after the upgrade", "Danach"), 0);
    EXPECT_EQ(reader->Search(Segment::FromText("Stored after the upgrade"), SearchSettings{}).at(0).unit.target.text, "Danach");
    // What the translator, open since before the upgrade, stores now is found by the server.
    writer->StoreTranslation(corvanetest::Unit("Stored by the translator open all along", "Vom Übersetzer"), 0);
    // The writer opened the memory under the old schema, so this fails if its session goes on
    // storing units without the search keys.
    EXPECT_EQ(upgraded->Search(Segment::FromText("Stored by the translator open all along"), SearchSettings{}).at(0).score,
              kExactScore);
    EXPECT_EQ(upgraded->Concordance("Übersetzer", 5).size(), 1u);
}

// A memory made before its word indexes were updated by each write keeps their pending lists
// until its owner opens it; a translator's open leaves them, and both search as before.
TEST_F(ServerSearchTest, TheOwnersOpenHasTheWordIndexesUpdatedByEachWrite) {
    const std::string database = server_->NewDatabase();
    const std::string owner = server_->Connection(database);
    // The temporary memory is closed at the end of this statement, before the indexes are altered.
    Memory::Create(owner, "en", "de")->Add(corvanetest::Unit("Written before the change", "Vorher"));
    // RESET removes the setting, and a GIN index then falls back to fastupdate being on. So both
    // forms of an old index are present: two with it set, one without any setting.
    ASSERT_EQ(server_->Execute("ALTER INDEX corvane.units_by_source_keys SET (fastupdate = on); "
                               "ALTER INDEX corvane.units_by_length_keys SET (fastupdate = on); "
                               "ALTER INDEX corvane.units_by_target_keys RESET (fastupdate); "
                               "CREATE ROLE pending_writer LOGIN; GRANT USAGE ON SCHEMA corvane TO pending_writer; "
                               "GRANT SELECT ON ALL TABLES IN SCHEMA corvane TO pending_writer; "
                               "GRANT INSERT, UPDATE ON corvane.units, corvane.terms, corvane.memory_state TO pending_writer",
                               database),
              "");
    const auto pendingLists = [&](int expected) {
        // Counts the GIN indexes not set to fastupdate=off, failing by division by zero if the
        // count is another. An index without settings has null reloptions; without coalesce it
        // would drop out and the count would be 2, not 3. The pattern ends in "keys", which leaves
        // out units_by_loose_key.
        return server_->Execute("SELECT 1/(count(*) = " + std::to_string(expected) +
                                    ")::int FROM pg_class WHERE relname LIKE 'units\\_by\\_%keys' AND relkind = 'i' "
                                    "AND relam = (SELECT oid FROM pg_am WHERE amname = 'gin') "
                                    "AND NOT coalesce(reloptions @> '{fastupdate=off}', false)",
                                database);
    };
    ASSERT_EQ(pendingLists(3), "");
    auto translator = Memory::Open(server_->Connection(database, "pending_writer"));
    translator->StoreTranslation(corvanetest::Unit("Written by the translator", "Vom Übersetzer"), 0);
    EXPECT_EQ(pendingLists(3), "");
    auto memory = Memory::Open(owner);
    EXPECT_EQ(pendingLists(0), "");
    for (const char* source : {"Written before the change", "Written by the translator"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(memory->Search(Segment::FromText(source), SearchSettings{}).at(0).score, kExactScore);
        EXPECT_EQ(translator->Search(Segment::FromText(source), SearchSettings{}).at(0).score, kExactScore);
    }
}

// Kills the server that the whole suite shares, so team_ loses its connection too: a test added
// after this one cannot count on its first call to team_ succeeding.
TEST_F(ServerSearchTest, AnOpenSessionGoesOnAcrossARestartOfTheServer) {
    const std::string connection = server_->Connection(server_->NewDatabase());
    Memory::Create(connection, "en", "de")->Add(corvanetest::Unit("Before the restart", "Vorher"));
    auto translator = Memory::Open(connection);
    auto colleague = Memory::Open(connection);
    ASSERT_EQ(translator->Search(Segment::FromText("Before the restart"), SearchSettings{}).size(), 1u);
    server_->Kill();
    server_->Start();
    // The call that finds the connection gone fails and says so; the next connects again.
    for (Memory* memory : {translator.get(), colleague.get()}) {
        // Each session has to run into the lost connection itself. Without this round the store
        // below would be the call that fails.
        try {
            memory->Search(Segment::FromText("Before the restart"), SearchSettings{});
            ADD_FAILURE() << "searched without noticing";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("server"), std::string::npos) << e.what();
        }
    }
    // One session reconnects by writing and the other by reading, so both ways are covered.
    translator->StoreTranslation(corvanetest::Unit("After the restart", "Nachher"), 0);
    const std::vector<Match> found = colleague->Search(Segment::FromText("After the restart"), SearchSettings{});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].score, kExactScore);
    EXPECT_EQ(found[0].unit.target.text, "Nachher");
    EXPECT_EQ(colleague->Search(Segment::FromText("Before the restart"), SearchSettings{}).at(0).unit.target.text, "Vorher");
    EXPECT_EQ(colleague->UnitCount(), 2u);
}

}  // namespace

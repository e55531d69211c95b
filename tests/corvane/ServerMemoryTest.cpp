// A memory on a PostgreSQL server of the test's own: it keeps what a memory file keeps, several
// processes share it live, concurrent stores lose nothing and duplicate nothing, a server that
// goes away mid-run costs nothing that was reported stored, and no password is ever shown.
// Children are started before the parent opens a memory: a connection must not cross a fork.
#include <gtest/gtest.h>

#include <set>

#include "CorvaneTestSupport.h"
#include "PgTestServer.h"
#include "ProcessTestSupport.h"
#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/MemoryStores.h"
#include "corvane/MemoryUnits.h"
#include "corvane/Segment.h"

using namespace corvane;
using corvanetest::DistinctWord;
using corvanetest::PgTestServer;
using corvanetest::Pipe;
using corvanetest::Spawn;
using corvanetest::Succeeded;

namespace {

// This goes unescaped into an SQL literal, a URI and a key=value connection string, so it has to
// stay free of quotes, spaces, percent signs, colons, slashes and at signs.
constexpr const char* kPassword = "s3cret-Wort";

// Units built here share one fixed time. A test that needs a later change sets its own, as the
// correction through a second connection does by moving changedAt a day on.
UnitRecord Translation(const std::string& source, const std::string& target) {
    return corvanetest::Unit(source, target, "20250101T000000Z");
}

// Takes the first match as the best one, so it depends on Search returning matches in falling
// order. A result of 0 means that nothing reached the default minimum, not that the texts have no
// word in common.
int BestScore(const Memory& memory, const std::string& text) {
    const std::vector<Match> matches = memory.Search(Segment::FromText(text), SearchSettings{});
    return matches.empty() ? 0 : matches.front().score;
}

// Compares source texts alone, so one source kept with two different targets counts as a
// duplicate. The walk goes through the store instead of a search, and the returned total lets a
// caller check in the same step that nothing is missing.
std::size_t ExpectNoDuplicates(const Memory& memory) {
    std::set<std::string> sources;
    std::size_t units = 0;
    memory.store().ForEachUnit([&](const UnitRecord& unit) {
        ++units;
        EXPECT_TRUE(sources.insert(unit.source.text).second) << "twice: " << unit.source.text;
    });
    return units;
}

// One server serves the whole suite, while each test gets a new database whose memory already
// holds "Open the file"; expected totals are therefore one higher than what a test stores. Roles
// belong to the server and outlast a test, and a test that kills the server has to start it again
// for the next one.
class ServerMemoryTest : public testsupport::HeadlessTest {
protected:
    static void SetUpTestSuite() { server_ = new PgTestServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // The one role that logs in with a password (the server's rule); made once per server.
    static void MakePasswordUser() {
        // A role is server-wide, so the second test that asks for it meets "already exists", which
        // counts as success here; other errors fail the test.
        const std::string error = server_->Execute("CREATE ROLE " + std::string(PgTestServer::kPasswordUser) +
                                                   " LOGIN PASSWORD '" + kPassword + "'");
        EXPECT_TRUE(error.empty() || error.find("already exists") != std::string::npos) << error;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // server that did not start.
        ASSERT_TRUE(server_->ok()) << server_->error();
        database_ = server_->NewDatabase();
        memory_ = server_->Connection(database_);
        // The memory lives only until the end of this statement. The parent thus holds no open
        // memory when a test forks its children.
        Memory::Create(memory_, "en", "de")->Add(Translation("Open the file", "Datei öffnen"));
    }
    static PgTestServer* server_;
    std::string database_;
    std::string memory_;
};

PgTestServer* ServerMemoryTest::server_ = nullptr;

TEST_F(ServerMemoryTest, KeepsWhatAMemoryFileKeeps) {
    EXPECT_TRUE(IsServerMemoryName(memory_));
    {
        auto memory = Memory::Open(memory_);
        // The tab, backslash, line break, angle brackets and umlauts are characters that an
        // escaping or encoding mistake on the way to the server or back would change. The
        // comparisons below expect them unaltered.
        UnitRecord tagged = Translation("Press <b>OK</b>\tnow", "Drücken Sie <b>OK</b>\\ jetzt\n");
        tagged.source.markup = "Press <bpt i=\"1\">&lt;b&gt;</bpt>OK<ept i=\"1\">&lt;/b&gt;</ept>\tnow";
        tagged.source.rtf = "{\\rtf1 Press {\\b OK}\\tab now}";
        tagged.source.format = "b:6-8";
        tagged.usageCount = 3;
        corvanetest::AddAll(*memory, {tagged, Translation("Close the window", "Fenster schließen")});
        memory->ImportTerms({{0, "window", "Fenster", "noun", "UI"}});
    }
    // The memory that wrote the units went out of scope with the block above, so what is checked
    // from here on has come back from the server.
    auto memory = Memory::Open(memory_);
    const MemoryInfo info = memory->Info();
    EXPECT_EQ(info.sourceLanguage, "en");
    EXPECT_EQ(info.targetLanguage, "de");
    EXPECT_FALSE(info.readOnly);
    EXPECT_EQ(memory->UnitCount(), 3u);
    EXPECT_EQ(memory->FindTerms("the window").at(0).term.note, "UI");
    std::vector<UnitRecord> units;
    memory->store().ForEachUnit([&](const UnitRecord& unit) { units.push_back(unit); });
    ASSERT_EQ(units.size(), 3u);
    // Index 1 is the tagged unit: SetUp stored its unit first and the tagged one led the batch.
    // The check therefore also relies on ForEachUnit going in the order of storing.
    EXPECT_EQ(units[1].source.markup, "Press <bpt i=\"1\">&lt;b&gt;</bpt>OK<ept i=\"1\">&lt;/b&gt;</ept>\tnow");
    EXPECT_EQ(units[1].source.rtf, "{\\rtf1 Press {\\b OK}\\tab now}");
    EXPECT_EQ(units[1].target.text, "Drücken Sie <b>OK</b>\\ jetzt\n");
    EXPECT_EQ(units[1].usageCount, 3);
    EXPECT_EQ(BestScore(*memory, "Close the window"), kExactScore);

    memory->SetWriteProtected(true);
    EXPECT_TRUE(memory->ReadOnly());
    EXPECT_THROW(memory->Add(Translation("Bye", "Tschüss")), ReadOnlyError);
    EXPECT_THROW(memory->ImportTerms({{0, "a", "b", "", ""}}), ReadOnlyError);
    // Lifting the protection has to work on a memory that reports itself read-only, or it could
    // not be undone. The count of 3 then shows that the refused Add left no unit behind.
    memory->SetWriteProtected(false);
    EXPECT_EQ(memory->UnitCount(), 3u);

    EXPECT_THROW(Memory::Create(memory_, "en", "fr"), StoreError);  // the database holds one already
    EXPECT_THROW(Memory::Open(server_->Connection(server_->NewDatabase())), MissingMemoryError);
    // This step comes last because it makes the database unusable for this build: every later Open
    // of it is expected to be refused.
    EXPECT_EQ(server_->Execute("UPDATE corvane.memory_info SET value = '3' WHERE key = 'schema_version'", database_), "");
    try {
        Memory::Open(memory_);
        ADD_FAILURE() << "opened a newer schema";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

TEST_F(ServerMemoryTest, AnImportTheServerRefusesKeepsNothingAndTheMemoryGoesOn) {
    auto memory = Memory::Open(memory_);
    try {
        memory->Import([](UnitSink& sink) {
            // The good units go in ahead of the bad one, so the import has to take back 7000 units
            // it has already accepted. DistinctWord spells the number in letters, 3 giving "wd",
            // which keeps the sources from sharing one near-exact key.
            for (int i = 0; i < 7000; ++i) sink.Put(Translation("Good unit " + DistinctWord(i), "Gut"));
            sink.Put(Translation("Not UTF-8 \xff\xfe", "Kaputt"));  // the server's text is UTF-8
        });
        ADD_FAILURE() << "imported";
    } catch (const StoreError& e) {
        // The server's complaint names the encoding as UTF8, so finding that word shows that its
        // reason reaches the caller.
        EXPECT_NE(std::string(e.what()).find("UTF8"), std::string::npos) << e.what();
    }
    EXPECT_EQ(memory->UnitCount(), 1u);
    // The search has to come back empty as well: a good unit left in the open memory's index would
    // be offered although the server does not have it.
    EXPECT_EQ(BestScore(*memory, "Good unit " + DistinctWord(3)), 0);
    // The same memory object is used again without reopening. The 2 units a second memory then
    // counts are SetUp's and this one.
    memory->Add(Translation("Afterwards", "Danach"));
    EXPECT_EQ(Memory::Open(memory_)->UnitCount(), 2u);
}

// Sources that differ only in their numbers share one near-exact key: a catalogue's thousands of
// them. Each unit's form tells them apart on the server, and a unit whose form is not known (one
// an older build wrote) is still found as the duplicate it is.
TEST_F(ServerMemoryTest, NumbersOnlySourcesUnderOneKeyAreFoundAsDuplicatesByTheirForm) {
    const auto order = [](int i) { return Translation("Order " + std::to_string(i) + " shipped", "Bestellung " + std::to_string(i) + " versandt"); };
    // The range is half open: `from` is imported and `to` is not, so 17 to 18 is the single order
    // 17.
    const auto importOrders = [&](Memory& memory, int from, int to) {
        return memory.Import([&](UnitSink& sink) {
            for (int i = from; i < to; ++i) sink.Put(order(i));
        });
    };
    // Execute hands back only an error text and no rows, so the question is put as a block that
    // raises an exception when a unit lacks its form. An empty result means that every unit has
    // one.
    const std::string noFormLeft =
        "DO $$ BEGIN IF EXISTS (SELECT FROM corvane.units WHERE source_form IS NULL) THEN RAISE EXCEPTION 'a unit without its form'; "
        "END IF; END $$";
    {
        auto memory = Memory::Open(memory_);
        EXPECT_EQ(importOrders(*memory, 0, 3000).added, 3000u);
        // Orders 2500 to 2999 are there already and 3000 to 3499 are new, which gives 500 of each.
        // All of them share one near-exact key, so that key alone could not tell the two halves
        // apart.
        const Memory::ImportCounts again = importOrders(*memory, 2500, 3500);
        EXPECT_EQ(again.added, 500u);
        EXPECT_EQ(again.duplicates, 500u);
        EXPECT_EQ(server_->Execute(noFormLeft, database_), "");
        // As an older build writes it: the form unknown.
        EXPECT_EQ(server_->Execute("UPDATE corvane.units SET source_form = NULL WHERE source_text = 'Order 17 shipped'", database_), "");
        EXPECT_EQ(importOrders(*memory, 17, 18).duplicates, 1u);
        // A store of a source already kept changes that unit, whether its form is known or not.
        UnitRecord corrected = order(17);
        // Order 17 had its form cleared above and order 18 kept its own. Both stores have to
        // replace the existing unit, so the total stays at 3000 + 500 + 1.
        corrected.target.text = "Auftrag 17 versandt";
        memory->StoreTranslation(corrected, 0);
        UnitRecord another = order(18);
        another.target.text = "Auftrag 18 versandt";
        memory->StoreTranslation(another, 0);
        EXPECT_EQ(memory->UnitCount(), 3501u);  // with "Open the file"
        // A score of 99 here would mean that an order with another number was offered. The exact
        // one has to be picked out of thousands under the same key.
        EXPECT_EQ(BestScore(*memory, "Order 3141 shipped"), 100);
    }
    EXPECT_EQ(ExpectNoDuplicates(*Memory::Open(memory_)), 3501u);  // with "Open the file"
    EXPECT_EQ(Memory::Open(memory_)->Search(Segment::FromText("Order 17 shipped"), SearchSettings{}).at(0).unit.target.text,
              "Auftrag 17 versandt");
    EXPECT_EQ(server_->Execute(noFormLeft, database_), "");  // the owner's open gave it its form again

    // A memory made by a build that kept no forms: its owner's open gives every unit its form.
    EXPECT_EQ(server_->Execute("ALTER TABLE corvane.units DROP COLUMN source_form", database_), "");
    {
        auto memory = Memory::Open(memory_);
        EXPECT_EQ(importOrders(*memory, 3000, 3001).duplicates, 1u);
    }
    // The query names the column dropped above and would itself fail without it. An empty result
    // thus proves both that the open made the column again and that it filled it for every unit.
    EXPECT_EQ(server_->Execute(noFormLeft, database_), "");
}

// The memory window's edit, delete and undo go through the team memory like any store.
TEST_F(ServerMemoryTest, AnEditADeleteAndItsUndoAreSeenByAnotherConnectionsNextSearch) {
    // Both memories stay open throughout, and nothing passes between them in this process by the
    // test's own hand; the second one has to notice each change when it searches.
    auto editing = Memory::Open(memory_);
    auto searching = Memory::Open(memory_);
    const UnitId id = FindUnits(*editing, UnitFilter{"open the file", "", "", "", ""}, 1).units.at(0).id;
    EditUnit(*editing, id, "Open the file", "Die Datei öffnen", "dora", "20261229T120000Z");
    EXPECT_EQ(searching->Search(Segment::FromText("Open the file"), SearchSettings{}).at(0).unit.target.text,
              "Die Datei öffnen");
    // DeleteUnit returns the unit as it was before, and that record is all RestoreUnit needs to
    // bring it back.
    const UnitRecord before = DeleteUnit(*editing, id, "dora", "20261229T120100Z");
    EXPECT_EQ(BestScore(*searching, "Open the file"), 0);
    RestoreUnit(*editing, before);
    EXPECT_EQ(BestScore(*searching, "Open the file"), kExactScore);
}

TEST_F(ServerMemoryTest, TwoProcessesFindEachOthersStoresAtTheNextSearch) {
    // The pipes exist before the fork, so both processes start with both ends of each. Each then
    // closes the ends it does not use; otherwise its own copy of a write end would keep Receive
    // from ever reporting that the other side is gone.
    Pipe toChild, toParent;
    const pid_t child = Spawn([&] {
        toChild.CloseWrite();
        toParent.CloseRead();
        // The child waits here until the parent has searched once and found nothing. The parent's
        // later hit is then a change picked up by an open memory, not something read at opening.
        toChild.Receive();
        auto memory = Memory::Open(memory_);
        memory->StoreTranslation(Translation("Stored by the child", "Vom Kind gespeichert"), 0);
        toParent.Send('s');
        toChild.Receive();
        return BestScore(*memory, "Stored by the parent") == kExactScore;
    });
    toChild.CloseRead();
    toParent.CloseWrite();
    auto memory = Memory::Open(memory_);
    EXPECT_EQ(BestScore(*memory, "Stored by the child"), 0);
    toChild.Send('g');
    // If the child dies first, Receive returns 0 because the parent has closed its own write end,
    // and the test fails here instead of hanging.
    ASSERT_EQ(toParent.Receive(), 's');
    EXPECT_EQ(BestScore(*memory, "Stored by the child"), kExactScore);
    memory->StoreTranslation(Translation("Stored by the parent", "Von den Eltern gespeichert"), 0);
    toChild.Send('p');
    EXPECT_TRUE(Succeeded(child));
    EXPECT_EQ(memory->UnitCount(), 3u);
}

// Each memory follows the server by the revisions its changes are stamped with: a unit corrected
// through one connection reaches the indexes of another memory, open all along, at its next
// search, whether the source or only the target changed.
TEST_F(ServerMemoryTest, AUnitCorrectedThroughOneConnectionIsWhatAnotherOpenMemoryOffersNext) {
    auto reader = Memory::Open(memory_);
    auto writer = Memory::Open(memory_);
    // Both reads come before the change, so the reader has a source index and a target index to
    // bring up to date and cannot pass by building them afresh afterwards.
    ASSERT_EQ(BestScore(*reader, "Open the file"), kExactScore);
    ASSERT_EQ(reader->Concordance("Datei", 10).size(), 1u);  // the target index, built now

    // The record keeps its id while its source changes, so Update alters this unit instead of
    // adding another; the count of 1 at the end confirms it.
    UnitRecord unit = reader->Search(Segment::FromText("Open the file"), SearchSettings{}).at(0).unit;
    unit.source.text = "Open the folder";
    unit.target.text = "Ordner öffnen";
    unit.changedAt = "20250102T000000Z";
    writer->Update(unit);
    const std::vector<Match> matches = reader->Search(Segment::FromText("Open the folder"), SearchSettings{});
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches[0].score, kExactScore);
    EXPECT_EQ(matches[0].unit.target.text, "Ordner öffnen");
    // The old text still resembles the new source, so the score is not 0. One word of three is
    // replaced, with three letter edits over six: 1 - (0.75 + 0.25 * 3/6) / 3 gives 70, well below
    // the near-exact range.
    EXPECT_LT(BestScore(*reader, "Open the file"), kNearExactFloor);
    EXPECT_EQ(reader->Concordance("Ordner", 10).size(), 1u);
    EXPECT_TRUE(reader->Concordance("Datei", 10).empty());

    // A stored translation replaces the target of the unit with the same source.
    writer->StoreTranslation(Translation("Open the folder", "Den Ordner öffnen"), 0);
    EXPECT_EQ(reader->Concordance("Den", 10).size(), 1u);
    EXPECT_EQ(reader->Search(Segment::FromText("Open the folder"), SearchSettings{}).at(0).unit.target.text,
              "Den Ordner öffnen");
    EXPECT_EQ(reader->UnitCount(), 1u);
}

TEST_F(ServerMemoryTest, EightProcessesStoringAThousandEachLeaveEightThousand) {
    constexpr std::size_t kProcesses = 8;
    constexpr std::size_t kEach = 1000;
    // The children share both pipes. `ready` collects one byte from each, while `start` never
    // carries a byte: closing its last write end releases all of them at once.
    Pipe ready, start;
    std::vector<pid_t> children;
    for (std::size_t p = 0; p < kProcesses; ++p) {
        children.push_back(Spawn([&, p] {
            ready.CloseRead();
            // A reader sees the end of a pipe only when no process holds its write end. Each child
            // has to drop its inherited copy, or Receive below would still block after the parent
            // closed its own.
            start.CloseWrite();
            auto memory = Memory::Open(memory_);
            ready.Send('r');
            start.Receive();
            for (std::size_t i = 0; i < kEach; ++i) {
                // The first word names the process and the second the round, so no two stores
                // share a source. Process 1 in round 27 writes "wb wbb".
                const std::string n = DistinctWord(p) + " " + DistinctWord(i);
                memory->StoreTranslation(Translation("Sentence " + n + " of the deck", "Satz " + n), 0);
            }
            return true;
        }));
    }
    // Without this the parent's own write end would stay open, and a child that died before
    // reporting would leave the loop below waiting for good.
    ready.CloseWrite();
    for (std::size_t p = 0; p < kProcesses; ++p) ASSERT_EQ(ready.Receive(), 'r');
    // Opened only after the last fork, so no child inherits this connection, and before the start,
    // so the memory has to follow all 8000 stores live.
    auto watcher = Memory::Open(memory_);
    start.CloseWrite();
    // Searching all the while: every match is a whole unit (its target belongs to its source)
    // and no unit comes twice.
    SearchSettings settings;
    // Two sentences of the deck differ in at most two words of six, which is worth 66 or more. At
    // a minimum of 50 a search can therefore match sentences of every process, even when the one
    // asked for is not stored yet.
    settings.minimumScore = 50;
    std::size_t searches = 0, running = kProcesses;
    for (std::size_t i = 0; running > 0; ++i, ++searches) {
        const std::string n = DistinctWord(i % kProcesses) + " " + DistinctWord(i % kEach);
        std::set<UnitId> ids;
        for (const Match& match : watcher->Search(Segment::FromText("Sentence " + n + " of the deck"), settings)) {
            EXPECT_TRUE(ids.insert(match.unit.id).second) << match.unit.source.text;
            const std::string& source = match.unit.source.text;
            if (source.rfind("Sentence ", 0) == 0) {
                // "Sentence " has 9 characters and " of the deck" has 12, so the middle part is
                // what follows "Satz " in the target. From "Sentence wb wbb of the deck", 27
                // characters long, the 6 from position 9 are "wb wbb".
                EXPECT_EQ("Satz " + source.substr(9, source.size() - 9 - 12), match.unit.target.text);
            }
        }
        for (pid_t& child : children) {
            int status = 0;
            // WNOHANG returns at once for a child still running, so the searches go on between the
            // checks. A finished child's entry becomes 0, and the guard skips it from then on:
            // waitpid with 0 would wait for any child of the process group.
            if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                child = 0;
                --running;
            }
        }
    }
    EXPECT_GT(searches, 0u);
    EXPECT_EQ(watcher->UnitCount(), 1 + kProcesses * kEach);
    EXPECT_EQ(ExpectNoDuplicates(*watcher), 1 + kProcesses * kEach);
    // The last sentence of the sixth process, "wf wlmb": 999 is spelled in base 26 with the lowest
    // digit first, as 11, 12 and 1.
    EXPECT_EQ(BestScore(*watcher, "Sentence " + DistinctWord(5) + " " + DistinctWord(999) + " of the deck"), kExactScore);
}

TEST_F(ServerMemoryTest, TwoTranslatorsStoringOneSourceAtOnceEndWithOneUnitTheLaterStoreWins) {
    Pipe ready, start, stored;
    std::vector<pid_t> children;
    for (const char* target : {"Frische Quelle", "Neue Quelle"}) {
        children.push_back(Spawn([&, target] {
            ready.CloseRead();
            start.CloseWrite();
            stored.CloseRead();
            auto memory = Memory::Open(memory_);
            // This search makes each child look at the memory while the source is still absent, so
            // the store has to discover the other's unit by itself. Returning early sends no 'r',
            // which the parent notices as a missing byte.
            if (BestScore(*memory, "A fresh source") != 0) return false;  // neither has seen the other's
            ready.Send('r');
            start.Receive();
            memory->StoreTranslation(Translation("A fresh source", target), 0);
            // The first letter, 'F' or 'N', tells which child's store has returned. The parent
            // compares the last letter it reads with the first letter of the kept target.
            stored.Send(target[0]);
            return true;
        }));
    }
    ready.CloseWrite();
    stored.CloseWrite();
    ASSERT_EQ(ready.Receive(), 'r');
    ASSERT_EQ(ready.Receive(), 'r');
    start.CloseWrite();
    stored.Receive();
    const char later = stored.Receive();
    for (pid_t child : children) EXPECT_TRUE(Succeeded(child));
    auto memory = Memory::Open(memory_);
    const std::vector<Match> matches = memory->Search(Segment::FromText("A fresh source"), SearchSettings{});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].unit.target.text[0], later);
    EXPECT_EQ(ExpectNoDuplicates(*memory), 2u);
}

TEST_F(ServerMemoryTest, AServerLostMidRunLosesNothingReportedStoredAndIsReachedAgain) {
    // The child stores one unit after another and reports each store: 's' stored, 'f' failed
    // (once per outage). The parent stops the server hard in the middle and starts it again.
    constexpr int kBefore = 40, kAfter = 40;
    // `stop` never carries a byte either: closing it makes Ready true in the child, which can thus
    // check it between two stores without blocking.
    Pipe events, stop;
    const pid_t child = Spawn([&] {
        events.CloseRead();
        stop.CloseWrite();
        auto memory = Memory::Open(memory_);
        // `failing` reduces the many failed attempts of one outage to a single 'f'. `clear` turns
        // false for good once a failure's text does not mention the server, and it becomes the
        // child's result.
        bool failing = false, clear = true;
        // A failed store is tried again with the same unit, as a translator would.
        for (std::size_t i = 0; !stop.Ready();) {
            try {
                memory->StoreTranslation(Translation("Kept across the outage " + DistinctWord(i), "Behalten"), 0);
                // The report follows the return of the store, and the index moves on only then.
                // Each 's' thus stands for one finished store, and the sources used are numbered
                // without gaps.
                events.Send('s');
                ++i;
                failing = false;
            } catch (const StoreError& e) {
                if (!failing) events.Send('f');
                failing = true;
                clear = clear && std::string(e.what()).find("server") != std::string::npos;
            }
        }
        return clear;
    });
    events.CloseWrite();
    stop.CloseRead();
    int stored = 0;
    char event = 0;
    // The count is tested before the next byte is read, so the loop stops at 40 without swallowing
    // an event. A failure or a dead child ends it early, and the assertion below catches that.
    for (; stored < kBefore && (event = events.Receive()) == 's'; ++stored) {
    }
    ASSERT_EQ(stored, kBefore);
    server_->Kill();
    while ((event = events.Receive()) == 's') ++stored;
    // Stores reported before the stop may still have been waiting in the pipe, so the loop above
    // counts them until something else arrives. It has to be the failure; 0 would mean that the
    // child had ended.
    ASSERT_EQ(event, 'f');
    server_->Start();
    // Only stores move this count. A further 'f' is passed over, since the child tries the same
    // unit again.
    for (int after = 0; after < kAfter;) {
        event = events.Receive();
        ASSERT_NE(event, 0);
        if (event == 's') {
            ++stored;
            ++after;
        }
    }
    stop.CloseWrite();
    // The child can finish more stores before it sees the stop. Reading until its end of the pipe
    // closes counts those too; leaving them out would make the total below too low.
    while ((event = events.Receive()) != 0)
        if (event == 's') ++stored;
    EXPECT_TRUE(Succeeded(child)) << "a failure did not say that the server was lost";
    auto memory = Memory::Open(memory_);
    // Every store reported done is there, and no other: a store cut off at its commit and tried
    // again replaced its own unit.
    EXPECT_EQ(ExpectNoDuplicates(*memory), 1u + stored);
    // The child raised its index only after a success, so the sources it reported are exactly
    // numbers 0 to stored - 1.
    for (int i = 0; i < stored; ++i)
        EXPECT_EQ(BestScore(*memory, "Kept across the outage " + DistinctWord(i)), kExactScore) << i;
}

TEST_F(ServerMemoryTest, AnOpenMemoryReconnectsOnTheNextCallAfterTheServerCameBack) {
    auto memory = Memory::Open(memory_);
    server_->Kill();
    try {
        memory->Add(Translation("While the server is down", "Während der Server fehlt"));
        ADD_FAILURE() << "stored without a server";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("server"), std::string::npos) << e.what();
    }
    // A search must fail as well while the server is gone, although this memory was opened before;
    // answering from what it holds could offer units that are out of date.
    EXPECT_THROW(memory->Search(Segment::FromText("Open the file"), SearchSettings{}), StoreError);
    server_->Start();
    // The memory is not opened again: the call itself has to find its connection dead and make a
    // new one.
    EXPECT_EQ(BestScore(*memory, "Open the file"), kExactScore);
    memory->Add(Translation("Once it is back", "Sobald er zurück ist"));
    // SetUp's unit and the one just added make 2, so the store refused during the outage was not
    // carried out later.
    EXPECT_EQ(Memory::Open(memory_)->UnitCount(), 2u);
}

// The roles and grants docs/corvane.md gives for a team memory: the owner makes it, translators
// write, readers read.
TEST_F(ServerMemoryTest, TheDocumentedGrantsLetTheOwnerMakeItTranslatorsWriteAndReadersRead) {
    // SetUp's memory was made by the superuser. The owner role has to create its own, so the test
    // takes a database that holds none yet.
    const std::string database = server_->NewDatabase();
    MakePasswordUser();
    // The password role must exist before it can be granted membership, hence the call above.
    // CREATE on the database is what lets the owner role make a schema in it.
    ASSERT_EQ(server_->Execute("CREATE ROLE corvane_owner LOGIN; GRANT CREATE, CONNECT ON DATABASE " + database +
                               " TO corvane_owner; CREATE ROLE translators NOLOGIN; CREATE ROLE readers NOLOGIN;"
                               "GRANT CONNECT ON DATABASE " + database + " TO translators, readers;"
                               "GRANT translators TO " + std::string(PgTestServer::kPasswordUser) +
                               "; CREATE ROLE reviewer LOGIN IN ROLE readers;"),
              "");
    Memory::Create(server_->Connection(database, "corvane_owner"), "en", "de");
    // Run by the owner, and only after Create: a grant on all tables of a schema covers just the
    // tables that exist at that moment.
    ASSERT_EQ(server_->Execute("GRANT USAGE ON SCHEMA corvane TO translators, readers;"
                               "GRANT SELECT ON ALL TABLES IN SCHEMA corvane TO translators, readers;"
                               "GRANT INSERT, UPDATE ON corvane.units, corvane.terms TO translators;"
                               "GRANT UPDATE ON corvane.memory_state TO translators;",
                               database, "corvane_owner"),
              "");
    const std::string translator = server_->Connection(database, PgTestServer::kPasswordUser) + " password=" + kPassword;
    auto memory = Memory::Open(translator);
    EXPECT_FALSE(memory->ReadOnly());
    memory->StoreTranslation(Translation("Written by a translator", "Von einer Übersetzerin"), 0);
    memory->ImportTerms({{0, "translator", "Übersetzerin", "noun", ""}});
    EXPECT_THROW(memory->SetWriteProtected(true), StoreError);  // the owner's to decide

    // No one has set the write protection at this point, so the memory must conclude from the
    // role's missing rights that it is read-only.
    auto reader = Memory::Open(server_->Connection(database, "reviewer"));
    EXPECT_TRUE(reader->ReadOnly());
    EXPECT_EQ(BestScore(*reader, "Written by a translator"), kExactScore);
    EXPECT_THROW(reader->Add(Translation("Written by a reviewer", "Vom Prüfer")), ReadOnlyError);

    auto owner = Memory::Open(server_->Connection(database, "corvane_owner"));
    // The translator's memory has been open and writable since before this change, and its next
    // Add has to respect it without reopening.
    owner->SetWriteProtected(true);
    EXPECT_THROW(memory->Add(Translation("After the protection", "Nach dem Schutz")), ReadOnlyError);
}

TEST_F(ServerMemoryTest, APasswordIsNeverShown) {
    const std::string& database = database_;
    MakePasswordUser();
    // The memory in this database belongs to the superuser, so the role needs its rights here. The
    // next statement spells the role's name out instead of using kPasswordUser, so the two have to
    // be changed together.
    ASSERT_EQ(server_->Execute("GRANT ALL ON DATABASE " + database + " TO " + PgTestServer::kPasswordUser), "");
    ASSERT_EQ(server_->Execute("GRANT USAGE ON SCHEMA corvane TO translator; "
                               "GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA corvane TO translator",
                               database),
              "");
    const std::string& host = server_->socketDirectory();
    // The server listens only on a socket, so the host part after the at sign stays empty and the
    // socket's directory is passed as a parameter.
    const std::string uri = std::string("postgresql://") + PgTestServer::kPasswordUser + ":" + kPassword + "@/" + database +
                            "?host=" + host + "&port=5432";
    const std::string keywords = server_->Connection(database, PgTestServer::kPasswordUser) + " password=" + kPassword;
    for (const std::string& name : {uri, keywords}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(IsServerMemoryName(name));
        auto memory = Memory::Open(name);
        EXPECT_EQ(memory->FileName().find(kPassword), std::string::npos) << memory->FileName();
        // The shown name uses the key=value form even when the memory was opened by URI. It leaves
        // out the password but still says which database is meant.
        EXPECT_NE(memory->FileName().find("dbname=" + database), std::string::npos) << memory->FileName();

        std::string wrong = name;
        // The password is swapped inside the complete string, so either form is tried with nothing
        // else changed, and the refusal must not repeat the wrong password.
        wrong.replace(wrong.find(kPassword), std::string(kPassword).size(), "not-the-password");
        try {
            Memory::Open(wrong);
            ADD_FAILURE() << "opened with a wrong password";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()).find("not-the-password"), std::string::npos) << e.what();
        }
    }
    // Through the application as a host opens it: the memory's name shows no password either.
    automation::RunningObjectTable::Instance().Clear();
    auto app = CorvaneApplication::Start();
    app->OpenMemory(uri);
    EXPECT_EQ(app->TranslationMemory()->FileName().find(kPassword), std::string::npos);
    app->Quit();
    // A connection string libpq cannot read is refused without quoting it.
    const std::string unreadable = "postgresql://translator:" + std::string(kPassword) + "%zz@/x";
    // "%zz" is not a valid percent escape, so the string already fails when it is parsed, before
    // any connection is tried. Opening and creating are both checked, since each takes the string
    // from the caller.
    for (const auto& attempt : std::vector<std::function<void()>>{[&] { Memory::Open(unreadable); },
                                                                  [&] { Memory::Create(unreadable, "en", "de"); }}) {
        try {
            attempt();
            ADD_FAILURE() << "accepted";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()).find(kPassword), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

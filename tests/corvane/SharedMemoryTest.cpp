// One memory file open in several processes at once: writers wait their turn, every process
// sees the others' units, terms and changes, and imports running at the same time leave no
// duplicates. The processes are real (fork); they pace each other through pipes, never by time.
// Children are started before the parent opens a memory: a SQLite connection must not cross a fork.
#include <gtest/gtest.h>
#include <set>

#include "CorvaneTestSupport.h"
#include "ProcessTestSupport.h"
#include "corvane/Segment.h"
#include "support/TestEnvironment.h"

using namespace corvane;
using corvanetest::Pipe;
using corvanetest::Spawn;
using corvanetest::Succeeded;
using corvanetest::DistinctWord;

namespace {

UnitRecord Translation(const std::string& source, const std::string& target) {
    return corvanetest::Unit(source, target, "20250101T000000Z");
}

// Every unit's source and target, checked to occur once.
std::size_t ExpectNoDuplicates(const Memory& memory) {
    std::set<std::pair<std::string, std::string>> seen;
    std::size_t units = 0;
    memory.store().ForEachUnit([&](const UnitRecord& unit) {
        ++units;
        EXPECT_TRUE(seen.insert({unit.source.text, unit.target.text}).second) << "twice: " << unit.source.text;
    });
    return units;
}

int BestScore(const Memory& memory, const std::string& text) {
    const std::vector<Match> matches = memory.Search(Segment::FromText(text), SearchSettings{});
    return matches.empty() ? 0 : matches.front().score;
}

class SharedMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("shared.cvm");
        auto memory = Memory::Create(path_, "en", "de");
        corvanetest::AddAll(*memory, {Translation("Open the file", "Datei öffnen"),
                                      Translation("Close the window", "Fenster schließen")});
    }
    testsupport::TempDir dir_;
    std::string path_;
};

constexpr std::size_t kUnitsBefore = 2;

TEST_F(SharedMemoryTest, AnEditingRunKeepsStoringWhileAnotherProcessImports) {
    constexpr std::size_t kImported = 60000;
    constexpr std::size_t kReportEvery = 10000;
    Pipe go, progress;
    const pid_t importer = Spawn([&] {
        go.CloseWrite();
        progress.CloseRead();
        go.Receive();
        auto memory = Memory::Open(path_);
        const Memory::ImportCounts counts = memory->Import([&](UnitSink& sink) {
            for (std::size_t i = 0; i < kImported; ++i) {
                sink.Put(Translation("imported sentence " + DistinctWord(i), "Satz " + std::to_string(i)));
                if ((i + 1) % kReportEvery == 0) progress.Send('p');  // inside the import's transaction
            }
        });
        progress.Send('d');
        return counts.added == kImported;
    });
    progress.CloseWrite();
    // The editing run has the memory open and has searched and stored before the import starts.
    auto editing = Memory::Open(path_);
    ASSERT_EQ(BestScore(*editing, "Open the file"), kExactScore);
    editing->StoreTranslation(Translation("Save the file", "Datei speichern"), 0);
    std::size_t stores = 1;
    go.CloseWrite();
    // A store at each step of the import's progress: the first ones wait for its commit.
    for (char event = progress.Receive(); event != 0; event = progress.Receive()) {
        SCOPED_TRACE(stores);
        const std::string source = "Edited sentence " + DistinctWord(stores);
        ASSERT_NO_THROW(editing->StoreTranslation(Translation(source, "Bearbeitet " + std::to_string(stores)), 0));
        ++stores;
        EXPECT_EQ(BestScore(*editing, source), kExactScore);
    }
    ASSERT_TRUE(Succeeded(importer));

    // The run sees the import without opening the memory again.
    EXPECT_EQ(BestScore(*editing, "imported sentence " + DistinctWord(41234)), kExactScore);
    EXPECT_EQ(editing->UnitCount(), kUnitsBefore + kImported + stores);
    EXPECT_EQ(ExpectNoDuplicates(*editing), kUnitsBefore + kImported + stores);
}

TEST_F(SharedMemoryTest, EightProcessesStoringAtOnceLoseNothing) {
    constexpr std::size_t kProcesses = 8;
    constexpr std::size_t kEach = 500;
    Pipe ready, start;
    std::vector<pid_t> children;
    for (std::size_t p = 0; p < kProcesses; ++p) {
        children.push_back(Spawn([&, p] {
            ready.CloseRead();
            start.CloseWrite();
            auto memory = Memory::Open(path_);
            ready.Send('r');
            start.Receive();  // all begin together once the parent closes its end
            for (std::size_t i = 0; i < kEach; ++i) {
                const std::string n = DistinctWord(p) + " " + DistinctWord(i);
                memory->StoreTranslation(Translation("Sentence " + n + " of the deck", "Satz " + n), 0);
            }
            return memory->UnitCount() >= kUnitsBefore + kEach;
        }));
    }
    ready.CloseWrite();
    for (std::size_t p = 0; p < kProcesses; ++p) ASSERT_EQ(ready.Receive(), 'r');
    auto watcher = Memory::Open(path_);
    ASSERT_EQ(watcher->UnitCount(), kUnitsBefore);
    start.CloseWrite();
    for (pid_t child : children) EXPECT_TRUE(Succeeded(child));

    EXPECT_EQ(watcher->UnitCount(), kUnitsBefore + kProcesses * kEach);
    EXPECT_EQ(ExpectNoDuplicates(*watcher), kUnitsBefore + kProcesses * kEach);
    EXPECT_EQ(BestScore(*watcher, "Sentence " + DistinctWord(7) + " " + DistinctWord(499) + " of the deck"), kExactScore);
}

TEST_F(SharedMemoryTest, TwoImportsOfTheSameFileAtOnceAddItOnce) {
    constexpr std::size_t kUnits = 3000;
    Pipe ready, start, added;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        children.push_back(Spawn([&] {
            ready.CloseRead();
            start.CloseWrite();
            added.CloseRead();
            // Both have read the memory before either imports.
            auto memory = Memory::Open(path_);
            ready.Send('r');
            start.Receive();
            const Memory::ImportCounts counts = memory->Import([&](UnitSink& sink) {
                for (std::size_t i = 0; i < kUnits; ++i)
                    sink.Put(Translation("Imported twice " + DistinctWord(i), "Zweimal " + DistinctWord(i)));
            });
            added.Send(counts.added == kUnits ? 'a' : counts.added == 0 && counts.duplicates == kUnits ? 'n' : '?');
            return true;
        }));
    }
    ready.CloseWrite();
    added.CloseWrite();
    ASSERT_EQ(ready.Receive(), 'r');
    ASSERT_EQ(ready.Receive(), 'r');
    start.CloseWrite();
    std::multiset<char> outcomes = {added.Receive(), added.Receive()};
    for (pid_t child : children) EXPECT_TRUE(Succeeded(child));
    EXPECT_EQ(outcomes, (std::multiset<char>{'a', 'n'}));  // one added everything, the other nothing
    auto memory = Memory::Open(path_);
    EXPECT_EQ(ExpectNoDuplicates(*memory), kUnitsBefore + kUnits);
}

TEST_F(SharedMemoryTest, ChangesAndTermsOfAnotherProcessReachAnOpenMemory) {
    Pipe go;
    const pid_t other = Spawn([&] {
        go.CloseWrite();
        go.Receive();
        auto memory = Memory::Open(path_);
        memory->StoreTranslation(Translation("Open the file", "Die Datei öffnen"), 0);
        memory->ImportTerms({{0, "window", "Fenster", "noun", ""}});
        return true;
    });
    auto editing = Memory::Open(path_);
    ASSERT_EQ(editing->Concordance("Datei", 10).size(), 1u);  // builds the target index now
    ASSERT_TRUE(editing->FindTerms("the window").empty());
    go.CloseWrite();
    ASSERT_TRUE(Succeeded(other));
    const std::vector<Match> matches = editing->Search(Segment::FromText("Open the file"), SearchSettings{});
    ASSERT_EQ(matches.size(), 1u);  // the other process replaced the target; it added no unit
    EXPECT_EQ(matches[0].unit.target.text, "Die Datei öffnen");
    ASSERT_EQ(editing->Concordance("Die Datei", 10).size(), 1u);
    ASSERT_EQ(editing->FindTerms("the window").size(), 1u);
    EXPECT_EQ(editing->UnitCount(), kUnitsBefore);
}

TEST_F(SharedMemoryTest, StoringAFreshSourceTwiceReplacesTheTargetInsteadOfAddingAUnit) {
    // Both runs searched before either stored: neither saw the other's unit.
    auto first = Memory::Open(path_);
    auto second = Memory::Open(path_);
    EXPECT_EQ(BestScore(*first, "Print the slide"), 0);
    EXPECT_EQ(BestScore(*second, "Print the slide"), 0);
    first->StoreTranslation(Translation("Print the slide", "Folie drucken"), 0);
    second->StoreTranslation(Translation("Print the slide", "Die Folie drucken"), 0);
    const std::vector<Match> matches = first->Search(Segment::FromText("Print the slide"), SearchSettings{});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].unit.target.text, "Die Folie drucken");  // the later store wins
    EXPECT_EQ(first->UnitCount(), kUnitsBefore + 1);
}

}  // namespace

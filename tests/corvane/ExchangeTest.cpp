// TMX written by the peers imports with the same text, and the peers read our export: the
// fixtures come from tests/data/corvane/regenerate.sh, which runs translate-toolkit and OmegaT.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "CorvaneTestSupport.h"
#include "corvane/Tmx.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// Compares one small catalog with what passes between this program and other translation tools, in
// both directions. Imported reads a TMX fixture into a new memory and returns its text pairs,
// while the export test reads what the other tools made of our file. The entries hold
// placeholders, digits, quotes, non-ASCII letters and the characters XML must escape, so a mistake
// in escaping or encoding shows up as a changed pair.
const std::vector<std::pair<std::string, std::string>> kCatalog = {
    {"Open the file", "Datei öffnen"},
    {"Open the files in %s", "Dateien in %s öffnen"},
    {"Save & close", "Speichern & schließen"},
    {"Use <Ctrl> and \"quotes\"", "Verwenden Sie <Strg> und „Anführungszeichen“"},
    {"Copy 3 files to 2024-05-01", "3 Dateien nach 2024-05-01 kopieren"},
};

std::string Fixture(const std::string& name) { return std::string(CORVANE_TEST_DATA) + "/" + name; }

std::vector<std::pair<std::string, std::string>> Imported(const std::string& tmx, const std::string& source,
                                                          const std::string& target) {
    // Declared before the memory so that it is destroyed after it: the file is closed before its
    // directory goes. The pairs are copies and outlive both.
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), source, target);
    memory->Import([&](UnitSink& sink) { ReadTmx(Fixture(tmx), source, target, sink); });
    std::vector<std::pair<std::string, std::string>> pairs;
    memory->store().ForEachUnit([&](const UnitRecord& u) { pairs.emplace_back(u.source.text, u.target.text); });
    return pairs;
}

TEST(ExchangeTest, PeerFilesImportWithTheSameText) {
    // Compared without sorting, so the import must also keep the order of the units in the file.
    EXPECT_EQ(Imported("toolkit.tmx", "en", "de"), kCatalog);
    // OmegaT writes EN and DE, and its units in an order of its own.
    auto omegat = Imported("omegat.tmx", "en-US", "de-DE");
    // The catalog is constant, so a copy is sorted. With both sides sorted, only the contents
    // count.
    auto expected = kCatalog;
    std::sort(omegat.begin(), omegat.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(omegat, expected);
    // The case of the requested languages must not matter: "EN" and "De" find the same units.
    EXPECT_EQ(Imported("corvane-export.tmx", "EN", "De"), kCatalog);
}

TEST(ExchangeTest, PeersReadOurExport) {
    std::ifstream toolkit(Fixture("toolkit-from-corvane.txt"));
    std::vector<std::pair<std::string, std::string>> read;
    for (std::string line; std::getline(toolkit, line);) {
        // Each line is a source, a tab and a target. Without a tab, npos + 1 wraps to 0 and the
        // whole line lands in both halves, which matches no catalog entry, so the comparison
        // fails.
        const auto tab = line.find('\t');
        read.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    EXPECT_EQ(read, kCatalog);
    // OmegaT translated the catalog's sources from our export alone.
    std::ifstream omegat(Fixture("omegat-from-corvane.txt"));
    std::vector<std::string> translated;
    for (std::string line; std::getline(omegat, line);)
        if (!line.empty()) translated.push_back(line);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // catalog's size.
    ASSERT_EQ(translated.size(), kCatalog.size());
    for (std::size_t i = 0; i < kCatalog.size(); ++i) EXPECT_EQ(translated[i], kCatalog[i].second);
}

TEST(ExchangeTest, ImportingTheSameFileTwiceAddsNothing) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en", "de");
    // Wrapped in a lambda so that both runs are identical. The first adds all 5 units; the second
    // adds 0 and counts 5 duplicates, and the store still holds 5.
    auto import = [&] { return memory->Import([&](UnitSink& sink) { ReadTmx(Fixture("toolkit.tmx"), "en", "de", sink); }); };
    EXPECT_EQ(import().added, kCatalog.size());
    const Memory::ImportCounts again = import();
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.duplicates, kCatalog.size());
    EXPECT_EQ(memory->store().UnitCount(), kCatalog.size());
}

}  // namespace

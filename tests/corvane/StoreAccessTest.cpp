// A memory file this process cannot write — a read-only file, a read-only folder, a full disk —
// is opened for searching with one notice that says why, every write is refused with that
// reason and changes nothing, and each cause has its own message, apart from a file that is
// not a memory at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "CorvaneTestSupport.h"
#include "FullDisk.h"
#include "corvane/Memory.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

using namespace corvane;
using testsupport::ReadFile;

namespace {

// Puts a memory of one unit behind file modes, folder modes or a simulated full disk, then opens
// it and tries to write. The fixture builds the memory in a folder of its own, so a test can close
// that folder without changing the temporary directory above it. ExpectSearchableButNotWritable
// holds the checks that the permission tests and the full-disk test share, and the obstacle must
// be in place before it is called. Modes are set before RunAsUnprivilegedUser, and the checks run
// inside it, because root is not held back by mode bits.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// F_OK asks only whether the path exists, so a journal file is found whatever its own mode bits
// say.
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Searching works; every kind of write fails with ReadOnlyError naming `reason`; nothing changes.
void ExpectSearchableButNotWritable(const std::string& path, const std::string& reason) {
    // Read before the open, so the comparison at the end also covers anything that opening or
    // closing the memory might write.
    const std::string before = ReadFile(path);
    {
        // The block ends this memory's life before the file is read again; a write made on closing
        // would then show up as a difference.
        auto memory = Memory::Open(path);
        EXPECT_TRUE(memory->ReadOnly());
        EXPECT_TRUE(memory->Info().readOnly);
        EXPECT_TRUE(Contains(memory->OpenNotice(), "open for searching only: " + reason)) << memory->OpenNotice();
        const auto matches = memory->Search(Segment::FromText("Hello"), SearchSettings{});
        // ASSERT leaves the function here, since matches[0] below would be out of bounds on an
        // empty result.
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0].score, 100);
        EXPECT_EQ(matches[0].unit.target.text, "Hallo");

        // Held as functions so that the loop can put each kind of write through the same checks.
        // Switching on write protection is among them, because it too has to be refused.
        const std::vector<std::function<void()>> writes = {
            [&] { memory->Add(corvanetest::Unit("Bye", "Tschüss")); },
            [&] {
                // A copy of the fixture's one unit, so Update receives a record that exists in the
                // store with only its target changed.
                UnitRecord unit = *memory->store().Unit(1);
                unit.target.text = "Servus";
                memory->Update(unit);
            },
            [&] { memory->StoreTranslation(corvanetest::Unit("Hello", "Grüß Gott"), 0); },
            [&] { memory->Import([](UnitSink& sink) { sink.Put(corvanetest::Unit("a", "b")); }); },
            [&] { memory->ImportTerms({{0, "a", "b", "", ""}}); },
            [&] { memory->SetWriteProtected(true); },
        };
        for (std::size_t i = 0; i < writes.size(); ++i) {
            SCOPED_TRACE("write " + std::to_string(i));
            try {
                writes[i]();
                // Reached only if the write returned normally. ADD_FAILURE records that and lets
                // the loop go on to the remaining writes, where FAIL would leave the function.
                ADD_FAILURE() << "written";
            } catch (const ReadOnlyError& e) {
                EXPECT_TRUE(Contains(e.what(), "cannot be written: " + reason)) << e.what();
                EXPECT_TRUE(Contains(e.what(), path)) << e.what();
            }
        }
        // The file comparison cannot see the open memory's own state, so its count is checked too
        // after all the refused writes.
        EXPECT_EQ(memory->UnitCount(), 1u);
    }
    EXPECT_EQ(ReadFile(path), before);
}

class StoreAccessTest : public ::testing::Test {
protected:
    // A memory with one unit, "Hello" -> "Hallo", in its own folder.
    std::string MakeMemory() {
        const std::string folder = dir_.File("memories");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a string.
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const std::string path = folder + "/m.cvm";
        // The memory returned by Create is a temporary that ends with this statement, so it is
        // closed before modes and ownership change.
        Memory::Create(path, "en", "de")->Add(corvanetest::Unit("Hello", "Hallo"));
        // Another user needs search permission on the temporary directory to reach anything below
        // it.
        EXPECT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
        testsupport::GiveToUnprivilegedUser(dir_.path());
        return path;
    }

    testsupport::TempDir dir_;
};

// One pair of modes and the reason expected from it. The name becomes part of the test's name, so
// it must be unique and made of characters GoogleTest accepts there.
struct ReadOnlyPlace {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const ReadOnlyPlace& place, std::ostream* out) { *out << place.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in ::testing::Test a
// second time beside the one from StoreAccessTest.
class ReadOnlyPlaceTest : public StoreAccessTest, public ::testing::WithParamInterface<ReadOnlyPlace> {};

TEST_P(ReadOnlyPlaceTest, OpensForSearchingAndRefusesEveryWrite) {
    const std::string path = MakeMemory();
    const std::string folder = dir_.File("memories");
    ASSERT_EQ(::chmod(path.c_str(), GetParam().fileMode), 0);
    // Set after the file's mode. 0555 takes away writing but keeps reading and searching, so the
    // memory inside can still be reached.
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().folderMode), 0);
    testsupport::RunAsUnprivilegedUser([&] {
        ExpectSearchableButNotWritable(path, GetParam().reason);
        // A folder that cannot be written gets no journal files either.
        if ((GetParam().folderMode & S_IWUSR) == 0) {
            EXPECT_FALSE(Exists(path + "-wal"));
            EXPECT_FALSE(Exists(path + "-shm"));
        }
    });
    ::chmod(folder.c_str(), 0755);
}

// In the second place the file's own mode allows its owner to write, so only the folder stands in
// the way. In the third both are closed, and the file's reason is the one reported.
INSTANTIATE_TEST_SUITE_P(Places, ReadOnlyPlaceTest,
                         ::testing::Values(ReadOnlyPlace{"ReadOnlyFile", 0755, 0444, "the file is read-only"},
                                           ReadOnlyPlace{"ReadOnlyFolder", 0555, 0644,
                                                         "its folder cannot be written (Permission denied)"},
                                           ReadOnlyPlace{"ReadOnlyFileInReadOnlyFolder", 0555, 0444,
                                                         "the file is read-only"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreAccessTest, AMemoryThatCannotBeMadeSaysWhy) {
    const std::string folder = dir_.File("memories");
    // Called for the folder it makes and gives away; the path of the memory in it is not needed.
    MakeMemory();
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    testsupport::RunAsUnprivilegedUser([&] {
        // The first path lies in a folder that exists but is closed to writing, the second in a
        // folder that was never made.
        const std::vector<std::pair<std::string, std::string>> cases = {
            {folder + "/new.cvm", "its folder cannot be written (Permission denied)"},
            {dir_.File("none/new.cvm"), "there is no folder " + dir_.File("none")}};
        for (const auto& [path, reason] : cases) {
            SCOPED_TRACE(path);
            try {
                Memory::Create(path, "en", "de");
                ADD_FAILURE() << "made";
            } catch (const StoreError& e) {
                // The whole message is compared, so its opening words, the path and the reason are
                // all fixed here.
                EXPECT_EQ(std::string(e.what()), "cannot create memory " + path + ": " + reason);
            }
        }
    });
    ::chmod(folder.c_str(), 0755);
}

TEST_F(StoreAccessTest, AMemoryOnAFullDiskIsOpenedForSearching) {
    const std::string path = MakeMemory();
    corvanetest::FullDisk disk;
    // The memory was made while there was room; the disk is full before the open, so the open
    // itself has to notice it.
    disk.SetFull(true);
    ExpectSearchableButNotWritable(path, "the disk is full (No space left on device)");
}

TEST_F(StoreAccessTest, ADiskThatFillsWhileTheMemoryIsOpenFailsTheWriteAndKeepsTheMemory) {
    const std::string path = MakeMemory();
    corvanetest::FullDisk disk;
    auto memory = Memory::Open(path);
    // Shows that the memory started out writable, so the failure below comes from the disk filling
    // up later.
    EXPECT_FALSE(memory->ReadOnly());
    disk.SetFull(true);
    try {
        memory->Add(corvanetest::Unit("Bye", "Tschüss"));
        ADD_FAILURE() << "written";
    } catch (const StoreError& e) {
        EXPECT_TRUE(Contains(e.what(), path)) << e.what();
        EXPECT_TRUE(Contains(e.what(), "full")) << e.what();
    }
    // With room again, the same open memory must accept the very unit it failed to add, without
    // being reopened.
    disk.SetFull(false);
    EXPECT_EQ(memory->UnitCount(), 1u);
    memory->Add(corvanetest::Unit("Bye", "Tschüss"));
    // A second open reads the count from the file, so 2 shows that the retried write arrived there
    // and the failed one left nothing.
    EXPECT_EQ(Memory::Open(path)->UnitCount(), 2u);
}

// What cannot be opened: each cause in its own words.
TEST_F(StoreAccessTest, EachReasonForNotOpeningHasItsOwnMessage) {
    const std::string notAMemory = dir_.File("notes.cvm");
    testsupport::WriteFile(notAMemory, "just some text, not a database\n");
    try {
        Memory::Open(notAMemory);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(Contains(e.what(), "not a Corvane memory")) << e.what();
    }

    // A full disk whose memory's journal holds writes not yet in the file: it cannot be read
    // from the file alone.
    const std::string path = MakeMemory();
    // Laid beside the finished memory before the disk is full, so the open finds a journal that is
    // not empty.
    testsupport::WriteFile(path + "-wal", std::string(64, 'x'));
    corvanetest::FullDisk disk;
    disk.SetFull(true);
    try {
        Memory::Open(path);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(Contains(e.what(), "the disk is full (No space left on device)")) << e.what();
        // Keeps the two causes apart: a healthy memory on a full disk must not be reported like
        // the text file above.
        EXPECT_FALSE(Contains(e.what(), "not a Corvane memory")) << e.what();
    }
}

}  // namespace

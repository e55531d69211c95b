// An editing run's memory objects while another process imports into the same memory file:
// every StoreTranslation the system makes goes through (none fails with 0x80040203), and the run
// finds the imported units and counts them without opening the memory again.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "ProcessTestSupport.h"
#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneTypeLib.h"
#include "support/TestEnvironment.h"

using namespace corvane;
using corvanetest::DistinctWord;
using corvanetest::Pipe;
namespace tl = corvane::typelib;

namespace {

// The running object table is one instance for the whole process, so it is emptied before and
// after each test. An object registered by one test then cannot be found by the next.
class SharedObjectsTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override { automation::RunningObjectTable::Instance().Clear(); }
    void TearDown() override { automation::RunningObjectTable::Instance().Clear(); }
};

TEST_F(SharedObjectsTest, StoresThroughTheObjectsWaitForAnotherProcessesImport) {
    constexpr std::size_t kImported = 20000;
    constexpr std::size_t kReportEvery = 2000;
    const std::string path = dir().File("shared.cvm");
    Memory::Create(path, "en", "de")->Add(corvanetest::Unit("Open the file", "Datei öffnen"));
    Pipe go, progress;
    const pid_t importer = corvanetest::Spawn([&] {
        // Each process closes the pipe end it does not use. The importer has to drop its copy of
        // go's write end, or the parent closing its own would never end the Receive below.
        go.CloseWrite();
        progress.CloseRead();
        go.Receive();
        auto memory = Memory::Open(path);
        memory->Import([&](UnitSink& sink) {
            for (std::size_t i = 0; i < kImported; ++i) {
                sink.Put(corvanetest::Unit("Imported line " + DistinctWord(i), "Importierte Zeile"));
                // Progress is sent from inside the import callback, so each byte arrives while the
                // import is still running. 20000 units with one report every 2000 make ten bytes.
                if ((i + 1) % kReportEvery == 0) progress.Send('p');
            }
        });
        return true;
    });
    progress.CloseWrite();

    auto app = CorvaneApplication::Start();
    app->OpenMemory(path);
    tl::CorvaneMemory memory(automation::Ref<automation::Object>(app->TranslationMemory()));
    tl::CorvaneResult result = memory.SearchResult();
    memory.SearchSegment("Open the file");
    ASSERT_EQ(result.Score(), kExactScore);
    // Closing is the start signal: no byte is ever sent through go.
    go.CloseWrite();
    std::size_t stores = 0;
    // Each progress byte drives one store, and Receive gives 0 once the importer's end is closed.
    // Distinct words give every store a new source, so each adds a unit: 1 + 20000 + 10 = 20011 at
    // the end.
    for (char event = progress.Receive(); event != 0; event = progress.Receive(), ++stores) {
        memory.SearchSegment("Edited line " + DistinctWord(stores));
        ASSERT_NO_THROW(result.StoreTranslation("Bearbeitete Zeile")) << "store " << stores;
    }
    ASSERT_TRUE(corvanetest::Succeeded(importer));
    memory.SearchSegment("Imported line " + DistinctWord(12345));
    EXPECT_EQ(result.Score(), kExactScore);
    EXPECT_EQ(automation::GetProperty(*memory.object(), "UnitCount").ToInt32(),
              static_cast<int32_t>(1 + kImported + stores));
    app->Quit();
}

}  // namespace

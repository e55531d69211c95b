// RTF reading and writing throughput in MB/s and the memory of a character item, on
// text-heavy documents of 10 KB to 10 MB; and, in the same run, the peer `unrtf --nopict
// --text` on the same files (skipped when unrtf is not installed).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "BenchCorpus.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

// Times three jobs on the same generated documents: parsing RTF, writing it back, and running an
// external converter as a child process. Corpus keeps each text in memory for the in-process
// benchmarks, and CorpusFile puts the same text on disk for the child. Sizes gives all three the
// same arguments, which they read back through state.range(0). The variable declared here passes
// this process's environment to the child.
extern char** environ;

namespace {

// Decimal, so 10000 bytes become text-10KB.rtf in CorpusFile.
constexpr std::size_t kKilobyte = 1000;
const std::size_t kSizes[] = {10 * kKilobyte, 100 * kKilobyte, 1000 * kKilobyte, 10000 * kKilobyte};

const std::string& Corpus(std::size_t size) {
    static std::map<std::size_t, std::string> corpus;
    // The text is generated on the first request for a size only. Map entries stay put when others
    // are added, so callers may hold the returned reference.
    auto [it, added] = corpus.try_emplace(size);
    if (added) it->second = rtfbox::bench::TextHeavyRtf(size);
    return it->second;
}

// The same documents on disk, for the peer program.
std::string CorpusFile(std::size_t size) {
    const char* configured = std::getenv("RTF_BENCH_DIR");
    const std::filesystem::path dir = configured ? configured : std::filesystem::temp_directory_path() / "rtfbox-bench";
    std::filesystem::create_directories(dir);
    const auto path = dir / ("text-" + std::to_string(size / kKilobyte) + "KB.rtf");
    // A file left by an earlier run is reused if its length matches; a missing or cut-off one is
    // written anew.
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != Corpus(size).size()) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a child opens it.
        std::ofstream(path, std::ios::binary) << Corpus(size);
    }
    return path.string();
}

void BM_ReadRtf(benchmark::State& state) {
    const std::string& rtf = Corpus(static_cast<std::size_t>(state.range(0)));
    std::size_t items = 0, heap = 0, itemHeap = 0;
    for (auto _ : state) {
        rtfbox::Document doc = rtfbox::ReadRtf(rtf);
        items = doc.size();
        heap = doc.HeapBytes();
        // Capacity rather than size, so the vector's spare room counts too: 1500 slots of 16 bytes
        // for 1000 items would report 24 bytes an item.
        itemHeap = doc.items().capacity() * sizeof(rtfbox::Document::Item);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
    state.counters["items"] = static_cast<double>(items);
    state.counters["item_bytes"] = static_cast<double>(itemHeap) / static_cast<double>(items);
    state.counters["bytes_per_item"] = static_cast<double>(heap) / static_cast<double>(items);
}

void BM_WriteRtf(benchmark::State& state) {
    // Parsed before the loop, so that only writing is timed.
    const rtfbox::Document doc = rtfbox::ReadRtf(Corpus(static_cast<std::size_t>(state.range(0))));
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string rtf = rtfbox::WriteRtf(doc, {.exchangeMode = true});
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    // Throughput in the RTF written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
    state.counters["items"] = static_cast<double>(doc.size());
}

void BM_UnrtfText(benchmark::State& state) {
    const std::string file = CorpusFile(static_cast<std::size_t>(state.range(0)));
    // The array points into the buffer of file, which must therefore outlive the loop; the null
    // pointer ends the list.
    const char* argv[] = {"unrtf", "--nopict", "--text", file.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawnp(&child, "unrtf", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("unrtf is not installed (bench/rtfbox/run-bench installs it)");
            break;
        }
        int status = 0;
        // Waiting inside the loop makes each iteration cover the child's whole run and reaps it
        // before the next starts.
        waitpid(child, &status, 0);
        // The exit code means something only after a normal exit, hence the order of the two
        // tests.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("unrtf failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(file)));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (std::size_t size : kSizes) benchmark->Arg(static_cast<int64_t>(size));
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadRtf)->Apply(Sizes);
BENCHMARK(BM_WriteRtf)->Apply(Sizes);
// The work happens in another process, whose processor time is not counted here, so rates must
// rest on wall-clock time.
BENCHMARK(BM_UnrtfText)->Apply(Sizes)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

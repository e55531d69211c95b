// corvane_shared_bench: a memory as several processes share it, for a file or a server memory.
//   corvane_shared_bench measure MEMORY DATA.tmx QUERIES.tsv [STORES]
// MEMORY must not exist yet (a file name, or a connection string naming an empty database). It
// is created, DATA.tmx imported (throughput), opened afresh, searched with every query (p50/p99
// with the check for other processes' writes that every search makes), that check timed alone,
// and then a second process stores STORES units (default 200) one by one while this one searches
// for each until it is found: the delay from the other process's commit to the first search that
// finds the unit. One JSON line on standard output.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "corvane/Memory.h"
#include "corvane/Tmx.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinimum = 50;
constexpr std::size_t kMaxMatches = 10;
constexpr std::size_t kFreshnessChecks = 100000;
constexpr std::size_t kDefaultStores = 200;
// Between two stores of the writing process, so that each one lands while the reader searches.
constexpr auto kStorePause = std::chrono::milliseconds(3);

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()))];
}

std::vector<corvane::Segment> ReadQueries(const std::string& path) {
    std::ifstream in(path);
    std::vector<corvane::Segment> queries;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) queries.push_back(corvane::Segment::FromText(line.substr(tab + 1)));
    }
    return queries;
}

std::string StoredSource(std::size_t i) { return "benchmark store number " + std::to_string(i) + " of the run"; }

// The writing process: stores unit after unit and reports each commit's time (steady clock,
// which every process of the machine shares) on `fd`.
void StoreEach(const std::string& name, std::size_t stores, int fd) {
    auto memory = corvane::Memory::Open(name);
    for (std::size_t i = 0; i < stores; ++i) {
        corvane::UnitRecord unit;
        unit.source.text = StoredSource(i);
        unit.target.text = "Gespeichert " + std::to_string(i);
        unit.createdAt = unit.changedAt = "20260101T000000Z";
        memory->StoreTranslation(unit, 0);
        const int64_t committed = Clock::now().time_since_epoch().count();
        if (::write(fd, &committed, sizeof committed) != sizeof committed) break;
        std::this_thread::sleep_for(kStorePause);
    }
}

// The writing process, started before this one opens anything (a SQLite connection must not
// cross a fork); it begins once a byte arrives on `go`.
struct Writer {
    pid_t pid = -1;
    int go = -1;         // this end starts it
    int committed = -1;  // commit times arrive here
};

Writer StartWriter(const std::string& name, std::size_t stores) {
    int go[2], times[2];
    if (::pipe(go) != 0 || ::pipe(times) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(go[1]);
        ::close(times[0]);
        char c = 0;
        if (::read(go[0], &c, 1) != 1) ::_exit(0);
        try {
            StoreEach(name, stores, times[1]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "writer: %s\n", e.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(go[0]);
    ::close(times[1]);
    return {pid, go[1], times[0]};
}

// How long after each commit this process's searches first find the unit.
std::vector<double> VisibilityDelays(Writer& writer, corvane::Memory& memory, std::size_t stores) {
    (void)!::write(writer.go, "g", 1);
    corvane::SearchSettings settings;
    settings.minimumScore = 100;
    std::vector<double> delays;
    for (std::size_t i = 0; i < stores; ++i) {
        const corvane::Segment query = corvane::Segment::FromText(StoredSource(i));
        while (memory.Search(query, settings).empty()) {
        }
        const Clock::time_point found = Clock::now();
        int64_t committed = 0;
        if (::read(writer.committed, &committed, sizeof committed) != sizeof committed) break;
        delays.push_back(std::max(0.0, Milliseconds(found - Clock::time_point(Clock::duration(committed)))));
    }
    ::close(writer.go);
    ::close(writer.committed);
    int status = 0;
    ::waitpid(writer.pid, &status, 0);
    return delays;
}

int Measure(const std::string& name, const std::string& tmx, const std::string& queriesFile, std::size_t stores) {
    const std::vector<corvane::Segment> queries = ReadQueries(queriesFile);
    Writer writer = StartWriter(name, stores);
    auto start = Clock::now();
    std::size_t imported = 0;
    {
        auto memory = corvane::Memory::Create(name, "en", "de");
        imported = memory->Import([&](corvane::UnitSink& sink) { corvane::ReadTmx(tmx, "en", "de", sink); }).added;
    }
    const double importMs = Milliseconds(Clock::now() - start);

    start = Clock::now();
    auto memory = corvane::Memory::Open(name);
    const double openMs = Milliseconds(Clock::now() - start);

    corvane::SearchSettings settings;
    settings.minimumScore = kMinimum;
    settings.maxMatches = kMaxMatches;
    for (const corvane::Segment& q : queries) memory->Search(q, settings);  // warm-up pass
    std::vector<double> latencies;
    for (const corvane::Segment& q : queries) {
        const auto t0 = Clock::now();
        memory->Search(q, settings);
        latencies.push_back(Milliseconds(Clock::now() - t0));
    }

    start = Clock::now();
    for (std::size_t i = 0; i < kFreshnessChecks; ++i) memory->FollowStore();
    const double checkUs = Milliseconds(Clock::now() - start) * 1000.0 / kFreshnessChecks;

    const std::vector<double> delays = VisibilityDelays(writer, *memory, stores);
    std::printf("{\"units\":%zu,\"import_s\":%.3f,\"import_units_per_s\":%.0f,\"open_s\":%.3f,\"queries\":%zu,"
                "\"p50_ms\":%.4f,\"p99_ms\":%.4f,\"freshness_check_us\":%.3f,\"stores\":%zu,"
                "\"visible_p50_ms\":%.3f,\"visible_p99_ms\":%.3f,\"visible_max_ms\":%.3f}\n",
                imported, importMs / 1000.0, imported / (importMs / 1000.0), openMs / 1000.0, latencies.size(),
                Percentile(latencies, 50), Percentile(latencies, 99), checkUs, delays.size(), Percentile(delays, 50),
                Percentile(delays, 99), Percentile(delays, 100));
    return delays.size() == stores ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "measure" && (argc == 5 || argc == 6))
            return Measure(argv[2], argv[3], argv[4], argc == 6 ? std::stoul(argv[5]) : kDefaultStores);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane_shared_bench: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: corvane_shared_bench measure MEMORY DATA.tmx QUERIES.tsv [STORES]\n");
    return 2;
}

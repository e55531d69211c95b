// server_bench: a team memory at scale.
//   server_bench load MEMORY UNITS QUERIES.txt   creates MEMORY (a file name or a connection string
//       naming an empty database) and puts UNITS Zipf-worded units into it (a server memory
//       through the store's batched COPY, a file through an import); writes the queries
//   server_bench open MEMORY QUERIES.txt MINIMUM  in a fresh process: the open, the resident set
//       after it and after the searches, and the first pass over the queries (p50/p99/max)
//   server_bench same FILE SERVER QUERIES.txt MINIMUM  whether both memories offer the same
//       matches and values for every query
//   server_bench clients MEMORY QUERIES.txt CLIENTS SECONDS RATE OUT_DIR [RESTART_AT RESTART_COMMAND]
//       CLIENTS processes, each at RATE operations a second for SECONDS (a search, then a store
//       of a unit of its own, and so on); RESTART_COMMAND runs RESTART_AT seconds in; a failed
//       operation is tried again as a translator would. At the end every unit reported stored
//       is looked for: found once, or lost, or doubled.
// Each prints one JSON line.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ZipfSentences.h"
#include "corvane/CandidateKeys.h"
#include "corvane/Memory.h"
#include "corvane/MemoryStores.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kSeed = 20261230;
constexpr std::size_t kQueries = 1000;
constexpr std::size_t kMaxMatches = 10;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size())))];
}

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

corvane::UnitRecord UnitOf(std::string source, std::size_t n) {
    corvane::UnitRecord unit;
    unit.source.text = std::move(source);
    unit.target.text = "Ziel " + std::to_string(n);
    unit.createdAt = unit.changedAt = "20240101T000000Z";
    return unit;
}

int Load(const std::string& name, std::size_t units, const std::string& queriesPath) {
    ZipfSentences sentences(kSeed);
    std::vector<std::vector<std::size_t>> kept;
    const auto start = Clock::now();
    const auto next = [&](std::size_t n) {
        std::vector<std::size_t> sentence = sentences.Next();
        if (n % (units / kQueries + 1) == 0) kept.push_back(sentence);
        return UnitOf(sentences.Text(sentence), n);
    };
    if (corvane::IsServerMemoryName(name)) {
        corvane::Memory::Create(name, "en", "de");
        // The units in one transaction through the store, which sends them in batches (COPY).
        std::unique_ptr<corvane::MemoryStore> store = corvane::OpenStore(name);
        store->SetUnitKeyer(corvane::KeysOfUnit);
        corvane::StoreTransaction transaction(*store);
        for (std::size_t n = 0; n < units; ++n) store->InsertUnit(next(n));
        transaction.Commit();
    } else {
        auto memory = corvane::Memory::Create(name, "en", "de");
        memory->Import([&](corvane::UnitSink& sink) {
            for (std::size_t n = 0; n < units; ++n) sink.Put(next(n));
        });
    }
    const double loadSeconds = Seconds(Clock::now() - start);
    // Variants: one word replaced, deleted or inserted, or a sentence the memory does not hold.
    std::ofstream out(queriesPath);
    for (std::size_t q = 0; q < kQueries && q < kept.size(); ++q) {
        const std::vector<std::size_t> sentence = sentences.Variant(kept[q], q);
        out << sentences.Text(sentence) << '\n';
    }
    std::printf("{\"units\":%zu,\"load_s\":%.2f}\n", units, loadSeconds);
    return 0;
}

std::vector<corvane::Segment> ReadQueries(const std::string& path) {
    std::ifstream in(path);
    std::vector<corvane::Segment> queries;
    for (std::string line; std::getline(in, line);) queries.push_back(corvane::Segment::FromText(line));
    return queries;
}

corvane::SearchSettings SettingsAt(int minimum) {
    corvane::SearchSettings settings;
    settings.minimumScore = minimum;
    settings.maxMatches = kMaxMatches;
    return settings;
}

int Open(const std::string& name, const std::string& queriesPath, int minimum) {
    const std::vector<corvane::Segment> queries = ReadQueries(queriesPath);
    const double rssBefore = ResidentMiB();
    const auto start = Clock::now();
    auto memory = corvane::Memory::Open(name);
    const double openSeconds = Seconds(Clock::now() - start);
    const double rssOpen = ResidentMiB();
    const corvane::SearchSettings settings = SettingsAt(minimum);
    std::vector<double> first;
    std::size_t found = 0;
    for (const corvane::Segment& query : queries) {
        const auto t0 = Clock::now();
        found += memory->Search(query, settings).size();
        first.push_back(Milliseconds(Clock::now() - t0));
    }
    std::printf("{\"minimum\":%d,\"open_s\":%.3f,\"rss_before_mib\":%.1f,\"rss_open_mib\":%.1f,\"rss_after_mib\":%.1f,"
                "\"first_p50_ms\":%.3f,\"first_p99_ms\":%.3f,\"first_max_ms\":%.3f,\"matches\":%zu}\n",
                minimum, openSeconds, rssBefore, rssOpen, ResidentMiB(), Percentile(first, 50), Percentile(first, 99),
                Percentile(first, 100), found);
    return 0;
}

std::string Described(const std::vector<corvane::Match>& matches) {
    std::string text;
    for (const corvane::Match& m : matches)
        text += m.unit.source.text + "|" + m.unit.target.text + "|" + std::to_string(m.score) + "\n";
    return text;
}

int Same(const std::string& file, const std::string& server, const std::string& queriesPath, int minimum) {
    auto a = corvane::Memory::Open(file);
    auto b = corvane::Memory::Open(server);
    const corvane::SearchSettings settings = SettingsAt(minimum);
    std::size_t queries = 0, differing = 0, matches = 0;
    for (const corvane::Segment& query : ReadQueries(queriesPath)) {
        const std::string expected = Described(a->Search(query, settings));
        matches += static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n'));
        if (Described(b->Search(query, settings)) != expected) {
            ++differing;
            std::fprintf(stderr, "differs: %s\n", query.Text().c_str());
        }
        ++queries;
    }
    std::printf("{\"minimum\":%d,\"queries\":%zu,\"matches\":%zu,\"differing\":%zu}\n", minimum, queries, matches, differing);
    return differing == 0 ? 0 : 1;
}

// A number spelled in made-up words, one a digit: sources that differ only in their numbers share
// one near-exact key, and every store would then read all the clients' earlier units under it.
std::string Spelled(std::size_t n) {
    static const char* const kDigits[] = {"zal", "bem", "tor", "quin", "vasp", "lute", "mord", "pexa", "sib", "rou"};
    std::string text;
    do {
        text.insert(0, std::string(kDigits[n % 10]) + (text.empty() ? "" : " "));
        n /= 10;
    } while (n > 0);
    return text;
}

// SERVER_BENCH_SOURCES=digits has the clients write their numbers as digits: then all their
// sources share one near-exact key, a catalogue's case.
std::string ClientSource(std::size_t client, std::size_t n) {
    static const bool digits = [] {
        const char* sources = std::getenv("SERVER_BENCH_SOURCES");
        return sources && std::string(sources) == "digits";
    }();
    if (digits) return "Client " + std::to_string(client) + " stores sentence " + std::to_string(n) + " of the load test.";
    return "Client " + Spelled(client) + " stores sentence " + Spelled(n) + " of the load test.";
}

// One client: a search and a store in turn at `rate` a second; every search's time, and the
// count of stores reported done, into OUT_DIR/client-N.txt.
int Client(const std::string& name, const std::vector<corvane::Segment>& queries, std::size_t client, double seconds,
           double rate, const std::string& outDir) {
    std::unique_ptr<corvane::Memory> memory;
    std::ofstream out(outDir + "/client-" + std::to_string(client) + ".txt");
    const corvane::SearchSettings settings = SettingsAt(70);
    const auto start = Clock::now();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    std::size_t stored = 0, failures = 0, op = 0;
    double longestOutage = 0;
    bool failing = false;
    Clock::time_point failingSince = start;
    for (auto due = start; Seconds(Clock::now() - start) < seconds; due += period) {
        std::this_thread::sleep_until(due);
        try {
            if (!memory) memory = corvane::Memory::Open(name);
            if (op % 2 == 0) {
                const auto t0 = Clock::now();
                memory->Search(queries[(client * 7919 + op / 2) % queries.size()], settings);
                out << "search " << Milliseconds(Clock::now() - t0) << '\n';
            } else {
                const auto t0 = Clock::now();
                memory->StoreTranslation(UnitOf(ClientSource(client, stored), stored), 0);
                out << "store " << Milliseconds(Clock::now() - t0) << '\n';
                ++stored;
            }
            ++op;
            if (failing) longestOutage = std::max(longestOutage, Seconds(Clock::now() - failingSince));
            failing = false;
        } catch (const corvane::StoreError&) {
            ++failures;  // the same operation again at the next turn
            if (!failing) failingSince = Clock::now();
            failing = true;
        }
    }
    out << "stored " << stored << "\nfailures " << failures << "\noutage " << longestOutage << "\nfinished "
        << (failing ? 0 : 1) << '\n';
    return 0;
}

int Clients(const std::string& name, const std::string& queriesPath, std::size_t clients, double seconds, double rate,
            const std::string& outDir, double restartAt, const std::string& restartCommand) {
    const std::vector<corvane::Segment> queries = ReadQueries(queriesPath);
    std::vector<pid_t> children;
    for (std::size_t c = 0; c < clients; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) std::_Exit(Client(name, queries, c, seconds, rate, outDir));
        children.push_back(pid);
    }
    bool restarted = false;
    if (!restartCommand.empty()) {
        std::this_thread::sleep_for(std::chrono::duration<double>(restartAt));
        restarted = std::system(restartCommand.c_str()) == 0;
    }
    bool allExited = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        allExited = allExited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::vector<double> searches, stores;
    std::size_t stored = 0, failures = 0, finished = 0;
    double outage = 0;
    std::map<std::string, std::size_t> expected;  // source -> times found
    for (std::size_t c = 0; c < clients; ++c) {
        std::ifstream in(outDir + "/client-" + std::to_string(c) + ".txt");
        std::size_t clientStored = 0;
        for (std::string word; in >> word;) {
            double value = 0;
            in >> value;
            if (word == "search") searches.push_back(value);
            if (word == "store") stores.push_back(value);
            if (word == "stored") clientStored = static_cast<std::size_t>(value);
            if (word == "failures") failures += static_cast<std::size_t>(value);
            if (word == "outage") outage = std::max(outage, value);
            if (word == "finished") finished += static_cast<std::size_t>(value);
        }
        stored += clientStored;
        for (std::size_t n = 0; n < clientStored; ++n) expected[ClientSource(c, n)] = 0;
    }
    // Every unit of the clients, read from the server: each stored one once, no other.
    std::size_t unexpected = 0;
    auto memory = corvane::Memory::Open(name);
    for (const auto& [source, count] : expected) {
        (void)count;
        for (const corvane::Match& match : memory->Search(corvane::Segment::FromText(source), SettingsAt(100))) {
            auto it = expected.find(match.unit.source.text);
            if (it == expected.end()) ++unexpected;
            else ++it->second;
        }
    }
    std::size_t lost = 0, doubled = 0;
    for (const auto& [source, count] : expected) {
        if (count == 0) ++lost;
        if (count > 1) ++doubled;
    }
    std::printf("{\"clients\":%zu,\"seconds\":%.0f,\"rate\":%.0f,\"restarted\":%s,\"searches\":%zu,\"search_p50_ms\":%.3f,"
                "\"search_p99_ms\":%.3f,\"search_max_ms\":%.3f,\"store_p50_ms\":%.3f,\"store_p99_ms\":%.3f,"
                "\"ops_per_client_s\":%.2f,\"stored\":%zu,\"failed_tries\":%zu,\"longest_outage_s\":%.2f,"
                "\"clients_finished_connected\":%zu,\"lost\":%zu,\"doubled\":%zu,\"unexpected\":%zu,\"all_exited\":%s}\n",
                clients, seconds, rate, restarted ? "true" : "false", searches.size(), Percentile(searches, 50),
                Percentile(searches, 99), Percentile(searches, 100), Percentile(stores, 50), Percentile(stores, 99),
                static_cast<double>(searches.size() + stores.size()) / static_cast<double>(clients) / seconds, stored, failures, outage, finished, lost, doubled,
                unexpected, allExited ? "true" : "false");
    return lost == 0 && doubled == 0 && allExited ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "load" && argc == 5) return Load(argv[2], std::stoul(argv[3]), argv[4]);
        if (command == "open" && argc == 5) return Open(argv[2], argv[3], std::stoi(argv[4]));
        if (command == "same" && argc == 6) return Same(argv[2], argv[3], argv[4], std::stoi(argv[5]));
        if (command == "clients" && (argc == 8 || argc == 10))
            return Clients(argv[2], argv[3], std::stoul(argv[4]), std::stod(argv[5]), std::stod(argv[6]), argv[7],
                           argc == 10 ? std::stod(argv[8]) : 0, argc == 10 ? argv[9] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "server_bench: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: server_bench load MEMORY UNITS QUERIES | open MEMORY QUERIES MINIMUM | "
                         "same FILE SERVER QUERIES MINIMUM | clients MEMORY QUERIES CLIENTS SECONDS RATE OUT_DIR "
                         "[RESTART_AT RESTART_COMMAND]\n");
    return 2;
}

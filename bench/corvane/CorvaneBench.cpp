// corvane_bench: the measurements of the translation-memory benchmark.
//   corvane_bench prepare CORPUS.tmx DIR        DIR/memory.tmx, DIR/queries.tsv (kind, text)
//   corvane_bench measure DIR UNITS [RECALL]    one JSON line: import, open, lookups, memory,
//                                               recall against a full scan on RECALL queries
//   corvane_bench lookups DIR UNITS [ROUNDS]    lookups alone on the memory a measure run left in
//                                               DIR (for tuning: no import, the slowest on stderr): the
//                                               open in a fresh process, the first pass (first_*), then
//                                               each query's fastest of ROUNDS further passes
//   corvane_bench verify DIR UNITS [STRIDE]     every STRIDE-th query's fuzzy matches from the index
//                                               against a full scan: the same units and values
//   corvane_bench band DIR UNITS                the held-out queries whose best word-level value (words
//                                               alone, each insertion, deletion or replacement 1) is
//                                               70-94, and how many of them a search at 70 answers
//   corvane_bench synthetic DIR UNITS [MINIMUM [RECALL]]
//                                               UNITS generated sentences over a Zipf vocabulary: import,
//                                               then per minimum (70 and 30, or MINIMUM) a fresh open, the first pass of
//                                               1000 variant searches, a second pass, and RECALL of them (20
//                                               unless told) against a full scan (the memory file is kept
//                                               when CORVANE_BENCH_KEEP is set)
//   corvane_bench collisions DIR UNITS FAMILY   UNITS generated sources that differ only in numbers, case
//                                               or punctuation (FAMILY numbers, case, punctuation), or in
//                                               words (words, the control): import, cold open, and the
//                                               first and a second pass of variant searches
// Every lookup uses the minimum value 50 (CORVANE_BENCH_MINIMUM sets another) and keeps 10
// matches, on one core.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <unordered_map>

#include "BenchCorpus.h"
#include "ZipfSentences.h"
#include "automation/Json.h"
#include "corvane/Memory.h"
#include "corvane/Scoring.h"
#include "corvane/Tmx.h"

using namespace corvanebench;
using Clock = std::chrono::steady_clock;

namespace {

// Prepare draws with this seed and Measure grows the memory with kSeed + 1, so equal input gives
// equal queries and an equal grown memory in every run. Another seed makes another benchmark,
// whose figures no longer compare with earlier ones.
constexpr uint32_t kSeed = 20261222;
constexpr std::size_t kHeldOut = 1000;
constexpr std::size_t kPerKind = 300;
constexpr int kDefaultMinimum = 50;
// The band a translator still wants offered, measured on words alone.
constexpr int kBandFloor = 70;
constexpr int kBandCeiling = 94;
constexpr std::size_t kMaxMatches = 10;
// The peers answer every tenth query (they are slow); we report ours on the same ones too.
constexpr std::size_t kPeerStride = 10;

// Unset gives the default. atoi turns text that is no number into 0, which the clamp lifts to 1,
// and 250 comes down to 100.
int MinimumValue() {
    const char* value = std::getenv("CORVANE_BENCH_MINIMUM");
    return value ? std::clamp(std::atoi(value), 1, 100) : kDefaultMinimum;
}
// Read once, before main runs, so all lookups of a process share one value. Band searches at
// kBandFloor instead and does not follow it.
const int kMinimum = MinimumValue();

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Processor time of this thread in milliseconds: unlike the wall clock, it does not count the
// time other work on a shared machine takes the core away.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Resident and peak resident memory in MiB, from the kernel's own account.
std::pair<double, double> ResidentMiB() {
    // Both prefixes are six characters long, hence substr(6). stod skips the blanks before the
    // number and stops at the unit after it; the kernel counts in kB, so 204800 becomes 200.0 MiB.
    // Where the file cannot be read, both values stay 0.
    std::ifstream status("/proc/self/status");
    double rss = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
    }
    return {rss, peak};
}

// Reads back what Prepare wrote: the kind up to the first tab, the text after it. A line without a
// tab is dropped, and a file that cannot be opened gives an empty list rather than an error.
std::vector<Query> ReadQueries(const std::string& path) {
    std::ifstream in(path);
    std::vector<Query> queries;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) queries.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return queries;
}

// Takes its values by copy, because callers still need theirs in query order after the sort here.
// The rank is cut to a whole index without interpolation: of 200 values, p = 50 reads index 100,
// and p = 100 would read 200, which the min brings back to 199, the largest.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()));
    return values[at];
}

int Prepare(const std::string& corpus, const std::string& dir) {
    Material m = MakeMaterial(ReadPairs(corpus), kHeldOut, kPerKind, kSeed);
    WriteTmx(m.memory, dir + "/memory.tmx");
    std::ofstream queries(dir + "/queries.tsv");
    for (const Query& q : m.queries) {
        std::string text = q.text;
        // A query must stay on one line with a single tab before its text, or ReadQueries would
        // cut it short or split it in two.
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\t', ' ');
        queries << q.kind << '\t' << text << '\n';
    }
    std::printf("{\"pairs\":%zu,\"queries\":%zu}\n", m.memory.size(), m.queries.size());
    return 0;
}

// The best value over every unit of the memory, with the same scorer: the near-exact tier by
// comparing every unit's loose key, the fuzzy tier by the index's exhaustive scan.
int ExhaustiveBest(const corvane::Memory& memory, const std::vector<std::string>& looseKeys,
                   const std::vector<corvane::UnitId>& ids, const corvane::Segment& query) {
    const auto tokens = corvane::Tokenize(query.Text());
    const std::string key = corvane::LooseKey(tokens);
    int best = 0;
    for (std::size_t i = 0; i < looseKeys.size(); ++i) {
        // Equal loose keys only pick the candidates; CompareNearExact below still decides, and may
        // find no near-exact match. looseKeys[i] and ids[i] must describe the same unit.
        if (looseKeys[i] != key) continue;
        const auto unit = memory.store().Unit(ids[i]);
        const corvane::Segment source = corvane::SegmentOf(unit->source);
        const auto d = corvane::CompareNearExact(query, tokens, source, corvane::Tokenize(source.Text()));
        if (d) best = std::max(best, corvane::NearExactScore(*d, {}));
    }
    // The last argument asks for the full scan in place of the index. One hit is enough, since
    // only the best value counts. Nothing under kMinimum comes back, so a query without a
    // near-exact match may end at 0 although some unit resembles it a little.
    const auto fuzzy = memory.FuzzyHits(query, kMinimum, 1, true);
    if (!fuzzy.empty()) best = std::max(best, fuzzy[0].score);
    return best;
}

// The fifteen slowest queries with their latency and kind, on standard error.
void PrintSlowest(const std::vector<double>& latencies, const std::vector<Query>& queries) {
    // Sorts positions instead of the latencies themselves, so that each time still leads to its
    // query. Both vectors must therefore be in the same order.
    std::vector<std::size_t> order(latencies.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return latencies[a] > latencies[b]; });
    for (std::size_t k = 0; k < 15 && k < order.size(); ++k)
        std::fprintf(stderr, "%.3f ms\t%s\t%s\n", latencies[order[k]], queries[order[k]].kind.c_str(),
                     queries[order[k]].text.substr(0, 150).c_str());
}

int Measure(const std::string& dir, std::size_t units, std::size_t recallQueries) {
    const std::vector<Pair> real = ReadPairs(dir + "/memory.tmx");
    // Grown from the prepared memory, not from the corpus, so the held-out pairs do not come in as
    // real pairs.
    const std::vector<Pair> pairs = Grow(real, units, kSeed + 1);
    const std::string tmx = dir + "/memory-" + std::to_string(units) + ".tmx";
    WriteTmx(pairs, tmx);
    const std::vector<Query> queries = ReadQueries(dir + "/queries.tsv");
    const std::string file = dir + "/memory-" + std::to_string(units) + ".cvm";
    // SQLite keeps its write-ahead log and shared memory in files beside the database. All three
    // go, so that Create starts from nothing; a file that is not there is no error. The new memory
    // stays in DIR afterwards, for lookups, verify and band to open.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());

    // The pairs and queries are already loaded here, so rss_before_mib includes them. The memory's
    // own share is the growth from this figure.
    const auto [rssBefore, peakBefore] = ResidentMiB();
    auto start = Clock::now();
    std::size_t imported = 0;
    {
        // The inner scope closes the memory before the clock is read, so import_s covers creating,
        // reading the TMX, storing and closing, and the Open below starts from the finished file.
        auto memory = corvane::Memory::Create(file, "en", "de");
        imported = memory->Import([&](corvane::UnitSink& sink) { corvane::ReadTmx(tmx, "en", "de", sink); }).added;
    }
    const double importSeconds = Seconds(Clock::now() - start);

    start = Clock::now();
    auto memory = corvane::Memory::Open(file);
    const double openSeconds = Seconds(Clock::now() - start);
    const auto [rssOpen, peakOpen] = ResidentMiB();

    corvane::SearchSettings settings;
    settings.minimumScore = kMinimum;
    settings.maxMatches = kMaxMatches;
    std::vector<corvane::Segment> segments;
    // Made ahead of the timed loops, so latencies hold the search alone. segments[i] belongs to
    // queries[i] throughout.
    for (const Query& q : queries) segments.push_back(corvane::Segment::FromText(q.text));
    std::vector<int> best(segments.size(), 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {  // warm-up pass
        const auto matches = memory->Search(segments[i], settings);
        // Kept for two later uses: the check that the timed pass still finds something, and the
        // comparison with the full scan. The first match is taken as the best one.
        best[i] = matches.empty() ? 0 : matches[0].score;
    }
    std::vector<double> latencies, sampled;
    std::map<std::string, std::vector<double>> byKind;
    const auto runStart = Clock::now();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto t0 = Clock::now();
        const auto matches = memory->Search(segments[i], settings);
        const double ms = Seconds(Clock::now() - t0) * 1000.0;
        latencies.push_back(ms);
        // The clock has already stopped for this query, so the bookkeeping from here on is not in
        // its latency. It does count in runSeconds, and so in lookups_per_s.
        byKind[queries[i].kind].push_back(ms);
        if (i % kPeerStride == 0) sampled.push_back(ms);
        if (matches.empty() && best[i] != 0) std::abort();  // a search must answer the same twice
    }
    const double runSeconds = Seconds(Clock::now() - runStart);
    // The fuzzy index alone (no near-exact tier, no records read from the store).
    std::vector<double> indexLatencies;
    for (const corvane::Segment& segment : segments) {
        const auto t0 = Clock::now();
        // The hits are dropped, as only the time matters. Set against p50_ms, index_p50_ms shows
        // what the near-exact tier and the reading of records add.
        memory->FuzzyHits(segment, kMinimum, kMaxMatches, false);
        indexLatencies.push_back(Seconds(Clock::now() - t0) * 1000.0);
    }
    if (std::getenv("CORVANE_BENCH_SLOWEST")) PrintSlowest(latencies, queries);  // for tuning
    // Must come before the recall part, whose keys and ids for every unit would otherwise count as
    // the memory's own use.
    const auto [rssAfter, peakAfter] = ResidentMiB();

    // Recall: the index's best value against the full scan's, on the first queries of each kind.
    std::size_t at95 = 0, hit95 = 0, at70 = 0, hit70 = 0;
    if (recallQueries > 0) {
        // Each unit's loose key is worked out once here and reused for every recall query. keys
        // and ids grow together, as ExhaustiveBest expects.
        std::vector<std::string> keys;
        std::vector<corvane::UnitId> ids;
        memory->store().ForEachUnitText(corvane::MemoryStore::Side::Source, [&](corvane::UnitId id, std::string_view source, uint64_t) {
            keys.push_back(corvane::LooseKey(corvane::Tokenize(source)));
            ids.push_back(id);
        });
        std::map<std::string, std::size_t> taken;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // Shares the wanted number among the nine kinds, rounding up generously: 100 gives 100
            // / 9 + 1 = 12 of each kind, and 1 still gives one of each.
            if (taken[queries[i].kind]++ >= recallQueries / 9 + 1) continue;
            const int full = ExhaustiveBest(*memory, keys, ids, segments[i]);
            // The full scan's value chooses the band, so a unit that the search missed still
            // counts against the band it belongs to. A hit needs the very same value: 84 where the
            // scan finds 85 is a miss. Queries whose best is under 70 count in neither band.
            if (full >= 95) {
                ++at95;
                hit95 += best[i] == full;
            } else if (full >= 70) {
                ++at70;
                hit70 += best[i] == full;
            }
        }
    }

    // The JSON line is printed in pieces: this one leaves the object open, and the last printf
    // closes by_kind_p99_ms and the object together. Each recall pair is hits first, then the
    // queries counted; without recall queries both are [0,0].
    std::printf("{\"units\":%zu,\"imported\":%zu,\"import_s\":%.3f,\"open_s\":%.3f,\"queries\":%zu,"
                "\"p50_ms\":%.4f,\"p90_ms\":%.4f,\"p99_ms\":%.4f,\"max_ms\":%.4f,\"lookups_per_s\":%.0f,"
                "\"rss_before_mib\":%.1f,\"rss_open_mib\":%.1f,\"rss_after_mib\":%.1f,\"peak_mib\":%.1f,"
                "\"recall95\":[%zu,%zu],\"recall70\":[%zu,%zu]",
                units, imported, importSeconds, openSeconds, latencies.size(), Percentile(latencies, 50),
                Percentile(latencies, 90), Percentile(latencies, 99), Percentile(latencies, 100),
                latencies.size() / runSeconds, rssBefore, rssOpen, rssAfter, peakAfter, hit95, at95, hit70, at70);
    std::printf(",\"index_p50_ms\":%.4f,\"index_p99_ms\":%.4f", Percentile(indexLatencies, 50),
                Percentile(indexLatencies, 99));
    std::printf(",\"sample\":%zu,\"sample_p50_ms\":%.4f,\"sample_p90_ms\":%.4f,\"sample_p99_ms\":%.4f", sampled.size(),
                Percentile(sampled, 50), Percentile(sampled, 90), Percentile(sampled, 99));
    std::printf(",\"by_kind_p99_ms\":{");
    bool first = true;
    for (const auto& [kind, values] : byKind) {
        std::printf("%s%s:%.4f", first ? "" : ",", automation::JsonQuote(kind).c_str(), Percentile(values, 99));
        first = false;
    }
    std::printf("}}\n");
    (void)peakBefore;
    (void)peakOpen;
    return 0;
}

int Lookups(const std::string& dir, std::size_t units, std::size_t rounds) {
    const std::vector<Query> queries = ReadQueries(dir + "/queries.tsv");
    const auto start = Clock::now();
    auto memory = corvane::Memory::Open(dir + "/memory-" + std::to_string(units) + ".cvm");
    const double openSeconds = Seconds(Clock::now() - start);
    corvane::SearchSettings settings;
    settings.minimumScore = kMinimum;
    settings.maxMatches = kMaxMatches;
    std::vector<corvane::Segment> segments;
    for (const Query& q : queries) segments.push_back(corvane::Segment::FromText(q.text));
    // The first pass, on the memory as it opened: what the first segments of a session wait for.
    std::vector<double> firstPass;
    for (const corvane::Segment& segment : segments) {
        const auto t0 = Clock::now();
        memory->Search(segment, settings);
        firstPass.push_back(Seconds(Clock::now() - t0) * 1000.0);
    }
    // Each query's fastest round after it: what it costs when the machine's other work stays out of the way.
    std::vector<double> latencies(segments.size(), 1e300);
    for (std::size_t round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const auto t0 = Clock::now();
            memory->Search(segments[i], settings);
            latencies[i] = std::min(latencies[i], Seconds(Clock::now() - t0) * 1000.0);
        }
    PrintSlowest(latencies, queries);
    const auto [rss, peak] = ResidentMiB();
    std::printf("{\"units\":%zu,\"open_s\":%.3f,\"first_p50_ms\":%.4f,\"first_p90_ms\":%.4f,\"first_p99_ms\":%.4f,"
                "\"first_max_ms\":%.4f,\"p50_ms\":%.4f,\"p90_ms\":%.4f,\"p99_ms\":%.4f,\"max_ms\":%.4f,"
                "\"rss_mib\":%.1f,\"peak_mib\":%.1f}\n",
                units, openSeconds, Percentile(firstPass, 50), Percentile(firstPass, 90), Percentile(firstPass, 99),
                Percentile(firstPass, 100), Percentile(latencies, 50), Percentile(latencies, 90), Percentile(latencies, 99),
                Percentile(latencies, 100), rss, peak);
    return 0;
}

int Verify(const std::string& dir, std::size_t units, std::size_t stride) {
    const std::vector<Query> queries = ReadQueries(dir + "/queries.tsv");
    auto memory = corvane::Memory::Open(dir + "/memory-" + std::to_string(units) + ".cvm");
    std::size_t checked = 0, differing = 0;
    // The stride must be at least 1, or the loop would never advance; main raises a 0 to 1.
    for (std::size_t i = 0; i < queries.size(); i += stride) {
        const corvane::Segment segment = corvane::Segment::FromText(queries[i].text);
        const auto fast = memory->FuzzyHits(segment, kMinimum, kMaxMatches, false);
        const auto full = memory->FuzzyHits(segment, kMinimum, kMaxMatches, true);
        // Hits are compared place by place, so units of equal value must also come in the same
        // order from both scans. The size test comes first and keeps full[k] within range.
        bool same = fast.size() == full.size();
        for (std::size_t k = 0; same && k < fast.size(); ++k)
            same = fast[k].unit == full[k].unit && fast[k].score == full[k].score;
        ++checked;
        if (!same) {
            ++differing;
            std::fprintf(stderr, "differs: %s\n", queries[i].text.substr(0, 150).c_str());
        }
    }
    std::printf("{\"units\":%zu,\"checked\":%zu,\"differing\":%zu}\n", units, checked, differing);
    // A difference also shows in the exit status, so a script can stop on it without reading the
    // JSON.
    return differing == 0 ? 0 : 1;
}

// The folded words of a text, as ids: what a word-level comparison sees (no punctuation, no
// placeholders).
std::vector<uint32_t> WordIds(std::string_view text, std::unordered_map<std::u32string, uint32_t>& ids) {
    std::vector<uint32_t> words;
    for (const corvane::Token& token : corvane::Tokenize(text)) {
        // Dropping these tokens means that texts differing only in punctuation or placeholders get
        // the same word list.
        if (token.kind == corvane::TokenKind::Punctuation || token.key.starts_with(U"%")) continue;
        // A new word gets the map's size before insertion as its id, and a known word keeps the
        // one it has: "the red the" gives 0, 1, 0 in an empty map. Ids compare only between texts
        // that went through the same map.
        words.push_back(ids.try_emplace(token.key, static_cast<uint32_t>(ids.size())).first->second);
    }
    return words;
}

// floor(100 * (1 - D / max(n, m))) with D the plain edit distance over words.
int WordLevelValue(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer == 0) return 0;
    // One row of the edit-distance table is enough. After round i, row[j] is the distance between
    // the first i words of a and the first j words of b; at the start it is j, the insertions
    // needed from nothing.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal. The three choices are deleting a word of a, inserting a word of b,
            // and keeping or replacing one.
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    // The distance never exceeds the longer length, so the unsigned subtraction cannot wrap. Words
    // 0 1 against 0 2 1 need one insertion: 100 * (3 - 1) / 3 = 66, the division cutting off the
    // rest.
    return static_cast<int>(100 * (longer - row[b.size()]) / longer);
}

// The value of the example pair: a format string whose placeholders changed.
int PlaceholderExample(const std::string& dir) {
    const std::string file = dir + "/placeholder-example.cvm";
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
    int score = 0;
    {
        auto memory = corvane::Memory::Create(file, "en", "de");
        corvane::UnitRecord unit;
        unit.source.text = "attribute %qs specified multiple times";
        unit.target.text = "Attribut %qs mehrfach angegeben";
        memory->Add(unit);
        corvane::SearchSettings settings;
        // The lowest minimum, so that a poor value is reported as it is; 0 is left to mean that no
        // match came back at all.
        settings.minimumScore = 1;
        const auto matches =
            memory->Search(corvane::Segment::FromText("attribute %<fallthrough%> specified multiple times"), settings);
        score = matches.empty() ? 0 : matches[0].score;
    }
    // The scope above has closed the memory by now, so its files can go without a connection still
    // holding them.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
    return score;
}

int Band(const std::string& dir, std::size_t units) {
    const std::vector<Query> queries = ReadQueries(dir + "/queries.tsv");
    auto memory = corvane::Memory::Open(dir + "/memory-" + std::to_string(units) + ".cvm");
    // Shared by units and queries, so equal words have equal ids. A query word that no unit
    // contains gets a fresh id and matches nothing.
    std::unordered_map<std::u32string, uint32_t> ids;
    struct UnitWords {
        std::vector<uint32_t> words;
        std::string source;
    };
    std::vector<std::vector<UnitWords>> byLength;  // the units' words, by how many
    memory->store().ForEachUnitText(corvane::MemoryStore::Side::Source, [&](corvane::UnitId, std::string_view source, uint64_t) {
        std::vector<uint32_t> words = WordIds(source, ids);
        // Makes room so that byLength[n] exists for this unit's word count. Units without words
        // land in byLength[0], which the search loop below leaves out.
        if (byLength.size() <= words.size()) byLength.resize(words.size() + 1);
        // The index is evaluated before the argument moves the words away, an order that C++17
        // guarantees.
        byLength[words.size()].push_back({std::move(words), std::string(source)});
    });
    const bool showMisses = std::getenv("CORVANE_BENCH_MISSES") != nullptr;  // for tuning
    corvane::SearchSettings settings;
    settings.minimumScore = kBandFloor;
    settings.maxMatches = kMaxMatches;
    std::size_t inBand = 0, offered = 0;
    for (const Query& query : queries) {
        // The other kinds are made from the memory's own sources; only held-out queries show what
        // the memory offers for new text.
        if (query.kind != "held-out") continue;
        const std::vector<uint32_t> words = WordIds(query.text, ids);
        if (words.empty()) continue;
        int best = 0;
        const std::string* bestSource = nullptr;
        for (std::size_t m = 1; m < byLength.size(); ++m) {
            const std::size_t longer = std::max(words.size(), m), gap = longer - std::min(words.size(), m);
            // The difference in length alone costs that many edits, which caps the value. With 10
            // query words and units of 7 the cap is 100 * (10 - 3) / 10 = 70, so once best is 70
            // the whole group is passed over.
            if (static_cast<int>(100 * (longer - gap) / longer) <= best) continue;  // cannot do better
            for (const auto& unit : byLength[m])
                if (const int value = WordLevelValue(words, unit.words); value > best) {
                    best = value;
                    bestSource = &unit.source;
                }
        }
        // Past this line best is at least 70, so bestSource points to a unit and may be read
        // below.
        if (best < kBandFloor || best > kBandCeiling) continue;
        ++inBand;
        // Any match at the floor counts as an answer, whether or not it is the unit that gave the
        // best word-level value.
        const bool answered = !memory->Search(corvane::Segment::FromText(query.text), settings).empty();
        offered += answered;
        // Prints the word-level value beside the scorer's own FuzzyValue for the same pair, which
        // shows how far the two measures part on a miss.
        if (!answered && showMisses)
            std::fprintf(stderr, "%d\t%d\t%s\t%s\n", best,
                         corvane::FuzzyValue(corvane::Tokenize(query.text), corvane::Tokenize(*bestSource)),
                         query.text.substr(0, 150).c_str(), bestSource->substr(0, 150).c_str());
    }
    std::printf("{\"units\":%zu,\"band\":[%d,%d],\"queries\":%zu,\"offered\":%zu,\"offered_pct\":%.1f,"
                "\"placeholder_example\":%d}\n",
                units, kBandFloor, kBandCeiling, inBand, offered, inBand ? 100.0 * offered / inBand : 0.0,
                PlaceholderExample(dir));
    return 0;
}

// A full scan scores every unit: at a million units a query takes seconds.
constexpr std::size_t kSyntheticRecallQueries = 20;

int Synthetic(const std::string& dir, std::size_t units, const std::vector<int>& minimums, std::size_t recallQueries) {
    constexpr std::size_t kQueries = 1000;
    const std::string file = dir + "/synthetic-" + std::to_string(units) + ".cvm";
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
    ZipfSentences sentences(kSeed);
    std::vector<std::vector<std::size_t>> kept;  // some units, to make variants of
    // The units are made before the clock starts: drawing a million sentences by Zipf's law
    // takes seconds of its own, which are not the import's.
    auto start = Clock::now();
    std::vector<corvane::UnitRecord> made(units);
    for (std::size_t n = 0; n < units; ++n) {
        std::vector<std::size_t> sentence = sentences.Next();
        corvane::UnitRecord& unit = made[n];
        unit.source.text = sentences.Text(sentence);
        unit.target.text = "Ziel " + std::to_string(n);
        unit.createdAt = unit.changedAt = "20240101T000000Z";
        if (n % (units / kQueries + 1) == 0) kept.push_back(std::move(sentence));
    }
    const double generateSeconds = Seconds(Clock::now() - start);
    start = Clock::now();
    double importSeconds = 0, closeSeconds = 0;
    {
        auto memory = corvane::Memory::Create(file, "en", "de");
        memory->Import([&](corvane::UnitSink& sink) {
            for (corvane::UnitRecord& unit : made) sink.Put(std::move(unit));
        });
        importSeconds = Seconds(Clock::now() - start);
        const auto imported = Clock::now();
        memory.reset();  // keeps the index with the file
        closeSeconds = Seconds(Clock::now() - imported);
    }
    // Variants: one word replaced, deleted or inserted, or a sentence the memory does not hold.
    std::vector<corvane::Segment> queries;
    for (std::size_t q = 0; q < kQueries && q < kept.size(); ++q) {
        const std::vector<std::size_t> sentence = sentences.Variant(kept[q], q);
        queries.push_back(corvane::Segment::FromText(sentences.Text(sentence)));
    }
    made = {};
    std::printf("{\"units\":%zu,\"generate_s\":%.3f,\"import_s\":%.3f,\"close_s\":%.3f", units, generateSeconds,
                importSeconds, closeSeconds);
    for (int minimum : minimums) {
        start = Clock::now();
        auto memory = corvane::Memory::Open(file);
        const double openSeconds = Seconds(Clock::now() - start);
        corvane::SearchSettings settings;
        settings.minimumScore = minimum;
        settings.maxMatches = kMaxMatches;
        std::vector<double> first, second;
        for (auto* pass : {&first, &second})
            for (const corvane::Segment& query : queries) {
                const auto t0 = Clock::now();
                memory->Search(query, settings);
                pass->push_back(Seconds(Clock::now() - t0) * 1000.0);
            }
        // Recall: the index's fuzzy matches for some of the queries, spread over all four kinds,
        // against a full scan with the same scorer (the same units, values and order).
        std::size_t checked = 0, same = 0;
        for (std::size_t q = 0; q < queries.size() && checked < recallQueries; q += queries.size() / recallQueries + 1) {
            const auto fast = memory->FuzzyHits(queries[q], minimum, kMaxMatches, false);
            const auto full = memory->FuzzyHits(queries[q], minimum, kMaxMatches, true);
            const bool agree = std::equal(fast.begin(), fast.end(), full.begin(), full.end(), [](const auto& a, const auto& b) {
                return a.unit == b.unit && a.score == b.score;
            });
            ++checked;
            if (agree) ++same;
            else std::fprintf(stderr, "recall: query %zu differs from the full scan at minimum %d\n", q, minimum);
        }
        std::printf(",\"min%d\":{\"open_s\":%.3f,\"first_p50_ms\":%.4f,\"first_p99_ms\":%.4f,\"first_max_ms\":%.4f,"
                    "\"second_p50_ms\":%.4f,\"second_p99_ms\":%.4f,\"recall\":[%zu,%zu]}",
                    minimum, openSeconds, Percentile(first, 50), Percentile(first, 99), Percentile(first, 100),
                    Percentile(second, 50), Percentile(second, 99), same, checked);
        std::fflush(stdout);
    }
    const auto [rss, peak] = ResidentMiB();
    std::printf(",\"rss_mib\":%.1f,\"peak_mib\":%.1f}\n", rss, peak);
    // Kept on request, for measuring opens of it on their own (corvane search FILE TEXT).
    if (!std::getenv("CORVANE_BENCH_KEEP"))
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
    return 0;
}

// Sources of one family: what tells them apart is picked by `n`.
std::string FamilySource(const std::string& family, std::size_t n) {
    if (family == "numbers")
        return "Order item " + std::to_string(n) + " of catalogue " + std::to_string(n % 977) + " ships within " +
               std::to_string(n % 13 + 1) + " days.";
    if (family == "case") {  // 2^24 ways to write the two long words
        std::string words = "manufacturer replacement";
        for (std::size_t i = 0, bit = 0; i < words.size(); ++i)
            if (words[i] != ' ' && (n >> bit++ & 1)) words[i] = static_cast<char>(words[i] - 'a' + 'A');
        return "Order the " + words + " part from the catalogue.";
    }
    if (family == "punctuation") {  // 6^8 ways to mark the eight gaps
        const char* marks[] = {".", ",", ";", ":", "!", "?"};
        std::string text = "Order";
        for (const char* word : {"the", "part", "from", "the", "catalogue", "ships", "within", "days"}) {
            text += marks[n % 6];
            text += std::string(" ") + word;
            n /= 6;
        }
        return text + ".";
    }
    if (family == "words") {  // the control: a made-up word from the number's digits
        std::string word;
        for (std::size_t k = n + 1; k > 0; k /= 20) word += "bcdfghjklmnpqrstvwxz"[k % 20], word += "aeiou"[k % 5];
        return "Order the " + word + " part of catalogue " + std::to_string(n % 977) + " within days.";
    }
    throw std::invalid_argument("no such family: " + family);
}

int Collisions(const std::string& dir, std::size_t units, const std::string& family) {
    constexpr std::size_t kQueries = 500;
    const std::string file = dir + "/collisions-" + family + "-" + std::to_string(units) + ".cvm";
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
    auto start = Clock::now();
    {
        auto memory = corvane::Memory::Create(file, "en", "de");
        memory->Import([&](corvane::UnitSink& sink) {
            for (std::size_t n = 0; n < units; ++n) {
                corvane::UnitRecord unit;
                unit.source.text = FamilySource(family, n);
                unit.target.text = "Ziel " + std::to_string(n);
                unit.createdAt = unit.changedAt = "20240101T000000Z";
                sink.Put(std::move(unit));
            }
        });
    }
    const double importSeconds = Seconds(Clock::now() - start);
    start = Clock::now();
    auto memory = corvane::Memory::Open(file);
    const double openSeconds = Seconds(Clock::now() - start);
    corvane::SearchSettings settings;
    settings.minimumScore = kMinimum;
    settings.maxMatches = kMaxMatches;
    // Variants the memory does not hold (beyond UNITS) and ones it holds, alternately.
    std::vector<corvane::Segment> queries;
    for (std::size_t q = 0; q < kQueries; ++q)
        queries.push_back(corvane::Segment::FromText(FamilySource(family, q % 2 ? units + q : q * (units / kQueries))));
    std::vector<double> first, second, firstCpu;
    std::size_t answered = 0;
    for (auto* pass : {&first, &second})
        for (const corvane::Segment& query : queries) {
            const double cpu0 = ThreadCpuMs();
            const auto t0 = Clock::now();
            answered += !memory->Search(query, settings).empty();
            pass->push_back(Seconds(Clock::now() - t0) * 1000.0);
            if (pass == &first) firstCpu.push_back(ThreadCpuMs() - cpu0);
        }
    const auto [rss, peak] = ResidentMiB();
    std::printf("{\"family\":%s,\"units\":%zu,\"import_s\":%.3f,\"open_s\":%.3f,\"queries\":%zu,\"answered\":%zu,"
                "\"first_p50_ms\":%.4f,\"first_p99_ms\":%.4f,\"first_max_ms\":%.4f,\"second_p50_ms\":%.4f,"
                "\"second_p99_ms\":%.4f,\"first_cpu_p50_ms\":%.4f,\"first_cpu_p99_ms\":%.4f,\"rss_mib\":%.1f}\n",
                automation::JsonQuote(family).c_str(), units, importSeconds, openSeconds, queries.size(), answered / 2,
                Percentile(first, 50), Percentile(first, 99), Percentile(first, 100), Percentile(second, 50),
                Percentile(second, 99), Percentile(firstCpu, 50), Percentile(firstCpu, 99), rss);
    (void)peak;
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "prepare" && argc == 4) return Prepare(argv[2], argv[3]);
        if (command == "measure" && (argc == 4 || argc == 5))
            return Measure(argv[2], std::stoul(argv[3]), argc == 5 ? std::stoul(argv[4]) : 0);
        if (command == "lookups" && (argc == 4 || argc == 5))
            return Lookups(argv[2], std::stoul(argv[3]), argc == 5 ? std::stoul(argv[4]) : 1);
        if (command == "band" && argc == 4) return Band(argv[2], std::stoul(argv[3]));
        if (command == "synthetic" && argc >= 4 && argc <= 6)
            return Synthetic(argv[2], std::stoul(argv[3]), argc >= 5 ? std::vector<int>{std::stoi(argv[4])} : std::vector<int>{70, 30},
                             argc == 6 ? std::stoul(argv[5]) : kSyntheticRecallQueries);
        if (command == "collisions" && argc == 5) return Collisions(argv[2], std::stoul(argv[3]), argv[4]);
        if (command == "verify" && (argc == 4 || argc == 5))
            return Verify(argv[2], std::stoul(argv[3]), argc == 5 ? std::max<std::size_t>(1, std::stoul(argv[4])) : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane_bench: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: corvane_bench prepare CORPUS.tmx DIR | measure DIR UNITS [RECALL_QUERIES] | lookups DIR UNITS [ROUNDS] | verify DIR UNITS [STRIDE] | band DIR UNITS | synthetic DIR UNITS [MINIMUM [RECALL]] | collisions DIR UNITS FAMILY\n");
    return 2;
}

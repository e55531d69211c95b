// Corpus reading, query making and synthetic growth.
#include "BenchCorpus.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <unordered_set>

#include "corvane/Memory.h"
#include "corvane/Segment.h"
#include "corvane/Tmx.h"

namespace corvanebench {
namespace {

// Prepares the pairs and queries of the memory benchmark. ReadPairs takes distinct pairs from a
// TMX file, MakeMaterial splits them into memory and queries and perturbs some sources, Grow adds
// synthetic pairs up to a size, and WriteTmx writes pairs out again. Perturbing works on words:
// text is cut at spaces and joined with single ones, so repeated spaces collapse. Random choices
// come from generators seeded by the caller, and an added or removed draw shifts all later ones.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Words with digits or attached punctuation, such as "Q3" or "strong,", do not count. The
// characters are taken as unsigned because isalpha is undefined for negative values.
bool IsPlainWord(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalpha(c); });
}

// Keeps the first pair for each source text; later translations of the same source and pairs with
// an empty side are dropped.
class Collector : public corvane::UnitSink {
public:
    void Put(corvane::UnitRecord unit) override {
        if (unit.source.text.empty() || unit.target.text.empty()) return;
        // The set takes its copy here, before the text is moved into the pair.
        if (!seen_.insert(unit.source.text).second) return;
        pairs.push_back({std::move(unit.source.text), std::move(unit.target.text)});
    }
    std::vector<Pair> pairs;

private:
    std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<Pair> ReadPairs(const std::string& tmxPath) {
    Collector collector;
    corvane::ReadTmx(tmxPath, "en", "de", collector);
    // A member is not moved implicitly on return, so without std::move the whole list would be
    // copied.
    return std::move(collector.pairs);
}

// When perKind is above zero, the memory needs at least one plain word and one source of four
// words, since picks take a remainder by the size of those lists.
Material MakeMaterial(std::vector<Pair> pairs, std::size_t heldOut, std::size_t perKind, uint32_t seed) {
    std::mt19937 random(seed);
    std::shuffle(pairs.begin(), pairs.end(), random);
    Material m;
    // At most a tenth is held out: 500 asked of 3000 pairs gives 300, and fewer than ten pairs
    // give none.
    heldOut = std::min(heldOut, pairs.size() / 10);
    for (std::size_t i = 0; i < heldOut; ++i) m.queries.push_back({"held-out", pairs[i].source});
    m.memory.assign(pairs.begin() + static_cast<std::ptrdiff_t>(heldOut), pairs.end());

    std::vector<std::string> vocabulary;
    // The limit is tested once per source, so the last one may carry the list past 20000. Repeated
    // words stay in, which makes frequent words likelier picks.
    for (std::size_t i = 0; i < m.memory.size() && vocabulary.size() < 20000; ++i)
        for (const std::string& w : Words(m.memory[i].source))
            if (IsPlainWord(w)) vocabulary.push_back(w);
    auto anyWord = [&] { return vocabulary[random() % vocabulary.size()]; };

    // Sources long enough to perturb: four words or more.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < m.memory.size(); ++i)
        if (Words(m.memory[i].source).size() >= 4) candidates.push_back(i);
    auto pick = [&] { return Words(m.memory[candidates[random() % candidates.size()]].source); };

    for (std::size_t k = 0; k < perKind; ++k) {
        m.queries.push_back({"exact", m.memory[random() % m.memory.size()].source});
        std::vector<std::string> w = pick();
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(random() % w.size()));
        m.queries.push_back({"delete", Join(w)});
        w = pick();
        w[random() % w.size()] = anyWord();
        m.queries.push_back({"replace", Join(w)});
        w = pick();
        // The added one allows a position after the last word.
        w.insert(w.begin() + static_cast<std::ptrdiff_t>(random() % (w.size() + 1)), anyWord());
        m.queries.push_back({"insert", Join(w)});
        w = pick();
        // Stops one short of the last word so that its neighbour exists: four words give 0, 1 or
        // 2.
        const std::size_t at = random() % (w.size() - 1);
        std::swap(w[at], w[at + 1]);
        m.queries.push_back({"swap", Join(w)});
        std::string text = Join(pick());
        // Swaps the case of each letter, so "Dr. Smith" becomes "dR. sMITH".
        for (char& c : text) c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
        m.queries.push_back({"case", text});
        text = Join(pick());
        // "Costs fell." loses its full stop, and "Costs fell" gains one.
        if (!text.empty() && std::ispunct(static_cast<unsigned char>(text.back()))) text.pop_back();
        else text += ".";
        m.queries.push_back({"punctuation", text});
    }
    // Number changes need sources with a number; add one where there is none.
    for (std::size_t k = 0; k < perKind; ++k) {
        std::string text = m.memory[random() % m.memory.size()].source;
        const auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
        // Only the first digit changes, and 9 wraps to 0: "Q3 2019" becomes "Q4 2019".
        if (digit != text.end()) *digit = static_cast<char>('0' + (*digit - '0' + 1) % 10);
        else text += " 2";
        m.queries.push_back({"number", text});
    }
    return m;
}

// The real pairs stay at the front in their order; when they already suffice, the list is merely
// cut to `size`.
std::vector<Pair> Grow(const std::vector<Pair>& real, std::size_t size, uint32_t seed) {
    std::vector<Pair> out = real;
    if (out.size() >= size) {
        out.resize(size);
        return out;
    }
    std::mt19937 random(seed);
    std::vector<std::string> vocabulary;
    for (const Pair& p : real)
        for (const std::string& w : Words(p.source))
            if (IsPlainWord(w)) vocabulary.push_back(w);
    // Starting with the real sources keeps synthetic ones from repeating them or each other.
    std::unordered_set<std::string> seen;
    for (const Pair& p : real) seen.insert(p.source);
    while (out.size() < size) {
        const Pair& base = real[random() % real.size()];
        std::vector<std::string> w = Words(base.source);
        if (w.empty()) continue;
        // One or two replacements and one insertion follow, so a source of five words comes out
        // with six. A position may be hit twice.
        for (int r = 1 + static_cast<int>(random() % 2); r > 0; --r) w[random() % w.size()] = vocabulary[random() % vocabulary.size()];
        w.insert(w.begin() + static_cast<std::ptrdiff_t>(random() % (w.size() + 1)), vocabulary[random() % vocabulary.size()]);
        std::string source = Join(w);
        // A repeated source is thrown away and drawn anew, so the loop ends only once enough
        // distinct ones are found.
        if (!seen.insert(source).second) continue;
        // The target is the base pair's, unchanged, and so no longer mirrors the altered source.
        out.push_back({std::move(source), base.target});
    }
    return out;
}

void WriteTmx(const std::vector<Pair>& pairs, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n<header creationtool=\"corvane_bench\" "
           "creationtoolversion=\"1\" datatype=\"plaintext\" segtype=\"sentence\" adminlang=\"en\" srclang=\"en\" "
           "o-tmf=\"none\"/>\n<body>\n";
    for (const Pair& p : pairs)
        out << "<tu><tuv xml:lang=\"en\"><seg>" << corvane::EscapeXml(p.source) << "</seg></tuv><tuv xml:lang=\"de\"><seg>"
            << corvane::EscapeXml(p.target) << "</seg></tuv></tu>\n";
    out << "</body>\n</tmx>\n";
    // Stream errors persist, so this one test also covers a failed open and earlier failed writes.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace corvanebench

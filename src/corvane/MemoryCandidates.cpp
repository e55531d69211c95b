// Searching a memory whose store finds the candidates (a server memory): the memory holds no
// index of its own, only the units each search may find, read from the store and scored by
// the same search as a memory file's. Opening costs nothing per unit, and a search reads what
// it may find and no more.
#include <algorithm>

#include "corvane/CandidateKeys.h"
#include "corvane/Memory.h"
#include "corvane/SegmentBound.h"

namespace corvane {
namespace {

// A low minimum lets most of the memory through the bounds. The search first asks for the units
// that may reach these higher values: when they fill the list, no unit below could enter it.
constexpr int kCandidateTiers[] = {70, 50};
// Near-exact candidates read ahead with the likely fuzzy matches, when there are no more.
constexpr std::size_t kNearExactAhead = 32;

}  // namespace

void Memory::LoadCandidates(const std::vector<CandidateQuery>& queries) const {
    sourceIndex_ = TokenIndex();
    for (const CandidateQuery& query : queries)
        store_->ForEachCandidate(query, [this](UnitId id, std::string_view source, uint64_t recency) {
            sourceIndex_.AddText(id, source, recency);
        });
}

void Memory::LoadPhraseCandidates(const std::vector<Token>& phrase) const {
    const std::vector<int64_t> words = WordKeysOf(phrase);
    sourceIndex_ = TokenIndex();
    auto target = std::make_unique<TokenIndex>();
    store_->ForEachUnitHolding(MemoryStore::Side::Source, words, [this](UnitId id, std::string_view text, uint64_t recency) {
        sourceIndex_.AddText(id, text, recency);
    });
    store_->ForEachUnitHolding(MemoryStore::Side::Target, words, [&](UnitId id, std::string_view text, uint64_t recency) {
        target->AddText(id, text, recency);
    });
    targetIndex_ = std::move(target);
}

// The index of the candidates holds every unit that can reach the tier (and the near-exact
// key's units): its best matches at or above the tier are the memory's. So when the list is
// full with matches no worse than the tier, it is the list the whole memory gives.
std::vector<Match> Memory::SearchCandidates(const Segment& segment, const SearchSettings& settings) const {
    StoreReading reading(*store_);
    FollowStore();  // the units kept from earlier reads are brought up to date first
    const std::vector<Token> tokens = Tokenize(segment.Text());
    RequireWithinSegmentBound(tokens.size());
    if (tokens.empty() || settings.maxMatches == 0) return {};
    std::vector<int> tiers;
    for (int tier : kCandidateTiers)
        if (tier > settings.minimumScore) tiers.push_back(tier);
    tiers.push_back(settings.minimumScore);
    const CandidateQuery sameKey = SameKeyCandidates(segment.Text());
    const uint64_t looseHash = static_cast<uint64_t>(sameKey.looseKey);
    std::vector<Match> matches;
    for (int tier : tiers) {
        std::vector<CandidateQuery> queries = {sameKey};
        if (tier <= kFuzzyCeiling) queries.push_back(FuzzyCandidates(tokens, tier));
        LoadCandidates(queries);
        // The units most likely offered, read in one go rather than one by one.
        std::vector<UnitId> likely;
        for (const IndexHit& hit : sourceIndex_.FuzzySearch(tokens, settings.minimumScore, settings.maxMatches))
            likely.push_back(hit.unit);
        std::vector<UnitId> nearExact;
        sourceIndex_.ForEachNearExactCandidate(
            looseHash, [](const NearExactSummary&) { return false; },
            [&](const NearExactCandidate& candidate) { nearExact.push_back(candidate.unit); });
        if (nearExact.size() <= kNearExactAhead) likely.insert(likely.end(), nearExact.begin(), nearExact.end());
        store_->Prefetch(likely);
        matches = SearchIndexes(segment, settings);
        if (matches.size() == settings.maxMatches && matches.back().score >= tier) break;
    }
    return matches;
}

}  // namespace corvane

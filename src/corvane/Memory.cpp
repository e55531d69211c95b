// The memory's operations over its store and indexes.
#include "corvane/Memory.h"

#include <algorithm>
#include <limits>
#include <map>

#include "automation/Utf8.h"
#include "corvane/CandidateKeys.h"
#include "corvane/Dates.h"
#include "corvane/ImportedUnits.h"
#include "corvane/SegmentBound.h"
#include "corvane/SegmentMarkup.h"
#include "corvane/MemoryStores.h"
#include "corvane/Text.h"
#include "platform/TextEncoding.h"

namespace corvane {
namespace {

// Tokens of a typical segment, for reserving index space: rather more than fewer, since space
// reserved and never used is never touched, while running out copies the token arrays.
constexpr std::size_t kTypicalTokens = 16;

bool BetterMatch(const Match& a, const Match& b) {
    if (a.score != b.score) return a.score > b.score;
    const uint64_t ra = RecencyOf(a.unit), rb = RecencyOf(b.unit);
    if (ra != rb) return ra > rb;
    return a.unit.id > b.unit.id;
}

// What makes two units the same for an import: both sides' text, inline markup and format.
// Each field is prefixed by its length, so no text can pass for another's field boundary.
std::string ContentKey(const UnitRecord& unit) {
    std::string key;
    for (const std::string* field : {&unit.source.text, &unit.source.markup, &unit.source.format, &unit.target.text,
                                     &unit.target.markup, &unit.target.format}) {
        key += std::to_string(field->size());
        key += ':';
        key += *field;
    }
    return key;
}

// Asked of every candidate of every search: decodes only as far as the first non-space.
bool IsBlank(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();)
        if (ClassOf(platform::DecodeUtf8At(utf8, i)) != CharClass::Space) return false;
    return true;
}

}  // namespace

UnitSkipReason SkipReasonOf(const UnitRecord& unit) {
    if (IsBlank(unit.source.text))
        return unit.source.markup.empty() ? UnitSkipReason::BlankSource : UnitSkipReason::TagsOnlySource;
    // A target of inline tags alone still carries something to put into the slide.
    if (IsBlank(unit.target.text) && unit.target.markup.empty()) return UnitSkipReason::BlankTarget;
    return UnitSkipReason::None;
}

Segment SegmentOf(const SegmentRecord& record) {
    Segment segment = record.markup.empty() ? Segment::FromText(record.text) : ParseSegmentMarkup(record.markup);
    segment.SetFormatSignature(record.format);
    return segment;
}

SegmentRecord RecordOf(const Segment& segment, std::string rtf) {
    SegmentRecord record;
    record.text = segment.Text();
    if (segment.HasTags()) record.markup = segment.Markup();
    record.rtf = std::move(rtf);
    record.format = segment.FormatSignature();
    return record;
}

uint64_t RecencyOf(const UnitRecord& unit) {
    return std::max({RecencyOf(unit.createdAt), RecencyOf(unit.changedAt), RecencyOf(unit.lastUsedAt)});
}

std::unique_ptr<Memory> Memory::Create(const std::string& path, const std::string& sourceLanguage,
                                       const std::string& targetLanguage) {
    return std::make_unique<Memory>(CreateStore(path, sourceLanguage, targetLanguage));
}

std::unique_ptr<Memory> Memory::Open(const std::string& path) { return std::make_unique<Memory>(OpenStore(path)); }

Memory::Memory(std::unique_ptr<MemoryStore> store) : store_(std::move(store)) {
    store_->SetUnitKeyer(KeysOfUnit);
    candidatesFromStore_ = store_->FindsCandidates();
    // The revision first: whatever is committed while the units are read is read again later.
    knownRevision_ = store_->Revision();
    store_->MayHaveChanged();
    if (!candidatesFromStore_ && !OpenKeptIndex()) BuildSourceIndex();
    glossary_.Open();
}

Memory::~Memory() {
    // The next open starts from this index when it holds more than the kept one. Closing must
    // not fail for it: a memory that cannot keep its index builds it again when next opened.
    if (knownRevision_ == keptRevision_ || candidatesFromStore_) return;
    try {
        store_->StoreIndex(knownRevision_, [this] { return sourceIndex_.Image(); });
    } catch (const std::exception&) {
    }
}

bool Memory::OpenKeptIndex() {
    int64_t keptRevision = -1;
    // An index of a revision the memory has not reached belongs to another file's history.
    const bool loaded = store_->LoadStoredIndex([&](int64_t revision, ImageReader& image) {
        keptRevision = revision;
        return revision <= knownRevision_ && sourceIndex_.LoadImage(image);
    });
    if (!loaded) return false;
    TakeInChangesAfter(keptRevision);
    // Every unit is in the index once: an index that disagrees missed changes (a file whose
    // revisions began again) and is built anew.
    if (sourceIndex_.size() != store_->UnitCount()) {
        sourceIndex_ = TokenIndex();
        return false;
    }
    keptRevision_ = keptRevision;
    return true;
}

void Memory::BuildSourceIndex() {
    const std::size_t count = store_->UnitCount();
    sourceIndex_.Reserve(count, count * kTypicalTokens);
    sourceIndex_.BeginBulk();
    store_->ForEachUnitText(MemoryStore::Side::Source, [this](UnitId id, std::string_view source, uint64_t recency) {
        sourceIndex_.AddText(id, source, recency);
    });
    sourceIndex_.EndBulk();
}

bool Memory::FollowStore() const {
    if (!store_->MayHaveChanged()) return false;
    const int64_t now = store_->Revision();
    TakeInChangesAfter(knownRevision_);
    knownRevision_ = std::max(knownRevision_, now);
    return true;
}

void Memory::CatchUpLocked() const {
    // Nothing else can commit now: after this the indexes hold every revision before ours.
    TakeInChangesAfter(knownRevision_);
    knownRevision_ = store_->Revision() - 1;
}

void Memory::TakeInChangesAfter(int64_t revision) const {
    store_->ForEachUnitAfter(revision, [this](const UnitRecord& unit) {
        IndexUnit(unit.id, unit.source.text, unit.target.text, RecencyOf(unit));
    });
    glossary_.Follow();
}

std::size_t Memory::UnitCount() const {
    FollowStore();
    return candidatesFromStore_ ? store_->UnitCount() : sourceIndex_.size();
}

std::size_t Memory::TermCount() const {
    FollowStore();
    return glossary_.size();
}

void Memory::IndexUnit(UnitId id, std::string_view source, std::string_view target, uint64_t recency) const {
    if (candidatesFromStore_) return;  // the store finds it
    sourceIndex_.AddText(id, source, recency);
    if (targetIndex_) targetIndex_->AddText(id, target, recency);
}

const TokenIndex& Memory::TargetIndex() const {
    if (!targetIndex_) {
        auto index = std::make_unique<TokenIndex>();
        const std::size_t count = store_->UnitCount();
        index->Reserve(count, count * kTypicalTokens);
        index->BeginBulk();
        store_->ForEachUnitText(MemoryStore::Side::Target, [&](UnitId id, std::string_view target, uint64_t recency) {
            index->AddText(id, target, recency);
        });
        index->EndBulk();
        targetIndex_ = std::move(index);
    }
    return *targetIndex_;
}

std::string Memory::OpenNotice() const {
    const std::string reason = store_->ReadOnlyReason();
    return reason.empty() ? reason : "memory " + store_->Location() + " is open for searching only: " + reason;
}

void Memory::RequireWritable() const {
    if (!store_->ReadOnly()) return;
    const std::string reason = store_->ReadOnlyReason();
    throw ReadOnlyError("memory " + store_->Location() + (reason.empty() ? " is write-protected" : " cannot be written: " + reason));
}

std::vector<Match> Memory::Search(const Segment& segment, const SearchSettings& settings) const {
    if (candidatesFromStore_) return SearchCandidates(segment, settings);
    // The question whether other processes wrote goes out first and is answered while the
    // indexes are searched (a server is a round trip away); only when they did is the search
    // made again, on what they wrote.
    StoreReading reading(*store_);
    store_->BeginChangeCheck();
    std::vector<Match> matches = SearchIndexes(segment, settings);
    if (FollowStore()) matches = SearchIndexes(segment, settings);
    return matches;
}

std::vector<Match> Memory::SearchIndexes(const Segment& segment, const SearchSettings& settings) const {
    std::vector<Match> matches;
    const std::vector<Token> tokens = Tokenize(segment.Text());
    RequireWithinSegmentBound(tokens.size());
    if (tokens.empty() || settings.maxMatches == 0) return matches;
    // A unit without a translation (kept from before imports skipped them) is never offered.
    const auto offerable = [](const UnitRecord& unit) { return SkipReasonOf(unit) == UnitSkipReason::None; };
    NearExactMatches(segment, tokens, settings, offerable, matches);
    const std::size_t nearExact = matches.size();
    // Every near-exact value lies above every fuzzy one: with enough of them, no fuzzy match is kept.
    static_assert(kFuzzyCeiling < kNearExactFloor);
    // Units that cannot be offered take places in the index's list: ask again for more if any did.
    for (std::size_t limit = settings.maxMatches + nearExact; nearExact < settings.maxMatches; limit *= 2) {
        const std::vector<IndexHit> hits = sourceIndex_.FuzzySearch(tokens, settings.minimumScore, limit);
        matches.resize(nearExact);
        for (const IndexHit& hit : hits) {
            const bool seen = std::any_of(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(nearExact),
                                          [&](const Match& m) { return m.unit.id == hit.unit; });
            if (seen) continue;
            std::optional<UnitRecord> unit = store_->Unit(hit.unit);
            if (unit && offerable(*unit)) matches.push_back({std::move(*unit), hit.score, {}});
        }
        if (hits.size() < limit || matches.size() >= settings.maxMatches) break;
    }
    std::sort(matches.begin(), matches.end(), BetterMatch);
    if (matches.size() > settings.maxMatches) matches.resize(settings.maxMatches);
    OfferSegmentNumbers(segment, matches);
    return matches;
}

// Units under the segment's loose key are read best bound first (the value their near-exact
// forms allow, then recency), and no more are read once the matches kept are better than any
// unit left could be: a memory of numbered sources keeps thousands under one key. Each pass over
// them picks the next few to read; most searches need one.
void Memory::NearExactMatches(const Segment& segment, const std::vector<Token>& tokens, const SearchSettings& settings,
                              const std::function<bool(const UnitRecord&)>& offerable, std::vector<Match>& matches) const {
    struct Pending {
        int bound;
        uint64_t recency;
        UnitId unit;
    };
    const auto worse = [](const Pending& a, const Pending& b) {
        if (a.bound != b.bound) return a.bound < b.bound;
        if (a.recency != b.recency) return a.recency < b.recency;
        return a.unit < b.unit;
    };
    const auto better = [&](const Pending& a, const Pending& b) { return worse(b, a); };
    const uint64_t looseHash = LooseKeyHash(tokens);
    const NearExactBounds bounds(NearExactKeysOfText(segment.Text()).form, settings.scoring);
    const std::size_t first = matches.size();
    std::optional<Pending> lastRead;  // every unit better than this one has been read
    std::vector<Pending> next;
    for (std::size_t batch = std::max<std::size_t>(settings.maxMatches, 1);; batch *= 4) {
        // The `batch` best units not read yet, in a heap with the worst of them on top. Asked of
        // every unit under the key, so the worst is kept at hand and most units are turned away
        // by their bound alone.
        next.clear();
        Pending worstNext{settings.minimumScore, 0, std::numeric_limits<UnitId>::min()};
        const auto visit = [&](const NearExactCandidate& candidate) {
            const int bound = bounds.Of(candidate.form);
            if (bound < worstNext.bound) return;
            const Pending unit{bound, candidate.recency, candidate.unit};
            if (next.size() == batch && !worse(worstNext, unit)) return;
            if (lastRead && !worse(unit, *lastRead)) return;
            if (next.size() == batch) {
                std::pop_heap(next.begin(), next.end(), better);
                next.pop_back();
            }
            next.push_back(unit);
            std::push_heap(next.begin(), next.end(), better);
            if (next.size() == batch) worstNext = next.front();
        };
        // A run none of whose units could enter the batch is passed over whole.
        const auto skipRun = [&](const NearExactSummary& run) {
            if (next.size() < batch) return false;
            const int cap = bounds.AtMost(run.ProvenForAll(bounds.query()));
            return !worse(worstNext, Pending{cap, run.maxRecency, run.maxUnit});
        };
        sourceIndex_.ForEachNearExactCandidate(looseHash, skipRun, visit);
        std::sort(next.begin(), next.end(), better);
        for (const Pending& pending : next) {
            if (matches.size() - first >= settings.maxMatches) {
                // The worst of the best kept, against the best any unit left could be.
                std::sort(matches.begin() + static_cast<std::ptrdiff_t>(first), matches.end(), BetterMatch);
                matches.resize(first + settings.maxMatches);
                const Match& worst = matches.back();
                if (worse(pending, {worst.score, RecencyOf(worst.unit), worst.unit.id})) return;
            }
            lastRead = pending;
            std::optional<UnitRecord> unit = store_->Unit(pending.unit);
            if (!unit || !offerable(*unit)) continue;
            const Segment source = SegmentOf(unit->source);
            const auto differences = CompareNearExact(segment, tokens, source, Tokenize(source.Text()));
            if (!differences) continue;  // a hash collision
            const int score = NearExactScore(*differences, settings.scoring);
            if (score >= settings.minimumScore) matches.push_back({std::move(*unit), score, {}});
        }
        if (next.size() < batch) return;  // every unit has been read
    }
}

void Memory::OfferSegmentNumbers(const Segment& segment, std::vector<Match>& matches) const {
    const std::string& text = segment.Text();
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    for (Match& match : matches) {
        if (match.score < kNearExactFloor || match.score > kNearExactCeiling) continue;
        // A memory's languages never change: read once, when a match first needs them.
        if (!languages_) {
            const MemoryInfo info = store_->Info();
            languages_.emplace(info.sourceLanguage, info.targetLanguage);
        }
        match.numbers = TransferNumbers(text, match.unit.source.text, match.unit.target.text, languages_->first,
                                        languages_->second);
    }
}

std::vector<IndexHit> Memory::FuzzyHits(const Segment& segment, int minimum, std::size_t limit, bool exhaustive) const {
    FollowStore();
    const std::vector<Token> tokens = Tokenize(segment.Text());
    if (candidatesFromStore_ && exhaustive) {
        sourceIndex_ = TokenIndex();
        store_->ForEachUnitText(MemoryStore::Side::Source, [this](UnitId id, std::string_view source, uint64_t recency) {
            sourceIndex_.AddText(id, source, recency);
        });
    } else if (candidatesFromStore_) {
        LoadCandidates({FuzzyCandidates(tokens, minimum)});
    }
    return sourceIndex_.FuzzySearch(tokens, minimum, limit, exhaustive);
}

std::vector<ConcordanceHit> Memory::Concordance(const std::string& phrase, std::size_t limit) const {
    StoreReading reading(*store_);
    FollowStore();
    const std::vector<Token> tokens = Tokenize(phrase);
    if (candidatesFromStore_) LoadPhraseCandidates(tokens);
    struct Found {
        bool inSource = false, inTarget = false;
        double coverage = 0;  // share of the unit's tokens the phrase covers
        uint64_t recency = 0;
    };
    std::map<UnitId, Found> found;
    auto collect = [&](const TokenIndex& index, bool source) {
        for (const PhraseHit& hit : index.FindPhrase(tokens)) {
            Found& f = found[hit.unit];
            (source ? f.inSource : f.inTarget) = true;
            f.coverage = std::max(f.coverage, static_cast<double>(tokens.size()) / hit.tokenCount);
            f.recency = hit.recency;
        }
    };
    collect(sourceIndex_, true);
    collect(TargetIndex(), false);
    std::vector<std::pair<UnitId, Found>> ranked(found.begin(), found.end());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.second.coverage != b.second.coverage) return a.second.coverage > b.second.coverage;
        if (a.second.recency != b.second.recency) return a.second.recency > b.second.recency;
        return a.first > b.first;
    });
    std::vector<ConcordanceHit> hits;
    for (const auto& [id, f] : ranked) {
        if (hits.size() >= limit) break;
        std::optional<UnitRecord> unit = store_->Unit(id);
        // A unit without a translation (a deleted one) has nothing to show.
        if (unit && SkipReasonOf(*unit) != UnitSkipReason::BlankTarget)
            hits.push_back({std::move(*unit), f.inSource, f.inTarget});
    }
    return hits;
}

std::vector<FoundTerm> Memory::FindTerms(const std::string& text) const {
    FollowStore();
    return glossary_.Find(Tokenize(text));
}

// Each write: the transaction (waiting for other writers), the changes they made, the write,
// and once committed the indexes. A failed write leaves the indexes as the store is.
UnitId Memory::Add(UnitRecord unit) {
    RequireWritable();
    RequireWithinSegmentBound(TokenCount(unit.source.text));
    StoreTransaction transaction(*store_);
    CatchUpLocked();
    const int64_t revision = store_->Revision();
    unit.id = store_->InsertUnit(unit);
    transaction.Commit();
    knownRevision_ = revision;
    IndexUnit(unit.id, unit.source.text, unit.target.text, RecencyOf(unit));
    return unit.id;
}

void Memory::Update(const UnitRecord& unit) {
    RequireWritable();
    RequireWithinSegmentBound(TokenCount(unit.source.text));
    StoreTransaction transaction(*store_);
    CatchUpLocked();
    const int64_t revision = store_->Revision();
    store_->UpdateUnit(unit);
    transaction.Commit();
    knownRevision_ = revision;
    // Only the target and the dates change through Corvane; re-index both sides all the same.
    IndexUnit(unit.id, unit.source.text, unit.target.text, RecencyOf(unit));
}

std::optional<UnitRecord> Memory::UnitWithSourceOf(const UnitRecord& unit) const {
    const Segment source = SegmentOf(unit.source);
    const std::vector<Token> tokens = Tokenize(source.Text());
    // An identical source has the same form: the store need not send the key's other units.
    if (candidatesFromStore_) LoadCandidates({SameFormCandidates(unit.source.text)});
    std::optional<UnitRecord> best;
    for (UnitId id : sourceIndex_.SameFormCandidates(NearExactKeysOfText(unit.source.text))) {
        std::optional<UnitRecord> kept = store_->Unit(id);
        if (!kept) continue;
        const Segment keptSource = SegmentOf(kept->source);
        const auto differences = CompareNearExact(source, tokens, keptSource, Tokenize(keptSource.Text()));
        if (!differences || differences->Any()) continue;
        // Several identical sources (added as alternatives): the most recent one, as a search ranks them.
        if (!best || RecencyOf(*kept) > RecencyOf(*best) || (RecencyOf(*kept) == RecencyOf(*best) && kept->id > best->id))
            best = std::move(kept);
    }
    return best;
}

UnitId Memory::StoreTranslation(const UnitRecord& unit, UnitId preferred) {
    RequireWritable();
    RequireWithinSegmentBound(TokenCount(unit.source.text));
    StoreTransaction transaction(*store_);
    CatchUpLocked();
    const int64_t revision = store_->Revision();
    std::optional<UnitRecord> kept;
    if (preferred != 0) kept = store_->Unit(preferred);
    if (!kept) kept = UnitWithSourceOf(unit);
    UnitRecord stored;
    if (kept) {
        stored = std::move(*kept);
        stored.target = unit.target;
        stored.changedAt = unit.changedAt;
        stored.changedBy = unit.changedBy;
        store_->UpdateUnit(stored);
    } else {
        stored = unit;
        stored.id = store_->InsertUnit(stored);
    }
    transaction.Commit();
    knownRevision_ = revision;
    IndexUnit(stored.id, stored.source.text, stored.target.text, RecencyOf(stored));
    return stored.id;
}

bool Memory::HoldsUnitLike(const UnitRecord& unit) const {
    const std::string content = ContentKey(unit);
    if (candidatesFromStore_) LoadCandidates({SameFormCandidates(unit.source.text)});
    for (UnitId id : sourceIndex_.SameFormCandidates(NearExactKeysOfText(unit.source.text))) {
        const std::optional<UnitRecord> kept = store_->Unit(id);
        if (kept && ContentKey(*kept) == content) return true;
    }
    return false;
}

Memory::ImportCounts Memory::Import(const std::function<void(UnitSink&)>& produce) {
    RequireWritable();
    class Sink : public UnitSink {
    public:
        explicit Sink(Memory& memory) : memory_(memory) {}
        void Put(UnitRecord unit) override {
            switch (SkipReasonOf(unit)) {
            case UnitSkipReason::None: break;
            case UnitSkipReason::BlankSource: ++counts.blankSource; return;
            case UnitSkipReason::TagsOnlySource: ++counts.tagsOnlySource; return;
            case UnitSkipReason::BlankTarget: ++counts.blankTarget; return;
            }
            // Within one import duplicates are found by their texts; against what the memory
            // held before, through the index (an empty file memory holds none; a server memory's
            // units are on the server, whatever the empty index in this process says).
            const ImportedUnits::Place place = added.Find(unit);
            const bool mayHoldIt = memory_.candidatesFromStore_ || memory_.sourceIndex_.size() > 0;
            if (added.Holds(place) || (mayHoldIt && memory_.HoldsUnitLike(unit))) {
                ++counts.duplicates;
                return;
            }
            unit.id = memory_.store_->InsertUnit(unit);
            const uint64_t recency = RecencyOf(unit);
            added.Add(place, std::move(unit), recency);
        }
        ImportedUnits added;
        ImportCounts counts;

    private:
        Memory& memory_;
    };
    Sink sink(*this);
    {
        StoreTransaction transaction(*store_);
        // The duplicate check must hold against what other processes committed before us.
        CatchUpLocked();
        const int64_t revision = store_->Revision();
        produce(sink);
        transaction.Commit();
        knownRevision_ = revision;
    }
    IndexImported(sink.added);
    sink.counts.added = sink.added.size();
    return sink.counts;
}

void Memory::IndexImported(const ImportedUnits& added) const {
    if (candidatesFromStore_) return;  // the store finds them
    // Each index grown once and its lists filled in one pass, as when a memory opens. An index at
    // least doubles before it is reserved again, so many small imports do not copy it each time.
    const auto reserveFor = [&](TokenIndex& index) {
        if (added.size() > index.size()) {
            const std::size_t units = index.size() + added.size();
            index.Reserve(units, units * kTypicalTokens);
        }
        index.BeginBulk();
    };
    reserveFor(sourceIndex_);
    if (targetIndex_) reserveFor(*targetIndex_);
    for (const ImportedUnits::Unit& unit : added.units())
        IndexUnit(unit.id, unit.sourceText, unit.targetText, unit.recency);
    sourceIndex_.EndBulk();
    if (targetIndex_) targetIndex_->EndBulk();
}

TermImportCounts Memory::ImportTerms(const std::vector<TermRecord>& terms) {
    RequireWritable();
    TermImportCounts counts;
    {
        StoreTransaction transaction(*store_);
        CatchUpLocked();
        const int64_t revision = store_->Revision();
        counts = glossary_.Import(terms);
        transaction.Commit();
        knownRevision_ = revision;
    }
    glossary_.Follow();  // held terms are taken in once committed
    return counts;
}

void Memory::SetWriteProtected(bool on) { store_->SetWriteProtected(on); }

}  // namespace corvane

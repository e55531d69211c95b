// Searching, walking and storing on an open memory.
#include "corvane/MemorySession.h"

#include "corvane/Dates.h"
#include "corvane/MatchRtf.h"
#include "corvane/MtLookup.h"
#include "corvane/Tokenizer.h"

namespace corvane {
namespace {

constexpr std::size_t kConcordanceLimit = 100;

}  // namespace

// The session takes sole ownership of the memory but shares the server state, so Close() releases
// only the memory. The matches, terms and placeables of the last search stay in the session after
// that.
MemorySession::MemorySession(std::shared_ptr<ServerState> server, std::unique_ptr<Memory> memory)
    : server_(std::move(server)), memory_(std::move(memory)) {}

// The server is checked first, so once the application has quit that error is raised even if the
// memory was closed as well. Members that dereference memory_ directly rely on this call having
// come before.
void MemorySession::RequireOpen() const {
    server_->RequireRunning();
    if (!memory_) throw CorvaneError(error::MemoryClosed, "The translation memory has been closed.");
}

Memory& MemorySession::memory() {
    RequireOpen();
    return *memory_;
}

const Memory& MemorySession::memory() const {
    RequireOpen();
    return *memory_;
}

void MemorySession::SearchSegment(const std::string& rtf) {
    RequireOpen();
    searchedRtf_ = rtf;
    query_ = ReadRtfSegment(rtf);
    // Set before Refresh, so a segment whose search throws still counts as searched and a
    // translation can be stored for it.
    searched_ = true;
    Refresh();
}

// Runs the whole lookup again for query_, after a new search and after each write, so that the
// lists include what was just stored. It replaces the vectors, so pointers obtained from Current()
// or CurrentTerm() must not be kept across it.
void MemorySession::Refresh() {
    // A search that fails (a segment over the bound) leaves no earlier segment's matches behind.
    matches_.clear();
    terms_.clear();
    placeables_.clear();
    const SearchSettings& settings = server_->settings.search;
    matches_ = memory_->Search(query_.segment, settings);
    PenaliseMtOrigins(matches_, settings.minimumScore);
    current_ = 0;
    terms_ = memory_->FindTerms(query_.segment.Text());
    currentTerm_ = 0;
    placeables_ = FindPlaceables(query_.segment);
    currentPlaceable_ = 0;
}

std::size_t MemorySession::MatchCount() const {
    RequireOpen();
    return matches_.size();
}

const Match* MemorySession::Current() const {
    RequireOpen();
    return current_ < matches_.size() ? &matches_[current_] : nullptr;
}

bool MemorySession::MoveNext() {
    RequireOpen();
    // Written as current_ + 1 because size() - 1 would wrap round on an empty list. Matches stop
    // at the ends, unlike terms: with 3 matches, index 2 returns false and stays.
    if (current_ + 1 >= matches_.size()) return false;
    ++current_;
    return true;
}

bool MemorySession::MovePrevious() {
    RequireOpen();
    if (current_ == 0 || matches_.empty()) return false;
    --current_;
    return true;
}

std::string MemorySession::TranslationRtf() const {
    const Match* match = Current();
    return match ? MatchRtf(*match, query_.document) : std::string();
}

void MemorySession::RequireSearched() const {
    RequireOpen();
    if (!searched_) throw CorvaneError(error::NothingSearched, "No segment has been searched.");
    // A unit without a source could never be found again: refuse it rather than keep it.
    if (Tokenize(query_.segment.Text()).empty())
        throw CorvaneError(error::NothingSearched, "The searched segment is empty.");
}

// The source side comes from the last search, not from the caller, so RequireSearched must have
// passed first. The id stays 0 and the usage fields keep their defaults.
UnitRecord MemorySession::NewUnit(const RtfSegment& target, const std::string& rtf) const {
    UnitRecord unit;
    unit.source = RecordOf(query_.segment, searchedRtf_);
    unit.target = RecordOf(target.segment, rtf);
    unit.createdAt = unit.changedAt = NowTmxDate();
    unit.createdBy = unit.changedBy = server_->settings.userName;
    // An unedited machine translation is saved under its engine's name, so that its later
    // matches are offered with the machine translation penalty.
    if (server_->machineTranslationOrigin) {
        if (auto origin = server_->machineTranslationOrigin(query_.segment.Text(), target.segment.Text()))
            unit.createdBy = unit.changedBy = *origin;
    }
    return unit;
}

void MemorySession::StoreTranslation(const std::string& rtf) {
    RequireSearched();
    // Parsed before anything is written, so RTF that makes the reader throw leaves the memory
    // unchanged.
    const RtfSegment target = ReadRtfSegment(rtf);
    // The exact match the translator sees (the current one first); the memory itself finds the
    // unit with this source when the list is empty or out of date.
    UnitId preferred = 0;
    // 0 stands for no preferred unit. If the list holds an exact match with id 7 and a fuzzy one
    // with id 9, and the position is on 9, this line leaves 0 and the loop below picks 7.
    if (const Match* current = Current(); current && current->score == kExactScore) preferred = current->unit.id;
    for (std::size_t i = 0; preferred == 0 && i < matches_.size(); ++i)
        if (matches_[i].score == kExactScore) preferred = matches_[i].unit.id;
    memory_->StoreTranslation(NewUnit(target, rtf), preferred);
    Refresh();
}

void MemorySession::AddTranslation(const std::string& rtf) {
    RequireSearched();
    const RtfSegment target = ReadRtfSegment(rtf);
    memory_->Add(NewUnit(target, rtf));
    Refresh();
}

bool MemorySession::CanAddTranslation() const {
    RequireOpen();
    return searched_ && !memory_->ReadOnly();
}

std::size_t MemorySession::TermCount() const {
    RequireOpen();
    return terms_.size();
}

const FoundTerm* MemorySession::CurrentTerm() const {
    RequireOpen();
    return currentTerm_ < terms_.size() ? &terms_[currentTerm_] : nullptr;
}

void MemorySession::NextTerm() {
    RequireOpen();
    if (!terms_.empty()) currentTerm_ = (currentTerm_ + 1) % terms_.size();
}

void MemorySession::PreviousTerm() {
    RequireOpen();
    // The size is added before subtracting because the index is unsigned: from 0 with 3 terms, (0
    // + 3 - 1) % 3 gives 2, the last. The emptiness test also prevents a modulo by zero.
    if (!terms_.empty()) currentTerm_ = (currentTerm_ + terms_.size() - 1) % terms_.size();
}

std::size_t MemorySession::PlaceableCount() const {
    RequireOpen();
    return placeables_.size();
}

// Moves first, then returns the placeable reached, so direction 1 straight after a search gives
// the second one when there are several. A bad direction raises its error even when the list is
// empty.
std::string MemorySession::PlaceableRtf(int32_t direction) {
    RequireOpen();
    if (direction < -1 || direction > 1) throw automation::Error(automation::error::InvalidProcedureCall, kErrorSource);
    if (placeables_.empty()) return {};
    const std::size_t n = placeables_.size();
    if (direction == 1) currentPlaceable_ = (currentPlaceable_ + 1) % n;
    if (direction == -1) currentPlaceable_ = (currentPlaceable_ + n - 1) % n;
    const Placeable& p = placeables_[currentPlaceable_];
    if (p.kind != PlaceableKind::Tag) return RtfOfRange(query_.document, p.begin, p.end);
    // A tag takes the format of the character it stands before (or the end mark's).
    const rtfbox::Document& d = query_.document;
    const rtfbox::CharFormat& format = p.begin < d.size() ? d.Format(p.begin) : d.EndFormat();
    return RtfOfTextInFormat(p.text, format);
}

void MemorySession::Concordance(const std::string& phrase) {
    RequireOpen();
    // Built completely before it is assigned, so a lookup that throws leaves the server's previous
    // results in place. The session's own matches and positions are not touched.
    ConcordanceResults results{phrase, memory_->Concordance(phrase, kConcordanceLimit)};
    server_->concordance = std::move(results);
    if (server_->showConcordance) server_->showConcordance(server_->concordance);
}

}  // namespace corvane

// An open memory as Corvane's objects see it: the memory and the state of the last segment
// search (its ranked matches, terms and placeables, each with a current position). The
// memory, result and terms objects are thin automation shells over one session.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "corvane/Memory.h"
#include "corvane/Placeables.h"
#include "corvane/RtfSegments.h"
#include "corvane/ServerState.h"

namespace corvane {

class MemorySession {
public:
    MemorySession(std::shared_ptr<ServerState> server, std::unique_ptr<Memory> memory);

    // Automation errors: ServerUnavailable after the application quit, MemoryClosed after
    // the memory was closed.
    Memory& memory();
    const Memory& memory() const;
    void RequireOpen() const;
    void Close() { memory_.reset(); }
    bool IsOpen() const { return static_cast<bool>(memory_); }
    ServerState& server() { return *server_; }

    void SearchSegment(const std::string& rtf);
    std::size_t MatchCount() const;
    // The current match; null when there is none.
    const Match* Current() const;
    bool MoveNext();
    bool MovePrevious();
    std::size_t CurrentIndex() const { return current_; }
    // The whole lists of the last search, for the application's window.
    const std::vector<Match>& Matches() const { return matches_; }
    const std::vector<FoundTerm>& Terms() const { return terms_; }
    std::size_t CurrentTermIndex() const { return currentTerm_; }
    bool Searched() const { return searched_; }
    const std::string& SearchedText() const { return query_.segment.Text(); }
    const std::string& SearchedRtf() const { return searchedRtf_; }
    std::string TranslationRtf() const;

    // Stores the translation of the searched segment: replaces the target of the unit whose
    // source is identical to it (the current match if it is one), or adds a unit.
    void StoreTranslation(const std::string& rtf);
    // Adds the text as another translation of the searched segment.
    void AddTranslation(const std::string& rtf);
    bool CanAddTranslation() const;

    std::size_t TermCount() const;
    const FoundTerm* CurrentTerm() const;
    // Terms and placeables are walked round: after the last comes the first again.
    void NextTerm();
    void PreviousTerm();

    std::size_t PlaceableCount() const;
    // direction 0 current, 1 next, -1 previous; empty when there is none. Error 5 for any
    // other direction.
    std::string PlaceableRtf(int32_t direction);

    void Concordance(const std::string& phrase);

private:
    void RequireSearched() const;
    void Refresh();
    UnitRecord NewUnit(const RtfSegment& target, const std::string& rtf) const;

    std::shared_ptr<ServerState> server_;
    std::unique_ptr<Memory> memory_;
    bool searched_ = false;
    std::string searchedRtf_;
    RtfSegment query_;
    std::vector<Match> matches_;
    std::size_t current_ = 0;
    std::vector<FoundTerm> terms_;
    std::size_t currentTerm_ = 0;
    std::vector<Placeable> placeables_;
    std::size_t currentPlaceable_ = 0;
};

}  // namespace corvane

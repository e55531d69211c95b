// The machine translation of the segment being looked up, for the memory window to show under
// the memory's matches (marked as machine translation, with its provider, without a
// percentage) and for batch work to fill segments that have no match.
//
// The application keeps one (CorvaneApplication::MachineTranslation), made from the settings on
// first use. It lives on the UI thread: LookUp when the window shows a new segment, Poll from
// the window's timer (or after each event the platform's loop runs), Suggestion to draw. Nothing
// it holds is stored in the memory: a suggestion reaches the memory only as the target the
// translator saves (OriginOfSavedTarget).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "corvane/Memory.h"
#include "corvane/MtService.h"

namespace corvane {

// The creator a unit saved from an unedited suggestion is marked with ("MT: apertium"), and
// the prefix that marks such a unit.
inline constexpr const char* kMtOriginPrefix = "MT: ";
std::string MtOrigin(const std::string& provider);
bool IsMtOrigin(const std::string& creator);

// Matches whose unit holds an unedited machine translation (last changed by an MtOrigin) lose
// this many percent, so that one is never exact; the list is ranked again and those that fall
// under the minimum score are dropped. A view shows such a match as machine translation by
// IsMtOrigin(match.unit.changedBy).
inline constexpr int kMtOriginPenalty = 5;
void PenaliseMtOrigins(std::vector<Match>& matches, int minimumScore);

class MtLookup {
public:
    // nullptr: machine translation is off; every lookup has no suggestion and no message.
    explicit MtLookup(std::unique_ptr<MtProvider> provider);

    bool Enabled() const { return service_ != nullptr; }
    std::string ProviderName() const { return service_ ? service_->ProviderName() : std::string(); }

    // A new segment: the last one's request is cancelled and this one's is asked for.
    void LookUp(const Segment& source, const std::string& sourceLanguage, const std::string& targetLanguage);
    // Runs what has come back; true when Suggestion() changed.
    bool Poll();
    // Blocks until the segment looked up last has its answer (batch work); nullptr when nothing
    // was looked up or machine translation is off.
    const MtSuggestion* WaitForSuggestion();

    // The answer for the segment looked up last, once it has come; nullptr before, and when
    // machine translation is off.
    const MtSuggestion* Suggestion() const { return suggestion_ ? &*suggestion_ : nullptr; }
    // The text of the segment looked up last.
    const std::string& SourceText() const { return source_; }

    // What a saved target owes to machine translation: MtOrigin of the provider when it is the
    // suggestion for `source` unchanged, else nullopt (the translator's own work).
    std::optional<std::string> OriginOfSavedTarget(const std::string& source, const std::string& targetText) const;

private:
    std::unique_ptr<MtService> service_;
    MtService::Ticket pending_ = 0;
    std::string source_;
    std::optional<MtSuggestion> suggestion_;
};

}  // namespace corvane

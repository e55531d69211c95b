// The looked-up segment's machine translation.
#include "corvane/MtLookup.h"

#include <algorithm>

namespace corvane {

// Holds the machine translation of one segment at a time, and recognises units made from such
// translations by a prefix on the user name. LookUp cancels the outstanding request and files a
// new one; the answer reaches suggestion_ only when Poll or WaitForSuggestion lets the service run
// the callback. OriginOfSavedTarget then compares a saved text with that answer.
std::string MtOrigin(const std::string& provider) { return kMtOriginPrefix + provider; }

bool IsMtOrigin(const std::string& creator) { return creator.rfind(kMtOriginPrefix, 0) == 0; }

void PenaliseMtOrigins(std::vector<Match>& matches, int minimumScore) {
    bool any = false;
    for (Match& match : matches) {
        if (!IsMtOrigin(match.unit.changedBy)) continue;
        match.score -= kMtOriginPenalty;
        any = true;
    }
    if (!any) return;
    // With a minimum of 70, a machine translation at 100 falls to 95 and goes behind a 97, and one
    // at 74 falls to 69 and is dropped below. Equal scores keep their order.
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.score > b.score; });
    std::erase_if(matches, [minimumScore](const Match& match) { return match.score < minimumScore; });
}

MtLookup::MtLookup(std::unique_ptr<MtProvider> provider) {
    if (provider) service_ = std::make_unique<MtService>(std::move(provider));
}

void MtLookup::LookUp(const Segment& source, const std::string& sourceLanguage, const std::string& targetLanguage) {
    if (!service_) return;
    if (pending_ != 0) service_->Cancel(pending_);
    source_ = source.Text();
    suggestion_.reset();
    pending_ = service_->Request(MtRequest{source, sourceLanguage, targetLanguage},
                                 [this](MtService::Ticket ticket, const MtSuggestion& suggestion) {
                                     if (ticket != pending_) return;
                                     suggestion_ = suggestion;
                                     pending_ = 0;
                                 });
}

bool MtLookup::Poll() {
    if (!service_) return false;
    const bool had = suggestion_.has_value();
    service_->Deliver();
    return !had && suggestion_.has_value();
}

const MtSuggestion* MtLookup::WaitForSuggestion() {
    if (!service_) return nullptr;
    // Wait runs the callback given in LookUp, which fills suggestion_, so its return value is not
    // needed here.
    if (pending_ != 0) service_->Wait(pending_);
    return Suggestion();
}

std::optional<std::string> MtLookup::OriginOfSavedTarget(const std::string& source, const std::string& targetText) const {
    if (!suggestion_ || suggestion_->status != MtStatus::Translated || source != source_) return std::nullopt;
    if (suggestion_->target.Text() != targetText) return std::nullopt;
    return MtOrigin(suggestion_->provider);
}

}  // namespace corvane

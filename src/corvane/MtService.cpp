// The worker thread, the cache and the deliveries of MtService.
#include "corvane/MtService.h"

#include <exception>

namespace corvane {
namespace {

// Runs one provider on one worker thread and hands its answers back on the caller's thread.
// Request queues a job in waiting_ or, when the cache knows the answer, puts it straight into
// finished_; Work takes jobs in order and fills the cache and finished_; Deliver and Wait take
// answers out and run the callbacks. mutex_ guards what both threads touch, while deliveries_ and
// messagesGiven_ need no lock because the worker leaves them alone.
std::string KeyOf(const MtRequest& request) {
    return request.sourceLanguage + '\x1f' + request.targetLanguage + '\x1f' + request.source.Markup();
}

// A server that is down may be up for the next segment: only answers are kept.
bool Cacheable(const MtSuggestion& suggestion) {
    return suggestion.status == MtStatus::Translated || suggestion.status == MtStatus::NoEngine;
}

}  // namespace

// The provider must not be null, since its name is read here. provider_ is declared before
// providerName_ and so is set by then.
MtService::MtService(std::unique_ptr<MtProvider> provider)
    : provider_(std::move(provider)), providerName_(provider_->Name()) {}

MtService::~MtService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
        if (working_ != 0) provider_->Interrupt();
    }
    changed_.notify_all();
    // Joined with the mutex released: the worker needs it to store its last result and to see
    // stopping_.
    if (worker_.joinable()) worker_.join();
}

MtService::Ticket MtService::Request(MtRequest request, Delivery delivery) {
    const Ticket ticket = next_++;
    deliveries_[ticket] = std::move(delivery);
    std::string key = KeyOf(request);
    {
        std::lock_guard lock(mutex_);
        if (const auto hit = cache_.find(key); hit != cache_.end()) {
            // Even a cached answer waits for Deliver or Wait, so a callback never runs inside
            // Request, before the caller has its ticket.
            finished_[ticket] = hit->second;
            return ticket;
        }
        waiting_.push_back(Job{ticket, std::move(request), std::move(key)});
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    changed_.notify_all();
    return ticket;
}

void MtService::Cancel(Ticket ticket) {
    deliveries_.erase(ticket);
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [ticket](const Job& job) { return job.ticket == ticket; });
    finished_.erase(ticket);
    if (working_ == ticket) provider_->Interrupt();
}

std::size_t MtService::Deliver() {
    std::map<Ticket, MtSuggestion> done;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch out lets the callbacks run without the lock, so they may call
        // Request or Cancel. An answer finished meanwhile waits for the next Deliver.
        done.swap(finished_);
    }
    std::size_t run = 0;
    for (auto& [ticket, suggestion] : done) {
        const auto found = deliveries_.find(ticket);
        if (found == deliveries_.end()) continue;  // cancelled while the provider worked on it
        Delivery delivery = std::move(found->second);
        deliveries_.erase(found);
        MarkRepeated(suggestion);
        if (delivery) delivery(ticket, suggestion);
        ++run;
    }
    return run;
}

MtSuggestion MtService::Wait(Ticket ticket) {
    const auto found = deliveries_.find(ticket);
    MtSuggestion result;
    result.status = MtStatus::Cancelled;
    result.provider = providerName_;
    // Checked before blocking, because a cancelled ticket may never reach finished_ and the wait
    // below would not end.
    if (found == deliveries_.end()) return result;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_.count(ticket) > 0; });
        result = std::move(finished_[ticket]);
        finished_.erase(ticket);
    }
    Delivery delivery = std::move(found->second);
    deliveries_.erase(found);
    MarkRepeated(result);
    if (delivery) delivery(ticket, result);
    return result;
}

MtSuggestion MtService::TranslateNow(const MtRequest& request) { return Wait(Request(request)); }

std::size_t MtService::CachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

void MtService::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
            working_ = job.ticket;
            // Done under the same lock that sets working_. A Cancel for this ticket thus comes
            // either earlier, and removes the job from the queue, or later, and its Interrupt is
            // not wiped out here.
            provider_->ClearInterrupt();
            // The same text may have been asked for twice before the first answer came.
            if (const auto hit = cache_.find(job.key); hit != cache_.end()) {
                working_ = 0;
                Finish(job.ticket, hit->second);
                continue;
            }
        }
        MtSuggestion suggestion;
        try {
            suggestion = provider_->Translate(job.request);
        } catch (const std::exception& e) {
            // Nothing may leave the worker thread: the segment has no suggestion, and says why.
            suggestion.provider = providerName_;
            suggestion.message = providerName_ + " failed: " + e.what();
        }
        {
            std::lock_guard lock(mutex_);
            working_ = 0;
            if (Cacheable(suggestion)) cache_[job.key] = suggestion;
            Finish(job.ticket, std::move(suggestion));
        }
        changed_.notify_all();
    }
}

void MtService::Finish(Ticket ticket, MtSuggestion suggestion) {
    finished_[ticket] = std::move(suggestion);
    changed_.notify_all();
}

void MtService::MarkRepeated(MtSuggestion& suggestion) {
    if (suggestion.message.empty()) return;
    // insert reports false for a message given before: if five segments fail with the same
    // message, the first is not marked and the other four are.
    if (!messagesGiven_.insert(suggestion.message).second) suggestion.repeated = true;
}

}  // namespace corvane

// Machine translation for the UI thread: a provider run on a worker thread of its own, results
// handed back on the caller's turn, and a cache that lasts while the program runs.
//
// Everything but the worker runs on the thread that made the service (the program's one UI
// thread): Request, Cancel, Deliver and Wait are called there, and the callbacks are run there,
// from Deliver or Wait, never from the worker. A window polls Deliver from its timer; batch work
// calls TranslateNow.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "corvane/MachineTranslation.h"

namespace corvane {

class MtService {
public:
    using Ticket = std::uint64_t;
    using Delivery = std::function<void(Ticket, const MtSuggestion&)>;

    explicit MtService(std::unique_ptr<MtProvider> provider);
    ~MtService();  // drops what is waiting; waits for the segment the provider is working on
    MtService(const MtService&) = delete;
    MtService& operator=(const MtService&) = delete;

    std::string ProviderName() const { return providerName_; }

    // Asks for a suggestion; `delivery` (may be empty) runs from a later Deliver or Wait. A
    // request the cache answers is delivered the same way, without the worker.
    Ticket Request(MtRequest request, Delivery delivery = {});
    // The caller no longer wants it: its delivery never runs, a request still waiting is never
    // sent to the provider, and one the provider is working on is interrupted.
    void Cancel(Ticket ticket);
    // Runs the deliveries of every finished request; the number run.
    std::size_t Deliver();
    // Blocks until the request is finished, runs its delivery and returns its result (Cancelled
    // for a cancelled or unknown ticket).
    MtSuggestion Wait(Ticket ticket);
    // Request and Wait in one.
    MtSuggestion TranslateNow(const MtRequest& request);

    std::size_t CachedCount() const;

private:
    struct Job {
        Ticket ticket;
        MtRequest request;
        std::string key;
    };
    void Work();
    void Finish(Ticket ticket, MtSuggestion suggestion);  // under mutex_
    void MarkRepeated(MtSuggestion& suggestion);          // caller's thread

    std::unique_ptr<MtProvider> provider_;
    std::string providerName_;
    Ticket next_ = 1;
    std::map<Ticket, Delivery> deliveries_;  // caller's thread only
    std::set<std::string> messagesGiven_;    // caller's thread only

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    Ticket working_ = 0;  // the ticket the provider is working on, 0 for none
    std::map<Ticket, MtSuggestion> finished_;
    std::map<std::string, MtSuggestion> cache_;  // by request key: translations and missing engines
    bool stopping_ = false;
    std::thread worker_;  // started by the first request the cache does not answer
};

}  // namespace corvane

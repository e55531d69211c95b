// A translation server that speaks APY's HTTP API: /listPairs once, then /translate per
// segment, each with a time-out; a server that is down or lacks the pair gives its message and
// no suggestion.
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "corvane/MachineTranslation.h"

namespace corvane {

struct ApyOptions {
    std::string url;  // "http://127.0.0.1:2737" (a path below it is kept)
    // Sent as the server's "key" argument where it needs one. Never logged, never put into a
    // message or a suggestion.
    std::string key;
    int timeoutMilliseconds = 10000;  // for one request, connecting included
};

class ApyProvider final : public MtProvider {
public:
    explicit ApyProvider(ApyOptions options);
    std::string Name() const override { return "server"; }
    MtSuggestion Translate(const MtRequest& request) override;
    void Interrupt() override { interrupted_ = true; }
    void ClearInterrupt() override { interrupted_ = false; }

private:
    struct Response {
        long status = 0;
        std::string body;
        std::string failure;  // empty when the server answered
        bool interrupted = false;
    };
    Response Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) const;
    std::string Where() const;  // the server as messages name it: its URL without user or key

    ApyOptions options_;
    std::optional<std::vector<std::string>> pairs_;  // read on first use, again after a failure
    std::atomic<bool> interrupted_{false};           // set by Interrupt, cleared by ClearInterrupt
};

}  // namespace corvane

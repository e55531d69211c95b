// What the application and every object it handed out share: whether the application still
// runs, its settings, its clients, and the last concordance results.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "corvane/CorvaneErrors.h"
#include "corvane/CorvaneSettings.h"
#include "corvane/Memory.h"

namespace corvane {

struct ConcordanceResults {
    std::string phrase;
    std::vector<ConcordanceHit> hits;
};

struct ServerState {
    bool running = true;
    CorvaneSettings settings;
    int registeredClients = 0;  // RegisterClient calls not yet followed by Disconnect
    int attachedClients = 0;    // clients that set Detached to False and not yet back to True
    ConcordanceResults concordance;
    // Shows concordance results to the user (the application's own window or console).
    std::function<void(const ConcordanceResults&)> showConcordance;
    // What a target saved for a source owes to machine translation ("MT: apertium" when it is
    // the suggestion unchanged, MtLookup::OriginOfSavedTarget); unset while none was asked for.
    std::function<std::optional<std::string>(const std::string& source, const std::string& target)> machineTranslationOrigin;
    // Told after a client searched, moved through the matches or terms, or stored: the
    // application's window follows the session with it.
    std::function<void()> sessionChanged;
    void SessionChanged() const {
        if (sessionChanged) sessionChanged();
    }

    void RequireRunning() const {
        if (!running) throw ServerUnavailable();
    }
};

}  // namespace corvane

// The running-object table: servers that run publish their application object under a class
// name ("Corvane.Application.5"); clients attach to it by that name and never start it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "automation/Object.h"

namespace automation {

class RunningObjectTable {
public:
    static RunningObjectTable& Instance();

    // Publishes `object` under `className` (names compare without regard to case). The table
    // holds a reference, so a registered server stays alive until it revokes. A later
    // registration under the same name hides the earlier one until it is revoked.
    uint32_t Register(const std::string& className, Ref<Object> object);
    void Revoke(uint32_t cookie);
    // The most recent registration under the name; null when none.
    Ref<Object> Find(const std::string& className) const;
    bool IsRunning(const std::string& className) const { return static_cast<bool>(Find(className)); }
    // Drops every registration (test fixtures).
    void Clear();

private:
    struct Entry {
        uint32_t cookie;
        std::string className;
        Ref<Object> object;
    };
    std::vector<Entry> entries_;
    uint32_t nextCookie_ = 1;
};

}  // namespace automation

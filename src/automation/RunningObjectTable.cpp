// The process's running-object table.
#include "automation/RunningObjectTable.h"

#include "automation/Utf8.h"

namespace automation {

// Keeps one process-wide list of published objects, with a counted reference in each entry.
// Register returns the cookie that Revoke needs, and Find searches from the newest entry back.
// Dropping a reference may run teardown code that calls the table again, so Revoke and Clear take
// entries out before releasing them.
RunningObjectTable& RunningObjectTable::Instance() {
    static RunningObjectTable table;
    return table;
}

uint32_t RunningObjectTable::Register(const std::string& className, Ref<Object> object) {
    const uint32_t cookie = nextCookie_++;
    entries_.push_back({cookie, className, std::move(object)});
    return cookie;
}

void RunningObjectTable::Revoke(uint32_t cookie) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->cookie == cookie) {
            Ref<Object> released = std::move(it->object);  // released after the table is consistent
            entries_.erase(it);
            return;
        }
    }
}

Ref<Object> RunningObjectTable::Find(const std::string& className) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (EqualsNoCase(it->className, className)) return it->object;
    }
    return nullptr;
}

void RunningObjectTable::Clear() {
    // The references are dropped when this local goes out of scope, after entries_ is already
    // empty.
    auto entries = std::move(entries_);
    entries_.clear();
}

}  // namespace automation

// The seam between Corvane and its server store, which lives in a library of its own
// (libcorvane_pg.so, with libpq and what libpq needs) loaded only when a server memory is named:
// a process that works on memory files loads none of it.
#pragma once
#include <memory>
#include <string>

#include "corvane/MemoryStore.h"

namespace corvane {

struct ServerStoreEntry {
    // The same contracts as PgStore::Open and PgStore::Create.
    std::unique_ptr<MemoryStore> (*open)(const std::string& connection);
    std::unique_ptr<MemoryStore> (*create)(const std::string& connection, const std::string& sourceLanguage,
                                           const std::string& targetLanguage);
};

inline constexpr const char* kServerStoreLibrary = "libcorvane_pg.so";
inline constexpr const char* kServerStoreEntrySymbol = "corvane_server_store_entry";

}  // namespace corvane

// Exported by libcorvane_pg.so.
extern "C" const corvane::ServerStoreEntry* corvane_server_store_entry();

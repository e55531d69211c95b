// The choice between the memory file and the server memory, and the loading of the server store.
#include "corvane/MemoryStores.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <string_view>

#include "corvane/ServerStoreEntry.h"
#include "corvane/SqliteStore.h"

namespace corvane {
namespace {

// libpq's connection keywords (PostgreSQL 15 and 16).
constexpr std::array<std::string_view, 41> kConnectionKeywords = {
    "application_name", "channel_binding", "client_encoding", "connect_timeout", "dbname", "fallback_application_name",
    "gssdelegation", "gssencmode", "gsslib", "host", "hostaddr", "keepalives", "keepalives_count",
    "keepalives_idle", "keepalives_interval", "krbsrvname", "load_balance_hosts", "options", "passfile",
    "password", "port", "replication", "require_auth", "requirepeer", "requiressl", "service",
    "ssl_max_protocol_version", "ssl_min_protocol_version", "sslcert", "sslcertmode", "sslcompression", "sslcrl",
    "sslcrldir", "sslkey", "sslmode", "sslpassword", "sslrootcert", "sslsni", "target_session_attrs",
    "tcp_user_timeout", "user"};

// True when `name` begins with "keyword =" for one of libpq's connection keywords.
bool StartsWithConnectionKeyword(const std::string& name) {
    // Spaces may stand before the word and between it and the equals sign: in "  host = db1" the
    // word runs from 2 to 6, the second skip lands on '=', and "host" is in the list, so the name
    // means a server.
    std::size_t at = 0;
    while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at]))) ++at;
    const std::size_t begin = at;
    while (at < name.size() && (std::isalnum(static_cast<unsigned char>(name[at])) || name[at] == '_')) ++at;
    const std::string_view keyword(name.data() + begin, at - begin);
    while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at]))) ++at;
    // Without '=' straight after the word the name is a file's: "host.db" stops at the dot, and a
    // bare "host" runs off the end.
    if (at >= name.size() || name[at] != '=') return false;
    // The whole word must match, in lower case as listed: "notes=1" and "Host=db1" are both taken
    // as file names.
    return std::find(kConnectionKeywords.begin(), kConnectionKeywords.end(), keyword) != kConnectionKeywords.end();
}

// The server store's library: beside the library (or program) holding this code, else where
// the loader's search path finds it. Loaded once, kept for the life of the process.
const ServerStoreEntry& ServerStore() {
    // The outcome is settled by the first call, failure included: later calls find the flag set,
    // try no candidate again and throw with the same stored reason.
    static std::once_flag once;
    static const ServerStoreEntry* entry = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        std::vector<std::string> candidates;
        Dl_info self{};
        if (::dladdr(reinterpret_cast<void*>(&ServerStore), &self) && self.dli_fname) {
            std::string directory = self.dli_fname;
            // The slash is kept, so "/opt/app/bin/tool" gives "/opt/app/bin/". Without a slash,
            // npos + 1 wraps to 0 and the directory is empty.
            directory = directory.substr(0, directory.find_last_of('/') + 1);
            candidates.push_back(directory + kServerStoreLibrary);
            candidates.push_back(directory + "../lib/" + kServerStoreLibrary);
        }
        // A name without a slash makes dlopen use the loader's search path, so this candidate
        // comes last, after the copies installed alongside.
        candidates.push_back(kServerStoreLibrary);
        for (const std::string& candidate : candidates) {
            // RTLD_NOW resolves every function here, so a library with unresolved symbols fails as
            // a candidate instead of in the middle of a later call. The handle is never closed,
            // because the entry and the stores it makes run code inside the library.
            void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                // Copied at once, as dlerror's text lasts only until the next call of the loader.
                // Each failure replaces the one before, so the error finally shown is that of the
                // last candidate.
                failure = ::dlerror();
                continue;
            }
            using Entry = const ServerStoreEntry* (*)();
            if (auto get = reinterpret_cast<Entry>(::dlsym(library, kServerStoreEntrySymbol))) {
                entry = get();
                return;
            }
            failure = std::string(kServerStoreLibrary) + " has no " + kServerStoreEntrySymbol;
        }
    });
    if (!entry) throw StoreError("server memories cannot be used: the PostgreSQL store cannot be loaded (" + failure + ")");
    return *entry;
}

}  // namespace

bool IsServerMemoryName(const std::string& name) {
    return name.rfind("postgresql://", 0) == 0 || name.rfind("postgres://", 0) == 0 || StartsWithConnectionKeyword(name);
}

std::unique_ptr<MemoryStore> OpenStore(const std::string& name) {
    // The server library is loaded only on this branch, so memory files work on a machine where it
    // or libpq is absent.
    if (IsServerMemoryName(name)) return ServerStore().open(name);
    return SqliteStore::Open(name);
}

std::unique_ptr<MemoryStore> CreateStore(const std::string& name, const std::string& sourceLanguage,
                                         const std::string& targetLanguage) {
    if (IsServerMemoryName(name)) return ServerStore().create(name, sourceLanguage, targetLanguage);
    return SqliteStore::Create(name, sourceLanguage, targetLanguage);
}

}  // namespace corvane

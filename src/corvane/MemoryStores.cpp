// The choice between the memory file and the server memory.
#include "corvane/MemoryStores.h"

#include <libpq-fe.h>

#include <cctype>

#include "corvane/PgStore.h"
#include "corvane/SqliteStore.h"

namespace corvane {
namespace {

// True when `name` begins with "keyword =" for one of libpq's connection keywords.
bool StartsWithConnectionKeyword(const std::string& name) {
    std::size_t at = 0;
    while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at]))) ++at;
    const std::size_t begin = at;
    while (at < name.size() && (std::isalnum(static_cast<unsigned char>(name[at])) || name[at] == '_')) ++at;
    const std::string keyword = name.substr(begin, at - begin);
    while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at]))) ++at;
    if (keyword.empty() || at >= name.size() || name[at] != '=') return false;
    PQconninfoOption* defaults = PQconndefaults();
    bool known = false;
    for (PQconninfoOption* option = defaults; option && option->keyword; ++option)
        if (keyword == option->keyword) known = true;
    PQconninfoFree(defaults);
    return known;
}

}  // namespace

bool IsServerMemoryName(const std::string& name) {
    return name.rfind("postgresql://", 0) == 0 || name.rfind("postgres://", 0) == 0 || StartsWithConnectionKeyword(name);
}

std::unique_ptr<MemoryStore> OpenStore(const std::string& name) {
    if (IsServerMemoryName(name)) return PgStore::Open(name);
    return SqliteStore::Open(name);
}

std::unique_ptr<MemoryStore> CreateStore(const std::string& name, const std::string& sourceLanguage,
                                         const std::string& targetLanguage) {
    if (IsServerMemoryName(name)) return PgStore::Create(name, sourceLanguage, targetLanguage);
    return SqliteStore::Create(name, sourceLanguage, targetLanguage);
}

}  // namespace corvane

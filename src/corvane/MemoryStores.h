// Which store holds a memory, told by its name: a connection string (`postgresql://…`,
// `postgres://…`, or libpq's `keyword=value …` form) names a memory on a PostgreSQL server,
// anything else a memory file.
#pragma once
#include <memory>
#include <string>

#include "corvane/MemoryStore.h"

namespace corvane {

bool IsServerMemoryName(const std::string& name);
// StoreError (MissingMemoryError when there is none) as the stores' own Open and Create say.
std::unique_ptr<MemoryStore> OpenStore(const std::string& name);
std::unique_ptr<MemoryStore> CreateStore(const std::string& name, const std::string& sourceLanguage,
                                         const std::string& targetLanguage);

}  // namespace corvane

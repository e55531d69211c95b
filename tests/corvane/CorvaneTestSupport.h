// Helpers shared by Corvane's tests: units from plain text and memories in a test directory.
#pragma once
#include <memory>
#include <string>

#include "corvane/Memory.h"

namespace corvanetest {

inline corvane::UnitRecord Unit(const std::string& source, const std::string& target,
                                const std::string& changedAt = "20240101T000000Z") {
    corvane::UnitRecord unit;
    unit.source.text = source;
    unit.target.text = target;
    unit.createdAt = unit.changedAt = changedAt;
    unit.createdBy = unit.changedBy = "test";
    return unit;
}

// Adds units in one import.
inline void AddAll(corvane::Memory& memory, const std::vector<corvane::UnitRecord>& units) {
    memory.Import([&](corvane::UnitSink& sink) {
        for (const auto& unit : units) sink.Put(unit);
    });
}

}  // namespace corvanetest

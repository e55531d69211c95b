// corvane copy SRC DST: every unit and term of one memory into another, a file or a server
// memory either way. DST is made with SRC's languages when it does not exist; an existing DST
// must have the same languages, and units it already holds are not added again.
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "automation/Utf8.h"
#include "corvane/Memory.h"

namespace corvanetool {
namespace {

using namespace corvane;

constexpr std::size_t kProgressFromUnits = 10000;  // smaller copies print no progress
constexpr std::size_t kProgressSteps = 10;

bool SameLanguages(const MemoryInfo& a, const MemoryInfo& b) {
    return automation::ToLowerAscii(a.sourceLanguage) == automation::ToLowerAscii(b.sourceLanguage) &&
           automation::ToLowerAscii(a.targetLanguage) == automation::ToLowerAscii(b.targetLanguage);
}

std::unique_ptr<Memory> OpenOrCreate(const std::string& name, const MemoryInfo& like) {
    try {
        return Memory::Open(name);
    } catch (const MissingMemoryError&) {
        return Memory::Create(name, like.sourceLanguage, like.targetLanguage);
    }
}

}  // namespace

int Copy(const CommandLine& line) {
    if (line.positional.size() != 2) {
        std::fprintf(stderr, "corvane: copy needs SRC and DST (see corvane help)\n");
        return kUsage;
    }
    try {
        auto source = Memory::Open(line.positional[0]);
        const MemoryInfo from = source->Info();
        auto target = OpenOrCreate(line.positional[1], from);
        const MemoryInfo into = target->Info();
        if (!SameLanguages(from, into)) {
            std::fprintf(stderr, "corvane: %s holds %s -> %s, %s holds %s -> %s; nothing was copied\n",
                         source->FileName().c_str(), from.sourceLanguage.c_str(), from.targetLanguage.c_str(),
                         target->FileName().c_str(), into.sourceLanguage.c_str(), into.targetLanguage.c_str());
            return kFailed;
        }
        const std::size_t total = source->UnitCount();
        std::size_t read = 0, nextReport = total / kProgressSteps;
        const Memory::ImportCounts counts = target->Import([&](UnitSink& sink) {
            source->store().ForEachUnit([&](const UnitRecord& unit) {
                sink.Put(unit);
                if (++read >= nextReport && total >= kProgressFromUnits) {
                    std::fprintf(stderr, "corvane: copying: %zu of %zu units\n", read, total);
                    nextReport += total / kProgressSteps;
                }
            });
        });
        const std::size_t terms = target->ImportTerms(source->store().Terms());
        std::printf("copied %zu units", counts.added);
        if (counts.duplicates) std::printf(" (%zu already there)", counts.duplicates);
        std::printf(" and %zu terms from %s to %s\n", terms, source->FileName().c_str(), target->FileName().c_str());
        return kOk;
    } catch (const std::exception& e) {  // store failures and read-only memories included
        std::fprintf(stderr, "corvane: %s; nothing was copied\n", e.what());
        return kFailed;
    }
}

}  // namespace corvanetool

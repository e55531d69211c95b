// corvane copy SRC DST: every unit and term of one memory into another, a file or a server
// memory either way. DST is made with SRC's languages when it does not exist; an existing DST
// must have the same languages, and units and terms it already holds are not added again.
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "automation/Utf8.h"
#include "corvane/MemoryStores.h"

namespace corvanetool {
namespace {

using namespace corvane;

constexpr std::size_t kProgressFromUnits = 10000;  // smaller copies show no progress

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

int Copy(const cli::Arguments& arguments) {
    try {
        // The source is only read from end to end: its store alone, without building an index.
        auto source = OpenStore(arguments.operands[0]);
        const MemoryInfo from = source->Info();
        auto target = OpenOrCreate(arguments.operands[1], from);
        const MemoryInfo into = target->Info();
        if (!SameLanguages(from, into)) {
            return Fail(source->Location() + " holds " + from.sourceLanguage + " -> " + from.targetLanguage + ", " +
                        target->FileName() + " holds " + into.sourceLanguage + " -> " + into.targetLanguage +
                        "; nothing was copied");
        }
        const std::size_t total = source->UnitCount();
        std::size_t read = 0;
        cli::Progress progress;
        const Memory::ImportCounts counts = target->Import([&](UnitSink& sink) {
            source->ForEachUnit([&](const UnitRecord& unit) {
                sink.Put(unit);
                if (++read && total >= kProgressFromUnits)
                    progress.Percent("corvane: copying " + std::to_string(total) + " units", static_cast<int>(read * 100 / total));
            });
        });
        progress.Done();
        const TermImportCounts terms = target->ImportTerms(source->Terms());
        std::printf("copied %s", cli::Counted(counts.added, "unit", "units").c_str());
        if (counts.duplicates) std::printf(" (%zu already there)", counts.duplicates);
        std::printf(" and %s", cli::Counted(terms.added, "term", "terms").c_str());
        if (terms.duplicates) std::printf(" (%zu already there)", terms.duplicates);
        std::printf(" from %s to %s\n", source->Location().c_str(), target->FileName().c_str());
        return cli::kOk;
    } catch (const std::exception& e) {  // store failures and read-only memories included
        return Fail(std::string(e.what()) + "; nothing was copied");
    }
}

const cli::Registration kCopy({"copy", "SRC DST", "every unit and term of SRC into DST (made when missing)", 2, 2, {},
                               Copy,
                               "SRC and DST are memory files or server memories (postgresql://... or host=... dbname=...).\n"
                               "An existing DST must have SRC's languages.\n"});

}  // namespace
}  // namespace corvanetool

// The commands that make, fill, export and describe a memory: create, import, export, info,
// protect.
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "corvane/GlossaryExport.h"
#include "corvane/TermImport.h"
#include "corvane/Tmx.h"

namespace corvanetool {
namespace {

using namespace corvane;

// Makes, fills, writes out and describes memories, with one function per command, registered at
// the end of the file. Import and Export first settle the kind of data through KindOf and then
// work inside Guard, so an unknown kind is refused before the memory is opened. Import sends tmx
// to ImportUnits and the other kinds to ImportTerms; both read the data with the memory's own
// language pair and print one summary line of what was added and left out. Progress goes to
// standard error, the summary to standard output.
constexpr uint64_t kProgressFromBytes = 1 << 20;  // smaller files import without a progress line

// Must stay above kImport, which copies it into its option list: namespace-scope objects in one
// file are initialised from top to bottom.
const cli::Option kFormat =
    cli::TextOption("--format", "KIND", "what DATA holds (tmx, tbx, csv, tsv) when its name does not say");

// The kind of a data file: --format, else its extension.
std::string KindOf(const cli::Arguments& arguments, const std::string& path, const std::vector<std::string>& kinds) {
    // A path without an extension, "-" included, gives an empty kind and ends in the error that
    // asks for --format.
    std::string kind = arguments.Has("--format") ? arguments.Text("--format") : Extension(path);
    // Applied before the comparison, so `kinds` need only hold tsv. Export's list has no tsv, so
    // OUT.txt is refused there.
    if (kind == "tab" || kind == "txt") kind = "tsv";
    for (const std::string& known : kinds)
        if (kind == known) return kind;
    std::string list;
    for (const std::string& known : kinds) list += (list.empty() ? "" : ", ") + known;
    if (arguments.Has("--format")) throw cli::UsageError("--format takes " + list + ", not '" + kind + "'");
    throw cli::UsageError("cannot tell what " + cli::DisplayName(path) + " holds: name it ." + kinds.front() +
                          " and so on, or give --format (" + list + ")");
}

// The units an import left out, by reason.
std::string SkippedUnits(const Memory::ImportCounts& counts) {
    std::string text;
    auto add = [&](std::size_t count, const char* reason) {
        if (count == 0) return;
        // An empty text marks the first reason, which alone carries the word "skipped": counts of
        // 2 and 1 give "skipped 2 with an empty target, 1 with an empty source".
        text += (text.empty() ? "skipped " : ", ") + std::to_string(count) + " " + reason;
    };
    add(counts.blankTarget, "with an empty target");
    add(counts.blankSource, "with an empty source");
    add(counts.tagsOnlySource, "whose source is only tags");
    return text;
}

ByteProgress ProgressLine(const std::string& what, std::shared_ptr<cli::Progress> line) {
    // Capturing the shared pointer by value keeps the progress line alive for as long as the
    // returned function is held.
    return [what, line](uint64_t done, uint64_t total) {
        // This also keeps a total of 0 away from the division below. With 3 MiB of 4 MiB done, the
        // line shows 75%.
        if (total < kProgressFromBytes) return;
        line->Percent("corvane: importing " + what, static_cast<int>(done * 100 / total));
    };
}

int Create(const cli::Arguments& arguments) {
    return Guard([&] {
        // The memory's own name for itself: a server memory's without its password.
        auto memory = Memory::Create(arguments.operands[0], arguments.Text("--source"), arguments.Text("--target"));
        std::printf("created %s (%s -> %s)\n", memory->FileName().c_str(), arguments.Text("--source").c_str(),
                    arguments.Text("--target").c_str());
        return cli::kOk;
    });
}

void ImportUnits(Memory& memory, const MemoryInfo& info, const std::string& data) {
    const std::string name = cli::DisplayName(data);
    TmxReadResult result;
    auto progress = std::make_shared<cli::Progress>();
    // ReadTmx runs inside Import and pushes units into the sink as it reads, so its own result is
    // carried out through the captured `result`.
    const Memory::ImportCounts counts = memory.Import([&](UnitSink& sink) {
        result = ReadTmx(cli::InputPath(data), info.sourceLanguage, info.targetLanguage, sink, ProgressLine(name, progress));
    });
    // Ends the progress line first, or the summary would land on the same row of a terminal.
    progress->Done();
    std::printf("imported %s from %s", cli::Counted(counts.added, "unit", "units").c_str(), name.c_str());
    if (counts.duplicates) std::printf(" (%zu already in the memory)", counts.duplicates);
    if (counts.Skipped()) std::printf(" (%s)", SkippedUnits(counts).c_str());
    // Skips have two sources: the reasons in `counts` come from the memory's Import, this number
    // from the TMX reader.
    if (result.skipped)
        std::printf(" (%zu skipped: no %s or no %s variant)", result.skipped, info.sourceLanguage.c_str(),
                    info.targetLanguage.c_str());
    std::printf("\n");
}

void ImportTerms(Memory& memory, const MemoryInfo& info, const std::string& data, const std::string& kind) {
    const std::string name = cli::DisplayName(data);
    TbxReadResult read;
    // Past tbx only csv and tsv are left, so a single flag tells the delimited kinds apart.
    if (kind == "tbx") read = ReadTbx(cli::InputPath(data), info.sourceLanguage, info.targetLanguage);
    else read.terms = ReadDelimitedTermFile(cli::InputPath(data), info.sourceLanguage, info.targetLanguage, kind == "csv");
    const TermImportCounts counts = memory.ImportTerms(read.terms);
    std::printf("imported %s from %s", cli::Counted(counts.added, "term", "terms").c_str(), name.c_str());
    if (counts.duplicates) std::printf(" (%zu already in the glossary)", counts.duplicates);
    if (read.boundedEntries)
        std::printf(" (%s with more than %zu synonym pairs: each term paired with the first term of the other language)",
                    cli::Counted(read.boundedEntries, "entry", "entries").c_str(), kMaxTermPairsPerEntry);
    std::printf("\n");
}

int Import(const cli::Arguments& arguments) {
    const std::string& data = arguments.operands[1];
    const std::string kind = KindOf(arguments, data, {"tmx", "tbx", "csv", "tsv"});
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        const MemoryInfo info = memory->Info();
        if (kind == "tmx") ImportUnits(*memory, info, data);
        else ImportTerms(*memory, info, data, kind);
        return cli::kOk;
    });
}

int Export(const cli::Arguments& arguments) {
    const std::string& out = arguments.operands[1];
    const std::string kind = KindOf(arguments, out, {"tmx", "tbx"});
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        std::size_t written = 0;
        // `written` is set inside the callback and read only after the file is in place. A failed
        // export throws past the printf, so it is never reported as done.
        WriteFileAtomically(out, [&](std::ostream& file) {
            written = kind == "tmx" ? WriteTmx(*memory, file) : WriteTbx(*memory, file);
        });
        std::printf("exported %s to %s\n",
                    (kind == "tmx" ? cli::Counted(written, "unit", "units") : cli::Counted(written, "term", "terms")).c_str(),
                    out.c_str());
        return cli::kOk;
    });
}

int Info(const cli::Arguments& arguments) {
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        const MemoryInfo info = memory->Info();
        std::printf("file: %s\nsource language: %s\ntarget language: %s\nunits: %zu\nterms: %zu\nread-only: %s\n"
                    "created: %s\n",
                    memory->FileName().c_str(), info.sourceLanguage.c_str(), info.targetLanguage.c_str(),
                    memory->UnitCount(), memory->TermCount(), info.readOnly ? "yes" : "no",
                    ReadableDate(info.createdAt).c_str());
        return cli::kOk;
    });
}

int Protect(const cli::Arguments& arguments) {
    const std::string& state = arguments.operands[1];
    // Checked before the memory is opened, so a mistyped state changes nothing and ends with exit
    // 2.
    if (state != "on" && state != "off") throw cli::UsageError("protect takes on or off, not '" + state + "'");
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        memory->SetWriteProtected(state == "on");
        std::printf("%s is %s\n", memory->FileName().c_str(), state == "on" ? "write-protected" : "writable");
        return cli::kOk;
    });
}

// Both languages are marked as required, so Parse refuses the command without them and Create can
// read them with no fallback of its own.
const cli::Registration kCreate({"create", "FILE", "make a new, empty memory", 1, 1,
                                 {cli::LanguageOption("--source", "the source language (a BCP 47 tag)", true),
                                  cli::LanguageOption("--target", "the target language (a BCP 47 tag)", true)},
                                 Create, ""});
// The limits of 2 and 2 are what let Import use operands[0] and operands[1] without a check.
const cli::Registration kImport({"import", "FILE DATA", "add units (TMX) or terms (TBX, CSV, TSV), all or nothing", 2, 2,
                                 {kFormat}, Import,
                                 "DATA may be - for standard input (give --format). A term already in the glossary\n"
                                 "(same source and target) and a unit already in the memory are not added again.\n"});
const cli::Registration kExport({"export", "FILE OUT", "write every unit as TMX 1.4b (OUT.tmx) or the glossary as TBX (OUT.tbx)",
                                 2, 2,
                                 {cli::TextOption("--format", "KIND", "tmx or tbx when OUT's name does not say")},
                                 Export, "A failed export leaves no file behind.\n"});
const cli::Registration kInfo({"info", "FILE", "languages, counts, write protection", 1, 1, {}, Info, ""});
const cli::Registration kProtect({"protect", "FILE on|off", "set or clear the memory's write protection", 2, 2, {},
                                  Protect, ""});

}  // namespace
}  // namespace corvanetool

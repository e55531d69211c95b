// The tool's commands over the Corvane engine.
#include "Commands.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "automation/Conversions.h"
#include "automation/Json.h"
#include "automation/Utf8.h"
#include "corvane/CorvaneServer.h"
#include "corvane/CorvaneSettings.h"
#include "corvane/Memory.h"
#include "corvane/RtfSegments.h"
#include "corvane/TermImport.h"
#include "corvane/Tmx.h"
#include "corvane/XmlParser.h"

extern "C" int32_t DllRegisterServer();
extern "C" int32_t DllUnregisterServer();

namespace corvanetool {
namespace {

using namespace corvane;

constexpr uint64_t kProgressFromBytes = 1 << 20;  // smaller files import without progress lines
constexpr int kProgressStepPercent = 10;
constexpr std::size_t kConcordanceLimit = 50;

int Fail(const std::string& message) {
    std::fprintf(stderr, "corvane: %s\n", message.c_str());
    return kFailed;
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "corvane: %s (see corvane help)\n", message.c_str());
    return kUsage;
}

std::string Extension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return automation::ToLowerAscii(path.substr(dot + 1));
}

// Runs a command body, turning the engine's failures into one line and exit code 1.
int Guard(const std::function<int()>& body) {
    try {
        return body();
    } catch (const XmlError& e) {
        return Fail(std::string(e.what()) + "; nothing was imported");
    } catch (const CsvError& e) {
        return Fail(std::string(e.what()) + "; nothing was imported");
    } catch (const std::exception& e) {  // read-only memories and store failures included
        return Fail(e.what());
    }
}

std::unique_ptr<Memory> OpenMemory(const CommandLine& line) { return Memory::Open(line.positional.at(0)); }

std::string Json(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& numberField = {},
                 int number = 0) {
    std::string out = "{";
    if (!numberField.empty()) out += automation::JsonQuote(numberField) + ":" + std::to_string(number);
    for (const auto& [key, value] : fields) {
        if (out.size() > 1) out += ",";
        out += automation::JsonQuote(key) + ":" + automation::JsonQuote(value);
    }
    return out + "}";
}

std::string JsonArray(const std::vector<std::string>& objects) {
    std::string out = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) out += (i ? "," : "") + objects[i];
    return out + "]";
}

// Runs `answer` for the one query on the command line or for each line of --queries; the
// answer gives JSON objects and plain lines.
struct Answer {
    std::vector<std::string> json;
    std::vector<std::string> lines;
};

int ForEachQuery(const CommandLine& line, const std::function<Answer(const std::string&)>& answer) {
    const bool json = line.Has("--json") || line.Has("--queries");
    std::vector<std::string> queries;
    if (line.Has("--queries")) {
        std::ifstream in(line.Option("--queries"));
        if (!in) return Fail("cannot read " + line.Option("--queries"));
        for (std::string query; std::getline(in, query);) {
            if (!query.empty() && query.back() == '\r') query.pop_back();
            queries.push_back(query);
        }
    } else {
        if (line.positional.size() < 2) return Usage(line.command + " needs FILE and TEXT");
        queries.push_back(line.positional[1]);
    }
    for (const std::string& query : queries) {
        const Answer a = answer(query);
        if (json) {
            std::cout << JsonArray(a.json) << '\n';
        } else {
            for (const std::string& l : a.lines) std::cout << l << '\n';
        }
    }
    std::cout.flush();
    return std::cout ? kOk : Fail("cannot write the output");
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\v' || c == '\t') c = ' ';
    return text;
}

// The units an import left out, by reason.
std::string SkippedUnits(const Memory::ImportCounts& counts) {
    std::string text;
    auto add = [&](std::size_t count, const char* reason) {
        if (count == 0) return;
        text += (text.empty() ? "skipped " : ", ") + std::to_string(count) + " " + reason;
    };
    add(counts.blankTarget, "with an empty target");
    add(counts.blankSource, "with an empty source");
    add(counts.tagsOnlySource, "whose source is only tags");
    return text;
}

ByteProgress ProgressPrinter(const std::string& what) {
    auto nextPercent = std::make_shared<int>(kProgressStepPercent);
    return [what, nextPercent](uint64_t done, uint64_t total) {
        if (total < kProgressFromBytes) return;
        const int percent = static_cast<int>(done * 100 / total);
        if (percent < *nextPercent) return;
        std::fprintf(stderr, "corvane: importing %s: %d%%\n", what.c_str(), percent);
        while (*nextPercent <= percent) *nextPercent += kProgressStepPercent;
    };
}

}  // namespace

int Create(const CommandLine& line) {
    if (line.positional.size() != 1 || line.Option("--source").empty() || line.Option("--target").empty())
        return Usage("create needs FILE --source LANG --target LANG");
    return Guard([&] {
        auto memory = Memory::Create(line.positional[0], line.Option("--source"), line.Option("--target"));
        std::printf("created %s (%s -> %s)\n", memory->FileName().c_str(), line.Option("--source").c_str(),
                    line.Option("--target").c_str());
        return kOk;
    });
}

int Import(const CommandLine& line) {
    if (line.positional.size() != 2) return Usage("import needs FILE and a .tmx, .tbx, .csv or .tsv file");
    const std::string data = line.positional[1];
    const std::string kind = Extension(data);
    return Guard([&] {
        auto memory = OpenMemory(line);
        const MemoryInfo info = memory->Info();
        if (kind == "tmx") {
            TmxReadResult result;
            const Memory::ImportCounts counts = memory->Import([&](UnitSink& sink) {
                result = ReadTmx(data, info.sourceLanguage, info.targetLanguage, sink, ProgressPrinter(data));
            });
            std::printf("imported %zu units from %s", counts.added, data.c_str());
            if (counts.duplicates) std::printf(" (%zu already in the memory)", counts.duplicates);
            if (counts.Skipped()) std::printf(" (%s)", SkippedUnits(counts).c_str());
            if (result.skipped)
                std::printf(" (%zu skipped: no %s or no %s variant)", result.skipped, info.sourceLanguage.c_str(),
                            info.targetLanguage.c_str());
            std::printf("\n");
            return kOk;
        }
        std::vector<TermRecord> terms;
        if (kind == "tbx") terms = ReadTbx(data, info.sourceLanguage, info.targetLanguage);
        else if (kind == "csv" || kind == "tsv" || kind == "tab" || kind == "txt")
            terms = ReadDelimitedTermFile(data, info.sourceLanguage, info.targetLanguage);
        else
            return Usage("cannot tell what " + data + " holds: use .tmx, .tbx, .csv or .tsv");
        std::printf("imported %zu terms from %s\n", memory->ImportTerms(terms), data.c_str());
        return kOk;
    });
}

int Export(const CommandLine& line) {
    if (line.positional.size() != 2) return Usage("export needs FILE and OUT.tmx");
    return Guard([&] {
        auto memory = OpenMemory(line);
        const std::string out = line.positional[1];
        const std::string temporary = out + ".part";
        std::size_t written = 0;
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            if (!file) return Fail("cannot write " + out);
            written = WriteTmx(*memory, file);
            file.flush();
            if (!file) return Fail("cannot write " + out);
        }
        if (std::rename(temporary.c_str(), out.c_str()) != 0) return Fail("cannot write " + out);
        std::printf("exported %zu units to %s\n", written, out.c_str());
        return kOk;
    });
}

int Info(const CommandLine& line) {
    if (line.positional.size() != 1) return Usage("info needs FILE");
    return Guard([&] {
        auto memory = OpenMemory(line);
        const MemoryInfo info = memory->Info();
        std::printf("file: %s\nsource language: %s\ntarget language: %s\nunits: %zu\nterms: %zu\nread-only: %s\n"
                    "created: %s\n",
                    memory->FileName().c_str(), info.sourceLanguage.c_str(), info.targetLanguage.c_str(),
                    memory->UnitCount(), memory->glossary().size(), info.readOnly ? "yes" : "no",
                    info.createdAt.c_str());
        return kOk;
    });
}

int Search(const CommandLine& line) {
    if (line.positional.empty()) return Usage("search needs FILE and TEXT");
    return Guard([&] {
        auto memory = OpenMemory(line);
        SearchSettings settings = CorvaneSettings::Load().search;
        if (line.Has("--min")) settings.minimumScore = static_cast<int>(automation::LeadingNumber(line.Option("--min")));
        if (line.Has("--max")) settings.maxMatches = static_cast<std::size_t>(automation::LeadingNumber(line.Option("--max")));
        if (settings.minimumScore < 1 || settings.minimumScore > 100) return Usage("--min takes 1 to 100");
        return ForEachQuery(line, [&](const std::string& query) {
            Answer a;
            for (const Match& m : memory->Search(ReadRtfSegment(query).segment, settings)) {
                a.json.push_back(Json({{"source", m.unit.source.text}, {"target", m.unit.target.text}}, "score", m.score));
                a.lines.push_back(std::to_string(m.score) + "\t" + OneLine(m.unit.source.text) + "\t" +
                                  OneLine(m.unit.target.text));
            }
            return a;
        });
    });
}

int Concordance(const CommandLine& line) {
    if (line.positional.empty()) return Usage("concordance needs FILE and PHRASE");
    return Guard([&] {
        auto memory = OpenMemory(line);
        return ForEachQuery(line, [&](const std::string& phrase) {
            Answer a;
            for (const ConcordanceHit& hit : memory->Concordance(phrase, kConcordanceLimit)) {
                a.json.push_back(Json({{"source", hit.unit.source.text}, {"target", hit.unit.target.text}}));
                a.lines.push_back(OneLine(hit.unit.source.text) + "\t" + OneLine(hit.unit.target.text));
            }
            return a;
        });
    });
}

int Terms(const CommandLine& line) {
    if (line.positional.empty()) return Usage("terms needs FILE and TEXT");
    return Guard([&] {
        auto memory = OpenMemory(line);
        return ForEachQuery(line, [&](const std::string& text) {
            Answer a;
            for (const FoundTerm& t : memory->FindTerms(ReadRtfSegment(text).segment.Text())) {
                a.json.push_back(Json({{"source", t.term.source}, {"target", t.term.target}}));
                a.lines.push_back(t.term.source + "\t" + t.term.target +
                                  (t.term.partOfSpeech.empty() ? "" : "\t" + t.term.partOfSpeech));
            }
            return a;
        });
    });
}

int Protect(const CommandLine& line) {
    if (line.positional.size() != 2 || (line.positional[1] != "on" && line.positional[1] != "off"))
        return Usage("protect needs FILE and on or off");
    return Guard([&] {
        auto memory = OpenMemory(line);
        memory->SetWriteProtected(line.positional[1] == "on");
        std::printf("%s is %s\n", memory->FileName().c_str(),
                    line.positional[1] == "on" ? "write-protected" : "writable");
        return kOk;
    });
}

int Register(const CommandLine& line) {
    const bool add = line.command == "register";
    const int32_t result = add ? DllRegisterServer() : DllUnregisterServer();
    if (result != 0) return Fail(std::string("cannot ") + line.command + " the segment-lookup control");
    std::printf("%s PPCorvaneLib.PPCorvane\n", add ? "registered" : "unregistered");
    return kOk;
}

int TypeLibrary(const CommandLine& line) {
    const bool json = line.Has("--json");
    for (const automation::TypeLibrary* library : {&CorvaneTypeLibrary(), &LookupControlTypeLibrary()})
        std::cout << (json ? library->ToJson() : library->ToText()) << '\n';
    return kOk;
}

}  // namespace corvanetool

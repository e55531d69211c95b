// segment_step_bench: what a translator waits for at each segment — one Set/Close Next Open/Get,
// clicked on the editing window's toolbar, against a large memory.
//   segment_step_bench CORPUS.tmx WORK_DIR [UNITS] [STEPS]
// The memory (UNITS units, 100000 by default) is grown from the corpus's real pairs and built
// once into WORK_DIR/base-UNITS.cvm; every run works on a fresh copy. The segments are the
// corpus's held-out, exact and perturbed queries, handed over by a macro set that does what the
// presentation add-in's interface macros do (set the source and target through the editing
// object, read the target back). Each step stores the target (a durable SQLite write), saves it,
// loads and searches the next segment, fetches its best match and refreshes the window. The
// headless platform's virtual clock takes the one-second waits, so they cost no real time.
// Prints one JSON line: step latencies in milliseconds (p50, p90, p99, max) and the share spent
// in the add-in's next-segment macro (which includes the memory search).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../corvane/BenchCorpus.h"
#include "automation/Activation.h"
#include "automation/RunningObjectTable.h"
#include "automation/Utf8.h"
#include "component/ComponentDirectory.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneServer.h"
#include "corvane/Memory.h"
#include "corvane/Tmx.h"
#include "host/PelorinPServer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "powerpoint/Application.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kSeed = 20261224;
constexpr std::size_t kHeldOut = 1000;
constexpr std::size_t kPerKind = 300;
constexpr std::size_t kDefaultUnits = 100000;
constexpr std::size_t kDefaultSteps = 2000;
constexpr std::size_t kWarmUpSteps = 50;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()));
    return values[at];
}

// RTF of plain text in Arial, as a slide's text box hands it over; beyond ASCII as \uN.
std::string PlainRtf(const std::string& text) {
    std::string body;
    for (char32_t c : automation::ToUtf32(text)) {
        if (c == '\\' || c == '{' || c == '}') {
            body += '\\';
            body += static_cast<char>(c);
        } else if (c < 0x80) {
            body += static_cast<char>(c);
        } else {
            const auto units = c > 0xFFFF ? std::u32string{0xD800 + ((c - 0x10000) >> 10), 0xDC00 + ((c - 0x10000) & 0x3FF)}
                                           : std::u32string{c};
            for (char32_t unit : units) body += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
        }
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " + body + "}";
}

// The add-in's interface module for the run: an endless ring of segments, each handed to the
// editing object late bound, as the add-in does; a target the memory cannot match stays the
// one handed over, so every step has something to store.
class SegmentRing : public powerpoint::MacroProject {
public:
    struct Segment {
        std::string sourceRtf;
        std::string targetRtf;
    };
    explicit SegmentRing(std::vector<Segment> segments) : segments_(std::move(segments)) {}

    automation::Ref<automation::Object> editingObject;
    Clock::duration inNextSegment{};

    bool Has(const std::string& name) const override {
        return name == "modInterface.interNextSegment" || name == "modInterface.interSaveSegment";
    }
    automation::Variant Run(const std::string& name, std::vector<automation::Variant>&) override {
        if (name == "modInterface.interSaveSegment") {
            lastSaved_ = automation::GetProperty(*editingObject, "TargetRTF").ToString();
            return automation::Variant(true);
        }
        const auto start = Clock::now();
        Hand(segments_[next_++ % segments_.size()]);
        inNextSegment += Clock::now() - start;
        return automation::Variant(true);
    }
    void Hand(const Segment& segment) {
        automation::PutProperty(*editingObject, "SourceRTF", automation::Variant(segment.sourceRtf));
        automation::PutProperty(*editingObject, "TargetRTF", automation::Variant(segment.targetRtf));
    }
    const Segment& First() { return segments_[next_++]; }

private:
    std::vector<Segment> segments_;
    std::size_t next_ = 0;
    std::string lastSaved_;
};

std::string BuildBaseMemory(const corvanebench::Material& material, const std::string& dir, std::size_t units) {
    const std::string file = dir + "/base-" + std::to_string(units) + ".cvm";
    if (std::filesystem::exists(file)) return file;
    const std::string tmx = dir + "/base-" + std::to_string(units) + ".tmx";
    corvanebench::WriteTmx(corvanebench::Grow(material.memory, units, kSeed + 1), tmx);
    const std::string building = file + ".building";
    std::filesystem::remove(building);
    {
        auto memory = corvane::Memory::Create(building, "en", "de");
        memory->Import([&](corvane::UnitSink& sink) { corvane::ReadTmx(tmx, "en", "de", sink); });
    }
    std::filesystem::rename(building, file);
    return file;
}

std::string FreshCopy(const std::string& base, const std::string& dir) {
    const std::string file = dir + "/run.cvm";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
    std::filesystem::copy_file(base, file);
    return file;
}

std::vector<SegmentRing::Segment> Segments(const corvanebench::Material& material) {
    std::vector<SegmentRing::Segment> segments;
    for (const corvanebench::Query& q : material.queries) segments.push_back({PlainRtf(q.text), PlainRtf("DE " + q.text)});
    std::shuffle(segments.begin(), segments.end(), std::mt19937(kSeed));
    return segments;
}

platform::HeadlessPlatform& InstallHeadless(const std::string& dir) {
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    auto headless = std::make_unique<platform::HeadlessPlatform>();
    headless->SetSettingsDirectory(dir + "/config/pelorin");
    headless->SetFonts({{"Arial", 0, platform::font_kind::TrueType}, {"Courier New", 0, platform::font_kind::TrueType}},
                       std::nullopt, "DejaVu Sans");
    platform::HeadlessPlatform& ref = *headless;
    platform::Install(std::move(headless));
    return ref;
}

int Run(const std::string& corpus, const std::string& dir, std::size_t units, std::size_t steps) {
    const corvanebench::Material material =
        corvanebench::MakeMaterial(corvanebench::ReadPairs(corpus), kHeldOut, kPerKind, kSeed);
    const std::string memoryFile = FreshCopy(BuildBaseMemory(material, dir, units), dir);

    platform::HeadlessPlatform& headless = InstallHeadless(dir);
    component::SetComponentDirectory(dir);
    corvane::RegisterLocalClasses();
    if (DllRegisterServer() != 0) {
        std::fprintf(stderr, "the component could not be registered\n");
        return 1;
    }
    auto corvane = corvane::CorvaneApplication::Start();
    corvane->OpenMemory(memoryFile);
    auto powerPoint = powerpoint::Application::Start();
    auto ring = std::make_shared<SegmentRing>(Segments(material));
    powerPoint->LoadMacroProject("Pelorin", ring);

    ring->editingObject = automation::CreateObject("PelorinP.clsInCommunicate");
    ring->Hand(ring->First());

    std::vector<double> latencies;
    double nextSegmentMs = 0;
    uint64_t waitedMs = 0;
    std::size_t matched = 0;  // steps whose new segment had a match
    headless.QueueModalStep([&] {
        forms::Toolbar& toolbar = window::EditingWindow().ToolsCorvane();
        for (std::size_t i = 0; i < kWarmUpSteps + steps; ++i) {
            const uint64_t waitedBefore = headless.BusyWaitedMs();
            const auto macroBefore = ring->inNextSegment;
            const auto start = Clock::now();
            toolbar.ClickButton("SetCloseOpenGet");
            const auto took = Clock::now() - start;
            if (i < kWarmUpSteps) continue;
            latencies.push_back(Ms(took));
            if (!window::EditingWindow().Navigate(window::kCurrentMatch).Caption().empty()) ++matched;
            nextSegmentMs += Ms(ring->inNextSegment - macroBefore);
            waitedMs += headless.BusyWaitedMs() - waitedBefore;
        }
        window::HideEditingWindow();
    });
    automation::CallMethod(*ring->editingObject, "ShowForm");
    const int32_t error = automation::GetProperty(*ring->editingObject, "ErrorValue").ToInt32();
    ring->editingObject.Reset();
    powerPoint->Quit();
    corvane->Quit();
    automation::RunningObjectTable::Instance().Clear();
    const std::size_t unitsAfter = corvane::Memory::Open(memoryFile)->UnitCount();

    double total = 0;
    for (double l : latencies) total += l;
    std::printf(
        "{\"units\":%zu,\"unitsAfter\":%zu,\"steps\":%zu,\"errorValue\":%d,\"p50_ms\":%.3f,\"p90_ms\":%.3f,"
        "\"p99_ms\":%.3f,\"max_ms\":%.3f,\"mean_ms\":%.3f,\"nextSegmentShare\":%.3f,\"virtualWaitMs\":%llu,"
        "\"matchedShare\":%.3f,\"memory\":\"%s\"}\n",
        units, unitsAfter, latencies.size(), error, Percentile(latencies, 50), Percentile(latencies, 90),
        Percentile(latencies, 99), Percentile(latencies, 100), total / static_cast<double>(latencies.size()),
        total > 0 ? nextSegmentMs / total : 0.0, static_cast<unsigned long long>(waitedMs),
        static_cast<double>(matched) / static_cast<double>(latencies.size()), memoryFile.c_str());
    return error == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fputs("usage: segment_step_bench CORPUS.tmx WORK_DIR [UNITS] [STEPS]\n", stderr);
        return 2;
    }
    try {
        const std::size_t units = argc > 3 ? std::stoul(argv[3]) : kDefaultUnits;
        const std::size_t steps = argc > 4 ? std::stoul(argv[4]) : kDefaultSteps;
        std::filesystem::create_directories(argv[2]);
        return Run(argv[1], std::filesystem::absolute(argv[2]).string(), units, steps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "segment_step_bench: %s\n", e.what());
        return 1;
    }
}

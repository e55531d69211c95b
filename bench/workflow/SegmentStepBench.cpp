// segment_step_bench: what a translator waits for at each segment — one Set/Close Next Open/Get,
// clicked on the editing window's toolbar, against a large memory.
//   segment_step_bench presentation|macros CORPUS.tmx WORK_DIR [UNITS] [STEPS]
// The memory (UNITS units, 100000 by default) is grown from the corpus's real pairs and built
// once into WORK_DIR/base-UNITS.cvm; every run works on a fresh copy. The segments are the
// corpus's held-out, exact and perturbed queries:
// - presentation: the paragraphs of a presentation (five text boxes a slide), walked by the real
//   add-in loaded from its add-in file, which writes each target into its slide and keeps the
//   source on the shape; the run starts with the add-in's Open/Get;
// - macros: handed over by a macro set that does only what the add-in's interface macros must
//   (set the source and target through the editing object, read the target back), so the
//   component's own share of a step shows alone.
// Each step stores the target (a durable SQLite write), saves it, loads and searches the next
// segment, fetches its best match and refreshes the window. The headless platform's virtual
// clock takes the one-second waits, so they cost no real time. Prints one JSON line: step
// latencies in milliseconds (wall clock p50, p90, p99, max; this thread's processor time p50,
// p99) and, with the macro set, the share spent in the next-segment macro (which includes the
// memory search).
#include <time.h>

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
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "rtfbox/RtfBox.h"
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
constexpr std::size_t kBoxesPerSlide = 5;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's processor time in milliseconds: what a step costs whatever else the machine
// runs (it leaves out the time waiting for the disk, which the wall-clock figures include).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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

// The queries as one-line texts, shuffled.
std::vector<std::string> SegmentTexts(const corvanebench::Material& material) {
    std::vector<std::string> texts;
    for (const corvanebench::Query& q : material.queries) {
        std::string text = q.text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\t', ' ');
        texts.push_back(std::move(text));
    }
    std::shuffle(texts.begin(), texts.end(), std::mt19937(kSeed));
    return texts;
}

std::vector<SegmentRing::Segment> RingSegments(const std::vector<std::string>& texts) {
    std::vector<SegmentRing::Segment> segments;
    for (const std::string& text : texts) segments.push_back({PlainRtf(text), PlainRtf("DE " + text)});
    return segments;
}

// One paragraph per query, five text boxes a slide, until `paragraphs` are placed.
void BuildPresentation(powerpoint::Application& program, const std::vector<std::string>& texts, std::size_t paragraphs) {
    powerpoint::Presentation& presentation = program.GetPresentations().Add();
    for (std::size_t i = 0; i < paragraphs; ++i) {
        if (i % kBoxesPerSlide == 0) presentation.AddSlide();
        presentation.Slides().back()->Content().AddTextBox("Text " + std::to_string(i % kBoxesPerSlide + 1),
                                                          {texts[i % texts.size()]});
    }
    presentation.SetSaved(true);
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

enum class Feed { Presentation, Macros };

int Run(Feed feed, const std::string& corpus, const std::string& dir, std::size_t units, std::size_t steps) {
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
    const std::vector<std::string> texts = SegmentTexts(material);
    auto ring = std::make_shared<SegmentRing>(RingSegments(texts));
    if (feed == Feed::Presentation) {
        powerPoint->GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
        // Queries of several sentences make more segments than paragraphs; a few spare ones
        // keep the run from reaching the end of the sequence.
        BuildPresentation(*powerPoint, texts, kWarmUpSteps + steps + 10);
    } else {
        powerPoint->LoadMacroProject("Pelorin", ring);
        ring->editingObject = automation::CreateObject("PelorinP.clsInCommunicate");
        ring->Hand(ring->First());
    }

    std::vector<double> latencies;
    std::vector<double> cpuTimes;
    double nextSegmentMs = 0;
    uint64_t waitedMs = 0;
    std::size_t matched = 0;  // steps whose new segment had a match
    std::size_t stayed = 0;   // steps that did not move on (none expected)
    headless.QueueModalStep([&] {
        forms::Toolbar& toolbar = window::EditingWindow().ToolsCorvane();
        for (std::size_t i = 0; i < kWarmUpSteps + steps; ++i) {
            // Where the memory had nothing, the translator types the target (not timed).
            rtfbox::Editor& target = window::TargetEditor();
            if (target.Characters().Count() < 2) target.Selection().TypeText("Übersetzung " + std::to_string(i));
            const std::string sourceBefore = window::SourceEditor().document().Text();
            const uint64_t waitedBefore = headless.BusyWaitedMs();
            const auto macroBefore = ring->inNextSegment;
            const double cpuStart = ThreadCpuMs();
            const auto start = Clock::now();
            toolbar.ClickButton("SetCloseOpenGet");
            const auto took = Clock::now() - start;
            const double cpuTook = ThreadCpuMs() - cpuStart;
            if (window::SourceEditor().document().Text() == sourceBefore) ++stayed;
            if (i < kWarmUpSteps) continue;
            latencies.push_back(Ms(took));
            cpuTimes.push_back(cpuTook);
            if (!window::EditingWindow().Navigate(window::kCurrentMatch).Caption().empty()) ++matched;
            nextSegmentMs += Ms(ring->inNextSegment - macroBefore);
            waitedMs += headless.BusyWaitedMs() - waitedBefore;
        }
        window::HideEditingWindow();
    });
    int32_t error = 0;
    if (feed == Feed::Presentation) {
        std::vector<automation::Variant> none;
        powerPoint->Run("Pelorin!modMain.PPWinOpenGet", none);
        // The add-in releases the editing object after the showing, and its teardown resets the
        // error value; a message box (an error or the end of the sequence) says what went wrong.
        error = headless.MessageBoxLog().empty() ? 0 : -1;
        for (const platform::MessageBoxRecord& box : headless.MessageBoxLog())
            std::fprintf(stderr, "message during the run: %s\n", box.request.text.c_str());
    } else {
        automation::CallMethod(*ring->editingObject, "ShowForm");
        error = automation::GetProperty(*ring->editingObject, "ErrorValue").ToInt32();
    }
    ring->editingObject.Reset();
    powerPoint->Quit();
    corvane->Quit();
    automation::RunningObjectTable::Instance().Clear();
    const std::size_t unitsAfter = corvane::Memory::Open(memoryFile)->UnitCount();

    double total = 0;
    for (double l : latencies) total += l;
    std::printf(
        "{\"feed\":\"%s\",\"units\":%zu,\"unitsAfter\":%zu,\"steps\":%zu,\"errorValue\":%d,\"p50_ms\":%.3f,\"p90_ms\":%.3f,"
        "\"p99_ms\":%.3f,\"max_ms\":%.3f,\"mean_ms\":%.3f,\"cpu_p50_ms\":%.3f,\"cpu_p99_ms\":%.3f,\"nextSegmentShare\":%s,\"virtualWaitMs\":%llu,"
        "\"matchedShare\":%.3f,\"stayed\":%zu,\"memory\":\"%s\"}\n",
        feed == Feed::Presentation ? "presentation" : "macros", units, unitsAfter, latencies.size(), error, Percentile(latencies, 50), Percentile(latencies, 90),
        Percentile(latencies, 99), Percentile(latencies, 100), total / static_cast<double>(latencies.size()),
        Percentile(cpuTimes, 50), Percentile(cpuTimes, 99),
        feed == Feed::Macros ? std::to_string(total > 0 ? nextSegmentMs / total : 0.0).c_str() : "null", static_cast<unsigned long long>(waitedMs),
        static_cast<double>(matched) / static_cast<double>(latencies.size()), stayed, memoryFile.c_str());
    return error == 0 && stayed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 4 || argc > 6 || (mode != "presentation" && mode != "macros")) {
        std::fputs("usage: segment_step_bench presentation|macros CORPUS.tmx WORK_DIR [UNITS] [STEPS]\n", stderr);
        return 2;
    }
    try {
        const Feed feed = mode == "presentation" ? Feed::Presentation : Feed::Macros;
        const std::size_t units = argc > 4 ? std::stoul(argv[4]) : kDefaultUnits;
        const std::size_t steps = argc > 5 ? std::stoul(argv[5]) : kDefaultSteps;
        std::filesystem::create_directories(argv[3]);
        return Run(feed, argv[2], std::filesystem::absolute(argv[3]).string(), units, steps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "segment_step_bench: %s\n", e.what());
        return 1;
    }
}

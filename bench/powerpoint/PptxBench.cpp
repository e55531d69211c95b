// How long a translator waits for a 200-slide deck to open and to save (goal: 200 ms each).
// Reading is the whole of Presentations.Open's file work: the package checked, every part
// parsed, the model filled. Writing changes every slide's title and body, so that every slide
// part is written anew, and saves the file.
// PseudoTranslate is what `pelorin pseudo` does on talks of 200 and 1,000 slides with notes:
// read, every segment written back through the add-in with its source kept in tags, saved. Its
// time should grow with the deck, no faster.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <vector>
#include <unistd.h>

#include "TestDecks.h"
#include "automation/Error.h"
#include "addin/PseudoTranslation.h"
#include "addin/Segmenter.h"
#include "addin/TranslationSequence.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/pptx/PptxFile.h"

namespace {

constexpr int kSlides = 200;

std::vector<std::string>& Written() {
    static std::vector<std::string> files;
    return files;
}

std::string WriteTemporary(const std::string& name, const std::string& bytes) {
    const std::string file = (std::filesystem::temp_directory_path() / ("pptx-bench-" + std::to_string(::getpid()) + "-" + name)).string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    Written().push_back(file);
    return file;
}

const std::string& DeckPath() {
    static const std::string path = WriteTemporary("plain.pptx", pptxtest::Zip(pptxtest::PlainDeck(kSlides)));
    return path;
}

const std::string& TalkPath(int slides) {
    static std::map<int, std::string> paths;
    auto it = paths.find(slides);
    if (it == paths.end()) {
        it = paths.emplace(slides, WriteTemporary("talk" + std::to_string(slides) + ".pptx", pptxtest::Zip(pptxtest::TalkDeck(slides)))).first;
    }
    return it->second;
}

void ReadDeck(benchmark::State& state) {
    powerpoint::PptxFile format;
    for (auto _ : state) {
        automation::Ref<powerpoint::Presentation> presentation = automation::New<powerpoint::Presentation>(nullptr, "bench");
        format.Read(DeckPath(), *presentation);
        benchmark::DoNotOptimize(presentation->Slides().size());
    }
    state.counters["slides"] = kSlides;
}

void WriteDeck(benchmark::State& state) {
    powerpoint::PptxFile format;
    automation::Ref<powerpoint::Presentation> presentation = automation::New<powerpoint::Presentation>(nullptr, "bench");
    format.Read(DeckPath(), *presentation);
    const std::string out = DeckPath() + ".saved.pptx";
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (auto& slide : presentation->Slides()) {
            for (auto& shape : slide->Content().Shapes()) {
                for (auto& paragraph : shape->Text()->paragraphs) paragraph.runs.front().text = "Round " + std::to_string(round) + " text";
            }
        }
        state.ResumeTiming();
        format.Write(*presentation, out);
    }
    std::filesystem::remove(out);
    state.counters["slides"] = kSlides;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(DeckPath()));
}

void PseudoTranslate(benchmark::State& state) {
    const int slides = static_cast<int>(state.range(0));
    const std::string& in = TalkPath(slides);
    const std::string out = in + ".pseudo.pptx";
    static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    powerpoint::PptxFile format;
    int segments = 0;
    // Where the time goes, per round: reading, the add-in's work, saving.
    std::chrono::duration<double, std::milli> reading{}, translating{}, saving{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        automation::Ref<powerpoint::Presentation> presentation = automation::New<powerpoint::Presentation>(nullptr, "bench");
        format.Read(in, *presentation);
        const auto read = std::chrono::steady_clock::now();
        segments = addin::PseudoTranslate(*presentation, rules, addin::DefaultTranslationSequence());
        const auto translated = std::chrono::steady_clock::now();
        format.Write(*presentation, out);
        const auto saved = std::chrono::steady_clock::now();
        reading += read - start;
        translating += translated - read;
        saving += saved - translated;
    }
    std::filesystem::remove(out);
    const double rounds = static_cast<double>(state.iterations());
    state.counters["read_ms"] = reading.count() / rounds;
    state.counters["pseudo_ms"] = translating.count() / rounds;
    state.counters["save_ms"] = saving.count() / rounds;
    state.counters["slides"] = slides;
    state.counters["segments"] = segments;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(in));
}

// A small file whose presentation lists one slide 100,000 times, each entry by its own
// relationship: refused as soon as the slide comes round again, in about the time it takes to
// parse the lists.
const std::string& SlideListedAgainPath() {
    static const std::string path = [] {
        pptxtest::Parts parts = pptxtest::PlainDeck(1);
        constexpr int kEntries = 100000;
        std::string ids, relationships;
        for (int i = 0; i < kEntries; ++i) {
            ids += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rX" + std::to_string(i) + "\"/>";
            relationships += "<Relationship Id=\"rX" + std::to_string(i) +
                             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" Target=\"slides/slide1.xml\"/>";
        }
        std::string& presentation = parts["ppt/presentation.xml"];
        const std::size_t from = presentation.find("<p:sldIdLst>"), to = presentation.find("</p:sldIdLst>");
        presentation.replace(from, to - from, "<p:sldIdLst>" + ids);
        std::string& rels = parts["ppt/_rels/presentation.xml.rels"];
        rels.insert(rels.find("</Relationships>"), relationships);
        return WriteTemporary("listed-again.pptx", pptxtest::Zip(parts));
    }();
    return path;
}

void RefuseSlideListedAgain(benchmark::State& state) {
    powerpoint::PptxFile format;
    const std::string& path = SlideListedAgainPath();
    for (auto _ : state) {
        automation::Ref<powerpoint::Presentation> presentation = automation::New<powerpoint::Presentation>(nullptr, "bench");
        try {
            format.Read(path, *presentation);
            state.SkipWithError("the deck was read");
        } catch (const automation::Error&) {
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

BENCHMARK(ReadDeck)->Unit(benchmark::kMillisecond);
BENCHMARK(RefuseSlideListedAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteDeck)->Unit(benchmark::kMillisecond);
BENCHMARK(PseudoTranslate)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const std::string& file : Written()) std::filesystem::remove(file);
    return 0;
}

// How long a translator waits for a 200-slide deck to open and to save (goal: 200 ms each).
// Reading is the whole of Presentations.Open's file work: the package checked, every part
// parsed, the model filled. Writing changes every slide's title and body, so that every slide
// part is written anew, and saves the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "TestDecks.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/pptx/PptxFile.h"

namespace {

constexpr int kSlides = 200;

const std::string& DeckPath() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / ("pptx-bench-" + std::to_string(::getpid()) + ".pptx")).string();
        const std::string bytes = pptxtest::Zip(pptxtest::PlainDeck(kSlides));
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        return file;
    }();
    return path;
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

BENCHMARK(ReadDeck)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteDeck)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(DeckPath());
    return 0;
}

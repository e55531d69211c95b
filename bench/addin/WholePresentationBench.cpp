// What the whole-presentation commands cost on a presentation of 200 slides with notes: reading
// its segments, writing them as XLIFF, counting the statistics and the analysis banding (without
// memory look-ups, which the memory's own benchmark measures).
#include <benchmark/benchmark.h>

#include "addin/MatchAnalysis.h"
#include "addin/PresentationSegments.h"
#include "addin/PresentationStatsReport.h"
#include "addin/Segmenter.h"
#include "addin/XliffWriter.h"

namespace {

// Times three jobs on a generated presentation of 200 slides: collecting its segments, writing
// them as XLIFF, and counting and banding them. Each benchmark builds its own deck before the
// timed loop, and the last two also collect the segments there, so their figures leave out
// building and cutting. The segmentation rules are read from their file once, at the first call,
// and shared from then on.
const addin::Segmenter& Rules() {
    static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    return rules;
}

const char* kParagraph =
    "Our results for Q3 were strong, e.g. revenue grew 3.5% to $12.4m. Dr. Smith presented them at "
    "www.example.com/results. Were we surprised? Not really! Costs fell and margins rose.";

// Every slide brings four paragraphs, one in the title, two in the body and one in the notes,
// which makes 800 in all. Only the titles differ from slide to slide; the other texts repeat.
automation::Ref<powerpoint::Presentation> Deck() {
    auto presentation = automation::New<powerpoint::Presentation>(nullptr, "Presentation1");
    for (int i = 0; i < 200; ++i) {
        powerpoint::Slide& slide = presentation->AddSlide();
        slide.Content().AddTextBox("Title", {"Slide title number " + std::to_string(i) + "."});
        slide.Content().AddTextBox("Body", {kParagraph, kParagraph});
        slide.AddNotesPage().AddTextBox("Notes", {"Speak slowly. Then stop."});
    }
    return presentation;
}

void BM_CollectSegments200Slides(benchmark::State& state) {
    auto deck = Deck();
    // DoNotOptimize keeps the compiler from dropping work whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(addin::CollectSegments(*deck, Rules()));
}
BENCHMARK(BM_CollectSegments200Slides)->Unit(benchmark::kMillisecond);

void BM_XliffOf200Slides(benchmark::State& state) {
    auto deck = Deck();
    const auto segments = addin::CollectSegments(*deck, Rules());
    for (auto _ : state) benchmark::DoNotOptimize(addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, segments));
    // Reported beside the time, so that a change in the number of segments is not mistaken for a
    // change in speed.
    state.counters["segments"] = static_cast<double>(segments.size());
}
BENCHMARK(BM_XliffOf200Slides)->Unit(benchmark::kMillisecond);

void BM_StatisticsAndBandsOf200Slides(benchmark::State& state) {
    auto deck = Deck();
    const auto segments = addin::CollectSegments(*deck, Rules());
    for (auto _ : state) {
        benchmark::DoNotOptimize(addin::CountPresentation(segments));
        // The callback answers -1 for every segment without consulting a memory, so only the
        // banding itself is timed.
        benchmark::DoNotOptimize(addin::AnalysePresentation(segments, [](const addin::PresentationSegment&) { return -1; }));
    }
}
BENCHMARK(BM_StatisticsAndBandsOf200Slides)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

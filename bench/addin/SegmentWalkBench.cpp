// What the add-in spends per segment step: cutting a paragraph by the shipped rules, and moving
// from one segment to the next (the walk re-cuts the current paragraph and, at its end, the
// following ones) in a presentation of 200 slides with notes.
#include <benchmark/benchmark.h>

#include "addin/SegmentWalker.h"
#include "addin/Segmenter.h"

namespace {

const addin::Segmenter& Rules() {
    static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    return rules;
}

const char* kParagraph =
    "Our results for Q3 were strong, e.g. revenue grew 3.5% to $12.4m. Dr. Smith presented them at "
    "www.example.com/results. Were we surprised? Not really! Costs fell… and margins rose. See Fig. 2 "
    "for the details.";

void BM_CutParagraph(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Rules().Sentences(kParagraph, "en-US"));
}
BENCHMARK(BM_CutParagraph);

void BM_NextSegmentIn200Slides(benchmark::State& state) {
    auto presentation = automation::New<powerpoint::Presentation>(nullptr, "Presentation1");
    for (int i = 0; i < 200; ++i) {
        powerpoint::Slide& slide = presentation->AddSlide();
        slide.Content().AddTextBox("Title", {"Slide title number " + std::to_string(i) + "."});
        slide.Content().AddTextBox("Body", {kParagraph, kParagraph});
        slide.AddNotesPage().AddTextBox("Notes", {"Speak slowly. Then stop."});
    }
    addin::SegmentWalker walker(*presentation, addin::FramesInSequence(*presentation, addin::DefaultTranslationSequence()),
                                Rules());
    auto segment = walker.FirstUntranslated();
    for (auto _ : state) {
        auto next = walker.After(*segment);
        segment = next ? std::move(next) : walker.FirstUntranslated();
        benchmark::DoNotOptimize(segment);
    }
}
BENCHMARK(BM_NextSegmentIn200Slides);

}  // namespace

BENCHMARK_MAIN();

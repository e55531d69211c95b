// What the XLIFF exchange costs on presentations of 200 to 2,000 slides with notes: an extract
// (segments read, coded and written as XLIFF 1.2) and a merge of the translated file (read,
// every unit checked against the deck, every target written through the write-back path).
#include <benchmark/benchmark.h>

#include <regex>

#include "addin/PresentationSegments.h"
#include "addin/Segmenter.h"
#include "addin/XliffExtract.h"
#include "addin/XliffMerge.h"
#include "addin/XliffReader.h"

namespace {

const addin::Segmenter& Rules() {
    static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    return rules;
}

automation::Ref<powerpoint::Presentation> Deck(int slides) {
    auto presentation = automation::New<powerpoint::Presentation>(nullptr, "Presentation1");
    powerpoint::RunFormat bold;
    bold.bold = true;
    for (int i = 0; i < slides; ++i) {
        powerpoint::Slide& slide = presentation->AddSlide();
        slide.Content().AddTextBox("Title", {"Slide title number " + std::to_string(i) + "."});
        powerpoint::Paragraph& body = slide.Content().AddTextBox("Body", {}).Text()->AddParagraph();
        body.AddRun("Our results for Q3 were ");
        body.AddRun("strong", bold);
        body.AddRun(", revenue grew 3.5% to $12.4m. Were we surprised?\vNot really! Costs fell and margins rose.");
        slide.AddNotesPage().AddTextBox("Notes", {"Speak slowly. Then stop."});
    }
    return presentation;
}

std::string Extract(powerpoint::Presentation& deck) {
    const auto units = addin::ExtractUnits(deck, addin::CollectSegments(deck, Rules()), {}, {});
    return addin::WriteXliff({"deck.pptx", "en-US", "de-DE"}, units, addin::XliffVersion::V1_2);
}

void BM_Extract(benchmark::State& state) {
    auto deck = Deck(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Extract(*deck));
}
BENCHMARK(BM_Extract)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state) {
    const int slides = static_cast<int>(state.range(0));
    auto model = Deck(slides);
    // Every unit translated: its source as target.
    const std::string translated =
        std::regex_replace(Extract(*model), std::regex("(<source>(.*?)</source>)"), "$1<target>$2</target>");
    for (auto _ : state) {
        state.PauseTiming();
        auto deck = Deck(slides);
        state.ResumeTiming();
        const addin::XliffDocument document = addin::ReadXliff(translated, translated.size() + 1);
        benchmark::DoNotOptimize(addin::MergeXliff(*deck, Rules(), document, false));
    }
}
BENCHMARK(BM_Merge)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

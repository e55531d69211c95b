// What `pelorin qa` costs on a translated presentation of 200 slides with notes: the deck read
// from its file, every segment checked against its kept source, the consistency across the
// deck, and the text report; and the checks alone on a deck already open.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <regex>

#include "addin/PresentationSegments.h"
#include "addin/QualityCheck.h"
#include "addin/QualityReport.h"
#include "addin/Segmenter.h"
#include "addin/XliffExtract.h"
#include "addin/XliffMerge.h"
#include "addin/XliffReader.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace {

constexpr int kSlides = 200;

const addin::Segmenter& Rules() {
    static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    return rules;
}

// The slides of the XLIFF benchmark, each translated (its source in upper case, codes kept), so
// that every check has numbers, codes and punctuation to compare.
automation::Ref<powerpoint::Presentation> TranslatedDeck() {
    auto presentation = automation::New<powerpoint::Presentation>(nullptr, "Presentation1");
    powerpoint::RunFormat bold;
    bold.bold = true;
    for (int i = 0; i < kSlides; ++i) {
        powerpoint::Slide& slide = presentation->AddSlide();
        slide.Content().AddTextBox("Title", {"Slide title number " + std::to_string(i) + "."});
        powerpoint::Paragraph& body = slide.Content().AddTextBox("Body", {}).Text()->AddParagraph();
        body.AddRun("Our results for Q3 were ");
        body.AddRun("strong", bold);
        body.AddRun(", revenue grew 3.5% to $12.4m. Were we surprised?\vNot really! Costs fell and margins rose.");
        slide.AddNotesPage().AddTextBox("Notes", {"Speak slowly. Then stop."});
    }
    const auto units = addin::ExtractUnits(*presentation, addin::CollectSegments(*presentation, Rules()), {}, {});
    std::string xliff = addin::WriteXliff({"deck.pptx", "en-US", "en-GB"}, units, addin::XliffVersion::V1_2);
    xliff = std::regex_replace(xliff, std::regex("(<source>(.*?)</source>)"), "$1<target>$2 (GB)</target>");
    addin::MergeXliff(*presentation, Rules(), addin::ReadXliff(xliff, xliff.size() + 1), false);
    return presentation;
}

const std::string& DeckFile() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "pelorin-qa-bench.pptx").string();
        TranslatedDeck()->SaveAs(file);
        return file;
    }();
    return path;
}

void BM_QaFromFile(benchmark::State& state) {
    const std::string& file = DeckFile();
    auto app = powerpoint::Application::Start();
    for (auto _ : state) {
        powerpoint::Presentation& deck = app->GetPresentations().Open(file, true, false, false);
        const auto findings = addin::CheckPresentation(deck, Rules(), addin::QaOptions(), {});
        benchmark::DoNotOptimize(addin::QualityReportText("deck.pptx", findings));
        deck.Close();
    }
    app->Quit();
}
BENCHMARK(BM_QaFromFile)->Unit(benchmark::kMillisecond);

void BM_QaChecksOnly(benchmark::State& state) {
    auto deck = TranslatedDeck();
    for (auto _ : state) benchmark::DoNotOptimize(addin::CheckPresentation(*deck, Rules(), addin::QaOptions(), {}));
}
BENCHMARK(BM_QaChecksOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

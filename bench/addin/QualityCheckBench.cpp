// What `pelorin qa` costs on a translated presentation of 200 slides with notes: the deck read
// from its file, every segment checked against its kept source, the consistency across the
// deck, and the text report; the checks alone on a deck already open; and, with Qt, every box
// measured for overflow and the HTML report with every slide drawn.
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

#ifdef PELORIN_BENCH_QT
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <set>

#include "addin/OverflowCheck.h"
#include "addin/QualityReportHtml.h"
#include "platform/qt/QtTextMeasurer.h"
#include "qtview/presentation/SlidePainter.h"
#endif

namespace {

constexpr int kSlides = 200;
constexpr int kJpegQuality = 85;  // as the command line writes its pictures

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
        slide.Content().AddTextBox("Title", {"Slide title number " + std::to_string(i) + "."}).SetBounds({36, 20, 648, 60});
        powerpoint::Shape& bodyBox = slide.Content().AddTextBox("Body", {});
        bodyBox.SetBounds({36, 100, 648, 400});
        powerpoint::Paragraph& body = bodyBox.Text()->AddParagraph();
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

#ifdef PELORIN_BENCH_QT
// As `pelorin qa --format html`: the boxes measured, each slide with findings drawn as a JPEG.
void BM_QaWithHtmlReport(benchmark::State& state) {
    const std::string& file = DeckFile();
    auto app = powerpoint::Application::Start();
    platform::qt::QtTextMeasurer measurer;
    addin::QaOptions options;
    options.measurer = &measurer;
    for (auto _ : state) {
        powerpoint::Presentation& deck = app->GetPresentations().Open(file, true, false, false);
        const auto findings = addin::CheckPresentation(deck, Rules(), options, {});
        std::set<int> slides;
        for (const auto& finding : findings) slides.insert(finding.slide);
        std::vector<addin::SlidePicture> pictures;
        const qtview::SlidePainter painter(deck);
        for (int slide : slides) {
            if (slide < 1) continue;
            QImage image(QSize(960, 720), QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter canvas(&image);
                painter.Paint(canvas, deck.Slides()[static_cast<std::size_t>(slide - 1)]->Content(), QSizeF(960, 720));
            }
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", kJpegQuality);
            pictures.push_back({slide, "data:image/jpeg;base64," + png.toBase64().toStdString()});
        }
        benchmark::DoNotOptimize(addin::QualityReportHtml("deck.pptx", findings, pictures, deck.SlideWidth(), deck.SlideHeight()));
        deck.Close();
    }
    app->Quit();
}
BENCHMARK(BM_QaWithHtmlReport)->Unit(benchmark::kMillisecond);

// The overflow check alone: every translated box laid out on Qt's engine.
void BM_OverflowOnly(benchmark::State& state) {
    auto deck = TranslatedDeck();
    platform::qt::QtTextMeasurer measurer;
    for (auto _ : state) benchmark::DoNotOptimize(addin::FindOverflows(*deck, measurer));
}
BENCHMARK(BM_OverflowOnly)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef PELORIN_BENCH_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

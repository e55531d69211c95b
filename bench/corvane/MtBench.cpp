// Machine translation on the sample deck in an English-to-Spanish setting: every paragraph of
// the deck is looked up in the English-Spanish sample memory, and each one without an exact
// match is translated by Apertium with its runs as formatting codes. The pipeline is warmed
// first (its start is paid once per program), then every segment is timed at the engine itself,
// round after round: the service's cache would answer a text it has seen at once, so this is
// what a translator waits for on a segment that is new to the program.
//
//   mt_bench DECK.pptx MEMORY.tmx [rounds]
// prints one JSON line: segments, segments without an exact match, codes kept, p50/p90/p99/max ms;
// a fifth argument prints each segment and its suggestion to standard error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "corvane/ApertiumProvider.h"
#include "corvane/Memory.h"
#include "corvane/Tmx.h"
#include "powerpoint/Application.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/Shape.h"

namespace {

// A paragraph as a segment: each run after the first that differs from the first run's format
// is enclosed in a pair of codes, as the memory's exchange marks formatted runs.
corvane::Segment SegmentOf(const powerpoint::Paragraph& paragraph) {
    corvane::Segment segment;
    int pair = 0;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        const powerpoint::TextRun& run = paragraph.runs[i];
        if (i == 0 || run.format == paragraph.runs[0].format) {
            segment.AppendText(run.text);
            continue;
        }
        const std::string id = std::to_string(++pair);
        segment.AppendTag({corvane::TagKind::Begin, {{"i", id}}, "{\\b "});
        segment.AppendText(run.text);
        segment.AppendTag({corvane::TagKind::End, {{"i", id}}, "}"});
    }
    return segment;
}

void AddFrames(const std::vector<std::unique_ptr<powerpoint::Shape>>& shapes, std::vector<corvane::Segment>& out) {
    for (const auto& shape : shapes) {
        if (const auto* text = shape->Text()) {
            for (const auto& paragraph : text->paragraphs) {
                corvane::Segment segment = SegmentOf(paragraph);
                if (segment.Text().find_first_not_of(" \t\v") != std::string::npos) out.push_back(std::move(segment));
            }
        }
        AddFrames(shape->GroupItems(), out);
    }
}

double Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(percent / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mt_bench DECK.pptx MEMORY.tmx [rounds]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
    auto program = powerpoint::Application::Start();
    const powerpoint::Presentation& deck = program->GetPresentations().Open(argv[1], true, false, false);
    std::vector<corvane::Segment> segments;
    for (const auto& slide : deck.Slides()) {
        AddFrames(slide->Content().Shapes(), segments);
        if (const powerpoint::Place* notes = slide->NotesPage()) AddFrames(notes->Shapes(), segments);
    }

    const std::string memoryFile = (std::filesystem::temp_directory_path() / "mt_bench_memory.sdb").string();
    std::filesystem::remove(memoryFile);
    auto memory = corvane::Memory::Create(memoryFile, "en-US", "es-ES");
    memory->Import([&](corvane::UnitSink& sink) { corvane::ReadTmx(argv[2], "en-US", "es-ES", sink); });
    std::vector<corvane::Segment> unmatched;
    corvane::SearchSettings search;
    for (const corvane::Segment& segment : segments) {
        const auto matches = memory->Search(segment, search);
        if (matches.empty() || matches.front().score < 100) unmatched.push_back(segment);
    }

    std::vector<double> latencies;
    std::size_t withCodes = 0, codesKept = 0, failed = 0;
    auto provider = std::make_unique<corvane::ApertiumProvider>();
    corvane::ApertiumProvider* engine = provider.get();
    for (const corvane::Segment& segment : unmatched) engine->Translate({segment, "en-US", "es-ES"});  // warm
    for (int round = 0; round < rounds; ++round) {
        for (const corvane::Segment& segment : unmatched) {
            const auto start = std::chrono::steady_clock::now();
            const corvane::MtSuggestion suggestion = engine->Translate({segment, "en-US", "es-ES"});
            latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (suggestion.status != corvane::MtStatus::Translated) ++failed;
            if (round == 0 && segment.HasTags()) {
                ++withCodes;
                if (suggestion.codesInPlace) ++codesKept;
            }
            if (round == 0 && argc > 4)
                std::fprintf(stderr, "%s\n  -> %s\n", segment.Markup().c_str(), suggestion.target.Markup().c_str());
        }
    }
    memory.reset();
    std::filesystem::remove(memoryFile);
    program->Quit();
    std::printf("{\"segments\":%zu,\"without_exact_match\":%zu,\"with_codes\":%zu,\"codes_in_place\":%zu,\"failed\":%zu,"
                "\"rounds\":%d,\"p50_ms\":%.2f,\"p90_ms\":%.2f,\"p99_ms\":%.2f,\"max_ms\":%.2f}\n",
                segments.size(), unmatched.size(), withCodes, codesKept, failed, rounds, Percentile(latencies, 50),
                Percentile(latencies, 90), Percentile(latencies, 99), Percentile(latencies, 100));
    return failed == 0 ? 0 : 1;
}

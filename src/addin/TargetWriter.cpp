// Targets in, sources back, with the records and the properties that follow the text.
#include "addin/TargetWriter.h"

#include <array>

#include "addin/KeptSources.h"
#include "addin/RunsRtf.h"
#include "automation/Utf8.h"

namespace addin {
namespace {

using powerpoint::TextRun;

std::size_t LengthOf(const std::vector<TextRun>& runs) {
    std::size_t length = 0;
    for (const auto& run : runs) length += automation::CodePointCount(run.text);
    return length;
}

// The runs a target may take its unseen properties from: the text it replaces first, then (for
// a translated segment) the source kept for it, which the source box shows.
struct ReplacedRuns {
    std::vector<TextRun> runs;
    std::size_t replacedCount = 0;  // the first runs, those of the replaced text

    // How many characters of the replaced text (of the kept source when that is empty) share
    // the unseen properties of `run`: a link's words against the words around it.
    std::size_t WeightOf(const TextRun& run) const {
        const std::size_t end = replacedCount > 0 ? replacedCount : runs.size();
        std::size_t weight = 0;
        for (std::size_t i = 0; i < end; ++i) {
            if (SameUnseen(runs[i].format, run.format)) weight += automation::CodePointCount(runs[i].text);
        }
        return weight;
    }
};

// The replaced run a target run came from (see TargetWriter.h); null when nothing was replaced.
const TextRun* CameFrom(const BoxRun& target, const ReplacedRuns& replaced, const powerpoint::Presentation& presentation) {
    if (target.carried) {
        for (const TextRun& run : replaced.runs) {
            if (SameUnseen(run.format, target.run.format)) return &run;
        }
    }
    auto heaviest = [&](bool sameShownOnly) -> const TextRun* {
        const TextRun* best = nullptr;
        std::size_t bestWeight = 0;
        for (const TextRun& run : replaced.runs) {
            if (sameShownOnly && !SameShown(run.format, target.run.format, presentation)) continue;
            const std::size_t weight = replaced.WeightOf(run);
            if (best == nullptr || weight > bestWeight) {
                best = &run;
                bestWeight = weight;
            }
        }
        return best;
    };
    const TextRun* sameShown = heaviest(true);
    return sameShown != nullptr ? sameShown : heaviest(false);
}

// A run standing for a field is the field where it shows the field's text; where it shows
// more, the field is cut out of it, and where it shows other text, it is text.
void AppendKeepingFields(std::vector<TextRun>& out, TextRun run, const std::string& fieldText) {
    if (run.format.field.empty() || run.text == fieldText) {
        out.push_back(std::move(run));
        return;
    }
    const std::size_t at = fieldText.empty() ? std::string::npos : run.text.find(fieldText);
    TextRun text = run;
    text.format.field.clear();
    if (at == std::string::npos) {
        out.push_back(std::move(text));
        return;
    }
    if (at > 0) out.push_back(TextRun{run.text.substr(0, at), text.format, nullptr});
    out.push_back(TextRun{fieldText, run.format, nullptr});
    if (at + fieldText.size() < run.text.size()) out.push_back(TextRun{run.text.substr(at + fieldText.size()), text.format, nullptr});
}

std::vector<TextRun> TargetRuns(const std::vector<BoxRun>& target, const ReplacedRuns& replaced,
                                const powerpoint::Presentation& presentation, const std::string& targetLanguage) {
    std::vector<TextRun> runs;
    for (const BoxRun& box : target) {
        TextRun run = box.run;
        std::string fieldText;
        if (const TextRun* from = CameFrom(box, replaced, presentation)) {
            run.format = WithUnseenOf(run.format, from->format);
            fieldText = from->text;
        }
        if (!targetLanguage.empty()) run.format.language = targetLanguage;
        AppendKeepingFields(runs, std::move(run), fieldText);
    }
    return runs;
}

void SetDirectionFor(powerpoint::Paragraph& paragraph, const std::string& language) {
    if (!language.empty()) paragraph.rightToLeft = WrittenRightToLeft(language);
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void Write(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment, const std::vector<BoxRun>& boxRuns,
           const std::string& targetLanguage) {
    const FrameRef& frame = walker.Frame(segment.frame);
    powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
    ReplacedRuns replaced;
    replaced.runs = paragraph.Slice(segment.start, segment.length);
    replaced.replacedCount = replaced.runs.size();
    KeptSource record;
    if (segment.record) {
        record = *segment.record;
        record.machineTranslation.clear();  // the translator's target now
        for (TextRun& run : RunsOfRtf(record.sourceRtf, presentation, paragraph.FormatAt(segment.start))) replaced.runs.push_back(std::move(run));
    } else {
        record.row = frame.row;
        record.column = frame.column;
        record.paragraph = segment.paragraph;
        record.start = segment.start;
        record.sourceRtf = RtfOfRuns(replaced.runs, presentation);
    }
    const auto target = TargetRuns(boxRuns, replaced, presentation, targetLanguage);
    const std::size_t targetLength = LengthOf(target);
    paragraph.Replace(segment.start, segment.length, target);
    SetDirectionFor(paragraph, targetLanguage);
    ShiftKeptSourcesAfter(*frame.shape, frame.row, frame.column, segment.paragraph, segment.start, segment.length, targetLength);
    record.length = targetLength;
    WriteKeptSource(*frame.shape, record);
    segment.length = targetLength;
    segment.record = std::move(record);
}

}  // namespace

void RestoreSource(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment) {
    const FrameRef& frame = walker.Frame(segment.frame);
    powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
    const auto source = RunsOfRtf(segment.record->sourceRtf, presentation, paragraph.FormatAt(segment.start));
    const std::size_t sourceLength = LengthOf(source);
    paragraph.Replace(segment.start, segment.length, source);
    if (!source.empty()) SetDirectionFor(paragraph, source.front().format.language);
    DeleteKeptSource(*frame.shape, *segment.record);
    ShiftKeptSourcesAfter(*frame.shape, frame.row, frame.column, segment.paragraph, segment.start, segment.length, sourceLength);
    segment.length = sourceLength;
    segment.record.reset();
}

void WriteTarget(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment, const std::string& targetRtf,
                 const std::string& targetLanguage) {
    const powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
    Write(presentation, walker, segment, BoxRunsOfRtf(targetRtf, presentation, paragraph.FormatAt(segment.start)), targetLanguage);
}

void WriteTarget(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment,
                 const std::vector<TextRun>& target, const std::string& targetLanguage) {
    std::vector<BoxRun> runs;
    for (const TextRun& run : target) runs.push_back({run, true});
    Write(presentation, walker, segment, runs, targetLanguage);
}

bool WrittenRightToLeft(std::string_view languageTag) {
    static constexpr std::array<std::string_view, 14> kLanguages = {"ar", "he", "iw", "fa", "ur", "yi", "ps", "sd",
                                                                    "ug", "dv", "ckb", "syr", "ji", "prs"};
    static constexpr std::array<std::string_view, 6> kScripts = {"arab", "hebr", "thaa", "syrc", "nkoo", "adlm"};
    const std::string tag = LowerAscii(languageTag);
    std::vector<std::string_view> parts;
    std::string_view rest = tag;
    while (!rest.empty()) {
        const std::size_t dash = rest.find_first_of("-_");
        parts.push_back(rest.substr(0, dash));
        rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
    }
    if (parts.empty()) return false;
    // A script subtag decides: Azerbaijani in Arabic script is written from right to left,
    // Kurdish in Latin letters from left to right.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() != 4) continue;
        for (std::string_view script : kScripts) {
            if (parts[i] == script) return true;
        }
        return false;
    }
    for (std::string_view language : kLanguages) {
        if (parts[0] == language) return true;
    }
    return false;
}

}  // namespace addin

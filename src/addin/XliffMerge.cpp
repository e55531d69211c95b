// Merging a translated XLIFF file.
#include "addin/XliffMerge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "addin/PresentationSegments.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentCodes.h"
#include "addin/TargetWriter.h"
#include "addin/TranslationSequence.h"
#include "addin/UnitIds.h"
#include "automation/Utf8.h"

namespace addin {
namespace {

struct PlannedTarget {
    Segment segment;
    std::vector<powerpoint::TextRun> runs;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The deck's frames by their place, and each paragraph's segments cut once however many units
// name them.
class DeckPlaces {
public:
    explicit DeckPlaces(const SegmentWalker& walker, std::size_t frames) : walker_(walker) {
        for (std::size_t f = 0; f < frames; ++f) frames_.emplace(KeyOf(walker.Frame(f)), f);
    }
    std::optional<std::size_t> Frame(const Location& location) const {
        const auto found = frames_.find(KeyOf(location));
        if (found == frames_.end()) return std::nullopt;
        return found->second;
    }
    const std::vector<Segment>& SegmentsOf(std::size_t frame, int paragraph) {
        auto [at, added] = segments_.try_emplace({frame, paragraph});
        if (added) at->second = walker_.SegmentsOf(frame, paragraph);
        return at->second;
    }

private:
    using Key = std::tuple<int, int, std::vector<int>, int, int>;
    static Key KeyOf(const FrameRef& frame) {
        return {static_cast<int>(frame.place->Kind()), frame.place->Number(), frame.shapePath, frame.row, frame.column};
    }
    static Key KeyOf(const Location& location) {
        return {location.kind, location.slide, location.shapePath, location.row, location.column};
    }
    const SegmentWalker& walker_;
    std::map<Key, std::size_t> frames_;
    std::map<std::pair<std::size_t, int>, std::vector<Segment>> segments_;
};

// The id that names the unit's segment: its own, or for a tool that renumbered the units, the
// first of its other names that is one of ours.
std::string SegmentName(const XliffReadUnit& unit) {
    if (ParseUnitId(unit.id)) return unit.id;
    for (const std::string& name : unit.otherNames) {
        if (ParseUnitId(name)) return name;
    }
    return unit.id;
}

// A source as the deck has it, or its text alone when a tool's round trip left the codes out
// (the target then has none either, and takes the surrounding format).
bool SameSource(const corvane::CodedText& deck, const corvane::CodedText& unit) {
    return deck.SameAs(unit) || (!unit.HasCodes() && deck.Text() == unit.Text());
}

// Whether a unit's target is a translation. Some tools fill the target of an untranslated unit
// with its source and say so by its state; a target of nothing but white space is none either.
bool HasTranslation(const XliffReadUnit& unit) {
    if (!unit.target) return false;
    if (!unit.target->HasWords() && !unit.target->HasCodes()) return false;
    const bool untranslatedState = unit.state == "new" || unit.state == "initial" || unit.state == "needs-translation";
    return !(untranslatedState && unit.target->SameAs(unit.source));
}

// The segment a unit names and the runs of its target, or why there are none.
std::optional<PlannedTarget> Resolve(const powerpoint::Presentation& presentation, const SegmentWalker& walker,
                                     DeckPlaces& places, const XliffReadUnit& unit, const std::string& name, std::string& why) {
    const std::optional<UnitPlace> place = ParseUnitId(name);
    if (!place) {
        why = "no segment of a deck has such an id";
        return std::nullopt;
    }
    const std::optional<std::size_t> frame = places.Frame(place->frame);
    const int paragraphs = frame ? static_cast<int>(walker.Frame(*frame).frame->paragraphs.size()) : 0;
    if (!frame || place->frame.paragraph >= paragraphs) {
        why = "the deck has no such paragraph any more";
        return std::nullopt;
    }
    const std::vector<Segment>& segments = places.SegmentsOf(*frame, place->frame.paragraph);
    if (static_cast<std::size_t>(place->segmentIndex) >= segments.size()) {
        why = "the deck has no such segment any more";
        return std::nullopt;
    }
    const Segment& segment = segments[static_cast<std::size_t>(place->segmentIndex)];
    const SegmentCodes codes = CodeRuns(SourceRunsOf(presentation, walker, segment));
    if (!SameSource(codes.source, unit.source)) {
        why = "its source is not the deck's text there any more";
        return std::nullopt;
    }
    PlannedTarget planned{segment, {}};
    if (HasTranslation(unit)) {
        try {
            planned.runs = RunsOfCodes(*unit.target, codes);
        } catch (const CodeError& error) {
            why = std::string("its target has ") + error.what();
            return std::nullopt;
        }
    }
    return planned;
}

// The runs the write-back put in the segment's place are marked with the target language.
void MarkLanguage(powerpoint::Paragraph& paragraph, std::size_t start, std::size_t length, const std::string& language) {
    std::size_t runStart = 0;
    for (powerpoint::TextRun& run : paragraph.runs) {
        const std::size_t runLength = automation::CodePointCount(run.text);
        if (runStart >= start && runStart + runLength <= start + length) run.format.language = language;
        runStart += runLength;
    }
}

}  // namespace

MergeRefused::MergeRefused(std::vector<std::string> refused)
    : std::runtime_error("units were refused:\n" + Joined(refused)), refused_(std::move(refused)) {}

MergeOutcome MergeXliff(powerpoint::Presentation& presentation, const Segmenter& segmenter, const XliffDocument& document,
                        bool partial) {
    // Hidden slides too: their segments were extracted (last) unless left out, and a unit for
    // one must find it.
    std::vector<FrameRef> frameList = FramesInSequence(presentation, StoredTranslationSequence(), HiddenSlides::Last);
    const std::size_t frames = frameList.size();
    SegmentWalker walker(presentation, std::move(frameList), segmenter);

    DeckPlaces places(walker, frames);
    std::vector<std::string> names;
    std::map<std::string, int> named;
    for (const XliffReadUnit& unit : document.units) ++named[names.emplace_back(SegmentName(unit))];

    MergeOutcome outcome;
    std::vector<PlannedTarget> planned;
    for (std::size_t u = 0; u < document.units.size(); ++u) {
        const XliffReadUnit& unit = document.units[u];
        const std::string& name = names[u];
        if (named[name] > 1) {
            outcome.refused.push_back(name + ": the file has more than one unit of this id");
            continue;
        }
        std::string why;
        std::optional<PlannedTarget> target = Resolve(presentation, walker, places, unit, name, why);
        if (!target) {
            outcome.refused.push_back(name + ": " + why);
            continue;
        }
        if (target->runs.empty()) {
            ++outcome.withoutTarget;
            continue;
        }
        planned.push_back(std::move(*target));
    }
    if (!outcome.refused.empty() && !partial) throw MergeRefused(outcome.refused);

    // Each paragraph from its end: a target of another length moves the segments after it, so
    // the places of those before it stay as they were read.
    std::sort(planned.begin(), planned.end(), [](const PlannedTarget& a, const PlannedTarget& b) {
        if (a.segment.frame != b.segment.frame) return a.segment.frame < b.segment.frame;
        if (a.segment.paragraph != b.segment.paragraph) return a.segment.paragraph < b.segment.paragraph;
        return a.segment.start > b.segment.start;
    });
    for (PlannedTarget& target : planned) {
        WriteTarget(presentation, walker, target.segment, RtfOfRuns(target.runs, presentation));
        if (!document.targetLanguage.empty()) {
            MarkLanguage(walker.ParagraphOf(target.segment), target.segment.start, target.segment.length, document.targetLanguage);
        }
        ++outcome.merged;
    }
    if (outcome.merged > 0) presentation.SetSaved(false);
    return outcome;
}

}  // namespace addin

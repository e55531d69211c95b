// Pseudo-translation and restoring, segment by segment, paragraph by paragraph.
#include "addin/PseudoTranslation.h"

#include "addin/RunsRtf.h"
#include "addin/SegmentWalker.h"
#include "addin/TargetWriter.h"
#include "automation/Utf8.h"
#include "powerpoint/pptx/PptxFile.h"

namespace addin {
namespace {

// Each ASCII letter and the accented letter that stands for it.
constexpr const char* kAccentedUpper[26] = {"Á", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Í", "Ĵ", "Ķ", "Ļ", "Ṁ",
                                           "Ñ", "Ó", "Ṗ", "Ǫ", "Ŕ", "Š", "Ŧ", "Ú", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
// Indexed by the letter's distance from 'a', so both tables need their 26 entries in alphabetical
// order.
constexpr const char* kAccentedLower[26] = {"á", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "í", "ĵ", "ķ", "ļ", "ṁ",
                                           "ñ", "ó", "ṗ", "ǫ", "ŕ", "š", "ŧ", "ú", "ṽ", "ŵ", "ẋ", "ý", "ž"};
constexpr const char* kOpenMarker = "[";
constexpr const char* kCloseMarker = "]";

}  // namespace

std::string Accented(std::string_view text) {
    std::string out;
    // Room for two bytes per letter. Some of the accented letters take three in UTF-8, and the
    // string then grows by itself.
    out.reserve(text.size() * 2);
    for (char c : text) {
        // Works byte by byte: in UTF-8 the bytes of a non-ASCII character lie outside both ranges,
        // so text that is already accented passes through whole.
        if (c >= 'A' && c <= 'Z') out += kAccentedUpper[c - 'A'];
        else if (c >= 'a' && c <= 'z') out += kAccentedLower[c - 'a'];
        else out += c;
    }
    return out;
}

int PseudoTranslate(powerpoint::Presentation& presentation, const Segmenter& segmenter, const std::vector<Section>& sequence,
                    HiddenSlides hidden) {
    std::vector<FrameRef> frames = FramesInSequence(presentation, sequence, hidden);
    const std::size_t count = frames.size();
    SegmentWalker walker(presentation, std::move(frames), segmenter);
    // Segments that already have a translation are passed over, so their text is not accented or
    // bracketed a second time.
    const int done = EachSegment(walker, count, [](const Segment& segment) { return !segment.Translated(); }, [&](Segment& segment) {
        // A copy of the runs: the changes below reach the presentation only through WriteTarget.
        std::vector<powerpoint::TextRun> runs = walker.ParagraphOf(segment).Slice(segment.start, segment.length);
        // A field's text is the program's (a slide number, a date): it stays as it is.
        for (auto& run : runs) {
            if (!powerpoint::IsFieldRun(run)) run.text = Accented(run.text);
        }
        if (!runs.empty()) {
            // Added after the accenting, on the outermost runs. With a single run both land on it:
            // "Hello" becomes "[Ĥéļļó]".
            runs.front().text = kOpenMarker + runs.front().text;
            runs.back().text += kCloseMarker;
        }
        WriteTarget(presentation, walker, segment, RtfOfRuns(runs, presentation));
    });
    // A run that found nothing to do leaves the saved state as it was.
    if (done > 0) presentation.SetSaved(false);
    return done;
}

int RestoreSources(powerpoint::Presentation& presentation, const Segmenter& segmenter, const std::vector<Section>& sequence) {
    // Hidden slides too: a source kept anywhere goes back.
    std::vector<FrameRef> frames = FramesInSequence(presentation, sequence, HiddenSlides::Last);
    const std::size_t count = frames.size();
    SegmentWalker walker(presentation, std::move(frames), segmenter);
    // The opposite choice to PseudoTranslate: only segments with a kept source are visited,
    // whether their translation was pseudo-translated or typed.
    const int done = EachSegment(walker, count, [](const Segment& segment) { return segment.Translated(); },
                                 [&](Segment& segment) { RestoreSource(presentation, walker, segment); });
    if (done > 0) presentation.SetSaved(false);
    return done;
}

}  // namespace addin

// Reading a presentation's segments for extraction, statistics and analysis.
#include "addin/PresentationSegments.h"

#include "addin/AddInTexts.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentWalker.h"
#include "addin/TranslationSequence.h"
#include "addin/UnitIds.h"

namespace addin {
namespace {

// Flattens a presentation into one list of segment entries. CollectSegments takes the text frames
// in the stored translation sequence, gives them to a walker and goes through them frame by frame,
// paragraph by paragraph and segment by segment, so the entries keep that order. For each segment
// it reads two sets of runs: those standing in the paragraph now and, through SourceRunsOf, those
// of the source. The two differ only for a translated segment, whose paragraph holds the
// translation.
std::string TextOfRuns(const std::vector<powerpoint::TextRun>& runs) {
    std::string text;
    for (const powerpoint::TextRun& run : runs) text += run.text;
    return text;
}

// The report section of a page: 0 slides … 5 handout master; layouts and further masters count
// with the slide master, as the translation sequence walks them.
int32_t SectionOf(powerpoint::PlaceKind kind) {
    // There is no default: the handout master breaks out to the return below, so a kind not listed
    // here would count as 5 too.
    switch (kind) {
    case powerpoint::PlaceKind::Slide: return 0;
    case powerpoint::PlaceKind::NotesPage: return 1;
    case powerpoint::PlaceKind::SlideMaster:
    case powerpoint::PlaceKind::SlideLayout:
    case powerpoint::PlaceKind::OtherSlideMaster: return 2;
    case powerpoint::PlaceKind::TitleMaster: return 3;
    case powerpoint::PlaceKind::NotesMaster: return 4;
    case powerpoint::PlaceKind::HandoutMaster: break;
    }
    return 5;
}

// "Slide 2, Title 1, paragraph 1" or, in a table, "Slide 2, Table 3, cell 1/2, paragraph 1".
std::string PlaceOf(const FrameRef& frame, int paragraph) {
    std::string place = PlaceText(*frame.place, Language::English) + ", " + frame.shape->Name();
    // Rows and columns count from 0 but are shown from 1, so row 0, column 1 reads "cell 1/2". A
    // negative row gets no cell part.
    if (frame.row >= 0) place += ", cell " + std::to_string(frame.row + 1) + "/" + std::to_string(frame.column + 1);
    if (frame.row == kAltTitleRow) place += ", alternative text title";
    if (frame.row == kAltDescriptionRow) place += ", alternative text";
    return place + ", paragraph " + std::to_string(paragraph + 1);
}

}  // namespace

std::vector<powerpoint::TextRun> SourceRunsOf(const powerpoint::Presentation& presentation, const SegmentWalker& walker,
                                              const Segment& segment) {
    const powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
    // The paragraph no longer holds the source here, so it is rebuilt from the record's RTF with
    // the format at the segment's start. The record is read only once Translated() has said yes.
    if (segment.Translated()) return RunsOfRtf(segment.record->sourceRtf, presentation, paragraph.FormatAt(segment.start));
    return paragraph.Slice(segment.start, segment.length);
}

std::vector<PresentationSegment> CollectSegments(powerpoint::Presentation& presentation, const Segmenter& segmenter,
                                                 HiddenSlides hidden) {
    std::vector<FrameRef> frames = FramesInSequence(presentation, StoredTranslationSequence(), hidden);
    // Taken before the frames are moved into the walker, after which the vector's size says
    // nothing.
    const std::size_t frameCount = frames.size();
    SegmentWalker walker(presentation, std::move(frames), segmenter);
    std::vector<PresentationSegment> segments;
    for (std::size_t f = 0; f < frameCount; ++f) {
        const FrameRef& frame = walker.Frame(f);
        for (int p = 0; p < static_cast<int>(frame.frame->paragraphs.size()); ++p) {
            // Restarts in each paragraph and counts translated and untranslated segments alike, so
            // a unit id does not change when a segment gets its translation.
            int index = 0;
            for (const Segment& segment : walker.SegmentsOf(f, p)) {
                const powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
                const std::vector<powerpoint::TextRun> runs = paragraph.Slice(segment.start, segment.length);
                const std::vector<powerpoint::TextRun> source = SourceRunsOf(presentation, walker, segment);
                PresentationSegment entry;
                entry.section = SectionOf(frame.place->Kind());
                entry.place = PlaceOf(frame, p);
                entry.location = LocationText(frame, p, segment.start);
                entry.unitId = UnitId(frame, p, index++);
                entry.note = UnitNote(frame);
                // Must come before the target is coded, since CodeAgainst matches the
                // translation's runs to these codes.
                entry.codes = CodeRuns(source);
                entry.sourceText = TextOfRuns(source);
                // Without a translation the target fields stay unset, and Confirmed() is then
                // false.
                if (segment.Translated()) {
                    entry.sourceRtf = segment.record->sourceRtf;
                    entry.targetText = TextOfRuns(runs);
                    entry.machineTranslation = segment.record->machineTranslation;
                    entry.target = CodeAgainst(runs, entry.codes);
                    entry.targetCodes = CodeRuns(runs);
                    entry.targetLanguage = entry.targetCodes->base.format.language;
                } else {
                    entry.sourceRtf = RtfOfRuns(runs, presentation);
                }
                segments.push_back(std::move(entry));
            }
        }
    }
    return segments;
}

}  // namespace addin

// Targets in, sources back, with the records that follow the text.
#include "addin/TargetWriter.h"

#include "addin/KeptSources.h"
#include "addin/RunsRtf.h"
#include "automation/Utf8.h"

namespace addin {
namespace {

std::size_t LengthOf(const std::vector<powerpoint::TextRun>& runs) {
    std::size_t length = 0;
    for (const auto& run : runs) length += automation::CodePointCount(run.text);
    return length;
}

}  // namespace

void RestoreSource(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment) {
    const FrameRef& frame = walker.Frame(segment.frame);
    powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
    const auto source = RunsOfRtf(segment.record->sourceRtf, presentation, paragraph.FormatAt(segment.start));
    const std::size_t sourceLength = LengthOf(source);
    paragraph.Replace(segment.start, segment.length, source);
    DeleteKeptSource(*frame.shape, *segment.record);
    ShiftKeptSourcesAfter(*frame.shape, frame.row, frame.column, segment.paragraph, segment.start, segment.length, sourceLength);
    segment.length = sourceLength;
    segment.record.reset();
}

void WriteTarget(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment,
                 const std::string& targetRtf) {
    const FrameRef& frame = walker.Frame(segment.frame);
    powerpoint::Paragraph& paragraph = walker.ParagraphOf(segment);
    KeptSource record;
    if (segment.record) {
        record = *segment.record;
        record.machineTranslation.clear();  // the translator's target now
    } else {
        record.row = frame.row;
        record.column = frame.column;
        record.paragraph = segment.paragraph;
        record.start = segment.start;
        record.sourceRtf = RtfOfRuns(paragraph.Slice(segment.start, segment.length), presentation);
    }
    const auto target = RunsOfRtf(targetRtf, presentation, paragraph.FormatAt(segment.start));
    const std::size_t targetLength = LengthOf(target);
    paragraph.Replace(segment.start, segment.length, target);
    ShiftKeptSourcesAfter(*frame.shape, frame.row, frame.column, segment.paragraph, segment.start, segment.length, targetLength);
    record.length = targetLength;
    WriteKeptSource(*frame.shape, record);
    segment.length = targetLength;
    segment.record = std::move(record);
}

}  // namespace addin

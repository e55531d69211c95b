// The segments of a presentation, in the order of the translation sequence: each paragraph of
// each text frame cut into sentences, except where a target stands (a translated segment, known
// from its record on the shape), which is one segment as it was saved. Blank text is no segment.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "addin/KeptSources.h"
#include "addin/Segmenter.h"
#include "addin/TextFrames.h"

namespace addin {

struct Segment {
    std::size_t frame = 0;  // index into the walker's frames
    int paragraph = 0;
    std::size_t start = 0;   // code points into the paragraph
    std::size_t length = 0;
    std::optional<KeptSource> record;  // set for a translated segment
    bool Translated() const { return record.has_value(); }
    // Translated by the translator: not an unconfirmed machine translation, on which the
    // segment commands stop as on an untranslated segment.
    bool Confirmed() const { return record.has_value() && record->machineTranslation.empty(); }
};

class SegmentWalker {
public:
    SegmentWalker(powerpoint::Presentation& presentation, std::vector<FrameRef> frames, const Segmenter& segmenter);

    const FrameRef& Frame(std::size_t index) const { return frames_.at(index); }
    powerpoint::Paragraph& ParagraphOf(const Segment& segment) const;
    // The segments of one paragraph, in text order.
    std::vector<Segment> SegmentsOf(std::size_t frame, int paragraph) const;
    // The same, except that text wholly before code point `from` is not cut into sentences: the
    // segments starting at `from` or later are those SegmentsOf gives, the ones before may be
    // missing. A walk that has written a segment goes on from its end with this.
    std::vector<Segment> SegmentsFrom(std::size_t frame, int paragraph, std::size_t from) const;
    std::optional<Segment> FirstUntranslated() const;
    // The segment following `segment` in the sequence, translated or not.
    std::optional<Segment> After(const Segment& segment) const;
    // The segment holding a location (the first after it in its paragraph when none holds it).
    std::optional<Segment> At(const Location& location) const;

private:
    std::optional<Segment> FirstFrom(std::size_t frame, int paragraph, bool untranslatedOnly) const;
    powerpoint::Presentation& presentation_;
    std::vector<FrameRef> frames_;
    const Segmenter& segmenter_;
};

// Calls `act` on each segment of the first `frames` frames of the walk that `wanted` picks, in
// order, and gives their number; `act` may change the segment's length, and the walk goes on
// after the segment as it then stands.
int EachSegment(const SegmentWalker& walker, std::size_t frames, const std::function<bool(const Segment&)>& wanted,
                const std::function<void(Segment&)>& act);

}  // namespace addin

// A presentation's segments as the whole-presentation work reads them: in the stored
// translation sequence, with their section, place, source and kept translation.
#pragma once
#include <vector>

#include "addin/PresentationSegment.h"
#include "addin/SegmentWalker.h"
#include "addin/Segmenter.h"
#include "powerpoint/Presentation.h"

namespace addin {

std::vector<PresentationSegment> CollectSegments(powerpoint::Presentation& presentation, const Segmenter& segmenter,
                                                 HiddenSlides hidden = HiddenSlides::Last);
// The runs of a segment's source: the kept source of a translated segment, else its text.
std::vector<powerpoint::TextRun> SourceRunsOf(const powerpoint::Presentation& presentation, const SegmentWalker& walker,
                                              const Segment& segment);

}  // namespace addin

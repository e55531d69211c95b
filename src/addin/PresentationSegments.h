// A presentation's segments as the whole-presentation work reads them: in the stored
// translation sequence, with their section, place, source and kept translation.
#pragma once
#include <vector>

#include "addin/PresentationSegment.h"
#include "addin/Segmenter.h"
#include "powerpoint/Presentation.h"

namespace addin {

std::vector<PresentationSegment> CollectSegments(powerpoint::Presentation& presentation, const Segmenter& segmenter);

}  // namespace addin

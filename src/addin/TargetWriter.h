// The add-in's one write-back path, for editing runs and batch work alike: a target written in
// place of its segment's text with the source kept on the shape, and a kept source put back.
#pragma once
#include <string>

#include "addin/SegmentWalker.h"
#include "powerpoint/Presentation.h"

namespace addin {

// Writes the RTF target over the segment; the segment then holds the target and its record.
void WriteTarget(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment,
                 const std::string& targetRtf);
// Puts a translated segment's kept source back and removes its record.
void RestoreSource(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment);

}  // namespace addin

// A memory segment's TMX inline elements as the one model of inline codes (InlineCodes.h), and
// back, so that the memory exchanges coded text with the add-in and the XLIFF files. <bpt> and
// <ept> pair by their i; <ph>, <it> and <ut> stand alone, named by their x (else i, else their
// place); a <hi> is a paired code of its own. A code's native code carries its display text;
// its type says whether it is a line break ("lb") or a field ("x-field").
#pragma once
#include "corvane/InlineCodes.h"
#include "corvane/Segment.h"

namespace corvane {

CodedText CodedTextOf(const Segment& segment);
Segment SegmentOf(const CodedText& text);

}  // namespace corvane

// The RTF of a match as it goes into the target. A unit that carries formatting of its own
// (its target was stored as RTF formatted within itself: some words bold, a superscript, a link
// on some words) gives that RTF; a unit without (plain text from a TMX file, text stored without codes, or a target
// formatted only as a whole, which is its paragraph's formatting and not the unit's, as for
// matching) takes the formatting of the segment it is a match for, never the RTF defaults: the
// format of the segment's dominant run, or run by run where the segment's formatted runs pair
// up with the unit's paired inline codes.
#pragma once
#include <string>

#include "corvane/Memory.h"
#include "rtfbox/Document.h"

namespace corvane {

// True when the record's RTF is RTF formatted within the segment (FormattingWithinSegment), or
// whose characters carry different carried texts (what the box does not show, such as a link
// on some of the words).
bool CarriesOwnFormatting(const SegmentRecord& record);

// The format that covers most of the document's visible characters (the first of equals); the
// end mark's format for a document without any.
rtfbox::CharFormat DominantFormat(const rtfbox::Document& document);

// The unit's target text in the segment's formatting (MatchRtf.h's opening comment).
rtfbox::Document TargetInSegmentFormat(const Segment& unitSource, const Segment& unitTarget,
                                       const rtfbox::Document& segment);

// What TranslationRTF answers for the match of the searched segment `segment`. RTF the writer
// makes itself numbers its fonts and colours as the segment does, so that the segment's own
// header spliced into it (as the editing window does) keeps them. The segment's numbers that
// the match offers (Match::numbers) are put in.
// Puts a Replaced transfer's numbers into the translation's document, each in its format in
// `segment` when given, else in that of the number it replaces.
void PutSegmentNumbers(rtfbox::Document& document, const NumberTransfer& numbers, const rtfbox::Document* segment);
std::string MatchRtf(const Match& match, const rtfbox::Document& segment);

}  // namespace corvane

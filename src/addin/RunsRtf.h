// Runs of slide text as the RTF the editing window's boxes hold, and back. Colours travel as RGB:
// a scheme colour is written as its scheme entry's value and read back as that scheme entry when
// a target colour equals one of the scheme's. Strikethrough is the box's ExtraA and all capitals
// its ExtraB. What the box cannot show (the language, links for a click and for the pointer
// resting on the text, each with its address and tip, a highlight, small capitals, a double strike, character spacing, kerning, a field) travels as
// the characters' carried text, which the box keeps with each character as it keeps its other
// attributes: text copied from the source or typed inside a run takes that run's.
#pragma once
#include <string>
#include <vector>

#include "powerpoint/Presentation.h"
#include "powerpoint/TextModel.h"

namespace addin {

std::string RtfOfRuns(const std::vector<powerpoint::TextRun>& runs, const powerpoint::Presentation& presentation);

// A run of the box's text, and whether its characters carried what the box cannot show.
struct BoxRun {
    powerpoint::TextRun run;
    bool carried = false;
};

// The runs of RTF text for a place in a paragraph. What a run does not carry comes from
// `model`, the format of the text the runs replace. A paragraph end inside the RTF becomes a
// line break, as a segment never leaves its paragraph; a final one is dropped.
std::vector<BoxRun> BoxRunsOfRtf(const std::string& rtf, const powerpoint::Presentation& presentation,
                                 const powerpoint::RunFormat& model);
// The same runs without telling which carried.
std::vector<powerpoint::TextRun> RunsOfRtf(const std::string& rtf, const powerpoint::Presentation& presentation,
                                           const powerpoint::RunFormat& model);

// `shown` (what the box shows) with what the box cannot show taken from `hidden`: the language,
// link, highlight, spacing, kerning and field, small capitals where the box shows none and a
// double strike where it shows one.
powerpoint::RunFormat WithUnseenOf(const powerpoint::RunFormat& shown, const powerpoint::RunFormat& hidden);
// Whether two formats agree in what the box shows; and in what it cannot show.
bool SameShown(const powerpoint::RunFormat& a, const powerpoint::RunFormat& b, const powerpoint::Presentation& presentation);
bool SameUnseen(const powerpoint::RunFormat& a, const powerpoint::RunFormat& b);

}  // namespace addin

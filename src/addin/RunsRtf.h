// Runs of slide text as the RTF the editing window's boxes hold, and back. Colours travel as RGB:
// a scheme colour is written as its scheme entry's value and read back as that scheme entry when
// a target colour equals one of the scheme's.
#pragma once
#include <string>
#include <vector>

#include "powerpoint/Presentation.h"
#include "powerpoint/TextModel.h"

namespace addin {

std::string RtfOfRuns(const std::vector<powerpoint::TextRun>& runs, const powerpoint::Presentation& presentation);
// The runs of RTF text for a place in a paragraph. What RTF does not carry (the language) comes
// from `model`, the format of the text the runs replace. A paragraph end inside the RTF becomes a
// line break, as a segment never leaves its paragraph; a final one is dropped.
std::vector<powerpoint::TextRun> RunsOfRtf(const std::string& rtf, const powerpoint::Presentation& presentation,
                                           const powerpoint::RunFormat& model);

}  // namespace addin

// Whole-presentation work without the editing window: every segment pseudo-translated (wrapped
// in markers and accented, so that untranslated and cut text shows at a glance) through the
// add-in's write-back path, with the sources kept on the shapes; and every kept source put back.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "addin/Segmenter.h"
#include "addin/TextFrames.h"
#include "powerpoint/Presentation.h"

namespace addin {

// "Hello" -> "Ĥéļļó": ASCII letters accented, everything else as it is.
std::string Accented(std::string_view text);

// Pseudo-translates every untranslated segment; answers how many.
int PseudoTranslate(powerpoint::Presentation& presentation, const Segmenter& segmenter, const std::vector<Section>& sequence,
                    HiddenSlides hidden = HiddenSlides::Last);
// Puts back the source of every translated segment; answers how many.
int RestoreSources(powerpoint::Presentation& presentation, const Segmenter& segmenter, const std::vector<Section>& sequence);

}  // namespace addin

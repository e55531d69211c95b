// The add-in's own texts in the four interface languages, chosen by the stored interface
// language (setting "Lang" of application "VADirazo", section "Options"; 1 French, 2 German,
// 4 Spanish, anything else English).
#pragma once
#include <string>

#include "powerpoint/Place.h"

namespace addin {

enum class Language { English, French, German, Spanish };

Language StoredLanguage();

// Names the place of a segment for the window: "Slide 3", "Slide 3 · Notes", "Slide Master" ...
std::string PlaceText(const powerpoint::Place& place, Language language);

enum class AddInText { Title, NothingUntranslated, NoSegmentToReopen };
std::string Text(AddInText text, Language language);

}  // namespace addin

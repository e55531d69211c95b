// The stored translation sequence: which parts of a presentation are translated, in which order.
// It lives in the settings store (application "VADirazo", section "Options"), as the component's
// dialog writes it: "TS ItemCount" is the index of the last item (-1: none stored), "TS Item n"
// the section in place n.
#pragma once
#include <vector>

namespace addin {

enum class Section { Slides = 0, Notes = 1, SlideMaster = 2, TitleMaster = 3, NotesMaster = 4, HandoutMaster = 5,
                     SlidesNotes = 6 };

// Slides, notes, slide master, title master, notes master, handout master.
std::vector<Section> DefaultTranslationSequence();
// The stored sequence; the default one when none is stored. Identifiers outside 0-6 and a section
// named twice (after its first place) are passed over, as a walk cannot use them.
std::vector<Section> StoredTranslationSequence();

}  // namespace addin

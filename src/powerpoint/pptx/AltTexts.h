// A shape's alternative text as the file keeps it: the title and description attributes of its
// non-visual properties (p:cNvPr), each read as a frame of one plain paragraph and written back
// into its attribute.
#pragma once
#include "powerpoint/pptx/Deck.h"

namespace powerpoint::pptx {

// Gives `shape` a frame for each part of its alternative text that holds text; their one run
// shows `format`, the format of text the place states nothing for.
void ReadAltTexts(XmlPart& part, pugi::xml_node properties, const RunFormat& format, DeckShape& shape);

// Makes the alternative texts of `shape` also written into `copyProperties`, the non-visual
// properties of its copy in a markup-compatibility fallback, so that a program that shows the
// fallback reads the same alternative text.
void KeepAltTextsInStep(DeckShape& shape, XmlPart& copyPart, pugi::xml_node copyProperties);

}  // namespace powerpoint::pptx

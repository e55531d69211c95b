// Writes the object model's changes into the deck the presentation was read from: changed
// paragraphs, tags and hidden marks; everything else in the deck stays as it was read.
#pragma once
#include "powerpoint/Presentation.h"
#include "powerpoint/pptx/Deck.h"

namespace powerpoint::pptx {

// Throws automation::Error for a model object the deck cannot hold (one that was not read
// from this deck).
void UpdateDeck(const Presentation& presentation, Deck& deck);

}  // namespace powerpoint::pptx

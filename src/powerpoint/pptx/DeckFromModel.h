// Writes the object model's changes into the deck the presentation was read from: changed
// paragraphs, tags and hidden marks; everything else in the deck stays as it was read.
#pragma once
#include <memory>

#include "powerpoint/Presentation.h"
#include "powerpoint/pptx/Deck.h"

namespace powerpoint::pptx {

// Model pages and shapes that the deck does not have yet are added to it (and the model objects
// record them). Throws automation::Error for what a deck cannot gain: notes pages and masters.
void UpdateDeck(const Presentation& presentation, const std::shared_ptr<Deck>& deck);

}  // namespace powerpoint::pptx

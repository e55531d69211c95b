// Fills a new presentation of the object model from a deck read from a .pptx file.
#pragma once
#include <memory>

#include "powerpoint/Presentation.h"
#include "powerpoint/pptx/Deck.h"

namespace powerpoint::pptx {

void FillPresentation(const std::shared_ptr<Deck>& deck, Presentation& into);

}  // namespace powerpoint::pptx

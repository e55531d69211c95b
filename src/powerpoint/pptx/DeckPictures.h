// The images of a deck's picture shapes, for the model's pictures: each read from the package
// when a view first asks for it.
#pragma once
#include <memory>

#include "powerpoint/Picture.h"
#include "powerpoint/pptx/Deck.h"

namespace powerpoint::pptx {

// The image of a picture shape; the source keeps the deck alive as the model's origins do.
PicturePtr PictureOf(const std::shared_ptr<Deck>& deck, const DeckShape& picture);

}  // namespace powerpoint::pptx

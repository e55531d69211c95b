// What the .pptx format keeps on model objects about the deck elements they were read from.
#pragma once
#include <memory>
#include <string>

#include "powerpoint/Origin.h"
#include "powerpoint/TextModel.h"
#include "powerpoint/pptx/Deck.h"

namespace powerpoint::pptx {

// Every origin keeps the deck alive, so that its pointers into the deck stay good.
struct DeckOrigin : Origin {
    std::shared_ptr<Deck> deck;
};

struct PlaceOrigin : Origin {
    std::shared_ptr<Deck> deck;
    DeckPlace* place = nullptr;
};

struct ShapeOrigin : Origin {
    std::shared_ptr<Deck> deck;
    DeckShape* shape = nullptr;
    DeckPlace* place = nullptr;
};

struct FrameOrigin : Origin {
    std::shared_ptr<Deck> deck;
    TextFrame* frame = nullptr;
    DeckPlace* place = nullptr;
};

// A field or another kept element inside a paragraph, with the text it shows.
struct KeptRunOrigin : Origin {
    std::shared_ptr<Deck> deck;
    TextRun run;
};

// Formats between the deck and the model. `reference` is the deck format the model format is
// read against: what the model does not hold (east-Asian and complex-script fonts) comes from it.
powerpoint::RunFormat ToModelFormat(const RunFormat& format);
RunFormat ToDeckFormat(const powerpoint::RunFormat& format, const RunFormat& reference, const DeckPlace& place);
// A deck paragraph as the model holds it: line breaks as '\v' inside runs, fields as runs of
// their own with a KeptRunOrigin.
std::vector<powerpoint::TextRun> ToModelRuns(const TextParagraph& paragraph, const std::shared_ptr<Deck>& deck);

}  // namespace powerpoint::pptx

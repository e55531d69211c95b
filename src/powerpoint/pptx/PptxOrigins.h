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

// A chart's or diagram's text items are no shapes of the file: their tags are kept on the
// chart's or diagram's shape, each name written as "<item number>|<name>".
std::string ItemTagName(int item, const std::string& name);
// The item number and name of such a tag name; item 0 for the shape's own tags.
std::pair<int, std::string> SplitItemTagName(const std::string& name);

// Colours between the deck (0xRRGGBB) and the model (red + green * 256 + blue * 65536).
uint32_t ToModelRgb(Rgb rgb);
Rgb ToDeckRgb(uint32_t rgb);

// Formats between the deck and the model. `reference` is the deck format the model format is
// read against: what the model does not hold (east-Asian and complex-script fonts) comes from it.
powerpoint::RunFormat ToModelFormat(const RunFormat& format);
RunFormat ToDeckFormat(const powerpoint::RunFormat& format, const RunFormat& reference, const DeckPlace& place);
// A deck paragraph as the model holds it: line breaks as '\v' inside runs, fields as runs of
// their own with a KeptRunOrigin.
// The kind of field (a:fld type) a field run shows in the model; "field" when it names none.
std::string FieldKindOf(const TextRun& field);
std::vector<powerpoint::TextRun> ToModelRuns(const TextParagraph& paragraph, const std::shared_ptr<Deck>& deck);

}  // namespace powerpoint::pptx

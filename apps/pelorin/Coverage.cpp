// Finding the texts a deck has that are not offered: in the model (shapes marked not to be
// translated) and in the deck behind it (prompts, places the model does not hold).
#include "Coverage.h"

#include <set>
#include <string_view>

#include "powerpoint/Place.h"
#include "powerpoint/pptx/PptxFile.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace pelorin_tool {
namespace {

using powerpoint::pptx::DeckPlace;
using powerpoint::pptx::DeckShape;

std::string Quoted(const char* kind, const std::string& name) { return std::string(kind) + " '" + name + "'"; }

bool HasText(const powerpoint::TextFrame* frame) { return frame != nullptr && frame->HasText(); }

// Looks at the shape's own frame, then its table cells, then its group items at any depth, and
// stops at the first text found.
bool ShapeHasText(const powerpoint::Shape& shape) {
    if (HasText(shape.Text())) return true;
    if (const powerpoint::Table* table = shape.GetTable()) {
        for (int r = 0; r < table->Rows(); ++r) {
            for (int c = 0; c < table->Columns(); ++c) {
                if (HasText(&table->Cell(r, c).text)) return true;
            }
        }
    }
    for (const auto& item : shape.GroupItems()) {
        if (ShapeHasText(*item)) return true;
    }
    return false;
}

// A marked shape answers for everything inside it: a marked group holding three text boxes gives
// one entry, not three, and a marked shape without text gives none. Only unmarked shapes are
// searched further, for marked ones within their groups.
void MarkedShapes(const std::vector<std::unique_ptr<powerpoint::Shape>>& shapes, const std::string& place,
                  std::vector<LeftOutText>& out) {
    for (const auto& shape : shapes) {
        if (shape->DoNotTranslate()) {
            if (ShapeHasText(*shape)) out.push_back({place, Quoted("Shape", shape->Name()), "marked not to be translated"});
            continue;
        }
        MarkedShapes(shape->GroupItems(), place, out);
    }
}

// Paragraphs with words of their own: a field (a slide number, a date) is the program's text.
std::size_t ParagraphsWithText(const DeckShape& shape) {
    std::size_t count = 0;
    for (const auto& frame : shape.frames) {
        for (const auto& paragraph : frame.paragraphs) {
            for (const auto& run : paragraph.runs) {
                // One text run with something other than blanks is enough, and the break keeps the
                // paragraph from counting twice. "Page " followed by a number field counts once;
                // the field alone counts nothing.
                if (run.kind == powerpoint::pptx::RunKind::Text && run.text.find_first_not_of(" \t\v") != std::string::npos) {
                    ++count;
                    break;
                }
            }
        }
    }
    for (const DeckShape& child : shape.children) count += ParagraphsWithText(child);
    return count;
}

// Lists prompts only where the model holds the place; elsewhere they are neither listed here nor
// counted by LeftOutTexts. A removed shape is skipped together with its children.
void DeckShapes(const powerpoint::pptx::DeckShapes& shapes, const std::string& place, bool placeOffered,
                std::vector<LeftOutText>& out) {
    for (const DeckShape& shape : shapes) {
        if (shape.removed) continue;
        if (placeOffered && shape.prompt && ParagraphsWithText(shape) > 0) {
            out.push_back({place, Quoted("Shape", shape.name), "the prompt of an empty placeholder: never offered"});
        }
        DeckShapes(shape.children, place, placeOffered, out);
    }
}

// Slides and notes are told apart by number, layouts and slide masters by name. A slide master
// without a name is plain "master", so the listing has no trailing blank.
std::string DeckPlaceName(const DeckPlace& place) {
    switch (place.kind) {
    case powerpoint::pptx::PlaceKind::Slide: return "slide " + std::to_string(place.number);
    case powerpoint::pptx::PlaceKind::Notes: return "notes " + std::to_string(place.number);
    case powerpoint::pptx::PlaceKind::Layout: return "layout " + place.name;
    case powerpoint::pptx::PlaceKind::SlideMaster: return place.name.empty() ? "master" : "master " + place.name;
    case powerpoint::pptx::PlaceKind::NotesMaster: return "notes master";
    case powerpoint::pptx::PlaceKind::HandoutMaster: return "handout master";
    }
    // Reached only by a kind that no case above names.
    return place.name;
}

// The deck places the model holds, and how each is named.
void ModelPlaces(const powerpoint::Presentation& presentation, std::set<const DeckPlace*>& held,
                 std::vector<const powerpoint::Place*>& places) {
    for (const auto& slide : presentation.Slides()) {
        places.push_back(&slide->Content());
        if (slide->NotesPage()) places.push_back(slide->NotesPage());
    }
    for (auto kind : {powerpoint::PlaceKind::SlideMaster, powerpoint::PlaceKind::TitleMaster, powerpoint::PlaceKind::NotesMaster,
                      powerpoint::PlaceKind::HandoutMaster}) {
        if (const powerpoint::Place* master = presentation.Master(kind)) places.push_back(master);
    }
    for (const auto& page : presentation.LayoutPages()) places.push_back(page.get());
    for (const powerpoint::Place* place : places) {
        // Places are remembered by address, as the deck's own objects. A place whose origin is
        // absent or of another type gives a null cast and adds nothing to held.
        if (const auto* origin = dynamic_cast<const powerpoint::pptx::PlaceOrigin*>(place->origin.get())) held.insert(origin->place);
    }
}

}  // namespace

// Works in two passes. The first walks the model for marked shapes; the second walks the deck
// behind it for prompts and for places the model does not hold. ModelPlaces feeds both: places
// drives the first pass and held decides in the second whether a place is offered.
std::vector<LeftOutText> LeftOutTexts(const powerpoint::Presentation& presentation) {
    std::vector<LeftOutText> out;
    std::set<const DeckPlace*> held;
    std::vector<const powerpoint::Place*> places;
    ModelPlaces(presentation, held, places);
    for (const powerpoint::Place* place : places) MarkedShapes(place->Shapes(), powerpoint::PlaceDescription(*place), out);

    const auto* origin = dynamic_cast<const powerpoint::pptx::DeckOrigin*>(presentation.origin.get());
    if (!origin) return out;  // a presentation made here has nothing besides its model
    // The reference matters: held contains addresses of the deck's places, so a copy made by the
    // loop would never be found in it.
    for (const DeckPlace& place : origin->deck->Places()) {
        if (place.removed) continue;
        const bool offered = held.count(&place) != 0;
        const std::string name = DeckPlaceName(place);
        if (!offered) {
            std::size_t paragraphs = 0;
            for (const DeckShape& shape : place.shapes) {
                // Prompts are left out of the count, so a layout with nothing but prompts gets no
                // line. Other text is summed up per place, as in "3 paragraphs", not listed shape
                // by shape.
                if (!shape.removed && !shape.prompt) paragraphs += ParagraphsWithText(shape);
            }
            if (paragraphs > 0) {
                out.push_back({name, std::to_string(paragraphs) + (paragraphs == 1 ? " paragraph" : " paragraphs"),
                               "not in the translation sequence"});
            }
        }
        DeckShapes(place.shapes, name, offered, out);
    }
    return out;
}

// An empty list gives a sentence instead of empty output, so a reader can tell full coverage from
// a listing that never came.
std::string CoverageListing(const std::vector<LeftOutText>& leftOut) {
    if (leftOut.empty()) return "every text of the deck is offered for translation\n";
    std::string listing;
    for (const LeftOutText& text : leftOut) listing += text.place + "\t" + text.what + "\t" + text.why + "\n";
    return listing;
}

}  // namespace pelorin_tool

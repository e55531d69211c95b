// Walking a presentation's places in sequence order and listing their paragraphs.
#include "PresentationText.h"

#include <cstdio>

#include "addin/TranslationSequence.h"
#include "automation/Json.h"
#include "powerpoint/pptx/PptxFile.h"

namespace pelorin_tool {
namespace {

using powerpoint::Place;
using powerpoint::PlaceKind;

// Stores the address of each paragraph, not a copy. The presentation must stay open, with its
// paragraphs in place, for as long as the list is used.
void AddFrame(const powerpoint::TextFrame& frame, const std::string& place, bool hidden, std::vector<PlacedParagraph>& out) {
    for (const auto& paragraph : frame.paragraphs) out.push_back(PlacedParagraph{place, hidden, &paragraph});
}

// Order within a shape: its own text, table cells row by row, the items of a group, then the
// alternative text, title before description. As groups recurse, a group's alternative text
// follows everything inside it. A shape without one of these parts answers null and adds nothing.
void AddShapes(const std::vector<std::unique_ptr<powerpoint::Shape>>& shapes, const std::string& place, bool hidden,
               std::vector<PlacedParagraph>& out) {
    for (const auto& shape : shapes) {
        if (const auto* text = shape->Text()) AddFrame(*text, place, hidden, out);
        if (const auto* table = shape->GetTable()) {
            for (int row = 0; row < table->Rows(); ++row) {
                for (int column = 0; column < table->Columns(); ++column) AddFrame(table->Cell(row, column).text, place, hidden, out);
            }
        }
        AddShapes(shape->GroupItems(), place, hidden, out);
        for (powerpoint::AltTextPart part : {powerpoint::AltTextPart::Title, powerpoint::AltTextPart::Description}) {
            if (const auto* text = shape->AltText(part)) AddFrame(*text, place, hidden, out);
        }
    }
}

void AddPlace(const Place* place, bool hidden, std::vector<PlacedParagraph>& out) {
    // A deck may lack a notes page or a master, so callers pass what they get and the null ends
    // here.
    if (place == nullptr) return;
    AddShapes(place->Shapes(), powerpoint::PlaceDescription(*place), hidden, out);
}

// The model keeps red in the lowest byte, so the bytes come out in reverse: 0x336699 becomes
// #996633. Bits above the third byte are ignored, and the eight characters just hold the sign, six
// digits and the terminator.
std::string Hex(uint32_t modelRgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", modelRgb & 0xFF, (modelRgb >> 8) & 0xFF, (modelRgb >> 16) & 0xFF);
    return text;
}

std::string Number(double value) {
    char text[32];
    // %g drops trailing zeros, so 18.0 gives 18 and 10.5 stays 10.5; it keeps six significant
    // digits.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::vector<PlacedParagraph> ParagraphsInSequence(const powerpoint::Presentation& presentation) {
    // Hidden slides are gathered apart and appended after everything else, masters included. With
    // slide 2 of 3 hidden and the sequence Slides, Notes, the order is slides 1 and 3, notes 1 and
    // 3, then slide 2 and its notes.
    std::vector<PlacedParagraph> shown, hidden;
    using addin::Section;
    for (Section section : addin::StoredTranslationSequence()) {
        switch (section) {
        case Section::Slides:
        case Section::Notes:
        case Section::SlidesNotes:
            for (const auto& slide : presentation.Slides()) {
                auto& into = slide->Hidden() ? hidden : shown;
                // SlidesNotes passes both tests, so each slide is followed directly by its own
                // notes; Slides and Notes pass one each.
                if (section != Section::Notes) AddPlace(&slide->Content(), slide->Hidden(), into);
                if (section != Section::Slides) AddPlace(slide->NotesPage(), slide->Hidden(), into);
            }
            break;
        case Section::SlideMaster:
            AddPlace(presentation.Master(PlaceKind::SlideMaster), false, shown);
            // Layout pages have no section of their own and come right after the slide master.
            for (const auto& page : presentation.LayoutPages()) AddPlace(page.get(), false, shown);
            break;
        case Section::TitleMaster: AddPlace(presentation.Master(PlaceKind::TitleMaster), false, shown); break;
        case Section::NotesMaster: AddPlace(presentation.Master(PlaceKind::NotesMaster), false, shown); break;
        case Section::HandoutMaster: AddPlace(presentation.Master(PlaceKind::HandoutMaster), false, shown); break;
        }
    }
    shown.insert(shown.end(), hidden.begin(), hidden.end());
    return shown;
}

std::string TextListing(const std::vector<PlacedParagraph>& paragraphs) {
    std::string out;
    for (const PlacedParagraph& placed : paragraphs) {
        std::string text = placed.paragraph->Text();
        // A line break inside a paragraph is a vertical tab; it becomes the three UTF-8 bytes of a
        // return arrow, so each paragraph keeps to one line. Searching again from the same
        // position ends, because none of the new bytes is a vertical tab.
        for (std::size_t at = text.find('\v'); at != std::string::npos; at = text.find('\v', at)) text.replace(at, 1, "\xE2\x86\xB5");
        out += placed.place + (placed.hidden ? " (hidden)" : "") + "\t" + text + "\n";
    }
    return out;
}

std::string JsonListing(const std::vector<PlacedParagraph>& paragraphs, const powerpoint::Presentation& presentation) {
    std::string out = "[";
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const PlacedParagraph& placed = paragraphs[i];
        // The separator goes before each entry, so the first gets only a newline and no comma
        // trails after the last.
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"place\": " + automation::JsonQuote(placed.place) + ", \"hidden\": " + (placed.hidden ? "true" : "false") +
               ", \"text\": " + automation::JsonQuote(placed.paragraph->Text()) + ", \"runs\": [";
        for (std::size_t r = 0; r < placed.paragraph->runs.size(); ++r) {
            const auto& run = placed.paragraph->runs[r];
            const auto& f = run.format;
            out += r == 0 ? "" : ", ";
            // "colour" is the resolved RGB value in either case, while "scheme" is a number only
            // for a scheme colour and null otherwise. "field" appears only when true, so a reader
            // must take its absence as false.
            out += "{\"text\": " + automation::JsonQuote(run.text) + ", \"font\": " + automation::JsonQuote(f.fontName) +
                   ", \"size\": " + Number(f.size) + ", \"bold\": " + (f.bold ? "true" : "false") +
                   ", \"italic\": " + (f.italic ? "true" : "false") + ", \"underline\": " + (f.underline ? "true" : "false") +
                   ", \"shadow\": " + (f.shadow ? "true" : "false") + ", \"emboss\": " + (f.emboss ? "true" : "false") +
                   ", \"baseline\": " + std::to_string(f.baselineOffset) + ", \"colour\": " + automation::JsonQuote(Hex(presentation.RgbOf(f.colour))) +
                   ", \"scheme\": " + (f.colour.kind == powerpoint::TextColour::Kind::Scheme ? std::to_string(f.colour.schemeIndex) : "null") +
                   (powerpoint::IsFieldRun(run) ? ", \"field\": true" : "") + "}";
        }
        out += "]}";
    }
    // An empty list closes directly and gives [] on one line; otherwise the bracket gets a line of
    // its own.
    return out + (paragraphs.empty() ? "]\n" : "\n]\n");
}

}  // namespace pelorin_tool

// Comparing the model with the deck and writing what differs.
#include "powerpoint/pptx/DeckFromModel.h"

#include <algorithm>
#include <set>

#include "automation/Utf8.h"
#include "powerpoint/ProgramErrors.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint::pptx {
namespace {

template <typename T>
T* OriginOf(const OriginPtr& origin) {
    return dynamic_cast<T*>(origin.get());
}

// The writer records the elements it makes on the model objects they were made for, so that the
// next save finds them. The objects are the caller's own, never made const.
template <typename T>
T& Recorded(const T& object) {
    return const_cast<T&>(object);
}

std::map<std::string, std::string> TagMap(const Tags& tags) {
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : tags.Entries()) map[name] = value;
    return map;
}

// Upper-case names compare with what the deck holds, as the model keeps names.
std::map<std::string, std::string> UpperNames(const std::map<std::string, std::string>& tags) {
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : tags) map[automation::ToUpperAscii(name)] = value;
    return map;
}

bool SameRuns(const std::vector<powerpoint::TextRun>& a, const std::vector<powerpoint::TextRun>& b) {
    // Compare text and formatting only, with adjacent runs of one format taken as one.
    auto joined = [](const std::vector<powerpoint::TextRun>& runs) {
        std::vector<std::pair<std::string, powerpoint::RunFormat>> out;
        for (const auto& run : runs) {
            if (run.text.empty()) continue;
            if (!out.empty() && out.back().second == run.format) out.back().first += run.text;
            else out.emplace_back(run.text, run.format);
        }
        return out;
    };
    return joined(a) == joined(b);
}

const TextRun* FirstTextRun(const TextParagraph& paragraph) {
    for (const TextRun& run : paragraph.runs) {
        if (run.kind == RunKind::Text || run.kind == RunKind::LineBreak) return &run;
    }
    return paragraph.runs.empty() ? nullptr : &paragraph.runs.front();
}

// The read format a model format is written against: the read run that shows the same, so
// that what the model does not hold (east-Asian and complex-script fonts) stays that run's.
const RunFormat& ReferenceFor(const powerpoint::RunFormat& model, const TextParagraph& read, const RunFormat& fallback) {
    for (const TextRun& run : read.runs) {
        if (run.kind != RunKind::Text) continue;
        powerpoint::RunFormat shown = ToModelFormat(run.format);
        shown.language = model.language;
        if (shown == model) return run.format;
    }
    return fallback;
}

// The deck runs for a model paragraph. Fields stay fields: a model run that still carries a
// field's origin and text is written as the field; a field the new text dropped is written
// where the new text shows its text, or else where it stood (first or last).
std::vector<TextRun> DeckRuns(const Paragraph& model, const TextParagraph& read, const DeckPlace& place) {
    const TextRun* first = FirstTextRun(read);
    const RunFormat reference = first ? first->format : RunFormat{};
    std::vector<TextRun> kept;
    for (const TextRun& run : read.runs) {
        if (run.kind == RunKind::Field || run.kind == RunKind::Other) kept.push_back(run);
    }
    std::vector<bool> placed(kept.size(), false);
    auto keptIndex = [&](const powerpoint::TextRun& run) -> int {
        const auto* origin = OriginOf<KeptRunOrigin>(run.origin);
        if (origin == nullptr || origin->run.text != run.text) return -1;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!placed[i] && kept[i].node == origin->run.node) return static_cast<int>(i);
        }
        return -1;
    };
    // A run that shows a field's kind but no longer carries its origin (its text went through
    // the editing box) stands for the first unplaced field of that kind, one showing its text
    // first; the field then shows the run's text.
    auto fieldIndex = [&](const powerpoint::TextRun& run) -> int {
        if (run.format.field.empty()) return -1;
        int found = -1;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (placed[i] || kept[i].kind != RunKind::Field || FieldKindOf(kept[i]) != run.format.field) continue;
            if (kept[i].text == run.text) return static_cast<int>(i);
            if (found < 0) found = static_cast<int>(i);
        }
        return found;
    };
    std::vector<TextRun> runs;
    for (const powerpoint::TextRun& run : model.runs) {
        int index = keptIndex(run);
        if (index < 0) index = fieldIndex(run);
        if (index >= 0) {
            placed[static_cast<std::size_t>(index)] = true;
            TextRun field = kept[static_cast<std::size_t>(index)];
            field.text = run.text;
            runs.push_back(std::move(field));
            continue;
        }
        if (run.text.empty()) continue;
        powerpoint::RunFormat shown = run.format;
        shown.field.clear();
        runs.push_back(TextRun{RunKind::Text, run.text, ToDeckFormat(shown, ReferenceFor(shown, read, reference), place), {}, shown.language});
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (placed[i]) continue;
        const TextRun& field = kept[i];
        // A field that ended the paragraph is looked for from the end, any other from the start.
        const bool wasLast = !read.runs.empty() && read.runs.back().node == field.node;
        bool found = false;
        for (std::size_t n = 0; n < runs.size() && !found && !field.text.empty(); ++n) {
            const std::size_t r = wasLast ? runs.size() - 1 - n : n;
            if (runs[r].kind != RunKind::Text) continue;
            const std::size_t at = wasLast ? runs[r].text.rfind(field.text) : runs[r].text.find(field.text);
            if (at == std::string::npos) continue;
            TextRun after = runs[r];
            after.text = runs[r].text.substr(at + field.text.size());
            runs[r].text.resize(at);
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(r) + 1, field);
            if (!after.text.empty()) runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(r) + 2, after);
            found = true;
        }
        if (found) continue;
        const bool wasFirst = !read.runs.empty() && read.runs.front().node == field.node;
        if (wasFirst) runs.insert(runs.begin(), field);
        else runs.push_back(field);
    }
    return runs;
}

class Updater {
public:
    explicit Updater(const std::shared_ptr<Deck>& deck) : deck_(*deck), deckPointer_(deck) {}

    void Update(const Presentation& presentation) {
        if (UpperNames(deck_.PresentationTags()) != TagMap(presentation.GetTags())) deck_.SetPresentationTags(TagMap(presentation.GetTags()));
        std::vector<const DeckPlace*> order;
        for (const auto& slide : presentation.Slides()) {
            DeckPlace& place = PlaceOf(slide->Content());
            order.push_back(&place);
            if (place.hidden != slide->Hidden()) deck_.SetHidden(place, slide->Hidden());
            if (UpperNames(place.tags) != TagMap(slide->GetTags())) deck_.SetTags(place, TagMap(slide->GetTags()));
            UpdatePlace(slide->Content());
            if (const Place* notes = slide->NotesPage()) {
                if (OriginOf<PlaceOrigin>(notes->origin) == nullptr) AttachPlace(*notes, deck_.AddNotesPage(place));
                UpdatePlace(*notes);
            }
        }
        for (auto kind : {powerpoint::PlaceKind::SlideMaster, powerpoint::PlaceKind::TitleMaster, powerpoint::PlaceKind::NotesMaster,
                          powerpoint::PlaceKind::HandoutMaster}) {
            if (const Place* master = presentation.Master(kind)) UpdatePlace(*master);
        }
        for (const auto& page : presentation.LayoutPages()) UpdatePlace(*page);
        // What the model no longer holds leaves the file: slides (with their notes pages) and
        // shapes; then the slides take the model's order.
        // Every slide of the model was kept on the way, so `kept_` answers for slides too.
        for (DeckPlace& place : deck_.Places()) {
            const bool kept = kept_.count(&place) != 0;
            if (place.kind == PlaceKind::Slide && !kept) deck_.RemoveSlide(place);
            if (place.removed || !kept) continue;
            RemoveUnkept(place.shapes);
        }
        deck_.OrderSlides(order);
        deck_.RemoveUnreferencedParts();
    }

private:
    DeckPlace& PlaceOf(const Place& place) {
        if (auto* origin = OriginOf<PlaceOrigin>(place.origin); origin != nullptr && origin->deck.get() == &deck_) return *origin->place;
        DeckPlace* made = nullptr;
        switch (place.Kind()) {
        case powerpoint::PlaceKind::Slide:
            made = &deck_.AddSlide();
            break;
        case powerpoint::PlaceKind::SlideMaster:
        case powerpoint::PlaceKind::TitleMaster:
            // The deck's own master and title-slide layout stand for masters the model made.
            for (DeckPlace& candidate : deck_.Places()) {
                if (made == nullptr && place.Kind() == powerpoint::PlaceKind::SlideMaster && candidate.kind == PlaceKind::SlideMaster) made = &candidate;
                if (made == nullptr && place.Kind() == powerpoint::PlaceKind::TitleMaster && candidate.kind == PlaceKind::Layout &&
                    candidate.layoutType == "title") {
                    made = &candidate;
                }
            }
            break;
        default:
            break;
        }
        if (made == nullptr) {
            Fail(error::CannotUseFile, "PowerPoint cannot add a master that the file does not have");
        }
        AttachPlace(place, *made);
        return *made;
    }

    void AttachPlace(const Place& place, DeckPlace& deckPlace) {
        auto origin = std::make_shared<PlaceOrigin>();
        origin->deck = deckPointer_;
        origin->place = &deckPlace;
        Recorded(place).origin = origin;
    }

    void RemoveUnkept(DeckShapes& shapes) {
        for (DeckShape& shape : shapes) {
            if (shape.removed) continue;
            if (kept_.count(&shape) == 0) {
                deck_.RemoveShape(shape);
                continue;
            }
            RemoveUnkept(shape.children);
        }
    }

    void UpdatePlace(const Place& place) {
        DeckPlace& deckPlace = PlaceOf(place);
        kept_.insert(&deckPlace);
        for (const auto& shape : place.Shapes()) UpdateShape(*shape, deckPlace, nullptr);
    }

    DeckShape& ShapeOf(const Shape& shape, DeckPlace& place, DeckShape* group) {
        if (auto* origin = OriginOf<ShapeOrigin>(shape.origin); origin != nullptr && origin->deck.get() == &deck_) return *origin->shape;
        Deck::NewShape kind = Deck::NewShape::Plain;
        switch (shape.Kind()) {
        case powerpoint::ShapeKind::Text: kind = Deck::NewShape::Text; break;
        case powerpoint::ShapeKind::Group: kind = Deck::NewShape::Group; break;
        case powerpoint::ShapeKind::Table: kind = Deck::NewShape::Table; break;
        case powerpoint::ShapeKind::Other: kind = Deck::NewShape::Plain; break;
        }
        const Table* table = shape.GetTable();
        DeckShape& made = deck_.AddShape(place, group, kind, shape.Name(), table ? table->Rows() : 0, table ? table->Columns() : 0,
                                         BoxFor(shape, group));
        auto origin = std::make_shared<ShapeOrigin>();
        origin->deck = deckPointer_;
        origin->shape = &made;
        origin->place = &place;
        Recorded(shape).origin = origin;
        Recorded(shape).SetId(made.id);
        for (TextFrame& frame : made.frames) {
            auto frameOrigin = std::make_shared<FrameOrigin>();
            frameOrigin->deck = deckPointer_;
            frameOrigin->frame = &frame;
            frameOrigin->place = &place;
            if (frame.row < 0) {
                if (const powerpoint::TextFrame* text = shape.Text()) Recorded(*text).origin = frameOrigin;
            } else if (table != nullptr) {
                TableCell& cell = Recorded(*table).Cell(frame.row, frame.column);
                cell.origin = frameOrigin;
                cell.text.origin = frameOrigin;
            }
        }
        return made;
    }

    // Where a new shape goes, from the model's bounds (points on the page): on the page itself,
    // or in a group whose child coordinates are the page's (as the groups this writer makes).
    static std::optional<EmuBox> BoxFor(const Shape& shape, const DeckShape* group) {
        constexpr double kEmuPerPoint = 12700;
        if (!shape.Bounds()) return std::nullopt;
        if (group != nullptr && !(group->box && group->childBox && group->box->x == group->childBox->x && group->box->y == group->childBox->y &&
                                  group->box->cx == group->childBox->cx && group->box->cy == group->childBox->cy)) {
            return std::nullopt;
        }
        const ShapeBounds& bounds = *shape.Bounds();
        auto emu = [](double points) { return static_cast<int64_t>(points * kEmuPerPoint + 0.5); };
        return EmuBox{emu(bounds.left), emu(bounds.top), emu(bounds.width), emu(bounds.height)};
    }

    void UpdateShape(const Shape& shape, DeckPlace& place, DeckShape* group) {
        DeckShape& deckShape = ShapeOf(shape, place, group);
        kept_.insert(&deckShape);
        std::map<std::string, std::string> tags = TagMap(shape.GetTags());
        if (deckShape.kind == ShapeKind::Chart || deckShape.kind == ShapeKind::Diagram) {
            int item = 0;
            for (const auto& inner : shape.GroupItems()) {
                ++item;
                for (const auto& [name, value] : inner->GetTags().Entries()) tags[ItemTagName(item, name)] = value;
            }
        }
        if (UpperNames(deckShape.tags) != tags) deck_.SetTags(deckShape, tags);
        if (deckShape.prompt) return;
        if (const powerpoint::TextFrame* text = shape.Text()) UpdateFrame(*text);
        for (powerpoint::AltTextPart part : {powerpoint::AltTextPart::Title, powerpoint::AltTextPart::Description}) {
            if (const powerpoint::TextFrame* text = shape.AltText(part)) UpdateFrame(*text);
        }
        if (const Table* table = shape.GetTable()) {
            for (int row = 0; row < table->Rows(); ++row) {
                for (int column = 0; column < table->Columns(); ++column) UpdateFrame(table->Cell(row, column).text, true);
            }
        }
        for (const auto& item : shape.GroupItems()) {
            // A chart's or diagram's texts are items that came from one shape of the deck.
            if (deckShape.kind == ShapeKind::Chart || deckShape.kind == ShapeKind::Diagram) {
                if (const powerpoint::TextFrame* text = item->Text()) UpdateFrame(*text);
            } else {
                UpdateShape(*item, place, &deckShape);
            }
        }
    }

    void UpdateFrame(const powerpoint::TextFrame& text, bool mayLackOrigin = false) {
        auto* origin = OriginOf<FrameOrigin>(text.origin);
        if (origin == nullptr || origin->deck.get() != &deck_) {
            // Cells merged into a neighbour have no text of their own in the file.
            if (mayLackOrigin && !text.HasText()) return;
            Fail(error::CannotUseFile, "a text was not read from the file; PowerPoint cannot add it to it");
        }
        TextFrame& frame = *origin->frame;
        if (frame.paragraphs.size() != text.paragraphs.size()) deck_.SetParagraphCount(frame, text.paragraphs.size());
        for (std::size_t i = 0; i < text.paragraphs.size(); ++i) {
            const Paragraph& model = text.paragraphs[i];
            const TextParagraph& read = frame.paragraphs[i];
            if (!SameRuns(model.runs, ToModelRuns(read, origin->deck))) deck_.SetParagraph(frame, i, DeckRuns(model, read, *origin->place));
            if (!frame.plain && frame.paragraphs[i].rightToLeft != model.rightToLeft) SetDirection(frame.paragraphs[i], model.rightToLeft);
        }
    }

    Deck& deck_;
    std::shared_ptr<Deck> deckPointer_;
    std::set<const void*> kept_;  // the deck's places and shapes the model holds
};

}  // namespace

void UpdateDeck(const Presentation& presentation, const std::shared_ptr<Deck>& deck) { Updater(deck).Update(presentation); }

}  // namespace powerpoint::pptx

// The deck's places become the model's slides, notes pages and four masters (the title master
// is the slide master's title-slide layout), and its other layouts and slide masters the model's
// layout pages; shapes, groups, tables, charts and diagrams become
// the model's shapes, each holding an origin that leads the writer back to its element.
#include "powerpoint/pptx/ModelFromDeck.h"

#include <functional>
#include <map>

#include "powerpoint/pptx/DeckPictures.h"
#include "powerpoint/pptx/PartName.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint::pptx {
namespace {

// Walks the deck's places once, in order, and builds the model's counterpart of each.
// Presentation-wide settings come first; then each place passes its shapes to FillShape, which
// calls itself for group children with a combined Placement, and text goes through FillFrame.
// Boxes stay in EMU until PointsOf divides them, so an inch of 914,400 becomes 72 points. The
// origins share ownership of the deck and hold addresses of places, shapes and frames inside it,
// so those objects must not move while the model relies on them.
constexpr double kEmuPerPoint = 12700.0;

// Maps a group's child coordinates onto its own place, down to the page's coordinates (EMU).
struct Placement {
    // A coordinate x maps to x * scaleX + shiftX, and y likewise. The defaults change nothing,
    // which suits shapes directly on a place.
    double scaleX = 1, scaleY = 1, shiftX = 0, shiftY = 0;
    EmuBox Apply(const EmuBox& box) const {
        // Sizes are scaled but not shifted, and the casts drop fractions of an EMU.
        return {static_cast<int64_t>(box.x * scaleX + shiftX), static_cast<int64_t>(box.y * scaleY + shiftY),
                static_cast<int64_t>(box.cx * scaleX), static_cast<int64_t>(box.cy * scaleY)};
    }
    // The placement of a group's children: its child box lands on its own box.
    Placement Inside(const EmuBox& own, const EmuBox& child) const {
        Placement inner;
        // The group's own box is in its parent's coordinates, so it goes through the outer
        // placement first; nested groups thus add up.
        const EmuBox onPage = Apply(own);
        // A child box without width cannot give a ratio, so the outer scale stays in force.
        inner.scaleX = child.cx > 0 ? double(onPage.cx) / child.cx : scaleX;
        inner.scaleY = child.cy > 0 ? double(onPage.cy) / child.cy : scaleY;
        // Takes the child box's left edge to the group's left edge. With the group at 1000, 4000
        // wide, and a child box at 200, 2000 wide, the scale is 2 and the shift 600; a child at
        // 700 lands on 2000.
        inner.shiftX = onPage.x - child.x * inner.scaleX;
        inner.shiftY = onPage.y - child.y * inner.scaleY;
        return inner;
    }
};

ShapeBounds PointsOf(const EmuBox& box) {
    return {box.x / kEmuPerPoint, box.y / kEmuPerPoint, box.cx / kEmuPerPoint, box.cy / kEmuPerPoint};
}


class Filler {
public:
    Filler(const std::shared_ptr<Deck>& deck, Presentation& into) : deck_(deck), into_(into) {}

    void Fill() {
        auto origin = std::make_shared<DeckOrigin>();
        origin->deck = deck_;
        into_.origin = origin;
        if (const DeckPlace* master = deck_->Master()) {
            std::vector<uint32_t> scheme;
            for (Rgb colour : Deck::SchemeColours(*master)) scheme.push_back(ToModelRgb(colour));
            into_.SetColourScheme(std::move(scheme));
            into_.SetBackgroundColour(ToModelRgb(master->background.value_or(0xFFFFFF)));
        }
        if (!deck_->DefaultLanguage().empty()) into_.SetDefaultLanguage(deck_->DefaultLanguage());
        into_.SetSlideSize(deck_->SlideSize().cx / kEmuPerPoint, deck_->SlideSize().cy / kEmuPerPoint);
        for (const auto& [name, value] : deck_->PresentationTags()) into_.GetTags().Add(name, value);

        bool titleSeen = false, notesMasterSeen = false, handoutSeen = false;
        // Layouts are numbered through the file, masters among the masters, so a page keeps its
        // number while the file keeps its layouts.
        int masters = 0, layouts = 0;
        for (DeckPlace& place : deck_->Places()) {
            switch (place.kind) {
            case PlaceKind::Slide: {
                Slide& slide = into_.AddSlide();
                slide.SetHidden(place.hidden);
                for (const auto& [name, value] : place.tags) slide.GetTags().Add(name, value);
                FillPlace(place, slide.Content());
                break;
            }
            case PlaceKind::Notes:
                if (place.number >= 1 && static_cast<std::size_t>(place.number) <= into_.Slides().size()) {
                    FillPlace(place, into_.Slides()[static_cast<std::size_t>(place.number - 1)]->AddNotesPage());
                }
                break;
            // The model has one place of each master kind: the first slide master and its
            // title-slide layout, the notes master and the handout master; the other layouts
            // and slide masters are its layout pages.
            case PlaceKind::SlideMaster:
                if (++masters == 1) FillPlace(place, into_.AddMaster(powerpoint::PlaceKind::SlideMaster));
                else FillPlace(place, into_.AddLayoutPage(powerpoint::PlaceKind::OtherSlideMaster, masters, place.name));
                break;
            case PlaceKind::Layout:
                ++layouts;
                if (!titleSeen && place.layoutType == "title" && masters == 1) {
                    FillPlace(place, into_.AddMaster(powerpoint::PlaceKind::TitleMaster));
                    titleSeen = true;
                } else {
                    FillPlace(place, into_.AddLayoutPage(powerpoint::PlaceKind::SlideLayout, layouts, place.name));
                }
                break;
            case PlaceKind::NotesMaster:
                if (!notesMasterSeen) FillPlace(place, into_.AddMaster(powerpoint::PlaceKind::NotesMaster));
                notesMasterSeen = true;
                break;
            case PlaceKind::HandoutMaster:
                if (!handoutSeen) FillPlace(place, into_.AddMaster(powerpoint::PlaceKind::HandoutMaster));
                handoutSeen = true;
                break;
            }
        }
        LinkBasePages();
    }

private:
    // Slides come before the layouts and masters they rest on, so they are linked once all are in.
    void LinkBasePages() {
        for (const auto& [page, basePartName] : basePartNames_) {
            if (auto it = pagesByPart_.find(PartKey(basePartName)); it != pagesByPart_.end()) page->SetBasePage(it->second);
        }
    }

    void FillPlace(DeckPlace& place, Place& into) {
        pagesByPart_[PartKey(place.partName)] = &into;
        if (!place.basePartName.empty()) basePartNames_.emplace_back(&into, place.basePartName);
        into.SetShowsBaseShapes(place.showsMasterShapes);
        auto origin = std::make_shared<PlaceOrigin>();
        origin->deck = deck_;
        origin->place = &place;
        into.origin = origin;
        for (DeckShape& shape : place.shapes) FillShape(place, shape, Placement{}, [&](powerpoint::ShapeKind kind, std::string name) -> Shape& {
            return into.AddShape(kind, std::move(name));
        });
    }

    using AddShape = std::function<Shape&(powerpoint::ShapeKind, std::string)>;

    void FillShape(DeckPlace& place, DeckShape& shape, const Placement& placement, const AddShape& add) {
        Shape& model = add(KindOf(shape), shape.name);
        model.SetId(shape.id);
        model.SetPlaceholder(shape.placeholder);
        if (shape.box) model.SetBounds(PointsOf(placement.Apply(*shape.box)));
        const bool holdsItems = shape.kind == ShapeKind::Chart || shape.kind == ShapeKind::Diagram;
        for (const auto& [name, value] : shape.tags) {
            if (!holdsItems || SplitItemTagName(name).first == 0) model.GetTags().Add(name, value);
        }
        auto origin = std::make_shared<ShapeOrigin>();
        origin->deck = deck_;
        origin->shape = &shape;
        origin->place = &place;
        model.origin = origin;
        if (shape.kind == ShapeKind::Picture) model.SetPicture(PictureOf(deck_, shape));
        if (shape.prompt) return;  // the prompt of an empty placeholder is no text of the deck
        if (shape.altTitle) FillFrame(place, *shape.altTitle, model.AddAltText(powerpoint::AltTextPart::Title));
        if (shape.altDescription) FillFrame(place, *shape.altDescription, model.AddAltText(powerpoint::AltTextPart::Description));
        switch (shape.kind) {
        case ShapeKind::Shape:
            if (!shape.frames.empty()) FillFrame(place, shape.frames.front(), *model.Text());
            break;
        case ShapeKind::Group: {
            const Placement inner = shape.box && shape.childBox ? placement.Inside(*shape.box, *shape.childBox) : placement;
            for (DeckShape& child : shape.children) {
                FillShape(place, child, inner, [&](powerpoint::ShapeKind kind, std::string name) -> Shape& {
                    return model.AddGroupItem(kind, std::move(name));
                });
            }
            break;
        }
        case ShapeKind::Table:
            model.MakeTable(shape.rows, shape.columns);
            for (TextFrame& frame : shape.frames) {
                TableCell& cell = model.GetTable()->Cell(frame.row, frame.column);
                FillFrame(place, frame, cell.text);
                cell.origin = cell.text.origin;
            }
            break;
        case ShapeKind::Chart:
        case ShapeKind::Diagram: {
            // Each of a chart's or diagram's texts is a text item of a group.
            int number = 0;
            for (TextFrame& frame : shape.frames) {
                // A chart's name says what it names, so a translator reads "Chart 2 series name".
                ++number;
                Shape& item = model.AddGroupItem(powerpoint::ShapeKind::Text,
                                                 shape.name + (frame.role.empty() ? " text " + std::to_string(number) : " " + frame.role));
                FillFrame(place, frame, *item.Text());
                for (const auto& [name, value] : shape.tags) {
                    if (const auto [owner, itemName] = SplitItemTagName(name); owner == number) item.GetTags().Add(itemName, value);
                }
            }
            break;
        }
        default:
            break;
        }
    }

    // Must agree with the switch in FillShape: a shape with frames has to be Text, since its
    // Text() is dereferenced there, and charts and diagrams have to be groups to take their text
    // items.
    static powerpoint::ShapeKind KindOf(const DeckShape& shape) {
        if (shape.prompt) return powerpoint::ShapeKind::Other;
        switch (shape.kind) {
        case ShapeKind::Shape:
            return shape.frames.empty() ? powerpoint::ShapeKind::Other : powerpoint::ShapeKind::Text;
        case ShapeKind::Group:
        case ShapeKind::Chart:
        case ShapeKind::Diagram:
            return powerpoint::ShapeKind::Group;
        case ShapeKind::Table:
            return shape.rows > 0 && shape.columns > 0 ? powerpoint::ShapeKind::Table : powerpoint::ShapeKind::Other;
        default:
            return powerpoint::ShapeKind::Other;
        }
    }

    void FillFrame(DeckPlace& place, TextFrame& frame, powerpoint::TextFrame& into) {
        auto origin = std::make_shared<FrameOrigin>();
        origin->deck = deck_;
        origin->frame = &frame;
        origin->place = &place;
        into.origin = origin;
        for (const TextParagraph& paragraph : frame.paragraphs) {
            Paragraph& model = into.AddParagraph();
            model.runs = ToModelRuns(paragraph, deck_);
            model.rightToLeft = paragraph.rightToLeft;
        }
    }

    std::shared_ptr<Deck> deck_;
    Presentation& into_;
    std::map<std::string, const Place*> pagesByPart_;                 // by part key
    std::vector<std::pair<Place*, std::string>> basePartNames_;  // pages and the parts they rest on
};

}  // namespace

// The Filler is gone after this call; the deck lives on through the origins stored in the model.
void FillPresentation(const std::shared_ptr<Deck>& deck, Presentation& into) { Filler(deck, into).Fill(); }

}  // namespace powerpoint::pptx

// New slides and shapes in a deck, for the model's pages and shapes that no file held: written
// in the part's own prefixes, where the model places them or at a default place and size.
#include <algorithm>
#include <map>

#include "powerpoint/pptx/Deck.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/PartName.h"

namespace powerpoint::pptx {
namespace {

// Creates slides, notes pages and shapes, and removes or reorders what the deck holds. Each
// addition writes XML into the package first, links it by relationships or by its place in the
// shape tree, and then builds the model object from the new nodes. Removals work the other way:
// elements and parts go, while the model object stays in its container with its removed flag set,
// so references to it still hold. The slide operations meet in the presentation part, whose slide
// list refers to slide parts through relationship ids, and both ends of that link must change
// together.
constexpr std::string_view kSlideType = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
constexpr std::string_view kNotesType = "application/vnd.openxmlformats-officedocument.presentationml.notesSlide+xml";
constexpr std::string_view kTableUri = "http://schemas.openxmlformats.org/drawingml/2006/table";
// Where new shapes stand, in EMU (914400 to the inch): one below the other from the top left.
constexpr long kLeft = 914400, kTop = 914400, kWidth = 7315200, kHeight = 914400, kStep = 1005840;
// Each row of a new table gets this height in EMU, whatever the height of the box.
constexpr long kRowHeight = 370840;
// AddSlide gives no id below this, even when the slide list is empty.
constexpr int kFirstSlideId = 256;

// Asks for the name of a dummy element x and cuts the x off again. A result of one character means
// that the part uses the namespace without a prefix.
std::string Prefix(XmlPart& part, std::string_view uri, std::string_view preferred) {
    const std::string name = part.QualifiedName(uri, "x", preferred);
    return name.size() > 2 ? name.substr(0, name.size() - 1) : std::string();  // "p:" or ""
}

// Makes a shape's name fit for an attribute in double quotes; without this, a quote or an
// ampersand in the name would break the fragment that AddShape builds.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Appends the element written in `xml` (in the part's prefixes) to `parent`, before its
// extension list when it has one.
pugi::xml_node AppendFragment(XmlPart& part, pugi::xml_node parent, const std::string& xml) {
    pugi::xml_document fragment;
    // The parser does not resolve namespaces, so prefixes that the fragment does not declare are
    // no error here.
    if (!fragment.load_string(xml.c_str())) throw PackageError("cannot build a new element for " + part.PartName());
    pugi::xml_node extensions = part.Child(parent, ns::kPresentation, "extLst");
    // The fragment is a document of its own that ends with this function. Its element is therefore
    // copied into the part, and the copy is what the caller gets.
    pugi::xml_node added = extensions ? parent.insert_copy_before(fragment.first_child(), extensions) : parent.append_copy(fragment.first_child());
    part.MarkChanged();
    return added;
}

// A group's child coordinates are its own place, so that its children's places need no mapping.
std::string Transform(const std::string& a, const std::string& element, const EmuBox& box, bool group = false) {
    // Both strings include the end of their element, so they can follow the offset and extent
    // names of the shape and of the group's children alike.
    const std::string position = "x=\"" + std::to_string(box.x) + "\" y=\"" + std::to_string(box.y) + "\"/>";
    const std::string size = "cx=\"" + std::to_string(box.cx) + "\" cy=\"" + std::to_string(box.cy) + "\"/>";
    const std::string children = group ? "<" + a + "chOff " + position + "<" + a + "chExt " + size : "";
    return "<" + element + "><" + a + "off " + position + "<" + a + "ext " + size + children + "</" + element + ">";
}

}  // namespace

// Gives the context for reading text in a new shape. Such a shape has no placeholder to inherit
// from, so the presentation's default text style is the only list style added to the chain. The
// theme and package are borrowed pointers.
TextContext Deck::NewContext(const DeckPlace& place) const {
    TextContext context;
    context.theme = place.theme;
    context.colourMap = place.colourMap;
    context.chain.AddListStyle(presentationPart_, defaultTextStyle_);
    context.package = package_.get();
    return context;
}

int Deck::NextShapeId(XmlPart& part) {
    // A part asked for the first time gets 0 from the map, which stands for not counted yet.
    int& next = nextShapeIds_[PartKey(part.PartName())];
    if (next == 0) {
        // Starting at 1 makes 2 the lowest id given out, as the root group of a new slide or notes
        // page already has 1.
        int highest = 1;
        std::vector<pugi::xml_node> pending{part.Root()};
        while (!pending.empty()) {
            pugi::xml_node at = pending.back();
            pending.pop_back();
            // Shapes inside groups count too, so the whole part is searched. With ids 1, 4 and 7
            // found, this call returns 8 and the next one 9 without another search.
            if (part.Is(at, ns::kPresentation, "cNvPr")) highest = std::max(highest, at.attribute("id").as_int());
            for (pugi::xml_node child : at.children()) {
                if (child.type() == pugi::node_element) pending.push_back(child);
            }
        }
        next = highest + 1;
    }
    return next++;
}

// Chooses a layout, creates the slide part, enters it in the presentation's slide list and adds a
// place for it. The layout comes from the first slide, else from a layout of type blank, else from
// the first layout there is; without one, the call throws before anything is written.
DeckPlace& Deck::AddSlide() {
    const DeckPlace* model = nullptr;  // the place the new slide takes its layout from
    for (const DeckPlace& place : places_) {
        if (place.kind == PlaceKind::Slide) {
            model = &place;
            break;
        }
    }
    std::string layout;
    if (model != nullptr) {
        if (const Relationship* relationship = package_->RelationshipsOf(model->partName).FirstOfType(ns::rel::kSlideLayout)) layout = relationship->targetPart;
    }
    for (const DeckPlace& place : places_) {
        // Stops as soon as a layout is known, so this loop does nothing when the first slide gave
        // one and otherwise takes the first blank one.
        if (!layout.empty()) break;
        if (place.kind == PlaceKind::Layout && place.layoutType == "blank") layout = place.partName;
    }
    for (const DeckPlace& place : places_) {
        if (layout.empty() && place.kind == PlaceKind::Layout) layout = place.partName;
    }
    if (layout.empty()) throw PackageError("the presentation has no slide layout for a new slide");
    const DeckPlace* layoutPlace = nullptr;
    for (const DeckPlace& place : places_) {
        // The relationship gives a part name, not a place. Both names go through PartKey so that
        // they are compared in the same form.
        if (place.kind == PlaceKind::Layout && PartKey(place.partName) == PartKey(layout)) layoutPlace = &place;
    }

    const std::string name = package_->UnusedPartName("/ppt/slides/slide");
    // The slide starts with an empty shape tree, whose root group has id 1. The three namespaces
    // are declared on the root element, where the fragments that AddShape inserts later find them.
    // The colour map override keeps the master's mapping.
    XmlPart& slide = package_->AddXmlPart(
        name, kSlideType,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:sld xmlns:a=\"" + std::string(ns::kDrawing) + "\" xmlns:r=\"" +
            std::string(ns::kRelationshipsAttr) + "\" xmlns:p=\"" + std::string(ns::kPresentation) +
            "\"><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>"
            "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>");
    package_->RelationshipsOf(name).Add(ns::rel::kSlideLayout, layout);

    XmlPart& presentation = *presentationPart_;
    // The relationship is added first, because the list entry below needs the id it returns.
    const std::string id = package_->RelationshipsOf(presentation.PartName()).Add(ns::rel::kSlide, name);
    pugi::xml_node root = presentation.Root();
    pugi::xml_node list = presentation.Child(root, ns::kPresentation, "sldIdLst");
    if (!list) {
        const std::string listName = presentation.QualifiedName(ns::kPresentation, "sldIdLst", "p");
        pugi::xml_node size = presentation.Child(root, ns::kPresentation, "sldSz");
        // The slide list has to come before the slide size in the presentation element, so a
        // missing list is inserted there.
        list = size ? root.insert_child_before(listName.c_str(), size) : root.append_child(listName.c_str());
    }
    int slideId = kFirstSlideId;
    // One more than the highest id in use: entries 256 and 260 lead to 261, and an empty list
    // gives 256.
    for (pugi::xml_node existing : list.children()) slideId = std::max(slideId, existing.attribute("id").as_int() + 1);
    pugi::xml_node entry = list.append_child(presentation.QualifiedName(ns::kPresentation, "sldId", "p").c_str());
    entry.append_attribute("id").set_value(slideId);
    // This id is the relationship's and carries the namespace prefix; the one without a prefix
    // above is the slide's number in the list.
    entry.append_attribute(presentation.QualifiedName(ns::kRelationshipsAttr, "id", "r").c_str()).set_value(id.c_str());
    presentation.MarkChanged();

    DeckPlace place;
    place.kind = PlaceKind::Slide;
    place.partName = name;
    place.part = &slide;
    place.number = 1 + static_cast<int>(std::count_if(places_.begin(), places_.end(), [](const DeckPlace& at) { return at.kind == PlaceKind::Slide; }));
    place.name = "slide " + std::to_string(place.number);
    // Theme, colour map and background are taken over from the layout's place, so text and colours
    // can be resolved without reading the new part. If no place matches the layout part, the
    // defaults of DeckPlace remain.
    if (layoutPlace != nullptr) {
        place.theme = layoutPlace->theme;
        place.colourMap = layoutPlace->colourMap;
        place.background = layoutPlace->background;
    }
    // A deque keeps its elements where they are when one is added at the end, so references to
    // other places stay valid, as does the one returned.
    places_.push_back(std::move(place));
    return places_.back();
}

// The slide should have no notes page yet; that is the caller's to know, as it is not tested here.
// A missing notes master throws before a part is created.
DeckPlace& Deck::AddNotesPage(DeckPlace& slide) {
    const DeckPlace* master = nullptr;
    for (const DeckPlace& place : places_) {
        if (master == nullptr && place.kind == PlaceKind::NotesMaster) master = &place;
    }
    if (master == nullptr) throw PackageError("the presentation has no notes master for a new notes page");
    const std::string name = package_->UnusedPartName("/ppt/notesSlides/notesSlide");
    XmlPart& notes = package_->AddXmlPart(
        name, kNotesType,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:notes xmlns:a=\"" + std::string(ns::kDrawing) + "\" xmlns:r=\"" +
            std::string(ns::kRelationshipsAttr) + "\" xmlns:p=\"" + std::string(ns::kPresentation) +
            "\"><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>"
            "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:notes>");
    package_->RelationshipsOf(name).Add(ns::rel::kNotesMaster, master->partName);
    // Slide and notes page refer to each other, so both directions are entered. RemoveSlide
    // follows the one from the slide to find the page.
    package_->RelationshipsOf(name).Add(ns::rel::kSlide, slide.partName);
    package_->RelationshipsOf(slide.partName).Add(ns::rel::kNotesSlide, name);
    DeckPlace place;
    place.kind = PlaceKind::Notes;
    place.number = slide.number;
    place.partName = name;
    place.part = &notes;
    place.name = "notes " + std::to_string(slide.number);
    // A notes page takes its look from the notes master, not from the slide it belongs to.
    place.theme = master->theme;
    place.colourMap = master->colourMap;
    place.background = master->background;
    places_.push_back(std::move(place));
    return places_.back();
}

// Builds the new element as text, inserts it at the end of the shape tree or group, and then reads
// its frames back from the inserted nodes, as for text from a file. A given group must lie in the
// same place, because part and ids come from the place. The reference returned stays valid when
// more shapes are added.
DeckShape& Deck::AddShape(DeckPlace& place, DeckShape* group, NewShape kind, const std::string& name, int rows, int columns,
                          std::optional<EmuBox> box) {
    XmlPart& part = *place.part;
    const std::string p = Prefix(part, ns::kPresentation, "p"), a = Prefix(part, ns::kDrawing, "a");
    // A group's element takes children directly, while a place's shapes lie in the shape tree
    // within its common slide data.
    pugi::xml_node parent = group ? group->node : part.Child(part.Child(part.Root(), ns::kPresentation, "cSld"), ns::kPresentation, "spTree");
    DeckShapes& siblings = group ? group->children : place.shapes;
    // Without a box, the count of siblings sets the row: with 3 present, y is 914400 + 3 * 1005840
    // = 3931920, and with 5 it starts again at 914400.
    const EmuBox where = box.value_or(EmuBox{kLeft, kTop + kStep * static_cast<long>(siblings.size() % 5), kWidth, kHeight});
    const int id = NextShapeId(part);
    const std::string nonVisual = "<" + p + "cNvPr id=\"" + std::to_string(id) + "\" name=\"" + Escaped(name) + "\"/>";
    // A text body needs at least one paragraph, even when it is empty. Text shapes and table cells
    // share this content, but wrap it in different elements.
    const std::string emptyBody = "<" + a + "bodyPr wrap=\"square\"/><" + a + "lstStyle/><" + a + "p/>";
    std::string xml;
    switch (kind) {
    case NewShape::Text:
    case NewShape::Plain:
        // Both kinds are rectangles. Only the text kind is marked as a text box and gets a text
        // body; the plain one has neither, and so ends up without a frame.
        xml = "<" + p + "sp><" + p + "nvSpPr>" + nonVisual + "<" + p + "cNvSpPr" + (kind == NewShape::Text ? " txBox=\"1\"" : "") + "/><" + p +
              "nvPr/></" + p + "nvSpPr><" + p + "spPr>" + Transform(a, a + "xfrm", where) + "<" + a + "prstGeom prst=\"rect\"><" + a +
              "avLst/></" + a + "prstGeom></" + p + "spPr>" +
              (kind == NewShape::Text ? "<" + p + "txBody>" + emptyBody + "</" + p + "txBody>" : "") + "</" + p + "sp>";
        break;
    case NewShape::Group:
        xml = "<" + p + "grpSp><" + p + "nvGrpSpPr>" + nonVisual + "<" + p + "cNvGrpSpPr/><" + p + "nvPr/></" + p + "nvGrpSpPr><" + p +
              "grpSpPr>" + Transform(a, a + "xfrm", where, true) + "</" + p + "grpSpPr></" + p + "grpSp>";
        break;
    case NewShape::Table: {
        // Checked before the column width is worked out, which divides by the number of columns.
        // Nothing has been added to the part at this point.
        if (rows <= 0 || columns <= 0) throw PackageError("a table needs at least one row and one column");
        std::string grid, cells;
        // The division drops the remainder: a width of 7315200 over 7 columns gives 1045028 each,
        // and 4 EMU are left over.
        for (int c = 0; c < columns; ++c) grid += "<" + a + "gridCol w=\"" + std::to_string(where.cx / columns) + "\"/>";
        for (int r = 0; r < rows; ++r) {
            cells += "<" + a + "tr h=\"" + std::to_string(kRowHeight) + "\">";
            for (int c = 0; c < columns; ++c) cells += "<" + a + "tc><" + a + "txBody>" + emptyBody + "</" + a + "txBody><" + a + "tcPr/></" + a + "tc>";
            cells += "</" + a + "tr>";
        }
        // A table's transform belongs to the presentation namespace, unlike the DrawingML one of
        // shapes and groups, and therefore its element name is passed with the other prefix.
        xml = "<" + p + "graphicFrame><" + p + "nvGraphicFramePr>" + nonVisual + "<" + p + "cNvGraphicFramePr/><" + p + "nvPr/></" + p +
              "nvGraphicFramePr>" + Transform(a, p + "xfrm", where) + "<" + a + "graphic><" + a + "graphicData uri=\"" + std::string(kTableUri) +
              "\"><" + a + "tbl><" + a + "tblPr firstRow=\"1\" bandRow=\"1\"/><" + a + "tblGrid>" + grid + "</" + a + "tblGrid>" + cells +
              "</" + a + "tbl></" + a + "graphicData></" + a + "graphic></" + p + "graphicFrame>";
        break;
    }
    }
    // The fragment is parsed on its own, without the part's declarations; the prefixes are the
    // part's, so the copy reads in the part as it was meant.
    pugi::xml_node node = AppendFragment(part, parent, xml);

    DeckShape shape;
    shape.kind = kind == NewShape::Group ? ShapeKind::Group : kind == NewShape::Table ? ShapeKind::Table : ShapeKind::Shape;
    shape.id = id;
    shape.name = name;
    shape.part = &part;
    shape.node = node;
    shape.box = where;
    // The same box as the group's own, matching the child offset and extent that Transform has
    // written.
    if (kind == NewShape::Group) shape.childBox = where;
    const TextContext context = NewContext(place);
    // Each frame gets its own copy of the context, and its paragraphs are read from the new XML so
    // that their nodes can be written to later.
    auto frameOf = [&](pugi::xml_node body, int row, int column) {
        TextFrame frame;
        frame.part = &part;
        frame.body = body;
        frame.context = context;
        frame.paragraphs = ReadTextBody(part, body, context);
        frame.row = row;
        frame.column = column;
        shape.frames.push_back(std::move(frame));
    };
    // Row and column are -1 for text that is not in a table cell.
    if (kind == NewShape::Text) frameOf(part.Child(node, ns::kPresentation, "txBody"), -1, -1);
    if (kind == NewShape::Table) {
        shape.rows = rows;
        shape.columns = columns;
        pugi::xml_node table = part.Child(part.Child(part.Child(node, ns::kDrawing, "graphic"), ns::kDrawing, "graphicData"), ns::kDrawing, "tbl");
        int r = 0;
        for (pugi::xml_node row : table.children()) {
            // The table's properties and grid stand beside the rows and must not count as rows.
            if (!part.Is(row, ns::kDrawing, "tr")) continue;
            int c = 0;
            for (pugi::xml_node cell : row.children()) {
                if (part.Is(cell, ns::kDrawing, "tc")) frameOf(part.Child(cell, ns::kDrawing, "txBody"), r, c++);
            }
            ++r;
        }
    }
    // The shape is moved into the list only when its frames are complete, since frameOf adds to
    // the local object. A list leaves its other elements in place.
    siblings.push_back(std::move(shape));
    return siblings.back();
}

// Takes the element out of the XML but leaves the DeckShape in its list, marked as removed. A
// second call returns at once, as the node is no longer valid by then.
void Deck::RemoveShape(DeckShape& shape) {
    if (shape.removed) return;
    XmlPart& part = *shape.part;
    pugi::xml_node node = shape.node;
    // A shape of a markup-compatibility block goes with the block (its fallback too).
    for (pugi::xml_node at = node.parent(); at && at != part.Root(); at = at.parent()) {
        if (part.Is(at, ns::kMarkupCompatibility, "AlternateContent")) {
            node = at;
            break;
        }
    }
    node.parent().remove_child(node);
    part.MarkChanged();
    shape.removed = true;
    // The frames hold handles to the deleted elements, so they are dropped with them.
    shape.frames.clear();
    // The children's elements went with the group's, so the flag keeps RemoveShape from touching
    // them again.
    for (DeckShape& child : shape.children) child.removed = true;
}

namespace {

// The presentation's slide list entry for the slide part `slidePart`.
pugi::xml_node SlideEntry(Package& package, XmlPart& presentation, std::string_view slidePart, std::string* relationshipId) {
    Relationships& relationships = package.RelationshipsOf(presentation.PartName());
    for (pugi::xml_node entry : presentation.Child(presentation.Root(), ns::kPresentation, "sldIdLst").children()) {
        const std::string_view id = presentation.Attribute(entry, ns::kRelationshipsAttr, "id");
        const Relationship* relationship = relationships.ById(id);
        if (relationship != nullptr && PartKey(relationship->targetPart) == PartKey(slidePart)) {
            // An owned string, because RemoveSlide deletes the entry before it uses the id.
            if (relationshipId != nullptr) *relationshipId = std::string(id);
            return entry;
        }
    }
    return {};
}

}  // namespace

// Undoes the links from the outside in: first the entry in the slide list and its relationship,
// then the notes page, then the slide part itself. The place stays in places_ with its flag set.
void Deck::RemoveSlide(DeckPlace& slide) {
    if (slide.kind != PlaceKind::Slide || slide.removed) return;
    XmlPart& presentation = *presentationPart_;
    std::string id;
    if (pugi::xml_node entry = SlideEntry(*package_, presentation, slide.partName, &id)) {
        entry.parent().remove_child(entry);
        presentation.MarkChanged();
        package_->RelationshipsOf(presentation.PartName()).Remove(id);
    }
    // The notes page is found through the slide's relationships, so this has to happen before the
    // slide part is removed.
    if (const Relationship* notes = package_->RelationshipsOf(slide.partName).FirstOfType(ns::rel::kNotesSlide); notes && !notes->external) {
        // The name is copied because it is still needed while places are marked and the part is
        // removed.
        const std::string notesPart = notes->targetPart;
        for (DeckPlace& place : places_) {
            if (place.kind == PlaceKind::Notes && PartKey(place.partName) == PartKey(notesPart)) place.removed = true;
        }
        package_->RemovePart(notesPart);
    }
    package_->RemovePart(slide.partName);
    slide.removed = true;
}

// Moves the existing list entries into the wanted order; slide parts, relationships and ids stay
// as they are. The order should name every slide once, because entries it leaves out end up before
// the named ones.
void Deck::OrderSlides(const std::vector<const DeckPlace*>& order) {
    XmlPart& presentation = *presentationPart_;
    pugi::xml_node list = presentation.Child(presentation.Root(), ns::kPresentation, "sldIdLst");
    Relationships& relationships = package_->RelationshipsOf(presentation.PartName());
    std::map<std::string, pugi::xml_node> entries;  // slide part key -> its entry
    for (pugi::xml_node entry : list.children()) {
        const Relationship* relationship = relationships.ById(presentation.Attribute(entry, ns::kRelationshipsAttr, "id"));
        if (relationship != nullptr) entries[PartKey(relationship->targetPart)] = entry;
    }
    std::vector<pugi::xml_node> wanted;
    for (const DeckPlace* slide : order) {
        // A slide without an entry in the list, such as a removed one, is passed over.
        if (auto it = entries.find(PartKey(slide->partName)); it != entries.end()) wanted.push_back(it->second);
    }
    std::vector<pugi::xml_node> current;
    for (pugi::xml_node entry : list.children()) {
        if (entry.type() == pugi::node_element) current.push_back(entry);
    }
    // If the list already begins with the wanted entries in order, the presentation part is left
    // unmarked. The shorter length bounds the comparison, so it does not run past the end of
    // current.
    if (std::equal(wanted.begin(), wanted.end(), current.begin(), current.begin() + static_cast<std::ptrdiff_t>(std::min(wanted.size(), current.size())))) return;
    // Each move puts an entry last, so moving them in order sorts the list in place: A B C with C
    // A B wanted goes through A B C and B C A to C A B.
    for (pugi::xml_node entry : wanted) list.append_move(entry);
    presentation.MarkChanged();
}

}  // namespace powerpoint::pptx

// Reading the places of a deck: the presentation part's lists, each slide with its layout,
// master, theme and colour map, the notes pages and the other masters; shapes at any group
// depth, tables, charts and diagrams, with the style chain each text body inherits through.
#include "powerpoint/pptx/DeckReader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "powerpoint/pptx/AltTexts.h"
#include "powerpoint/pptx/ChartTexts.h"
#include "powerpoint/pptx/DeckShapes.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/PartName.h"

namespace powerpoint::pptx {

// What a shape's p:ph says about the placeholder it is.
struct PlaceholderInfo {
    // When this is false the shape has no p:ph, and the other fields hold only their defaults.
    bool present = false;
    // A p:ph without a type attribute counts as "obj", which MasterTypeOf turns into "body", so an
    // untyped placeholder falls back on the master's body placeholder and body style.
    std::string type = "obj";
    // -1 means that no idx was given. Such a placeholder is not filed by index, and
    // FindPlaceholder goes straight to its type, so two placeholders without idx are not taken for
    // a match.
    int index = -1;
    // Set for a placeholder whose prompt was written for it. ReadShape then does not treat the
    // text on a layout or master as a mere prompt.
    bool customPrompt = false;
};

namespace {

// ReadGraphicFrame compares the uri of a:graphicData with these three. A frame with another uri
// stays ShapeKind::Other and gets no text frames.
constexpr std::string_view kTableUri = "http://schemas.openxmlformats.org/drawingml/2006/table";
constexpr std::string_view kChartUri = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kDiagramUri = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
// Chart text that states no size shows at 10 points.
constexpr double kChartTextPoints = 10;

PlaceholderInfo PlaceholderOf(const XmlPart& part, pugi::xml_node shape) {
    PlaceholderInfo info;
    pugi::xml_node ph = part.Child(ApplicationPropertiesOf(part, shape), ns::kPresentation, "ph");
    if (!ph) return info;
    info.present = true;
    if (pugi::xml_attribute type = ph.attribute("type")) info.type = type.value();
    if (pugi::xml_attribute index = ph.attribute("idx")) info.index = index.as_int(-1);
    info.customPrompt = ph.attribute("hasCustomPrompt").as_bool();
    return info;
}

// Whether a slide or layout shows the own shapes of the pages beneath it (showMasterSp, true
// when absent).
bool ShowsMasterShapes(const XmlPart& part) {
    // A missing attribute reads as an empty string in pugixml, which is neither "0" nor "false",
    // so absence gives true without a case of its own.
    const std::string_view value = part.Root().attribute("showMasterSp").value();
    return value != "0" && value != "false";
}

// The master placeholder type a placeholder of type `type` inherits from.
std::string MasterTypeOf(const std::string& type) {
    // Folds the many content types into the few a master has. "ctrTitle" gives "title", "subTitle"
    // and "pic" give "body", while "dt", "ftr" and "sldNum" come back unchanged. ChainFor also
    // picks the master's text style by the result.
    if (type == "ctrTitle") return "title";
    if (type == "subTitle" || type == "obj" || type == "chart" || type == "tbl" || type == "clipArt" || type == "dgm" ||
        type == "media" || type == "pic") {
        return "body";
    }
    return type;
}

// Placeholders hold real text on a master when they are the header, footer, date or number.
bool HoldsRealText(const std::string& type) { return type == "dt" || type == "ftr" || type == "sldNum" || type == "hdr"; }

// What some writers (LibreOffice Impress) put into a master's header, footer, date and number
// placeholders as their prompt: the placeholder's kind in angle brackets.
bool IsWrittenPrompt(const std::deque<TextFrame>& frames) {
    // Needs at least one non-empty paragraph, and each non-empty one must be a known prompt. A
    // frame with "<footer>" and an empty paragraph gives true; adding a paragraph "Draft" gives
    // false; no frames or only empty text gives false.
    bool any = false;
    for (const TextFrame& frame : frames) {
        for (const TextParagraph& paragraph : frame.paragraphs) {
            const std::string text = paragraph.Text();
            if (text.empty()) continue;
            if (text != "<header>" && text != "<footer>" && text != "<date/time>" && text != "<number>") return false;
            any = true;
        }
    }
    return any;
}

pugi::xml_node ShapeTree(const XmlPart& part) {
    return part.Child(part.Child(part.Root(), ns::kPresentation, "cSld"), ns::kPresentation, "spTree");
}

// The a:xfrm of a shape element: under p:spPr, p:grpSpPr for a group, p:xfrm of its own for a
// graphic frame.
pugi::xml_node TransformNodeOf(const XmlPart& part, pugi::xml_node shape) {
    if (part.Is(shape, ns::kPresentation, "graphicFrame")) return part.Child(shape, ns::kPresentation, "xfrm");
    const char* properties = part.Is(shape, ns::kPresentation, "grpSp") ? "grpSpPr" : "spPr";
    return part.Child(part.Child(shape, ns::kPresentation, properties), ns::kDrawing, "xfrm");
}

// Both elements must be there, or there is no box and the caller can look for an inherited one.
// The element names are parameters because a group has two boxes: off/ext for its own place and
// chOff/chExt for the coordinates its children use.
std::optional<EmuBox> BoxOf(const XmlPart& part, pugi::xml_node transform, const char* offset, const char* extent) {
    pugi::xml_node off = part.Child(transform, ns::kDrawing, offset);
    pugi::xml_node ext = part.Child(transform, ns::kDrawing, extent);
    if (!off || !ext) return std::nullopt;
    return EmuBox{off.attribute("x").as_llong(), off.attribute("y").as_llong(), ext.attribute("cx").as_llong(),
                  ext.attribute("cy").as_llong()};
}

pugi::xml_node ListStyleOf(const XmlPart& part, pugi::xml_node shape) {
    return part.Child(part.Child(shape, ns::kPresentation, "txBody"), ns::kDrawing, "lstStyle");
}

// Changes the map only where the part carries an overrideClrMapping. It is applied on top of what
// the map already holds, so callers must go from the outermost part inwards: master, then layout,
// then slide.
void ApplyOverride(const XmlPart& part, ColourMap& map) {
    pugi::xml_node override = part.Child(part.Child(part.Root(), ns::kPresentation, "clrMapOvr"), ns::kDrawing, "overrideClrMapping");
    if (override) map.Apply(override);
}

}  // namespace

// The placeholders of a layout or master, by index, type and master type (the first of each),
// gathered once: every slide's placeholders look theirs up here.
struct DeckReader::Placeholders {
    // Filled with emplace, which keeps the entry already there, so the first shape in tree order
    // wins when an index or type repeats. Only an idx of 0 or more is filed in byIndex.
    std::unordered_map<int, pugi::xml_node> byIndex;
    std::unordered_map<std::string, pugi::xml_node> byType, byMasterType;
    // Lets a node found through the other maps be turned back into its parsed p:ph without reading
    // the attributes again. The key is pugixml's internal pointer, which holds as long as the
    // element stays in its document.
    std::unordered_map<const void*, PlaceholderInfo> infoOf;  // by element
};

// Dereferences the deck's package at once, so the deck must already own one when the reader is
// built.
DeckReader::DeckReader(Deck& deck, const PackageLimits& limits) : deck_(deck), package_(*deck.package_), bounds_(limits) {}

// Defined here and not in the class because Placeholders is complete only in this file, and the
// unique_ptrs in placeholders_ need the complete type to delete it.
DeckReader::~DeckReader() = default;

const DeckReader::Placeholders& DeckReader::PlaceholdersOf(const XmlPart& part) {
    // operator[] puts an empty pointer in for a part seen for the first time, and the reference
    // lets the same slot be filled below. The key is the part's address, so parts must not move
    // while the reader is in use.
    std::unique_ptr<Placeholders>& found = placeholders_[&part];
    if (found) return *found;
    found = std::make_unique<Placeholders>();
    // Looks only at p:sp elements directly under the tree. A placeholder inside a group, or one
    // that is a picture or graphic frame, is not offered for inheritance.
    for (pugi::xml_node shape : ShapeTree(part).children()) {
        if (!part.Is(shape, ns::kPresentation, "sp")) continue;
        const PlaceholderInfo info = PlaceholderOf(part, shape);
        if (!info.present) continue;
        found->infoOf.emplace(shape.internal_object(), info);
        if (info.index >= 0) found->byIndex.emplace(info.index, shape);
        found->byType.emplace(info.type, shape);
        found->byMasterType.emplace(MasterTypeOf(info.type), shape);
    }
    return *found;
}

// The placeholder shape of `part` a placeholder inherits from: the same index first, then the
// same type, then the same master type.
pugi::xml_node DeckReader::FindPlaceholder(const XmlPart& part, const PlaceholderInfo& wanted) {
    // The index decides before the type: a wanted idx of 10 takes the shape with idx 10 even if
    // its type differs. A "ctrTitle" without idx finds no "ctrTitle" on a master that has just
    // "title", and then matches through the master type "title". With no match the result is an
    // empty node, which callers test.
    const Placeholders& placeholders = PlaceholdersOf(part);
    if (wanted.index >= 0) {
        if (auto it = placeholders.byIndex.find(wanted.index); it != placeholders.byIndex.end()) return it->second;
    }
    if (auto it = placeholders.byType.find(wanted.type); it != placeholders.byType.end()) return it->second;
    if (auto it = placeholders.byMasterType.find(MasterTypeOf(wanted.type)); it != placeholders.byMasterType.end()) return it->second;
    return {};
}

const PlaceholderInfo& DeckReader::InfoOfPlaceholder(const XmlPart& part, pugi::xml_node placeholder) {
    // The node must come from FindPlaceholder on the same part; for another node at() throws
    // std::out_of_range.
    return PlaceholdersOf(part).infoOf.at(placeholder.internal_object());
}

// True only on the first call for a part. It keeps the text of one chart or diagram part from
// being read into two shapes, which would give the same paragraphs two places in the model. Asking
// also claims the part, so callers ask last, after checking that the part exists.
bool DeckReader::FirstToTakeTextOf(const std::string& partName) { return textParts_.insert(PartKey(partName)).second; }

void DeckReader::Read() {
    // Nothing is changed while the deck is read: the parts find children through an index.
    struct Indexing {
        // Switches the index on for the length of Read and off again in the destructor, so that it
        // is also off when a broken part makes the reading throw.
        Package& package;
        explicit Indexing(Package& p) : package(p) { package.SetChildIndexing(true); }
        ~Indexing() { package.SetChildIndexing(false); }
    } indexing(package_);
    // presentation_ and defaultTextStyle_ must be set before the first shape is read, because
    // PlainContext, ChainFor and the table cells put them at the end of their style chains.
    presentation_ = &package_.Xml(package_.MainPart());
    pugi::xml_node root = presentation_->Root();
    if (!presentation_->Is(root, ns::kPresentation, "presentation")) {
        throw PackageError("the main part " + package_.MainPart() + " is not a presentation");
    }
    // Before anything else is read: a list past the bound is refused at once.
    const pugi::xml_node slideList = presentation_->Child(root, ns::kPresentation, "sldIdLst");
    bounds_.CheckSlideList(*presentation_, slideList);
    defaultTextStyle_ = presentation_->Child(root, ns::kPresentation, "defaultTextStyle");
    deck_.presentationPart_ = presentation_;
    // Table styles are optional, so a missing or external part is passed over. They are loaded
    // before the slides because ReadGraphicFrame asks them for the text format of each cell.
    if (const Relationship* styles = package_.RelationshipsOf(package_.MainPart()).FirstOfType(ns::rel::kTableStyles);
        styles != nullptr && !styles->external && package_.Has(styles->targetPart)) {
        tableStyles_.Load(&package_.Xml(styles->targetPart));
    }
    deck_.defaultTextStyle_ = defaultTextStyle_;
    if (pugi::xml_node size = presentation_->Child(root, ns::kPresentation, "sldSz")) {
        // A size is taken only when both sides are positive; otherwise the deck keeps the slide
        // size it already has.
        const int64_t cx = size.attribute("cx").as_llong(), cy = size.attribute("cy").as_llong();
        if (cx > 0 && cy > 0) deck_.slideSize_ = EmuBox{0, 0, cx, cy};
    }
    deck_.presentationTags_ = ReadTags(*presentation_, root);
    // The first level whose defRPr names a language gives the deck's default language, and later
    // levels are not looked at.
    for (pugi::xml_node level : defaultTextStyle_.children()) {
        const char* language = presentation_->Child(level, ns::kDrawing, "defRPr").attribute("lang").value();
        if (*language) {
            deck_.defaultLanguage_ = language;
            break;
        }
    }
    Relationships& relationships = package_.RelationshipsOf(package_.MainPart());
    // Turns an entry of one of the presentation's lists into a part name. A listed slide or master
    // that cannot be found ends the reading with an error, because leaving it out would shift the
    // numbers of the slides after it or lose a place silently.
    auto partOf = [&](pugi::xml_node idNode) -> std::string {
        const std::string_view id = presentation_->Attribute(idNode, ns::kRelationshipsAttr, "id");
        const Relationship* relationship = relationships.ById(id);
        if (relationship == nullptr || relationship->external) {
            throw PackageError("the presentation names the relationship \"" + std::string(id) + "\", which it does not have");
        }
        if (!package_.Has(relationship->targetPart)) throw PackageError("the part " + relationship->targetPart + " is missing");
        return relationship->targetPart;
    };
    // Slides are numbered from 1 in list order, and other elements in the list do not count. Notes
    // pages wait until all slides are read but keep their slide's number: with three slides and
    // notes on the first and third, the places run slide 1, slide 2, slide 3, notes 1, notes 3,
    // and then the masters with their layouts.
    int number = 0;
    std::vector<std::pair<int, std::string>> notes;
    for (pugi::xml_node id : slideList.children()) {
        if (!presentation_->Is(id, ns::kPresentation, "sldId")) continue;
        const std::string slide = partOf(id);
        ReadSlide(++number, slide);
        if (const Relationship* note = package_.RelationshipsOf(slide).FirstOfType(ns::rel::kNotesSlide); note && !note->external) {
            notes.emplace_back(number, note->targetPart);
        }
    }
    for (const auto& [slideNumber, part] : notes) ReadNotes(slideNumber, part);
    for (pugi::xml_node id : presentation_->Child(root, ns::kPresentation, "sldMasterIdLst").children()) {
        if (presentation_->Is(id, ns::kPresentation, "sldMasterId")) ReadMaster(partOf(id));
    }
    for (pugi::xml_node id : presentation_->Child(root, ns::kPresentation, "notesMasterIdLst").children()) {
        if (presentation_->Is(id, ns::kPresentation, "notesMasterId")) ReadOtherMaster(PlaceKind::NotesMaster, partOf(id));
    }
    for (pugi::xml_node id : presentation_->Child(root, ns::kPresentation, "handoutMasterIdLst").children()) {
        if (presentation_->Is(id, ns::kPresentation, "handoutMasterId")) ReadOtherMaster(PlaceKind::HandoutMaster, partOf(id));
    }
}

// Masters that name the same theme part share one Theme, found by the part's key. The result is a
// plain pointer that callers store in places; the deck owns the theme behind it.
const Theme* DeckReader::ThemeOf(const std::string& partName) {
    const Relationship* relationship = package_.RelationshipsOf(partName).FirstOfType(ns::rel::kTheme);
    if (relationship == nullptr || relationship->external) {
        static const Theme fallback;  // a master without a theme shows the default colours and fonts
        return &fallback;
    }
    const std::string key = PartKey(relationship->targetPart);
    auto it = themes_.find(key);
    if (it != themes_.end()) return it->second;
    // Each Theme has an allocation of its own, so the pointers handed out earlier stay good when
    // the deck's list of themes grows.
    deck_.themes_.push_back(std::make_unique<Theme>(Theme::Read(package_.Xml(relationship->targetPart))));
    return themes_[key] = deck_.themes_.back().get();
}

// Reads what slides, layouts and notes need from a master once per part and keeps it in masters_.
// The notesMaster flag counts only on the first call for a part, since later calls return the
// stored entry with the styles chosen then.
const DeckReader::MasterInfo& DeckReader::Master(const std::string& partName, bool notesMaster) {
    const std::string key = PartKey(partName);
    if (auto it = masters_.find(key); it != masters_.end()) return it->second;
    MasterInfo info;
    info.part = &package_.Xml(partName);
    info.theme = ThemeOf(partName);
    // Has to come before Background below, which resolves scheme colours through this map.
    if (pugi::xml_node map = info.part->Child(info.part->Root(), ns::kPresentation, "clrMap")) info.colourMap.Apply(map);
    if (notesMaster) {
        info.notesStyle = info.part->Child(info.part->Root(), ns::kPresentation, "notesStyle");
    } else {
        pugi::xml_node styles = info.part->Child(info.part->Root(), ns::kPresentation, "txStyles");
        info.titleStyle = info.part->Child(styles, ns::kPresentation, "titleStyle");
        info.bodyStyle = info.part->Child(styles, ns::kPresentation, "bodyStyle");
        info.otherStyle = info.part->Child(styles, ns::kPresentation, "otherStyle");
    }
    info.background = Background(*info.part, *info.theme, info.colourMap);
    return masters_[key] = info;
}

// Finds the slide's layout through the slide's relationships and the master through the layout's.
// Both are required, and a missing one throws before the place is added to the deck.
void DeckReader::ReadSlide(int number, const std::string& partName) {
    bounds_.ClaimPlace(partName, "the slide");
    XmlPart& slide = package_.Xml(partName);
    if (!slide.Is(slide.Root(), ns::kPresentation, "sld")) throw PackageError("the part " + partName + " is not a slide");
    const Relationship* layout = package_.RelationshipsOf(partName).FirstOfType(ns::rel::kSlideLayout);
    if (layout == nullptr || layout->external || !package_.Has(layout->targetPart)) {
        throw PackageError("the slide " + partName + " has no layout");
    }
    XmlPart& layoutPart = package_.Xml(layout->targetPart);
    const Relationship* master = package_.RelationshipsOf(layout->targetPart).FirstOfType(ns::rel::kSlideMaster);
    if (master == nullptr || master->external || !package_.Has(master->targetPart)) {
        throw PackageError("the layout " + layout->targetPart + " has no slide master");
    }
    const MasterInfo& info = Master(master->targetPart, false);
    DeckPlace place;
    place.kind = PlaceKind::Slide;
    place.number = number;
    place.partName = partName;
    place.name = "slide " + std::to_string(number);
    place.part = &slide;
    place.tags = ReadTags(slide, slide.Child(slide.Root(), ns::kPresentation, "cSld"));
    const std::string_view show = slide.Root().attribute("show").value();
    place.hidden = show == "0" || show == "false";
    place.basePartName = layout->targetPart;
    place.showsMasterShapes = ShowsMasterShapes(slide);
    // Theme and colour map start as the master's. The layout's override goes on before the
    // slide's, so where both change the same colour the slide's choice wins.
    place.theme = info.theme;
    place.colourMap = info.colourMap;
    ApplyOverride(layoutPart, place.colourMap);
    ApplyOverride(slide, place.colourMap);
    // The nearest page with a background that can be read as a colour wins: slide, layout, master.
    // The layout's background is resolved again here with the slide's colour map, so a scheme
    // colour on the layout can come out differently under another slide; the master's was resolved
    // with the master's own map.
    place.background = Background(slide, *info.theme, place.colourMap);
    if (!place.background) place.background = Background(layoutPart, *info.theme, place.colourMap);
    if (!place.background) place.background = info.background;
    // The place goes into the deck before its shapes are read because the scope points at it
    // there. ReadShapes adds no places, so the pointer holds while it runs. The shapes gather in a
    // local list and are moved in at the end.
    deck_.places_.push_back(std::move(place));
    const std::size_t at = deck_.places_.size() - 1;
    DeckShapes shapes;
    ReadShapes(Scope{&deck_.places_[at], &slide, &layoutPart, &info}, ShapeTree(slide), shapes);
    deck_.places_[at].shapes = std::move(shapes);
}

// A notes page may lack a notes master, unlike a slide, which must have its layout and master. It
// then shows the default theme and colour map, and its placeholders inherit neither place nor
// style from a master.
void DeckReader::ReadNotes(int number, const std::string& partName) {
    bounds_.ClaimPlace(partName, "the notes page");
    XmlPart& notes = package_.Xml(partName);
    const Relationship* master = package_.RelationshipsOf(partName).FirstOfType(ns::rel::kNotesMaster);
    const MasterInfo* info = master != nullptr && !master->external && package_.Has(master->targetPart) ? &Master(master->targetPart, true) : nullptr;
    DeckPlace place;
    place.kind = PlaceKind::Notes;
    place.number = number;
    place.partName = partName;
    place.name = "notes " + std::to_string(number);
    place.part = &notes;
    static const Theme fallback;
    place.theme = info ? info->theme : &fallback;
    if (info) place.colourMap = info->colourMap;
    ApplyOverride(notes, place.colourMap);
    place.background = Background(notes, *place.theme, place.colourMap);
    if (!place.background && info) place.background = info->background;
    deck_.places_.push_back(std::move(place));
    const std::size_t at = deck_.places_.size() - 1;
    DeckShapes shapes;
    // There is no layout between a notes page and its master, so the placeholder search goes
    // straight to the master.
    ReadShapes(Scope{&deck_.places_[at], &notes, nullptr, info}, ShapeTree(notes), shapes);
    deck_.places_[at].shapes = std::move(shapes);
}

// Adds the master as a place and then its layouts in the order of sldLayoutIdLst, so a master's
// layouts directly follow it in the deck's places. Layout numbers start at 1 again for each
// master.
void DeckReader::ReadMaster(const std::string& partName) {
    bounds_.ClaimPlace(partName, "the slide master");
    const MasterInfo& info = Master(partName, false);
    DeckPlace place;
    place.kind = PlaceKind::SlideMaster;
    place.partName = partName;
    place.name = info.part->Child(info.part->Root(), ns::kPresentation, "cSld").attribute("name").value();
    place.part = info.part;
    place.theme = info.theme;
    place.colourMap = info.colourMap;
    place.background = info.background;
    deck_.places_.push_back(std::move(place));
    std::size_t at = deck_.places_.size() - 1;
    DeckShapes shapes;
    // The scope names the master as its own master. ReadPlace and ChainFor compare the parts and
    // skip the placeholder search in that case, but the master's text styles still apply to its
    // own placeholders.
    ReadShapes(Scope{&deck_.places_[at], info.part, nullptr, &info}, ShapeTree(*info.part), shapes);
    deck_.places_[at].shapes = std::move(shapes);

    Relationships& relationships = package_.RelationshipsOf(partName);
    int number = 0;
    for (pugi::xml_node id : info.part->Child(info.part->Root(), ns::kPresentation, "sldLayoutIdLst").children()) {
        if (!info.part->Is(id, ns::kPresentation, "sldLayoutId")) continue;
        // Layouts are found through the master's relationships, not the presentation's. A listed
        // layout that cannot be found stops the reading, as a missing slide does.
        const Relationship* layout = relationships.ById(info.part->Attribute(id, ns::kRelationshipsAttr, "id"));
        if (layout == nullptr || layout->external || !package_.Has(layout->targetPart)) {
            throw PackageError("the slide master " + partName + " names a layout it does not have");
        }
        bounds_.ClaimPlace(layout->targetPart, "the layout");
        XmlPart& layoutPart = package_.Xml(layout->targetPart);
        DeckPlace layoutPlace;
        layoutPlace.kind = PlaceKind::Layout;
        layoutPlace.number = ++number;
        layoutPlace.partName = layout->targetPart;
        layoutPlace.part = &layoutPart;
        layoutPlace.layoutType = layoutPart.Root().attribute("type").value();
        layoutPlace.basePartName = partName;
        layoutPlace.showsMasterShapes = ShowsMasterShapes(layoutPart);
        layoutPlace.name = layoutPart.Child(layoutPart.Root(), ns::kPresentation, "cSld").attribute("name").value();
        layoutPlace.theme = info.theme;
        layoutPlace.colourMap = info.colourMap;
        ApplyOverride(layoutPart, layoutPlace.colourMap);
        layoutPlace.background = Background(layoutPart, *info.theme, layoutPlace.colourMap);
        if (!layoutPlace.background) layoutPlace.background = info.background;
        deck_.places_.push_back(std::move(layoutPlace));
        at = deck_.places_.size() - 1;
        DeckShapes layoutShapes;
        // The layout is the page being read, so the scope's layout stays null and its placeholders
        // look for their match on the master. With itself as the layout, each would find itself.
        ReadShapes(Scope{&deck_.places_[at], &layoutPart, nullptr, &info}, ShapeTree(layoutPart), layoutShapes);
        deck_.places_[at].shapes = std::move(layoutShapes);
    }
}

// Handles the notes and handout masters, which have no layouts to follow. Only the notes master
// has its notesStyle read; the handout master goes through Master like a slide master.
void DeckReader::ReadOtherMaster(PlaceKind kind, const std::string& partName) {
    bounds_.ClaimPlace(partName, kind == PlaceKind::NotesMaster ? "the notes master" : "the handout master");
    const MasterInfo& info = Master(partName, kind == PlaceKind::NotesMaster);
    DeckPlace place;
    place.kind = kind;
    place.partName = partName;
    place.name = kind == PlaceKind::NotesMaster ? "notes master" : "handout master";
    place.part = info.part;
    place.theme = info.theme;
    place.colourMap = info.colourMap;
    place.background = info.background;
    deck_.places_.push_back(std::move(place));
    const std::size_t at = deck_.places_.size() - 1;
    DeckShapes shapes;
    ReadShapes(Scope{&deck_.places_[at], info.part, nullptr, &info}, ShapeTree(*info.part), shapes);
    deck_.places_[at].shapes = std::move(shapes);
}

void DeckReader::ReadShapes(const Scope& scope, pugi::xml_node tree, DeckShapes& shapes) {
    // Appends in document order, which is also the order the shapes are drawn in. It serves the
    // shape tree, the children of a group and both sides of a compatibility block; elements that
    // ReadShape does not take are left out of the list.
    for (pugi::xml_node node : tree.children()) {
        if (scope.part->Is(node, ns::kMarkupCompatibility, "AlternateContent")) {
            ReadAlternateContent(scope, node, shapes);
            continue;
        }
        DeckShape shape;
        if (ReadShape(scope, node, shape)) shapes.push_back(std::move(shape));
    }
}

// Shapes in a markup-compatibility block: presentation programs that know what the first
// choice requires show it, others the fallback. The choice's shapes are read; the fallback's
// texts (alternative texts too) are kept in step with them, shape by shape.
void DeckReader::ReadAlternateContent(const Scope& scope, pugi::xml_node block, DeckShapes& shapes) {
    XmlPart& part = *scope.part;
    pugi::xml_node choice = part.Child(block, ns::kMarkupCompatibility, "Choice");
    pugi::xml_node fallback = part.Child(block, ns::kMarkupCompatibility, "Fallback");
    // With no choice the fallback is itself what shows, and nothing is paired with it. With
    // neither, the block adds no shapes.
    pugi::xml_node shown = choice ? choice : fallback;
    if (!shown) return;
    DeckShapes primary, secondary;
    // The shown side must be read first. A chart or diagram part gives its text to the first shape
    // that asks for it, so a fallback naming the same part gets no frames while the shape that is
    // kept has them.
    ReadShapes(scope, shown, primary);
    if (choice && fallback) ReadShapes(scope, fallback, secondary);
    // Pairs by position and stops at the shorter list: with three shapes in the choice and two in
    // the fallback, the third has no copy. The fallback's own DeckShapes are dropped afterwards,
    // and only the references to its text and alternative texts live on in the primary shapes.
    for (auto p = primary.begin(), s = secondary.begin(); p != primary.end() && s != secondary.end(); ++p, ++s) PairCopies(*p, *s);
    for (DeckShape& shape : primary) shapes.push_back(std::move(shape));
}

void DeckReader::PairCopies(DeckShape& primary, const DeckShape& secondary) {
    if (secondary.part != nullptr && secondary.node) {
        KeepAltTextsInStep(primary, *secondary.part, secondary.part->Child(NonVisualOf(*secondary.part, secondary.node), ns::kPresentation, "cNvPr"));
    }
    // Text bodies are matched by their order within the shape, so the second frame of the choice
    // gets the second frame of the fallback as its copy. Surplus frames on either side stay
    // unpaired.
    for (std::size_t f = 0; f < primary.frames.size() && f < secondary.frames.size(); ++f) {
        primary.frames[f].copies.push_back(TextCopy{secondary.frames[f].part, secondary.frames[f].body});
    }
    // Groups are matched child by child at each depth, again up to the shorter side.
    auto s = secondary.children.begin();
    for (auto p = primary.children.begin(); p != primary.children.end() && s != secondary.children.end(); ++p, ++s) PairCopies(*p, *s);
}

// Fills one DeckShape from its element and returns false for an element that is not a shape. The
// order inside matters: the kind must be known before ReadPlace, and the placeholder flag before
// ChainFor, because those methods read them from the shape.
bool DeckReader::ReadShape(const Scope& scope, pugi::xml_node node, DeckShape& shape) {
    XmlPart& part = *scope.part;
    if (part.Is(node, ns::kPresentation, "sp")) shape.kind = ShapeKind::Shape;
    else if (part.Is(node, ns::kPresentation, "grpSp")) shape.kind = ShapeKind::Group;
    else if (part.Is(node, ns::kPresentation, "graphicFrame")) shape.kind = ShapeKind::Other;
    else if (part.Is(node, ns::kPresentation, "pic")) shape.kind = ShapeKind::Picture;
    else if (part.Is(node, ns::kPresentation, "cxnSp")) shape.kind = ShapeKind::Connector;
    else return false;  // group properties, content parts and the like: kept as they are
    // Counts after the elements that are not shapes have been turned away. Children of groups and
    // the shapes of a fallback pass through here too, so they count towards the bound.
    bounds_.CountShape();
    shape.part = &part;
    shape.node = node;
    pugi::xml_node properties = part.Child(NonVisualOf(part, node), ns::kPresentation, "cNvPr");
    shape.id = properties.attribute("id").as_int();
    shape.name = properties.attribute("name").value();
    shape.tags = ReadTags(part, ApplicationPropertiesOf(part, node));
    const PlaceholderInfo placeholder = PlaceholderOf(part, node);
    shape.placeholder = placeholder.present;
    if (placeholder.present) shape.placeholderType = placeholder.type;
    const PlaceKind kind = scope.place->kind;
    // True for slide masters, layouts, notes masters and handout masters: the pages whose
    // placeholders normally hold prompts and not content.
    const bool onMaster = kind != PlaceKind::Slide && kind != PlaceKind::Notes;
    // A "body" placeholder on a layout is a prompt. A "ftr" there is not, since its text is real,
    // and neither is one marked hasCustomPrompt.
    shape.prompt = onMaster && placeholder.present && !HoldsRealText(placeholder.type) && !placeholder.customPrompt;
    ReadPlace(scope, node, shape);
    // Alternative texts of a prompt are passed over. For the rest, the format is the first level
    // of the presentation's default text style, resolved with the place's theme and colours, as
    // the attributes carry no formatting of their own.
    if (!shape.prompt && (properties.attribute("descr") || properties.attribute("title"))) {
        const TextContext plain = PlainContext(scope);
        ReadAltTexts(part, properties, plain.chain.At(0).Resolve(*plain.theme, plain.colourMap), shape);
    }

    switch (shape.kind) {
    case ShapeKind::Shape:
        if (pugi::xml_node body = part.Child(node, ns::kPresentation, "txBody")) {
            TextContext context = PlainContext(scope);
            context.chain = ChainFor(scope, node, shape);
            shape.frames.push_back(Frame(part, body, std::move(context)));
        }
        // Can be decided only once the text has been read. It catches the header, footer, date and
        // number placeholders that HoldsRealText kept out of the prompts above, for instance a
        // master's footer that says just "<footer>".
        if (onMaster && placeholder.present && IsWrittenPrompt(shape.frames)) shape.prompt = true;
        break;
    case ShapeKind::Group:
        ReadShapes(scope, node, shape.children);
        break;
    case ShapeKind::Other:
        ReadGraphicFrame(scope, node, shape);
        break;
    // Pictures and connectors get no text frames.
    default:
        break;
    }
    return true;
}

// Sets the box from the shape's own transform or, for a placeholder without one, from the page
// beneath. A shape that is no placeholder, or has no master to ask, may end up with no box.
void DeckReader::ReadPlace(const Scope& scope, pugi::xml_node node, DeckShape& shape) {
    XmlPart& part = *scope.part;
    const PlaceholderInfo placeholder = PlaceholderOf(part, node);
    const pugi::xml_node transform = TransformNodeOf(part, node);
    shape.box = BoxOf(part, transform, "off", "ext");
    if (shape.kind == ShapeKind::Group) shape.childBox = BoxOf(part, transform, "chOff", "chExt");
    if (shape.box || !placeholder.present || scope.master == nullptr) return;
    // A placeholder that gives no place of its own stands where its layout's, or its master's,
    // placeholder stands.
    PlaceholderInfo wanted = placeholder;
    if (scope.layout != nullptr) {
        if (pugi::xml_node inLayout = FindPlaceholder(*scope.layout, wanted)) {
            shape.box = BoxOf(*scope.layout, TransformNodeOf(*scope.layout, inLayout), "off", "ext");
            if (shape.box) return;
            // From here on the search uses the layout placeholder's type and index. A slide
            // placeholder with idx 13 and no type counts as "obj" and would lead to the master's
            // body; if the layout's idx 13 says "title", the master's title is found. ChainFor
            // takes the same step, so place and text style follow the same path.
            wanted = InfoOfPlaceholder(*scope.layout, inLayout);
        }
    }
    const MasterInfo& master = *scope.master;
    // On the master itself there is no page further down to inherit from.
    if (master.part == &part) return;
    if (pugi::xml_node inMaster = FindPlaceholder(*master.part, wanted)) {
        shape.box = BoxOf(*master.part, TransformNodeOf(*master.part, inMaster), "off", "ext");
    }
}

void DeckReader::ReadGraphicFrame(const Scope& scope, pugi::xml_node node, DeckShape& shape) {
    XmlPart& part = *scope.part;
    pugi::xml_node data = part.Child(part.Child(node, ns::kDrawing, "graphic"), ns::kDrawing, "graphicData");
    const std::string_view uri = data.attribute("uri").value();
    if (uri == kTableUri) {
        shape.kind = ShapeKind::Table;
        pugi::xml_node table = part.Child(data, ns::kDrawing, "tbl");
        // The totals are counted in a pass of their own because the style lookup for the very
        // first cell already needs them. The column total is that of the row with the most cells.
        int rows = 0, columns = 0;
        for (pugi::xml_node row : table.children()) {
            if (!part.Is(row, ns::kDrawing, "tr")) continue;
            ++rows;
            int cells = 0;
            for (pugi::xml_node cell : row.children()) cells += part.Is(cell, ns::kDrawing, "tc") ? 1 : 0;
            columns = std::max(columns, cells);
        }
        for (pugi::xml_node row : table.children()) {
            if (!part.Is(row, ns::kDrawing, "tr")) continue;
            int column = 0;
            for (pugi::xml_node cell : row.children()) {
                if (!part.Is(cell, ns::kDrawing, "tc")) continue;
                // The column moves on for merged cells too, so the others keep their place in the
                // grid: in a row of a cell, a cell merged into it and a third cell, the third has
                // column 2.
                const int at = column++;
                // A cell merged into its neighbour shows nothing.
                if (cell.attribute("hMerge").as_bool() || cell.attribute("vMerge").as_bool()) continue;
                if (pugi::xml_node body = part.Child(cell, ns::kDrawing, "txBody")) {
                    // The table's style stands between the cell's own list style and the
                    // presentation's default text style.
                    TextContext context = PlainContext(scope);
                    // Takes the place of the chain PlainContext made. Links are added nearest
                    // first, so the table style must come before the default text style.
                    StyleChain chain;
                    chain.AddFixed(tableStyles_.CellText(part, table, shape.rows, at, rows, columns));
                    chain.AddListStyle(presentation_, defaultTextStyle_, SharedLevelsOf(defaultTextStyle_));
                    context.chain = chain;
                    TextFrame frame = Frame(part, body, std::move(context));
                    // shape.rows serves as the index of the current row until it is raised at the
                    // end of the row; after the last row it is the row count.
                    frame.row = shape.rows;
                    frame.column = at;
                    shape.frames.push_back(std::move(frame));
                }
            }
            shape.columns = std::max(shape.columns, column);
            ++shape.rows;
        }
    } else if (uri == kChartUri) {
        shape.kind = ShapeKind::Chart;
        const std::string_view id = part.Attribute(part.Child(data, ns::kChart, "chart"), ns::kRelationshipsAttr, "id");
        const Relationship* chart = package_.RelationshipsOf(part.PartName()).ById(id);
        // When the chart part cannot be reached, or an earlier shape has already taken its text,
        // the shape stays a chart without frames.
        if (chart == nullptr || chart->external || !package_.Has(chart->targetPart) || !FirstToTakeTextOf(chart->targetPart)) return;
        XmlPart& chartPart = package_.Xml(chart->targetPart);
        TextContext context = PlainContext(scope);
        // The chart default is the only link in this chain. The presentation's default text style
        // is left out, so its size does not reach chart text.
        RunProperties chartDefault;
        chartDefault.size = kChartTextPoints;
        StyleChain chain;
        chain.AddFixed(chartDefault);
        context.chain = chain;
        context.paragraphDefaults = true;
        // Every rich text of the chart: its title, axis titles, data labels, unit labels.
        std::vector<pugi::xml_node> pending{chartPart.Root()};
        // Walks the tree with a stack of its own instead of recursion, so deep nesting does not
        // use up the call stack. Children go on in reverse so that the first is popped first,
        // which keeps the frames in document order. A c:rich is read whole by Frame and not
        // entered again.
        while (!pending.empty()) {
            pugi::xml_node at = pending.back();
            pending.pop_back();
            if (chartPart.Is(at, ns::kChart, "rich")) {
                shape.frames.push_back(Frame(chartPart, at, context));
                continue;
            }
            std::vector<pugi::xml_node> children;
            for (pugi::xml_node child : at.children()) {
                if (child.type() == pugi::node_element) children.push_back(child);
            }
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        // Then its names: series, categories, a title taken from a cell. They show in the
        // chart's text format and keep none of their own.
        const powerpoint::pptx::RunFormat shown = context.chain.At(0).Resolve(*context.theme, context.colourMap);
        // Each name becomes a frame with one paragraph of one run. Its body stays unset, because
        // the text does not come from a text body; name.store, moved into frame.plain, goes with
        // the frame instead.
        for (ChartName& name : ReadChartNames(package_, chartPart)) {
            TextFrame frame;
            frame.part = &chartPart;
            frame.context = context;
            frame.plain = std::move(name.store);
            frame.role = name.role;
            TextParagraph paragraph;
            paragraph.part = &chartPart;
            paragraph.runs.push_back(TextRun{RunKind::Text, name.text, shown, {}, {}});
            paragraph.readText = name.text;
            frame.paragraphs.push_back(std::move(paragraph));
            shape.frames.push_back(std::move(frame));
        }
    } else if (uri == kDiagramUri) {
        shape.kind = ShapeKind::Diagram;
        ReadDiagram(scope, part.Child(data, ns::kDiagram, "relIds"), shape);
    }
}

// Takes the text from the diagram's data part, one frame for each data point that has a body, and
// hangs the matching bodies of the prepared drawing on those frames as copies. Without a drawing
// the frames simply have no copies.
void DeckReader::ReadDiagram(const Scope& scope, pugi::xml_node relIds, DeckShape& shape) {
    XmlPart& part = *scope.part;
    Relationships& relationships = package_.RelationshipsOf(part.PartName());
    const Relationship* data = relationships.ById(part.Attribute(relIds, ns::kRelationshipsAttr, "dm"));
    if (data == nullptr || data->external || !package_.Has(data->targetPart) || !FirstToTakeTextOf(data->targetPart)) return;
    XmlPart& dataPart = package_.Xml(data->targetPart);
    pugi::xml_node points = dataPart.Child(dataPart.Root(), ns::kDiagram, "ptLst");

    // The drawing that programs show instead of laying the diagram out again: the data part
    // names it by a relationship of the slide.
    XmlPart* drawing = nullptr;
    for (pugi::xml_node ext : dataPart.Child(dataPart.Root(), ns::kDiagram, "extLst").children()) {
        for (pugi::xml_node model : ext.children()) {
            const std::string_view relId = model.attribute("relId").value();
            const Relationship* target = relId.empty() ? nullptr : relationships.ById(relId);
            // The claim comes last in the condition, so a drawing is marked as taken only when it
            // exists in the package.
            if (target != nullptr && !target->external && package_.Has(target->targetPart) && FirstToTakeTextOf(target->targetPart)) {
                drawing = &package_.Xml(target->targetPart);
            }
        }
    }
    // Drawing shapes by the presentation point they draw, and those points by the data point
    // whose text they show.
    std::map<std::string, std::vector<pugi::xml_node>> drawnBodies;  // data point model id -> bodies
    if (drawing != nullptr) {
        // Two steps lead from a drawn shape to its data point. If presentation point "7" has
        // presAssocID "3", a drawing shape with modelId "7" has its body filed under "3", and the
        // frame of data point "3" gets it as a copy. Several drawn shapes may show the same data
        // point.
        std::map<std::string, std::string> shownPoint;  // presentation point -> data point
        for (pugi::xml_node point : points.children()) {
            if (std::string_view(point.attribute("type").value()) != "pres") continue;
            pugi::xml_node properties = dataPart.Child(point, ns::kDiagram, "prSet");
            if (const char* associated = properties.attribute("presAssocID").value(); *associated) {
                shownPoint[point.attribute("modelId").value()] = associated;
            }
        }
        // Children are pushed in order and so visited last to first, unlike in the chart walk.
        // Bodies are matched by id and not by position, so the pairing does not depend on it.
        std::vector<pugi::xml_node> pending{drawing->Root()};
        while (!pending.empty()) {
            pugi::xml_node at = pending.back();
            pending.pop_back();
            if (drawing->Is(at, ns::kDiagramDrawing, "sp")) {
                pugi::xml_node body = drawing->Child(at, ns::kDiagramDrawing, "txBody");
                auto shown = shownPoint.find(at.attribute("modelId").value());
                if (body && shown != shownPoint.end()) drawnBodies[shown->second].push_back(body);
                continue;
            }
            for (pugi::xml_node child : at.children()) {
                if (child.type() == pugi::node_element) pending.push_back(child);
            }
        }
    }
    for (pugi::xml_node point : points.children()) {
        const std::string_view type = point.attribute("type").value();
        // Presentation points and transitions get no frames of their own. A point without a type
        // attribute has an empty type here and is read as content.
        if (type == "pres" || type == "parTrans" || type == "sibTrans") continue;
        pugi::xml_node body = dataPart.Child(point, ns::kDiagram, "t");
        if (!body) continue;
        TextFrame frame = Frame(dataPart, body, PlainContext(scope));
        if (auto drawn = drawnBodies.find(point.attribute("modelId").value()); drawn != drawnBodies.end()) {
            // drawing cannot be null here: drawnBodies has entries only if a drawing was found.
            for (pugi::xml_node copy : drawn->second) frame.copies.push_back(TextCopy{drawing, copy});
        }
        shape.frames.push_back(std::move(frame));
    }
}

// The context of text that inherits nothing but the presentation's default style. Theme and colour
// map come from the place, not the master, so the overrides of layout and slide are already in.
// Callers with a closer style replace the chain and keep the rest.
TextContext DeckReader::PlainContext(const Scope& scope) const {
    TextContext context;
    context.theme = scope.place->theme;
    context.colourMap = scope.place->colourMap;
    context.chain.AddListStyle(presentation_, defaultTextStyle_, SharedLevelsOf(defaultTextStyle_));
    context.package = &package_;
    return context;
}

// Chains that use the same list style get the same Levels object, so what is kept in it is shared
// between shapes. The key is the style element's internal pointer; a missing style has nothing to
// share and gives null.
std::shared_ptr<StyleChain::Levels> DeckReader::SharedLevelsOf(pugi::xml_node style) const {
    if (!style) return nullptr;
    std::shared_ptr<StyleChain::Levels>& levels = sharedLevels_[style.internal_object()];
    if (!levels) levels = std::make_shared<StyleChain::Levels>();
    return levels;
}

// Builds the chain from the nearest style outwards: the shape's theme style, the layout's
// placeholder, the master's placeholder, the master's text style and the presentation's default.
// The order of the Add calls is the order of precedence, so a new link must go in at its proper
// rank. A shape that is no placeholder gets only the first and the last.
StyleChain DeckReader::ChainFor(const Scope& scope, pugi::xml_node shapeNode, DeckShape& shape) {
    XmlPart& part = *scope.part;
    StyleChain chain;
    // A shape drawn with a theme style names its font and text colour there.
    if (pugi::xml_node fontRef = part.Child(part.Child(shapeNode, ns::kPresentation, "style"), ns::kDrawing, "fontRef")) {
        RunProperties fixed;
        const std::string_view index = fontRef.attribute("idx").value();
        if (index == "major" || index == "minor") {
            // Names the theme's fonts by reference and not by typeface: "major" gives "+mj-lt",
            // "+mj-ea" and "+mj-cs", "minor" the "+mn-" forms. With another idx the fonts stay
            // unset and only the colour is taken.
            const std::string which = index == "major" ? "+mj-" : "+mn-";
            fixed.latinFont = which + "lt";
            fixed.eastAsianFont = which + "ea";
            fixed.complexFont = which + "cs";
        }
        fixed.colour = ColourChoice::Read(part, fontRef);
        chain.AddFixed(fixed);
    }
    const PlaceKind kind = scope.place->kind;
    if (shape.placeholder && scope.master != nullptr) {
        PlaceholderInfo info = PlaceholderOf(part, shapeNode);
        if (scope.layout != nullptr) {
            if (pugi::xml_node inLayout = FindPlaceholder(*scope.layout, info)) {
                const pugi::xml_node style = ListStyleOf(*scope.layout, inLayout);
                chain.AddListStyle(scope.layout, style, SharedLevelsOf(style));
                // inheritedText records the same sources as the chain, in the same order, with the
                // placeholder's text body beside its list style.
                shape.inheritedText.push_back({scope.layout, scope.layout->Child(inLayout, ns::kPresentation, "txBody"),
                                               ListStyleOf(*scope.layout, inLayout)});
                info = InfoOfPlaceholder(*scope.layout, inLayout);
            }
        }
        const MasterInfo& master = *scope.master;
        if (master.part != &part) {
            if (pugi::xml_node inMaster = FindPlaceholder(*master.part, info)) {
                const pugi::xml_node style = ListStyleOf(*master.part, inMaster);
                chain.AddListStyle(master.part, style, SharedLevelsOf(style));
                shape.inheritedText.push_back({master.part, master.part->Child(inMaster, ns::kPresentation, "txBody"),
                                               ListStyleOf(*master.part, inMaster)});
            }
        }
        // Uses the layout placeholder's type if one was found, otherwise the shape's own.
        // "subTitle" becomes "body" and takes bodyStyle, "ctrTitle" takes titleStyle, and "dt"
        // takes otherStyle. On notes pages and notes masters only "body" has a master style; the
        // others go on to the default text style.
        const std::string type = MasterTypeOf(info.type);
        pugi::xml_node masterStyle;
        if (kind == PlaceKind::Notes || kind == PlaceKind::NotesMaster) {
            if (type == "body") masterStyle = master.notesStyle;
        } else if (type == "title") {
            masterStyle = master.titleStyle;
        } else if (type == "body") {
            masterStyle = master.bodyStyle;
        } else {
            masterStyle = master.otherStyle;
        }
        if (masterStyle) {
            chain.AddListStyle(master.part, masterStyle, SharedLevelsOf(masterStyle));
            // The body is an empty node because a master's text style belongs to no single shape.
            shape.inheritedText.push_back({master.part, pugi::xml_node(), masterStyle});
        }
    }
    chain.AddListStyle(presentation_, defaultTextStyle_, SharedLevelsOf(defaultTextStyle_));
    return chain;
}

TextFrame DeckReader::Frame(XmlPart& part, pugi::xml_node body, TextContext context) {
    // Counted before the paragraphs are built, so a text past the bound is refused before memory
    // is spent on it.
    bounds_.CountText(part, body);
    TextFrame frame;
    frame.part = &part;
    frame.body = body;
    frame.paragraphs = ReadTextBody(part, body, context);
    // The context may be moved only now, because ReadTextBody above still needs it.
    frame.context = std::move(context);
    return frame;
}

// Reads the tags that a container names through custDataLst. No reference, or one that leads to no
// part in the package, gives an empty map and not an error. The result is a copy, so each shape or
// place has its own map to change.
std::map<std::string, std::string> DeckReader::ReadTags(XmlPart& part, pugi::xml_node container) {
    const std::map<std::string, std::string> none;
    pugi::xml_node reference = part.Child(part.Child(container, ns::kPresentation, "custDataLst"), ns::kPresentation, "tags");
    if (!reference) return none;
    const Relationship* relationship = package_.RelationshipsOf(part.PartName()).ById(part.Attribute(reference, ns::kRelationshipsAttr, "id"));
    if (relationship == nullptr || relationship->external || !package_.Has(relationship->targetPart)) return none;
    // A tags part that several shapes name is read once; each shape's copy counts.
    auto [read, first] = tagsByPart_.try_emplace(PartKey(relationship->targetPart));
    if (first) {
        XmlPart& tagsPart = package_.Xml(relationship->targetPart);
        for (pugi::xml_node tag : tagsPart.Root().children()) {
            if (!tagsPart.Is(tag, ns::kPresentation, "tag")) continue;
            bounds_.CountTags(1);
            read->second[tag.attribute("name").value()] = tag.attribute("val").value();
        }
    } else {
        // Counts the whole part again for each further reference, since each returned copy takes
        // memory: a part with 50 tags named by 100 shapes counts as 5000.
        bounds_.CountTags(read->second.size());
    }
    return read->second;
}

// Reduces a page's background to one colour. No value means that none could be read here, and the
// caller goes on to the next page beneath; a picture fill ends that way too.
std::optional<Rgb> DeckReader::Background(XmlPart& part, const Theme& theme, const ColourMap& map) {
    pugi::xml_node background = part.Child(part.Child(part.Root(), ns::kPresentation, "cSld"), ns::kPresentation, "bg");
    if (!background) return std::nullopt;
    if (pugi::xml_node properties = part.Child(background, ns::kPresentation, "bgPr")) {
        if (pugi::xml_node solid = part.Child(properties, ns::kDrawing, "solidFill")) {
            if (auto colour = ColourChoice::Read(part, solid)) return ResolveColour(*colour, theme, map);
        }
        // A gradient is represented by the first stop whose colour can be read.
        for (pugi::xml_node stop : part.Child(part.Child(properties, ns::kDrawing, "gradFill"), ns::kDrawing, "gsLst").children()) {
            if (auto colour = ColourChoice::Read(part, stop)) return ResolveColour(*colour, theme, map);
        }
        return std::nullopt;
    }
    if (pugi::xml_node reference = part.Child(background, ns::kPresentation, "bgRef")) {
        // Only the colour given in the reference is used; the theme fill its index points to is
        // not looked up.
        if (auto colour = ColourChoice::Read(part, reference)) return ResolveColour(*colour, theme, map);
    }
    return std::nullopt;
}

}  // namespace powerpoint::pptx

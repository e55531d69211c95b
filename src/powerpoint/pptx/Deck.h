// A presentation file as the object model needs it: its places (slides, notes pages, masters
// and layouts, notes master, handout master) with their shapes and the text frames of those
// shapes, every paragraph read with its runs' formatting; and the writing back of changed
// paragraphs and shape tags into the package, leaving everything else as it was.
#pragma once
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "powerpoint/pptx/Package.h"
#include "powerpoint/pptx/PlainTextStore.h"
#include "powerpoint/pptx/TextBody.h"
#include "powerpoint/pptx/Theme.h"

namespace powerpoint::pptx {

enum class PlaceKind { Slide, Notes, SlideMaster, Layout, NotesMaster, HandoutMaster };

// A second copy of a text body that is kept in step with the first (a diagram's drawing).
struct TextCopy {
    XmlPart* part = nullptr;
    pugi::xml_node body;
};

struct TextFrame {
    XmlPart* part = nullptr;
    pugi::xml_node body;
    TextContext context;
    std::vector<TextParagraph> paragraphs;
    std::vector<TextCopy> copies;
    int row = -1, column = -1;  // a table cell's place, from 0
    // For a text that is one plain string in the file (a chart's cached name): where it is
    // written; its one paragraph has no element of its own.
    std::shared_ptr<PlainTextStore> plain;
    std::string role;  // what a chart's plain string names ("series name"); empty for others
};

enum class ShapeKind { Shape, Group, Table, Chart, Diagram, Picture, Connector, Other };

struct DeckShape;
// A list, so that shapes added later leave the places of the others alone (origins point to
// them) and a shape may hold its own kind.
using DeckShapes = std::list<DeckShape>;
// A rectangle in EMU (914,400 to the inch), as a transform's offset and extent give it.
struct EmuBox {
    int64_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DeckShape {
    ShapeKind kind = ShapeKind::Shape;
    int id = 0;
    std::string name;  // the object's name ("Text Box 2"); never text to translate
    XmlPart* part = nullptr;
    pugi::xml_node node;
    bool placeholder = false;
    std::string placeholderType;  // "title", "body" … ("obj" when the file names none)
    // Placeholder text on a master or layout that is only the prompt shown in empty
    // placeholders ("Click to edit Master title style"): kept, never offered for translation.
    bool prompt = false;
    std::deque<TextFrame> frames;  // the shape's text; a table's cells; a chart's or diagram's texts
    // Its alternative text's title and description, where it has them.
    std::optional<TextFrame> altTitle, altDescription;
    DeckShapes children;  // a group's shapes
    int rows = 0, columns = 0;        // a table's size
    std::map<std::string, std::string> tags;
    bool removed = false;  // taken out of the file; its elements are gone
    // Where the shape lies in its container's coordinates: its own transform, or for a
    // placeholder without one, its layout's or master's placeholder's. None when no part says.
    std::optional<EmuBox> box;
    // A group's coordinates for its children (the transform's child offset and extent).
    std::optional<EmuBox> childBox;
    // What a placeholder's text body inherits its layout from (insets, autofit, line spacing),
    // nearest first: its layout's and its master's placeholder's text body with its list style,
    // then the master's text style for its kind (a list style with no body).
    struct InheritedText {
        const XmlPart* part = nullptr;
        pugi::xml_node body;       // p:txBody; empty for a master's text style
        pugi::xml_node listStyle;  // a:lstStyle, p:titleStyle, p:bodyStyle …
    };
    std::vector<InheritedText> inheritedText;
};

struct DeckPlace {
    PlaceKind kind = PlaceKind::Slide;
    int number = 0;    // slides and notes: the slide's number (1-based); layouts: within their master
    std::string name;  // a layout's name ("Title Slide"), a master's name
    std::string partName;
    bool hidden = false;  // a slide left out of the show
    std::string layoutType;  // a layout's type ("title" for the title-slide layout)
    // The part a slide's own shapes are shown over (its layout) or a layout's (its master).
    std::string basePartName;
    bool showsMasterShapes = true;  // false for a slide or layout with showMasterSp="0"
    DeckShapes shapes;
    const Theme* theme = nullptr;
    ColourMap colourMap;
    std::optional<Rgb> background;
    XmlPart* part = nullptr;
    std::map<std::string, std::string> tags;  // a slide's tags
    bool removed = false;  // a slide taken out of the file, with its notes page
};

class Deck {
public:
    // Reads and checks the whole deck; throws PackageError when the file is hostile or broken.
    explicit Deck(std::string bytes, const PackageLimits& limits = PackageLimits());

    std::deque<DeckPlace>& Places() { return places_; }
    const std::deque<DeckPlace>& Places() const { return places_; }
    // The first slide master's place, or null in a deck without one.
    const DeckPlace* Master() const;

    // The twelve colours of a place's colour scheme as its colour map shows them: bg1, tx1,
    // bg2, tx2, accent1 … accent6, hlink, folHlink.
    static std::vector<Rgb> SchemeColours(const DeckPlace& place);
    // One of them, by its place in that order.
    static Rgb SchemeColour(const DeckPlace& place, std::size_t index);

    // Replaces the runs of one paragraph of a frame (and of its kept copies).
    void SetParagraph(TextFrame& frame, std::size_t paragraph, const std::vector<TextRun>& runs);
    // Makes a frame hold `count` paragraphs: new ones copy the last paragraph's properties,
    // surplus ones at the end are removed.
    void SetParagraphCount(TextFrame& frame, std::size_t count);
    // Replace the tags (customer-data tags in a tags part) of a shape, a slide, the presentation.
    void SetTags(DeckShape& shape, const std::map<std::string, std::string>& tags);
    void SetTags(DeckPlace& place, const std::map<std::string, std::string>& tags);
    // Keeps a slide in the show or leaves it out.
    void SetHidden(DeckPlace& slide, bool hidden);
    void SetPresentationTags(const std::map<std::string, std::string>& tags);
    const std::map<std::string, std::string>& PresentationTags() const { return presentationTags_; }
    // The language the presentation's default text style names ("en-US"); empty when none.
    const std::string& DefaultLanguage() const { return defaultLanguage_; }
    // The slide size in EMU (10 × 7.5 inches when the presentation names none).
    EmuBox SlideSize() const { return slideSize_; }

    // New elements for objects that were not read from the file.
    enum class NewShape { Text, Group, Table, Plain };
    // A slide on the layout of the first slide (or the master's blank layout), after the others.
    DeckPlace& AddSlide();
    // A notes page for a slide that has none, on the deck's notes master; PackageError when
    // the deck has no notes master.
    DeckPlace& AddNotesPage(DeckPlace& slide);
    // A shape at the end of a place's shapes, or of a group's when `group` is given; a table
    // of `rows` x `columns` empty cells.
    // `box` places it (EMU, in the container's coordinates); a default place when none.
    DeckShape& AddShape(DeckPlace& place, DeckShape* group, NewShape kind, const std::string& name, int rows = 0, int columns = 0,
                        std::optional<EmuBox> box = std::nullopt);

    // Takes a shape out of its place (or group), or a slide with its notes page out of the
    // presentation.
    void RemoveShape(DeckShape& shape);
    void RemoveSlide(DeckPlace& slide);
    // Leaves out the parts that removed slides and shapes alone used.
    void RemoveUnreferencedParts() { package_->RemoveUnreferencedParts(); }
    // The image a picture shape (p:pic) shows through its blip's embedded relationship, as the
    // package holds it; empty when it names no image part of the package (a linked picture).
    std::string PictureBytes(const DeckShape& picture);
    // Puts the presentation's list of slides in this order (every slide named once).
    void OrderSlides(const std::vector<const DeckPlace*>& order);

    // The file with the changes written in.
    std::string Write() { return package_->Write(); }

private:
    friend class DeckReader;
    std::unique_ptr<Package> package_;
    std::vector<std::unique_ptr<Theme>> themes_;
    void WriteTags(XmlPart& part, pugi::xml_node container, std::initializer_list<std::string_view> laterSiblings,
                   const std::map<std::string, std::string>& tags);

    TextContext NewContext(const DeckPlace& place) const;
    int NextShapeId(XmlPart& part);

    std::deque<DeckPlace> places_;
    XmlPart* presentationPart_ = nullptr;
    pugi::xml_node defaultTextStyle_;
    std::map<std::string, int> nextShapeIds_;  // part key -> the next free shape id
    std::map<std::string, std::string> presentationTags_;
    std::string defaultLanguage_;
    EmuBox slideSize_{0, 0, 9144000, 6858000};
};

}  // namespace powerpoint::pptx

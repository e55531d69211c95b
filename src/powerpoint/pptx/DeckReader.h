// Reads a deck's places, shapes and text frames from its package (used by Deck's constructor).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "powerpoint/pptx/Deck.h"
#include "powerpoint/pptx/DeckBounds.h"
#include "powerpoint/pptx/TableStyles.h"

namespace powerpoint::pptx {

struct PlaceholderInfo;

class DeckReader {
public:
    DeckReader(Deck& deck, const PackageLimits& limits);
    ~DeckReader();
    void Read();

private:
    struct Placeholders;
    // What a master gives the places below it.
    struct MasterInfo {
        XmlPart* part = nullptr;
        const Theme* theme = nullptr;
        ColourMap colourMap;
        pugi::xml_node titleStyle, bodyStyle, otherStyle, notesStyle;
        std::optional<Rgb> background;
    };
    // Where a shape stands: its place and the parts its placeholders inherit from.
    struct Scope {
        DeckPlace* place = nullptr;
        XmlPart* part = nullptr;
        XmlPart* layout = nullptr;        // slides only
        const MasterInfo* master = nullptr;
    };

    const Placeholders& PlaceholdersOf(const XmlPart& part);
    pugi::xml_node FindPlaceholder(const XmlPart& part, const PlaceholderInfo& wanted);
    // What a placeholder FindPlaceholder found says about itself, read once.
    const PlaceholderInfo& InfoOfPlaceholder(const XmlPart& part, pugi::xml_node placeholder);
    const Theme* ThemeOf(const std::string& partName);
    const MasterInfo& Master(const std::string& partName, bool notesMaster);
    void ReadSlide(int number, const std::string& partName);
    void ReadNotes(int number, const std::string& partName);
    void ReadMaster(const std::string& partName);
    void ReadOtherMaster(PlaceKind kind, const std::string& partName);
    void ReadShapes(const Scope& scope, pugi::xml_node tree, DeckShapes& shapes);
    bool ReadShape(const Scope& scope, pugi::xml_node node, DeckShape& shape);
    void ReadAlternateContent(const Scope& scope, pugi::xml_node block, DeckShapes& shapes);
    static void PairCopies(DeckShape& primary, const DeckShape& secondary);
    void ReadGraphicFrame(const Scope& scope, pugi::xml_node node, DeckShape& shape);
    // The shape's place: its own transform, or its layout's or master's placeholder's.
    void ReadPlace(const Scope& scope, pugi::xml_node node, DeckShape& shape);
    void ReadDiagram(const Scope& scope, pugi::xml_node relIds, DeckShape& shape);
    // Also notes on the shape what its text body inherits (DeckShape::inheritedText).
    StyleChain ChainFor(const Scope& scope, pugi::xml_node shapeNode, DeckShape& shape);
    TextContext PlainContext(const Scope& scope) const;
    // The levels worked out so far for a layout's, master's or the presentation's list style,
    // shared by every chain that consults it.
    std::shared_ptr<StyleChain::Levels> SharedLevelsOf(pugi::xml_node style) const;
    TextFrame Frame(XmlPart& part, pugi::xml_node body, TextContext context);
    // The tags named by the p:custDataLst child of `container`.
    std::map<std::string, std::string> ReadTags(XmlPart& part, pugi::xml_node container);
    // Whether no shape has taken the text of this chart or diagram part yet; a part is one
    // shape's text, however many shapes name it.
    bool FirstToTakeTextOf(const std::string& partName);
    std::optional<Rgb> Background(XmlPart& part, const Theme& theme, const ColourMap& map);

    Deck& deck_;
    Package& package_;
    DeckBounds bounds_;
    std::unordered_map<const XmlPart*, std::unique_ptr<Placeholders>> placeholders_;  // layouts' and masters'
    std::unordered_map<std::string, std::map<std::string, std::string>> tagsByPart_;  // tags part key -> its tags
    std::unordered_set<std::string> textParts_;  // charts' and diagrams' parts whose text a shape took
    XmlPart* presentation_ = nullptr;
    pugi::xml_node defaultTextStyle_;
    std::map<std::string, const Theme*> themes_;   // theme part key -> theme
    std::map<std::string, MasterInfo> masters_;    // master part key -> what it gives
    TableStyles tableStyles_;
    mutable std::unordered_map<const void*, std::shared_ptr<StyleChain::Levels>> sharedLevels_;  // list style element -> its levels
};

}  // namespace powerpoint::pptx

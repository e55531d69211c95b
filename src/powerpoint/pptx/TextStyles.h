// The chain a text body inherits its run formatting through: its own list style, then (for a
// placeholder) the layout's and the master's placeholder, the master's text styles and the
// presentation's default text style, with the shape's theme-font reference where it has one.
#pragma once
#include <vector>

#include "powerpoint/pptx/RunFormat.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

class Package;

class StyleChain {
public:
    // A list style (a:lstStyle, p:titleStyle, a:defaultTextStyle …: lvl1pPr … lvl9pPr).
    void AddListStyle(const XmlPart* part, pugi::xml_node style);
    // Properties that hold at every level (a shape's style reference to the theme's fonts).
    void AddFixed(RunProperties properties);
    // This chain with `front` consulted before it.
    StyleChain After(const XmlPart* part, pugi::xml_node front) const;

    // What the chain gives a run of paragraph level `level` (0-based) that states nothing.
    RunProperties At(int level) const;

private:
    struct Layer {
        const XmlPart* part = nullptr;
        pugi::xml_node style;
        RunProperties fixed;
    };
    std::vector<Layer> layers_;
};

struct TextContext {
    const Theme* theme = nullptr;
    ColourMap colourMap;
    StyleChain chain;
    // Chart text states its sizes in each paragraph's own default run properties; slide text
    // does not use them.
    bool paragraphDefaults = false;
    // Where the text's part finds its relationships (a run's link names its address there);
    // null where no link can be read or written.
    Package* package = nullptr;
};

}  // namespace powerpoint::pptx

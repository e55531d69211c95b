// The chain a text body inherits its run formatting through: its own list style, then (for a
// placeholder) the layout's and the master's placeholder, the master's text styles and the
// presentation's default text style, with the shape's theme-font reference where it has one.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "powerpoint/pptx/RunFormat.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

class Package;

class StyleChain {
public:
    // What one list style gives each of its nine levels, worked out the first time a level is
    // asked for. Chains that consult the same list style (a layout's or a master's, for every
    // slide and shape on it) can share one, so that it is read once, not once per paragraph.
    struct Levels {
        std::array<std::optional<RunProperties>, 9> at;
    };

    // A list style (a:lstStyle, p:titleStyle, a:defaultTextStyle …: lvl1pPr … lvl9pPr), with the
    // levels worked out so far for it (new ones when none are given). The style must not change
    // while chains hold it.
    void AddListStyle(const XmlPart* part, pugi::xml_node style, std::shared_ptr<Levels> levels = nullptr);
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
        std::shared_ptr<Levels> levels;  // of a list style
    };
    static const RunProperties& LevelOf(const Layer& layer, std::size_t level);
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

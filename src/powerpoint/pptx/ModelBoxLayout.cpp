// A shape's text layout read from its DrawingML text body (a:bodyPr, each paragraph's a:pPr)
// and, for a placeholder, what its layout's and master's placeholders and the master's text
// styles pass on: each setting from the nearest body or list style that states it. A table
// cell's from its a:tcPr and its own text body, in the grid of the table's a:tblGrid and rows.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "powerpoint/BoxLayout.h"
#include "powerpoint/pptx/AutoNumbers.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint {
namespace {

using pptx::ns::kDrawing;
using pptx::ns::kPresentation;

constexpr double kEmuPerPoint = 12700.0;
constexpr double kPercentUnit = 100000.0;  // DrawingML percentages are thousandths of a percent
constexpr double kPointUnit = 100.0;       // a:spcPts is in hundredths of a point
constexpr int kLevels = 9;

// A text body and its list style, nearest first.
struct Source {
    const pptx::XmlPart* part = nullptr;
    pugi::xml_node bodyProperties;  // a:bodyPr; may be empty
    pugi::xml_node listStyle;       // may be empty
};

double Number(const pugi::xml_attribute& attribute, double fallback) {
    if (!attribute) return fallback;
    char* end = nullptr;
    const double value = std::strtod(attribute.value(), &end);
    return end != attribute.value() ? value : fallback;
}

// The nearest source's value of a body attribute, in points from EMU.
double BodyLength(const std::vector<Source>& sources, const char* name, double fallbackPoints) {
    for (const Source& source : sources) {
        if (const pugi::xml_attribute attribute = source.bodyProperties.attribute(name)) {
            return Number(attribute, fallbackPoints * kEmuPerPoint) / kEmuPerPoint;
        }
    }
    return fallbackPoints;
}

pugi::xml_attribute BodyAttribute(const std::vector<Source>& sources, const char* name) {
    for (const Source& source : sources) {
        if (const pugi::xml_attribute attribute = source.bodyProperties.attribute(name)) return attribute;
    }
    return {};
}

// a:lnSpc, a:spcBef, a:spcAft hold a:spcPct or a:spcPts; false when `spacing` says nothing.
bool ReadSpacing(const pptx::XmlPart& part, const pugi::xml_node& spacing, double& multiple, double& points) {
    if (!spacing) return false;
    if (const pugi::xml_node pct = part.Child(spacing, kDrawing, "spcPct")) {
        multiple = Number(pct.attribute("val"), kPercentUnit) / kPercentUnit;
        points = 0;
        return true;
    }
    if (const pugi::xml_node pts = part.Child(spacing, kDrawing, "spcPts")) {
        points = Number(pts.attribute("val"), 0) / kPointUnit;
        return true;
    }
    return false;
}

// A paragraph's properties and the list styles' lvlNpPr for its level, nearest first.
using Layers = std::vector<std::pair<const pptx::XmlPart*, pugi::xml_node>>;

Layers LayersOf(const pptx::XmlPart& part, const pugi::xml_node& own, int level, const std::vector<Source>& sources) {
    const std::string levelName = "lvl" + std::to_string(level + 1) + "pPr";
    Layers layers{{&part, own}};
    for (const Source& source : sources) {
        if (source.listStyle) layers.emplace_back(source.part, source.part->Child(source.listStyle, kDrawing, levelName));
    }
    return layers;
}

// The nearest layer's child among `names`; empty when no layer has one.
pugi::xml_node NearestChild(const Layers& layers, std::initializer_list<const char*> names, const pptx::XmlPart*& where) {
    for (const auto& [layerPart, properties] : layers) {
        if (!properties) continue;
        for (const char* name : names) {
            if (const pugi::xml_node child = layerPart->Child(properties, kDrawing, name)) {
                where = layerPart;
                return child;
            }
        }
    }
    return {};
}

double NearestLength(const Layers& layers, const char* name) {
    for (const auto& [layerPart, properties] : layers) {
        if (const pugi::xml_attribute attribute = properties.attribute(name)) return Number(attribute, 0) / kEmuPerPoint;
    }
    return 0;
}

constexpr int kLargestStart = 32767;  // the largest first number a file may give

// A bullet is one character (a file may hold more in the attribute; they are not shown).
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return text;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

// Counts automatic numbers through a text body: a numbered paragraph goes on from the last one
// at its level with the same scheme; a paragraph at a lower level, or one at the same level
// numbered otherwise or not at all, starts the count afresh.
class Numbering {
public:
    // Nothing for a paragraph without a number; for one with, its label.
    std::string Next(int level, const std::string& scheme, int startAt) {
        counts_.resize(kLevels);
        schemes_.resize(kLevels);
        for (int deeper = level + 1; deeper < kLevels; ++deeper) schemes_[deeper].clear();
        if (scheme.empty()) {
            schemes_[level].clear();
            return {};
        }
        counts_[level] = schemes_[level] == scheme ? counts_[level] + 1 : startAt;
        schemes_[level] = scheme;
        return pptx::AutoNumberLabel(scheme, counts_[level]);
    }

private:
    std::vector<int> counts_;
    std::vector<std::string> schemes_;
};

Bullet BulletOf(const Layers& layers, int level, Numbering& numbering) {
    Bullet bullet;
    const pptx::XmlPart* where = nullptr;
    const pugi::xml_node kind = NearestChild(layers, {"buNone", "buChar", "buAutoNum", "buBlip"}, where);
    const auto is = [&](const char* local) { return kind && where->Is(kind, kDrawing, local); };
    if (is("buAutoNum")) {
        bullet.text = numbering.Next(level, kind.attribute("type").as_string("arabicPeriod"),
                                     std::clamp(kind.attribute("startAt").as_int(1), 1, kLargestStart));
    } else {
        numbering.Next(level, {}, 1);
        // A picture bullet takes about the room of a filled square of the text's size.
        if (is("buChar")) bullet.text = FirstCharacter(kind.attribute("char").as_string());
        if (is("buBlip")) bullet.text = "\u25a0";
    }
    if (bullet.text.empty()) return bullet;
    if (const pugi::xml_node font = NearestChild(layers, {"buFont", "buFontTx"}, where); font && where->Is(font, kDrawing, "buFont")) {
        bullet.fontName = font.attribute("typeface").as_string();
    }
    if (const pugi::xml_node size = NearestChild(layers, {"buSzPct", "buSzPts", "buSzTx"}, where)) {
        if (where->Is(size, kDrawing, "buSzPct")) bullet.sizePercent = Number(size.attribute("val"), kPercentUnit) / kPercentUnit;
        if (where->Is(size, kDrawing, "buSzPts")) bullet.sizePoints = Number(size.attribute("val"), 0) / kPointUnit;
    }
    return bullet;
}

// The paragraph properties that hold for a paragraph: its own a:pPr, then each list style's
// lvlNpPr for its level, nearest first.
ParagraphLayout ParagraphLayoutOf(const pptx::XmlPart& part, const pugi::xml_node& paragraph, const std::vector<Source>& sources,
                                  Numbering& numbering) {
    const pugi::xml_node own = part.Child(paragraph, kDrawing, "pPr");
    const int level = std::clamp(own.attribute("lvl").as_int(0), 0, kLevels - 1);
    const Layers layers = LayersOf(part, own, level, sources);
    ParagraphLayout layout;
    bool line = false, before = false, after = false;
    double unused = 0;
    for (const auto& [layerPart, properties] : layers) {
        if (!properties) continue;
        if (!line) line = ReadSpacing(*layerPart, layerPart->Child(properties, kDrawing, "lnSpc"), layout.lineSpacing,
                                      layout.lineSpacingPoints);
        if (!before) before = ReadSpacing(*layerPart, layerPart->Child(properties, kDrawing, "spcBef"), unused, layout.spaceBeforePoints);
        if (!after) after = ReadSpacing(*layerPart, layerPart->Child(properties, kDrawing, "spcAft"), unused, layout.spaceAfterPoints);
    }
    layout.marginLeftPoints = NearestLength(layers, "marL");
    layout.indentPoints = NearestLength(layers, "indent");
    layout.bullet = BulletOf(layers, level, numbering);
    return layout;
}

std::vector<ParagraphLayout> ParagraphsOf(const pptx::XmlPart& part, const pugi::xml_node& body, const std::vector<Source>& sources) {
    std::vector<ParagraphLayout> paragraphs;
    Numbering numbering;
    for (const pugi::xml_node child : body.children()) {
        if (part.Is(child, kDrawing, "p")) paragraphs.push_back(ParagraphLayoutOf(part, child, sources, numbering));
    }
    return paragraphs;
}

TextFlow FlowOf(const std::string& vert) {
    if (vert == "vert" || vert == "vert270" || vert == "eaVert" || vert == "mongolianVert") return TextFlow::Vertical;
    if (vert == "wordArtVert" || vert == "wordArtVertRtl") return TextFlow::Stacked;
    return TextFlow::Horizontal;
}

}  // namespace

BoxLayout BoxLayoutOf(const Shape& shape) {
    BoxLayout layout;
    const auto* origin = dynamic_cast<const pptx::ShapeOrigin*>(shape.origin.get());
    if (!origin || !origin->shape || !origin->shape->part) return layout;
    const pptx::XmlPart& part = *origin->shape->part;
    const pugi::xml_node body = part.Child(origin->shape->node, kPresentation, "txBody");
    if (!body) return layout;
    std::vector<Source> sources{{&part, part.Child(body, kDrawing, "bodyPr"), part.Child(body, kDrawing, "lstStyle")}};
    for (const pptx::DeckShape::InheritedText& inherited : origin->shape->inheritedText) {
        const pugi::xml_node properties = inherited.body ? inherited.part->Child(inherited.body, kDrawing, "bodyPr") : pugi::xml_node();
        sources.push_back({inherited.part, properties, inherited.listStyle});
    }
    layout.insetLeft = BodyLength(sources, "lIns", layout.insetLeft);
    layout.insetTop = BodyLength(sources, "tIns", layout.insetTop);
    layout.insetRight = BodyLength(sources, "rIns", layout.insetRight);
    layout.insetBottom = BodyLength(sources, "bIns", layout.insetBottom);
    layout.wrap = std::string(BodyAttribute(sources, "wrap").as_string("square")) != "none";
    layout.columns = std::max(1, BodyAttribute(sources, "numCol").as_int(1));
    layout.columnSpacingPoints = Number(BodyAttribute(sources, "spcCol"), 0) / kEmuPerPoint;
    for (const Source& source : sources) {
        if (!source.bodyProperties) continue;
        if (const pugi::xml_node shrink = source.part->Child(source.bodyProperties, kDrawing, "normAutofit")) {
            layout.autofit = Autofit::ShrinkText;
            layout.fontScale = Number(shrink.attribute("fontScale"), kPercentUnit) / kPercentUnit;
            break;
        }
        if (source.part->Child(source.bodyProperties, kDrawing, "spAutoFit")) {
            layout.autofit = Autofit::ResizeShape;
            break;
        }
        if (source.part->Child(source.bodyProperties, kDrawing, "noAutofit")) break;
    }
    layout.flow = FlowOf(BodyAttribute(sources, "vert").as_string("horz"));
    layout.paragraphs = ParagraphsOf(part, body, sources);
    return layout;
}

namespace {

// DrawingML's cell margins where a:tcPr states none, in EMU.
constexpr double kCellMarginSides = 91440;
constexpr double kCellMarginEnds = 45720;

// The a:tbl of a table read from a file; empty for one built in memory.
struct TableNodes {
    const pptx::XmlPart* part = nullptr;
    pugi::xml_node table;
};

TableNodes TableNodesOf(const Shape& shape) {
    const auto* origin = dynamic_cast<const pptx::ShapeOrigin*>(shape.origin.get());
    if (!origin || !origin->shape || !origin->shape->part || origin->shape->kind != pptx::ShapeKind::Table) return {};
    const pptx::XmlPart& part = *origin->shape->part;
    const pugi::xml_node data = part.Child(part.Child(origin->shape->node, kDrawing, "graphic"), kDrawing, "graphicData");
    return {&part, part.Child(data, kDrawing, "tbl")};
}

std::vector<pugi::xml_node> ChildrenNamed(const pptx::XmlPart& part, const pugi::xml_node& node, const char* name) {
    std::vector<pugi::xml_node> children;
    for (const pugi::xml_node child : node.children()) {
        if (part.Is(child, kDrawing, name)) children.push_back(child);
    }
    return children;
}

// Every grid line the file leaves out divides what the bounds leave over evenly.
void FillEvenly(std::vector<double>& lengths, std::size_t count, double total) {
    const double stated = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    const std::size_t missing = count > lengths.size() ? count - lengths.size() : 0;
    const double each = missing ? std::max(0.0, total - stated) / static_cast<double>(missing) : 0;
    lengths.resize(std::max(lengths.size(), count), each);
}

}  // namespace

TableGrid TableGridOf(const Shape& shape) {
    TableGrid grid;
    const Table* table = shape.GetTable();
    if (!table) return grid;
    const ShapeBounds bounds = shape.Bounds().value_or(ShapeBounds{});
    if (const TableNodes nodes = TableNodesOf(shape); nodes.table) {
        const pptx::XmlPart& part = *nodes.part;
        for (const pugi::xml_node column : ChildrenNamed(part, part.Child(nodes.table, kDrawing, "tblGrid"), "gridCol"))
            grid.columnWidths.push_back(std::max(0.0, Number(column.attribute("w"), 0) / kEmuPerPoint));
        for (const pugi::xml_node row : ChildrenNamed(part, nodes.table, "tr"))
            grid.rowHeights.push_back(std::max(0.0, Number(row.attribute("h"), 0) / kEmuPerPoint));
    }
    FillEvenly(grid.columnWidths, static_cast<std::size_t>(table->Columns()), bounds.width);
    FillEvenly(grid.rowHeights, static_cast<std::size_t>(table->Rows()), bounds.height);
    return grid;
}

namespace {

// The box of the cell at `row` and `column`, from its a:tc (empty for a table built in memory).
std::optional<CellBox> CellBoxAt(const Shape& shape, const TableGrid& grid, const pptx::XmlPart* part, const pugi::xml_node& node,
                                 int row, int column) {
    const Table& table = *shape.GetTable();
    const auto sum = [](const std::vector<double>& lengths, int from, int count) {
        const int to = std::min(static_cast<int>(lengths.size()), from + count);
        return std::accumulate(lengths.begin() + from, lengths.begin() + std::max(from, to), 0.0);
    };
    CellBox cell;
    // A cell built in memory has the default margins and spans one row and one column.
    cell.layout.insetLeft = cell.layout.insetRight = kCellMarginSides / kEmuPerPoint;
    cell.layout.insetTop = cell.layout.insetBottom = kCellMarginEnds / kEmuPerPoint;
    if (node) {
        if (node.attribute("hMerge").as_bool() || node.attribute("vMerge").as_bool()) return std::nullopt;
        cell.rowSpan = std::clamp(node.attribute("rowSpan").as_int(1), 1, table.Rows() - row);
        cell.columnSpan = std::clamp(node.attribute("gridSpan").as_int(1), 1, table.Columns() - column);
        const pugi::xml_node properties = part->Child(node, kDrawing, "tcPr");
        cell.layout.insetLeft = Number(properties.attribute("marL"), kCellMarginSides) / kEmuPerPoint;
        cell.layout.insetRight = Number(properties.attribute("marR"), kCellMarginSides) / kEmuPerPoint;
        cell.layout.insetTop = Number(properties.attribute("marT"), kCellMarginEnds) / kEmuPerPoint;
        cell.layout.insetBottom = Number(properties.attribute("marB"), kCellMarginEnds) / kEmuPerPoint;
        cell.layout.flow = FlowOf(properties.attribute("vert").as_string("horz"));
        if (const pugi::xml_node body = part->Child(node, kDrawing, "txBody")) {
            const std::vector<Source> sources{{part, part->Child(body, kDrawing, "bodyPr"), part->Child(body, kDrawing, "lstStyle")}};
            cell.layout.paragraphs = ParagraphsOf(*part, body, sources);
        }
    }
    const ShapeBounds& place = *shape.Bounds();
    cell.bounds = {place.left + sum(grid.columnWidths, 0, column), place.top + sum(grid.rowHeights, 0, row),
                   sum(grid.columnWidths, column, cell.columnSpan), sum(grid.rowHeights, row, cell.rowSpan)};
    return cell;
}

}  // namespace

std::vector<std::optional<CellBox>> CellBoxesOf(const Shape& shape) {
    const Table* table = shape.GetTable();
    if (!table || !shape.Bounds()) return {};
    const TableGrid grid = TableGridOf(shape);
    std::vector<std::optional<CellBox>> boxes(static_cast<std::size_t>(table->Rows() * table->Columns()));
    const TableNodes nodes = TableNodesOf(shape);
    if (!nodes.table) {
        for (int r = 0; r < table->Rows(); ++r)
            for (int c = 0; c < table->Columns(); ++c)
                boxes[static_cast<std::size_t>(r * table->Columns() + c)] = CellBoxAt(shape, grid, nullptr, {}, r, c);
        return boxes;
    }
    // Cells the file leaves out of a row (a row shorter than the grid) have no box.
    const std::vector<pugi::xml_node> rows = ChildrenNamed(*nodes.part, nodes.table, "tr");
    for (int r = 0; r < std::min(table->Rows(), static_cast<int>(rows.size())); ++r) {
        const std::vector<pugi::xml_node> cells = ChildrenNamed(*nodes.part, rows[static_cast<std::size_t>(r)], "tc");
        for (int c = 0; c < std::min(table->Columns(), static_cast<int>(cells.size())); ++c)
            boxes[static_cast<std::size_t>(r * table->Columns() + c)] =
                CellBoxAt(shape, grid, nodes.part, cells[static_cast<std::size_t>(c)], r, c);
    }
    return boxes;
}

std::optional<CellBox> CellBoxOf(const Shape& shape, int row, int column) {
    const Table* table = shape.GetTable();
    if (!table || row < 0 || column < 0 || row >= table->Rows() || column >= table->Columns()) return std::nullopt;
    const std::vector<std::optional<CellBox>> boxes = CellBoxesOf(shape);
    const std::size_t at = static_cast<std::size_t>(row * table->Columns() + column);
    return at < boxes.size() ? boxes[at] : std::nullopt;
}

}  // namespace powerpoint

// Table style lookup and the precedence of a table's parts.
#include "powerpoint/pptx/TableStyles.h"

#include <vector>

#include "powerpoint/pptx/Namespaces.h"

namespace powerpoint::pptx {

// Finds the text formatting that a table's style gives to one cell. Load indexes the styles by id
// and remembers the default; CellText then picks the style, lists the style parts that cover the
// cell and merges their text properties through PartText. The style nodes are handles into the
// loaded part, so that part must outlive this object. Without a part or a matching style, the cell
// gets properties with nothing stated.
void TableStyles::Load(const XmlPart* part) {
    part_ = part;
    if (part == nullptr) return;
    default_ = part->Root().attribute("def").value();
    for (pugi::xml_node style : part->Root().children()) {
        if (part->Is(style, ns::kDrawing, "tblStyle")) styles_[style.attribute("styleId").value()] = style;
    }
}

RunProperties TableStyles::PartText(pugi::xml_node style, const char* which) const {
    RunProperties text;
    pugi::xml_node look = part_->Child(part_->Child(style, ns::kDrawing, which), ns::kDrawing, "tcTxStyle");
    if (!look) return text;
    const std::string_view bold = look.attribute("b").value(), italic = look.attribute("i").value();
    // Any other value, or none, leaves the property unstated, so that a weaker part of the style
    // can still decide it.
    if (bold == "on" || bold == "off") text.bold = bold == "on";
    if (italic == "on" || italic == "off") text.italic = italic == "on";
    if (pugi::xml_node reference = part_->Child(look, ns::kDrawing, "fontRef")) {
        const std::string_view index = reference.attribute("idx").value();
        if (index == "major" || index == "minor") text.latinFont = std::string(index == "major" ? "+mj-lt" : "+mn-lt");
        // This colour and the font above are provisional: an explicit latin font or a colour
        // directly in the text style replaces them below.
        text.colour = ColourChoice::Read(*part_, reference);
    }
    if (pugi::xml_node font = part_->Child(part_->Child(look, ns::kDrawing, "font"), ns::kDrawing, "latin")) {
        text.latinFont = std::string(font.attribute("typeface").value());
    }
    if (auto colour = ColourChoice::Read(*part_, look)) text.colour = colour;
    return text;
}

RunProperties TableStyles::CellText(const XmlPart& part, pugi::xml_node table, int row, int column, int rows, int columns) const {
    RunProperties text;
    if (part_ == nullptr) return text;
    pugi::xml_node properties = part.Child(table, ns::kDrawing, "tblPr");
    std::string id = part.Child(properties, ns::kDrawing, "tableStyleId").text().get();
    // A table that names no style uses the default one; an id that is not found does not fall back
    // to it.
    if (id.empty()) id = default_;
    auto it = styles_.find(id);
    if (it == styles_.end()) return text;
    const pugi::xml_node style = it->second;
    auto flag = [&](const char* name) { return properties.attribute(name).as_bool(); };
    const bool firstRow = flag("firstRow"), lastRow = flag("lastRow"), firstCol = flag("firstCol"), lastCol = flag("lastCol");
    // From the part that wins to the one that yields: header and total rows over the first and
    // last columns over the bands over the whole table.
    std::vector<const char*> parts;
    // Rows and columns count from 0. In a table of one row with both flags set, row 0 is header
    // and total row at once, and the header is asked first.
    if (firstRow && row == 0) parts.push_back("firstRow");
    if (lastRow && row == rows - 1) parts.push_back("lastRow");
    if (firstCol && column == 0) parts.push_back("firstCol");
    if (lastCol && column == columns - 1) parts.push_back("lastCol");
    // Bands start after the first column when that is set apart: column 1 then gives (1 - 1) % 2 =
    // 0 and gets band1V. Without the flag, column 0 is the one that starts band1V.
    if (flag("bandCol")) parts.push_back((column - (firstCol ? 1 : 0)) % 2 == 0 ? "band1V" : "band2V");
    if (flag("bandRow")) parts.push_back((row - (firstRow ? 1 : 0)) % 2 == 0 ? "band1H" : "band2H");
    parts.push_back("wholeTbl");
    // Inherit fills just the gaps, so strongest-first order is essential. A header row that states
    // bold but no colour keeps its bold and may take its colour from a band or the whole table.
    for (const char* which : parts) text.Inherit(PartText(style, which));
    return text;
}

}  // namespace powerpoint::pptx

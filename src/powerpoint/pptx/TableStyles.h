// The text look a table style gives its cells (bold, italic, font, colour), by the part of the
// table a cell stands in: header and total rows, first and last columns, banded rows and
// columns, the whole table.
#pragma once
#include <map>
#include <string>

#include "powerpoint/pptx/RunFormat.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

class TableStyles {
public:
    // `part` is the presentation's table styles part; null when it has none.
    void Load(const XmlPart* part);
    // What the style of `table` (an a:tbl of `part`) gives the text of the cell at `row`,
    // `column` (from 0) of a `rows` x `columns` table.
    RunProperties CellText(const XmlPart& part, pugi::xml_node table, int row, int column, int rows, int columns) const;

private:
    RunProperties PartText(pugi::xml_node style, const char* which) const;
    const XmlPart* part_ = nullptr;
    std::map<std::string, pugi::xml_node, std::less<>> styles_;  // style id -> a:tblStyle
    std::string default_;
};

}  // namespace powerpoint::pptx

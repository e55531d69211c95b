// A chart's embedded workbook: its sheets by name, their cells by reference, its shared strings.
#include "powerpoint/pptx/EmbeddedWorkbook.h"

#include <optional>

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

constexpr std::string_view kSpreadsheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kSharedStringsType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

// Zero in either field means that part has not been read; ParseCell refuses a reference that
// leaves one at zero.
struct CellAddress {
    int column = 0;  // 1-based
    int row = 0;     // 1-based
};

// Reads one reference such as "$AB$12": the letters count in base 26 with A as 1, so AB is 1 * 26
// + 2 = 28, and the row is 12. The dollar signs are optional and dropped. Lower-case letters are
// not accepted.
std::optional<CellAddress> ParseCell(std::string_view text) {
    CellAddress cell;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '$') ++at;
    for (; at < text.size() && text[at] >= 'A' && text[at] <= 'Z'; ++at) {
        cell.column = cell.column * 26 + (text[at] - 'A' + 1);
        // Checked after each letter, as the row is after each digit, so a long run of characters
        // is refused before the int can overflow. The last column a sheet can have is XFD, 16384.
        if (cell.column > 16384) return std::nullopt;
    }
    if (at < text.size() && text[at] == '$') ++at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        cell.row = cell.row * 10 + (text[at] - '0');
        if (cell.row > 1048576) return std::nullopt;
    }
    // Leftover characters, a missing column and a missing or zero row all make the text no cell
    // reference.
    if (at != text.size() || cell.column == 0 || cell.row == 0) return std::nullopt;
    return cell;
}

std::string CellName(const CellAddress& cell) {
    std::string letters;
    // There is no zero digit among the letters, hence the column - 1 in both places: 28 gives B
    // (27 % 26 = 1), then 27 / 26 = 1 gives A, so "AB".
    for (int column = cell.column; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters + std::to_string(cell.row);
}

// "Sheet1!$B$1" -> ("Sheet1", "$B$1"); a quoted sheet name may hold a doubled quote.
std::optional<std::pair<std::string, std::string_view>> SplitFormula(std::string_view formula) {
    std::string sheet;
    std::size_t at = 0;
    if (!formula.empty() && formula[0] == '\'') {
        for (at = 1; at < formula.size(); ++at) {
            if (formula[at] != '\'') {
                sheet += formula[at];
                continue;
            }
            // Two quotes in a row stand for one in the name, so 'It''s'!A1 yields the sheet It's;
            // a single quote ends the name.
            if (at + 1 < formula.size() && formula[at + 1] == '\'') {
                sheet += '\'';
                ++at;
                continue;
            }
            break;
        }
        // Steps over the closing quote. When there was none, this moves past the end and the check
        // below refuses the formula.
        ++at;
    } else {
        at = formula.find('!');
        if (at == std::string_view::npos) return std::nullopt;
        sheet = std::string(formula.substr(0, at));
    }
    if (at >= formula.size() || formula[at] != '!' || sheet.empty()) return std::nullopt;
    // The range is a view into the caller's formula, so it is usable only as long as that text
    // lives.
    return std::make_pair(sheet, formula.substr(at + 1));
}

// Compares the attribute as exact text. An empty parent has no children and gives an empty node,
// which lets SetString chain lookups and test only the last result.
pugi::xml_node ChildWith(const XmlPart& part, pugi::xml_node parent, std::string_view local, std::string_view attribute, std::string_view value) {
    for (pugi::xml_node child : parent.children()) {
        if (part.Is(child, kSpreadsheet, local) && child.attribute(std::string(attribute).c_str()).value() == value) return child;
    }
    return {};
}

// The plain text of a shared string item (its runs' texts in order).
std::string ItemText(const XmlPart& part, pugi::xml_node item) {
    if (pugi::xml_node text = part.Child(item, kSpreadsheet, "t")) return text.text().get();
    std::string out;
    for (pugi::xml_node run : item.children()) {
        if (part.Is(run, kSpreadsheet, "r")) out += part.Child(run, kSpreadsheet, "t").text().get();
    }
    return out;
}

void SetText(XmlPart& part, pugi::xml_node parent, const std::string& text) {
    for (pugi::xml_node child = parent.first_child(); child;) {
        // The next sibling is taken first, because a removed node can no longer lead to it.
        pugi::xml_node next = child.next_sibling();
        parent.remove_child(child);
        child = next;
    }
    pugi::xml_node t = parent.append_child(part.QualifiedName(kSpreadsheet, "t", "x").c_str());
    // Without xml:space, a reader may drop spaces at the ends of the text.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.find('\n') != std::string::npos)) {
        t.append_attribute("xml:space") = "preserve";
    }
    t.text().set(text.c_str());
}

// The index of a shared string item that is `text` alone, added at the end when there is none.
int SharedStringIndex(XmlPart& strings, const std::string& text) {
    pugi::xml_node root = strings.Root();
    int index = 0;
    for (pugi::xml_node item : root.children()) {
        if (!strings.Is(item, kSpreadsheet, "si")) continue;
        // Only an item with a direct text element is reused; one made of formatted runs is passed
        // over even when its text matches, but still counts towards the index.
        if (strings.Child(item, kSpreadsheet, "t") && ItemText(strings, item) == text) return index;
        ++index;
    }
    // A new item is appended instead of changing an old one, since other cells may point to that
    // one and existing indexes must keep their meaning.
    pugi::xml_node item = root.append_child(strings.QualifiedName(kSpreadsheet, "si", "x").c_str());
    SetText(strings, item, text);
    if (pugi::xml_attribute unique = root.attribute("uniqueCount")) unique.set_value(index + 1);
    strings.MarkChanged();
    return index;
}

}  // namespace

// Point 2 of "$A$2:$A$5" is row 2 + 2, so "A4"; point 4 would be row 6, past the end, and gives an
// empty string. So does a range whose end comes before its start.
std::string CellOfPoint(std::string_view range, int point) {
    const std::size_t colon = range.find(':');
    const std::optional<CellAddress> first = ParseCell(range.substr(0, colon));
    if (!first || point < 0) return {};
    CellAddress cell = *first;
    if (colon == std::string_view::npos) return point == 0 ? CellName(cell) : std::string();
    const std::optional<CellAddress> last = ParseCell(range.substr(colon + 1));
    if (!last) return {};
    if (first->column == last->column) {
        if (first->row + point > last->row) return {};
        cell.row += point;
    } else if (first->row == last->row) {
        if (first->column + point > last->column) return {};
        cell.column += point;
    } else {
        return {};  // a block of cells: the chart's points do not say which
    }
    return CellName(cell);
}

// The workbook is opened through the member partName_, as the parameter has been moved from by
// then; this relies on partName_ being declared before workbook_. The deck is held by reference
// and must outlive this object.
EmbeddedWorkbook::EmbeddedWorkbook(Package& deck, std::string partName)
    : deck_(deck), partName_(std::move(partName)), workbook_(std::make_unique<Package>(deck.Bytes(partName_))) {
    if (!workbook_->Has(workbook_->MainPart())) throw PackageError("the embedded workbook " + partName_ + " has no workbook part");
}

// Follows the formula to a sheet name, the sheet's relationship, its part, the row and then the
// cell. Every check that can answer false comes before the first edit.
bool EmbeddedWorkbook::SetString(std::string_view formula, int point, const std::string& text) {
    const auto split = SplitFormula(formula);
    if (!split) return false;
    const std::string cellName = CellOfPoint(split->second, point);
    if (cellName.empty()) return false;
    XmlPart& book = workbook_->Xml(workbook_->MainPart());
    pugi::xml_node sheet = ChildWith(book, book.Child(book.Root(), kSpreadsheet, "sheets"), "sheet", "name", split->first);
    if (!sheet) return false;
    Relationships& relationships = workbook_->RelationshipsOf(book.PartName());
    const Relationship* sheetPart = relationships.ById(book.Attribute(sheet, ns::kRelationshipsAttr, "id"));
    if (sheetPart == nullptr || sheetPart->external || !workbook_->Has(sheetPart->targetPart)) return false;
    XmlPart& sheetXml = workbook_->Xml(sheetPart->targetPart);
    // Rows are looked up by number alone: "B12" gives "12".
    const std::string rowNumber = cellName.substr(cellName.find_first_of("0123456789"));
    pugi::xml_node row = ChildWith(sheetXml, sheetXml.Child(sheetXml.Root(), kSpreadsheet, "sheetData"), "row", "r", rowNumber);
    pugi::xml_node cell = ChildWith(sheetXml, row, "c", "r", cellName);
    if (!cell) return false;
    const std::string_view type = cell.attribute("t").value();
    // A cell of type "s" holds an index into the shared strings, not the text, so the text is
    // placed there first and the cell is then pointed at it.
    if (type == "s") {
        const Relationship* strings = relationships.FirstOfType(kSharedStringsType);
        if (strings == nullptr || strings->external || !workbook_->Has(strings->targetPart)) return false;
        const int index = SharedStringIndex(workbook_->Xml(strings->targetPart), text);
        pugi::xml_node value = sheetXml.Child(cell, kSpreadsheet, "v");
        if (!value) value = cell.append_child(sheetXml.QualifiedName(kSpreadsheet, "v", "x").c_str());
        value.text().set(index);
    } else if (type == "inlineStr") {
        pugi::xml_node holder = sheetXml.Child(cell, kSpreadsheet, "is");
        if (!holder) return false;
        SetText(sheetXml, holder, text);
    } else {
        // A number, a formula's result or an empty cell: the name is not the cell's own text.
        return false;
    }
    sheetXml.MarkChanged();
    // Each successful call writes the whole workbook back, so the deck's part is current after
    // every name; workbook_ keeps earlier edits for the next call.
    deck_.SetBytes(partName_, workbook_->Write());
    return true;
}

}  // namespace powerpoint::pptx

// Shapes, groups and tables.
#include "powerpoint/Shape.h"

#include "automation/Error.h"

namespace powerpoint {

// Builds shapes whose kind, fixed at construction, decides whether they can hold text, child
// shapes or a table. Text shapes get their frame at once, whereas group items and tables are added
// later by calls that refuse the wrong kind.
Table::Table(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows > 0 && columns > 0 ? rows * columns : 0)) {
    // The initialiser list runs before this test, so it sizes cells_ to 0 for bad counts; a
    // negative product cast to size_t would ask for a huge vector.
    if (rows <= 0 || columns <= 0) throw automation::Error(automation::error::InvalidProcedureCall, "PowerPoint",
                                                           "A table needs at least one row and one column.");
}

TableCell& Table::Cell(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        throw automation::Error(automation::error::SubscriptOutOfRange, "PowerPoint");
    }
    // With 3 columns, row 1 and column 2 give index 1 * 3 + 2 = 5.
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

const TableCell& Table::Cell(int row, int column) const { return const_cast<Table*>(this)->Cell(row, column); }

Shape::Shape(ShapeKind kind, std::string name) : kind_(kind), name_(std::move(name)) {
    if (kind == ShapeKind::Text) text_.emplace();
}

// Only the exact value "1" counts as marked; a tag with any other value reads as unmarked.
bool Shape::DoNotTranslate() const { return tags_.Value(kDoNotTranslateTag) == "1"; }

void Shape::SetDoNotTranslate(bool mark) {
    if (mark) {
        tags_.Add(kDoNotTranslateTag, "1");
    } else {
        tags_.Delete(kDoNotTranslateTag);
    }
}

Shape& Shape::AddGroupItem(ShapeKind kind, std::string name) {
    if (kind_ != ShapeKind::Group) {
        throw automation::Error(automation::error::InvalidProcedureCall, "PowerPoint",
                                "Shape \"" + name_ + "\" is not a group.");
    }
    return *items_.emplace_back(std::make_unique<Shape>(kind, std::move(name)));
}

void Shape::MakeTable(int rows, int columns) {
    if (kind_ != ShapeKind::Table) {
        throw automation::Error(automation::error::InvalidProcedureCall, "PowerPoint",
                                "Shape \"" + name_ + "\" is not a table.");
    }
    // The new table is built first, so bad counts leave the old one intact. Success destroys it,
    // along with references to its cells.
    table_ = std::make_unique<Table>(rows, columns);
}

}  // namespace powerpoint

// Shapes on a slide, notes page or master: text boxes and placeholders with a text frame,
// groups of shapes, tables of cells with text frames, and shapes without text (pictures, lines).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "powerpoint/Origin.h"
#include "powerpoint/Picture.h"
#include "powerpoint/Tags.h"
#include "powerpoint/TextModel.h"

namespace powerpoint {

enum class ShapeKind { Text, Group, Table, Other };

// Where a shape lies on its page, in points from the page's top-left corner.
struct ShapeBounds {
    double left = 0, top = 0, width = 0, height = 0;
};

struct TableCell {
    TextFrame text;
    OriginPtr origin;
};

class Table {
public:
    Table(int rows, int columns);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Row and column count from 0; error 9 (subscript out of range) outside the table.
    TableCell& Cell(int row, int column);
    const TableCell& Cell(int row, int column) const;

private:
    int rows_, columns_;
    std::vector<TableCell> cells_;  // row by row
};

// The two parts of a shape's alternative text: a short title and the description a screen
// reader reads out.
enum class AltTextPart { Title, Description };

// Tag that marks a shape (and everything in it, for a group) as not to be translated.
inline constexpr const char* kDoNotTranslateTag = "PELORIN_DNT";

class Shape {
public:
    Shape(ShapeKind kind, std::string name);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    ShapeKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The id a file gives the shape; 0 when none was given.
    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    // A placeholder on a master stands for the slides' own text; a master's other shapes
    // (a company name, a logo) appear on every slide of the master.
    bool Placeholder() const { return placeholder_; }
    void SetPlaceholder(bool placeholder) { placeholder_ = placeholder; }

    Tags& GetTags() { return tags_; }
    const Tags& GetTags() const { return tags_; }
    // The mark is a tag, so it travels with the shape through any file that keeps tags.
    bool DoNotTranslate() const;
    void SetDoNotTranslate(bool mark);

    // Text shapes have a frame; others have none (nullptr).
    TextFrame* Text() { return text_ ? &*text_ : nullptr; }
    const TextFrame* Text() const { return text_ ? &*text_ : nullptr; }
    bool HasTextFrame() const { return text_.has_value(); }

    // The shape's alternative text, each part a frame of one paragraph of plain text; null
    // where the shape has none.
    TextFrame* AltText(AltTextPart part) { return alt_[Index(part)] ? &*alt_[Index(part)] : nullptr; }
    const TextFrame* AltText(AltTextPart part) const { return alt_[Index(part)] ? &*alt_[Index(part)] : nullptr; }
    TextFrame& AddAltText(AltTextPart part) { return alt_[Index(part)].emplace(); }

    // A group's shapes, in their order (empty for other kinds).
    std::vector<std::unique_ptr<Shape>>& GroupItems() { return items_; }
    const std::vector<std::unique_ptr<Shape>>& GroupItems() const { return items_; }
    // Adds a shape to a group; error 5 (invalid procedure call) on a shape that is no group.
    Shape& AddGroupItem(ShapeKind kind, std::string name);

    // The table of a table shape; nullptr for other kinds.
    Table* GetTable() { return table_.get(); }
    const Table* GetTable() const { return table_.get(); }
    void MakeTable(int rows, int columns);

    // The image of a picture shape; null for every other shape.
    const PicturePtr& Picture() const { return picture_; }
    void SetPicture(PicturePtr picture) { picture_ = std::move(picture); }

    // The place a file gave the shape; none for shapes built without one.
    const std::optional<ShapeBounds>& Bounds() const { return bounds_; }
    void SetBounds(ShapeBounds bounds) { bounds_ = bounds; }

    OriginPtr origin;

private:
    std::optional<ShapeBounds> bounds_;
    PicturePtr picture_;
    ShapeKind kind_;
    std::string name_;
    int id_ = 0;
    bool placeholder_ = false;
    Tags tags_;
    std::optional<TextFrame> text_;
    static std::size_t Index(AltTextPart part) { return part == AltTextPart::Title ? 0 : 1; }
    std::optional<TextFrame> alt_[2];
    std::vector<std::unique_ptr<Shape>> items_;
    std::unique_ptr<Table> table_;
};

}  // namespace powerpoint

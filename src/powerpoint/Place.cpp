// Pages and their shapes.
#include "powerpoint/Place.h"

namespace powerpoint {

namespace {
// Builds pages of shapes, finds shapes by name and keeps a notes page's number equal to its
// slide's. The search goes depth first: a group is compared before its members, and its members
// before the next shape, so among duplicate names the first in that order wins. Pages own shapes
// through unique pointers, so references returned earlier survive later additions.
Shape* FindIn(std::vector<std::unique_ptr<Shape>>& shapes, const std::string& name) {
    for (auto& shape : shapes) {
        if (shape->Name() == name) return shape.get();
        if (Shape* inner = FindIn(shape->GroupItems(), name)) return inner;
    }
    return nullptr;
}
}  // namespace

Shape& Place::AddShape(ShapeKind kind, std::string name) {
    return *shapes_.emplace_back(std::make_unique<Shape>(kind, std::move(name)));
}

Shape& Place::AddTextBox(std::string name, const std::vector<std::string>& paragraphs, RunFormat format) {
    Shape& shape = AddShape(ShapeKind::Text, std::move(name));
    for (const std::string& text : paragraphs) shape.Text()->AddParagraph(text, format);
    return shape;
}

Shape& Place::AddTable(std::string name, int rows, int columns) {
    auto shape = std::make_unique<Shape>(ShapeKind::Table, std::move(name));
    // The table is made before the shape joins the page, so an exception here leaves the page
    // unchanged.
    shape->MakeTable(rows, columns);
    return *shapes_.emplace_back(std::move(shape));
}

Shape* Place::FindShape(const std::string& name) { return FindIn(shapes_, name); }

Place& Slide::AddNotesPage() {
    if (!notes_) notes_ = std::make_unique<Place>(PlaceKind::NotesPage, content_.Number());
    return *notes_;
}

void Slide::SetNumber(int number) {
    content_.SetNumber(number);
    if (notes_) notes_->SetNumber(number);
}

}  // namespace powerpoint

// The windows that show presentations, and what is selected in them.
#pragma once
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace powerpoint {

class Application;
class Place;
class Presentation;
class Shape;

// The shapes selected in a window, all on one page. Valid while those shapes stay on the page.
struct Selection {
    Place* place = nullptr;
    std::vector<Shape*> shapes;
    bool Empty() const { return shapes.empty(); }
};

class DocumentWindow : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    explicit DocumentWindow(Presentation& presentation);

    // Error 91 once the presentation has been closed.
    Presentation& GetPresentation() const;
    // Makes this the program's active window, and its presentation the active one.
    void Activate();
    powerpoint::Selection& GetSelection() { return selection_; }
    void Select(Place& place, std::vector<Shape*> shapes);
    // The presentation closes: the window goes with it.
    void Detach() { presentation_ = nullptr; }

private:
    Presentation* presentation_;
    powerpoint::Selection selection_;
};

class DocumentWindows : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    DocumentWindows();
    int Count() const { return static_cast<int>(windows_.size()); }
    // From 1; error 9 (subscript out of range) otherwise.
    DocumentWindow& Item(int index) const;
    DocumentWindow& Add(Presentation& presentation);
    void DetachAll();
    const std::vector<automation::Ref<DocumentWindow>>& All() const { return windows_; }

private:
    std::vector<automation::Ref<DocumentWindow>> windows_;
};

}  // namespace powerpoint

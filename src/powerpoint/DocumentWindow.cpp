// Windows and their selection.
#include "powerpoint/DocumentWindow.h"

#include "powerpoint/Application.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/ProgramErrors.h"

namespace powerpoint {

using automation::Arguments;
using automation::Variant;
namespace dispid = typelib::dispid;

// Publishes document windows and their collection to automation clients and ties each window to
// its presentation. Each type description is built on first use, and its lambdas turn dispatch
// arguments into calls of the ordinary members and wrap the results in Variants. A window holds a
// plain pointer to its presentation, which Detach clears; from then on whatever goes through
// GetPresentation fails, while the selection count can still be read. Clients may hold a window
// longer than the collection does, so DetachAll cuts that pointer before it drops the windows.
const automation::TypeInfo& DocumentWindow::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<DocumentWindow>("DocumentWindow", "{91493457-5A91-11CF-8700-00AA0060263B}",
                                                 "DocumentWindow", "{91493457-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Method("Activate", dispid::WindowActivate, {}, "",
                    [](DocumentWindow& w, Arguments&) {
                        w.Activate();
                        return Variant();
                    })
            .Get("Presentation", dispid::WindowPresentation, "Presentation",
                 [](DocumentWindow& w, Arguments&) {
                     return Variant(automation::Ref<automation::Object>(&w.GetPresentation()));
                 })
            .Get("SelectedShapeCount", dispid::WindowSelectionCount, "Long",
                 [](DocumentWindow& w, Arguments&) { return Variant(static_cast<int32_t>(w.GetSelection().shapes.size())); })
            .Build();
    return type;
}

DocumentWindow::DocumentWindow(Presentation& presentation) : Object(TypeDescription()), presentation_(&presentation) {}

Presentation& DocumentWindow::GetPresentation() const {
    // A window that a client still holds after the close ends up here with an error instead of
    // following a dangling pointer.
    if (!presentation_) Fail(error::ObjectDeleted, "The window's presentation has been closed.");
    return *presentation_;
}

void DocumentWindow::Activate() {
    Presentation& presentation = GetPresentation();
    // A detached window has already failed above, before the application is touched. A
    // presentation without an application has no active window to change, so the call then does
    // nothing.
    if (Application* app = presentation.GetApplication()) app->SetActiveWindow(this);
}

// Replaces the whole selection. The place is stored even when the list is empty, so Empty()
// depends on the shapes alone.
void DocumentWindow::Select(Place& place, std::vector<Shape*> shapes) { selection_ = {&place, std::move(shapes)}; }

const automation::TypeInfo& DocumentWindows::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<DocumentWindows>("DocumentWindows", "{91493455-5A91-11CF-8700-00AA0060263B}",
                                                  "DocumentWindows", "{91493455-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Get("Count", dispid::Count, "Long", [](DocumentWindows& w, Arguments&) { return Variant(int32_t{w.Count()}); })
            .Method("Item", dispid::Item, {automation::ByVal("Index", "Long")}, "DocumentWindow",
                    [](DocumentWindows& w, Arguments& a) {
                        return Variant(automation::Ref<automation::Object>(&w.Item(a.Long(0))));
                    })
            .Build();
    return type;
}

DocumentWindows::DocumentWindows() : Object(TypeDescription()) {}

DocumentWindow& DocumentWindows::Item(int index) const {
    // With two windows, 1 and 2 pass while 0 and 3 fail. With no windows every index fails, and
    // the message gives the range as 1 to 0.
    if (index < 1 || index > Count()) {
        Fail(automation::error::SubscriptOutOfRange,
             "Windows.Item : Integer out of range. " + std::to_string(index) + " is not in the valid range of 1 to " +
                 std::to_string(Count()) + ".");
    }
    return *windows_[static_cast<std::size_t>(index - 1)];
}

DocumentWindow& DocumentWindows::Add(Presentation& presentation) {
    // The vector holds references to the windows, not the windows themselves, so the returned
    // window stays where it is when the vector grows.
    return *windows_.emplace_back(automation::New<DocumentWindow>(presentation));
}

void DocumentWindows::DetachAll() {
    for (auto& window : windows_) window->Detach();
    windows_.clear();
}

}  // namespace powerpoint

// What the presentation program publishes to its automation clients: its class name, the
// dispatch ids of its objects' members and typed wrappers that call through Object::Invoke.
// Clients include only this header (and CommandBarsTypeLib.h), never the program's
// implementation, so the same calls work whether the program runs in this process or another.
#pragma once
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/Variant.h"

namespace powerpoint::typelib {

// Lets clients drive the program through typed wrappers whose only state is an object reference. A
// wrapper method packs its arguments into Variants, sends them with a dispatch id to
// Object::Invoke and converts the Variant that comes back. Methods that yield objects put the
// reference into another wrapper, so a client walks from Application to Presentations, to a
// Presentation and on to its windows. The ids are the contract with the type descriptions on the
// program's side, which must be built from the same constants.
inline constexpr const char* kApplicationClass = "PowerPoint.Application";
inline constexpr const char* kLibraryId = "{91493440-5A91-11CF-8700-00AA0060263B}";

// Dispatch ids, per interface. Once given, never renumbered.
namespace dispid {
inline constexpr automation::DispId Value = 0;  // the default member: Item of a collection
inline constexpr automation::DispId Count = 0x0B;
inline constexpr automation::DispId Item = 0;

// Ids are unique within one interface only: 0x7D4 is Visible here, AddInsRemove on the add-in list
// and AddInFullName on a single add-in. An id sent to the wrong kind of object can therefore reach
// a different member instead of being unknown.
inline constexpr automation::DispId Run = 0x7D3;
inline constexpr automation::DispId Visible = 0x7D4;
inline constexpr automation::DispId WindowState = 0x7D5;
inline constexpr automation::DispId AddIns = 0x7D6;
inline constexpr automation::DispId Presentations = 0x7D7;
inline constexpr automation::DispId ActivePresentation = 0x7D8;
inline constexpr automation::DispId ActiveWindow = 0x7D9;
inline constexpr automation::DispId CommandBars = 0x7DA;
inline constexpr automation::DispId Quit = 0x7DB;

// AddIns and AddIn
inline constexpr automation::DispId AddInsAdd = 0x7D3;
inline constexpr automation::DispId AddInsRemove = 0x7D4;
inline constexpr automation::DispId AddInName = 0x7D3;
inline constexpr automation::DispId AddInFullName = 0x7D4;
inline constexpr automation::DispId AddInPath = 0x7D5;
inline constexpr automation::DispId AddInLoaded = 0x7D6;

// Presentations and Presentation
inline constexpr automation::DispId PresentationsOpen = 0x7D3;
inline constexpr automation::DispId PresentationsAdd = 0x7D4;
inline constexpr automation::DispId PresentationFullName = 0x7D3;
inline constexpr automation::DispId PresentationName = 0x7D4;
inline constexpr automation::DispId PresentationPath = 0x7D5;
inline constexpr automation::DispId PresentationSaved = 0x7D6;
inline constexpr automation::DispId PresentationSave = 0x7D7;
inline constexpr automation::DispId PresentationSaveAs = 0x7D8;
inline constexpr automation::DispId PresentationClose = 0x7D9;
inline constexpr automation::DispId PresentationWindows = 0x7DA;
inline constexpr automation::DispId PresentationReadOnly = 0x7DB;

// DocumentWindows and DocumentWindow
inline constexpr automation::DispId WindowActivate = 0x7D3;
inline constexpr automation::DispId WindowPresentation = 0x7D4;
inline constexpr automation::DispId WindowSelectionCount = 0x7D5;
}  // namespace dispid

// The common part of every wrapper: the object, and calls by dispatch id.
class Dispatch {
public:
    // Holds no object until one is assigned; test such a wrapper with operator bool before calling
    // through it.
    Dispatch() = default;
    // Explicit, so that a bare reference does not silently turn into a wrapper. Nothing here
    // checks that the object is of the class the wrapper stands for.
    explicit Dispatch(automation::Ref<automation::Object> object) : object_(std::move(object)) {}
    const automation::Ref<automation::Object>& object() const { return object_; }
    explicit operator bool() const { return static_cast<bool>(object_); }

protected:
    // The arguments are taken by value because Invoke may write into the vector. Such changes end
    // with this call, which is why Application::Run does not use these helpers.
    automation::Variant Get(automation::DispId id, std::vector<automation::Variant> args = {}) const {
        return automation::Require(object_).Invoke(id, automation::MemberKind::PropertyGet, args);
    }
    void Put(automation::DispId id, automation::Variant value) const {
        // The new value travels as the only argument, so a property that also needs an index
        // cannot be set through Put.
        std::vector<automation::Variant> args{std::move(value)};
        automation::Require(object_).Invoke(id, automation::MemberKind::PropertyPut, args);
    }
    automation::Variant Call(automation::DispId id, std::vector<automation::Variant> args = {}) const {
        return automation::Require(object_).Invoke(id, automation::MemberKind::Method, args);
    }
    // For properties that yield an object. Methods that yield one, such as Open and Add, go
    // through Call and convert the result themselves.
    automation::Ref<automation::Object> GetObject(automation::DispId id, std::vector<automation::Variant> args = {}) const {
        return Get(id, std::move(args)).ToObject();
    }

private:
    automation::Ref<automation::Object> object_;
};

// Copies of a wrapper share one add-in. Nothing is cached, so each getter is a new call and shows
// the state at that moment.
class AddIn : public Dispatch {
public:
    using Dispatch::Dispatch;
    std::string Name() const { return Get(dispid::AddInName).ToString(); }
    std::string FullName() const { return Get(dispid::AddInFullName).ToString(); }
    std::string Path() const { return Get(dispid::AddInPath).ToString(); }
    bool Loaded() const { return Get(dispid::AddInLoaded).ToBool(); }
    // Uses the same id as Loaded(); the member kind alone tells the program whether to read or to
    // write.
    void SetLoaded(bool loaded) const { Put(dispid::AddInLoaded, automation::Variant(loaded)); }
};

class AddIns : public Dispatch {
public:
    using Dispatch::Dispatch;
    int32_t Count() const { return Get(dispid::Count).ToInt32(); }
    // By number from 1 or by name.
    AddIn Item(const automation::Variant& index) const { return AddIn(GetObject(dispid::Item, {index})); }
    // Reads the add-in file and lists it (not loaded yet).
    AddIn Add(const std::string& fileName) const { return AddIn(Call(dispid::AddInsAdd, {automation::Variant(fileName)}).ToObject()); }
    // By number, name or full file name.
    void Remove(const automation::Variant& index) const { Call(dispid::AddInsRemove, {index}); }
};

// Presentation and DocumentWindow lead to each other, so one must be declared ahead.
// GetPresentation is defined further down, where Presentation is a complete type.
class Presentation;

class DocumentWindow : public Dispatch {
public:
    using Dispatch::Dispatch;
    void Activate() const { Call(dispid::WindowActivate); }
    Presentation GetPresentation() const;
    // A number is all a client gets here; the selected shapes themselves stay on the program's
    // side.
    int32_t SelectedShapeCount() const { return Get(dispid::WindowSelectionCount).ToInt32(); }
};

class DocumentWindows : public Dispatch {
public:
    using Dispatch::Dispatch;
    int32_t Count() const { return Get(dispid::Count).ToInt32(); }
    // Counts from 1, and the program checks the range: with three windows Item(3) is the last,
    // while Item(0) and Item(4) raise an error.
    DocumentWindow Item(int32_t index) const { return DocumentWindow(GetObject(dispid::Item, {automation::Variant(index)})); }
};

class Presentation : public Dispatch {
public:
    using Dispatch::Dispatch;
    std::string FullName() const { return Get(dispid::PresentationFullName).ToString(); }
    std::string Name() const { return Get(dispid::PresentationName).ToString(); }
    std::string Path() const { return Get(dispid::PresentationPath).ToString(); }
    bool Saved() const { return Get(dispid::PresentationSaved).ToBool(); }
    void SetSaved(bool saved) const { Put(dispid::PresentationSaved, automation::Variant(saved)); }
    bool ReadOnly() const { return Get(dispid::PresentationReadOnly).ToBool(); }
    void Save() const { Call(dispid::PresentationSave); }
    void SaveAs(const std::string& fileName) const { Call(dispid::PresentationSaveAs, {automation::Variant(fileName)}); }
    // The wrapper keeps its reference afterwards and still tests true, so operator bool does not
    // tell whether the presentation is open.
    void Close() const { Call(dispid::PresentationClose); }
    DocumentWindows Windows() const { return DocumentWindows(GetObject(dispid::PresentationWindows)); }
};

// Inline because the body stands outside its class in a header; without it, each source file
// including the header would define the function again.
inline Presentation DocumentWindow::GetPresentation() const { return Presentation(GetObject(dispid::WindowPresentation)); }

class Presentations : public Dispatch {
public:
    using Dispatch::Dispatch;
    int32_t Count() const { return Get(dispid::Count).ToInt32(); }
    // From 1, in the order they were opened; or by name or full name.
    Presentation Item(const automation::Variant& index) const { return Presentation(GetObject(dispid::Item, {index})); }
    // All four arguments are sent on each call, in this order, so the defaults that apply are the
    // ones written here. Open(file) sends the name, false, false, true. Three flags in a row are
    // easily swapped: Open(file, false, false, false) is the form that opens without a window.
    Presentation Open(const std::string& fileName, bool readOnly = false, bool untitled = false, bool withWindow = true) const {
        return Presentation(Call(dispid::PresentationsOpen, {automation::Variant(fileName), automation::Variant(readOnly),
                                                             automation::Variant(untitled), automation::Variant(withWindow)})
                                .ToObject());
    }
    // Keep the returned wrapper rather than asking for ActivePresentation afterwards: with
    // withWindow false the new presentation has no window to be active in.
    Presentation Add(bool withWindow = true) const {
        return Presentation(Call(dispid::PresentationsAdd, {automation::Variant(withWindow)}).ToObject());
    }
};

class Application : public Dispatch {
public:
    using Dispatch::Dispatch;

    // Runs a macro by its full name, "Project!Module.Macro", with the given arguments; by-reference
    // macro parameters write back into `args`.
    automation::Variant Run(const std::string& macroName, std::vector<automation::Variant>& args) const {
        // The macro's arguments travel as one array in the second slot, so Run receives two
        // arguments however many the macro takes: a macro with three gets its name and an array of
        // three.
        std::vector<automation::Variant> call{automation::Variant(macroName), automation::Variant(args)};
        // Invoked directly because Call would take the vector by value and lose what the macro
        // writes back.
        automation::Variant result = automation::Require(object()).Invoke(dispid::Run, automation::MemberKind::Method, call);
        // The second slot now holds the arguments as the macro left them. The whole vector is
        // replaced, so callers must not keep references to its old elements. If Invoke throws,
        // this step is skipped.
        args = call[1].ToArray();
        return result;
    }
    automation::Variant Run(const std::string& macroName) const {
        // The program still receives an array, an empty one, so both forms of Run look the same to
        // it. What comes back in the array is dropped.
        std::vector<automation::Variant> none;
        return Run(macroName, none);
    }
    bool Visible() const { return Get(dispid::Visible).ToBool(); }
    void SetVisible(bool visible) const { Put(dispid::Visible, automation::Variant(visible)); }
    // 1 normal, 2 minimized, 3 maximized.
    int32_t WindowState() const { return Get(dispid::WindowState).ToInt32(); }
    void SetWindowState(int32_t state) const { Put(dispid::WindowState, automation::Variant(state)); }
    AddIns GetAddIns() const { return AddIns(GetObject(dispid::AddIns)); }
    Presentations GetPresentations() const { return Presentations(GetObject(dispid::Presentations)); }
    // Error when no presentation is shown in a window.
    Presentation ActivePresentation() const { return Presentation(GetObject(dispid::ActivePresentation)); }
    // The wrapper refers to the window that was active at the time of the call; it does not follow
    // when another window is activated later.
    DocumentWindow ActiveWindow() const { return DocumentWindow(GetObject(dispid::ActiveWindow)); }
    // The Office command bars (CommandBarsTypeLib.h wraps them).
    automation::Ref<automation::Object> CommandBars() const { return GetObject(dispid::CommandBars); }
    void Quit() const { Call(dispid::Quit); }
};

}  // namespace powerpoint::typelib

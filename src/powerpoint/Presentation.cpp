// Presentations: content, files and windows.
#include "powerpoint/Presentation.h"

#include <filesystem>

#include "automation/Utf8.h"
#include "powerpoint/Application.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/PresentationFile.h"
#include "powerpoint/ProgramErrors.h"

namespace powerpoint {

using automation::Arguments;
using automation::Variant;
namespace dispid = typelib::dispid;

// Publishes the class to automation clients and implements its content, saving and closing. The
// members in the table forward to the C++ methods below, while code that builds a presentation
// calls the Add and Set methods directly. Save ends in SaveAs, which picks a format by file name
// and changes path_, readOnly_ and saved_ only once the write has succeeded. Close sets closed_,
// after which RequireOpen makes Save, SaveAs, Close and Windows fail, though names and content
// stay readable.
const automation::TypeInfo& Presentation::TypeDescription() {
    // Built on the first call and kept for the life of the process, so the reference each
    // constructor passes to Object stays valid.
    static const automation::TypeInfo type =
        automation::ClassBuilder<Presentation>("Presentation", "{91493444-5A91-11CF-8700-00AA0060263B}", "_Presentation",
                                               "{9149349D-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Get("FullName", dispid::PresentationFullName, "String",
                 [](Presentation& p, Arguments&) { return Variant(p.FullName()); })
            .Get("Name", dispid::PresentationName, "String", [](Presentation& p, Arguments&) { return Variant(p.Name()); })
            .Get("Path", dispid::PresentationPath, "String", [](Presentation& p, Arguments&) { return Variant(p.Path()); })
            .Get("Saved", dispid::PresentationSaved, "Boolean",
                 [](Presentation& p, Arguments&) { return Variant(p.Saved()); })
            .Put("Saved", dispid::PresentationSaved, automation::ByVal("Saved", "Boolean"),
                 [](Presentation& p, Arguments& a) {
                     p.SetSaved(a.Bool(0));
                     return Variant();
                 })
            .Get("ReadOnly", dispid::PresentationReadOnly, "Boolean",
                 [](Presentation& p, Arguments&) { return Variant(p.ReadOnly()); })
            .Method("Save", dispid::PresentationSave, {}, "",
                    [](Presentation& p, Arguments&) {
                        p.Save();
                        return Variant();
                    })
            .Method("SaveAs", dispid::PresentationSaveAs, {automation::ByVal("FileName", "String")}, "",
                    [](Presentation& p, Arguments& a) {
                        p.SaveAs(a.String(0));
                        return Variant();
                    })
            .Method("Close", dispid::PresentationClose, {}, "",
                    [](Presentation& p, Arguments&) {
                        p.Close();
                        return Variant();
                    })
            .Get("Windows", dispid::PresentationWindows, "DocumentWindows",
                 [](Presentation& p, Arguments&) { return Variant(automation::Ref<automation::Object>(&p.Windows())); })
            .Build();
    return type;
}

// The window collection exists from the start, even without an application, so Windows and Close
// can dereference it unchecked.
Presentation::Presentation(Application* application, std::string untitledName)
    : Object(TypeDescription()), application_(application), untitledName_(std::move(untitledName)),
      windows_(automation::New<DocumentWindows>()) {}

// Clients may still hold the counted window collection when the presentation goes. After Close
// this is the second DetachAll on it, so that call must stand repeating.
Presentation::~Presentation() {
    if (windows_) windows_->DetachAll();
}

Slide& Presentation::AddSlide() {
    // The size is read before the slide is added: with two slides present the new one gets number
    // 3. The vector owns slides through pointers, so returned references survive its growth.
    return *slides_.emplace_back(std::make_unique<Slide>(static_cast<int>(slides_.size()) + 1));
}

namespace {
// Maps a master kind to its index in masters_, which has exactly these four slots; a new master
// kind needs a larger array too. Fail does not return, so no value is needed after the switch.
std::size_t MasterSlot(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::SlideMaster: return 0;
        case PlaceKind::TitleMaster: return 1;
        case PlaceKind::NotesMaster: return 2;
        case PlaceKind::HandoutMaster: return 3;
        default: Fail(automation::error::InvalidProcedureCall, "Slides and notes pages are no masters.");
    }
}
}  // namespace

Place* Presentation::Master(PlaceKind kind) { return masters_[MasterSlot(kind)].get(); }
const Place* Presentation::Master(PlaceKind kind) const { return masters_[MasterSlot(kind)].get(); }

Place& Presentation::AddMaster(PlaceKind kind) {
    auto& slot = masters_[MasterSlot(kind)];
    // A second call for the same kind returns the existing master with its content, not a fresh
    // one.
    if (!slot) slot = std::make_unique<Place>(kind, 0);
    return *slot;
}

Place& Presentation::AddLayoutPage(PlaceKind kind, int number, std::string name) {
    // Checked before anything is appended, so a refused kind leaves the list unchanged.
    if (kind != PlaceKind::SlideLayout && kind != PlaceKind::OtherSlideMaster) {
        Fail(automation::error::InvalidProcedureCall, "Only slide layouts and further slide masters are layout pages.");
    }
    Place& page = *layoutPages_.emplace_back(std::make_unique<Place>(kind, number));
    page.SetName(std::move(name));
    return page;
}

void Presentation::SetColourScheme(std::vector<uint32_t> colours) {
    // Sixteen colours pass and seventeen fail; on failure the previous scheme stays.
    if (colours.size() > kMaxSchemeColours) {
        Fail(automation::error::InvalidProcedureCall, "A colour scheme holds at most 16 colours.");
    }
    colourScheme_ = std::move(colours);
}

uint32_t Presentation::RgbOf(const TextColour& colour) const {
    if (colour.kind == TextColour::Kind::Rgb) return colour.rgb;
    // With 8 colours, index 7 gives the last entry, while 8 or -1 gives 0, black. An empty scheme
    // makes every scheme colour black.
    if (colour.schemeIndex < 0 || static_cast<std::size_t>(colour.schemeIndex) >= colourScheme_.size()) return 0;
    return colourScheme_[static_cast<std::size_t>(colour.schemeIndex)];
}

std::string Presentation::Name() const {
    if (path_.empty()) return untitledName_;
    return std::filesystem::path(path_).filename().string();
}

std::string Presentation::Path() const {
    if (path_.empty()) return {};
    return std::filesystem::path(path_).parent_path().string();
}

// The message can still name the presentation because Close leaves path_ and untitledName_ alone.
void Presentation::RequireOpen() const {
    if (closed_) Fail(error::ObjectDeleted, "The presentation \"" + FullName() + "\" has been closed.");
}

void Presentation::Save() {
    RequireOpen();
    if (path_.empty()) Fail(error::CannotUseFile, "\"" + untitledName_ + "\" has no file yet; save it with SaveAs.");
    // Read-only is tested here and not in SaveAs, which is the way out for such a presentation and
    // clears the flag.
    if (readOnly_) Fail(error::CannotUseFile, "\"" + path_ + "\" was opened read-only; save it with SaveAs.");
    SaveAs(path_);
}

void Presentation::SaveAs(const std::string& fileName) {
    RequireOpen();
    if (fileName.empty()) Fail(automation::error::InvalidProcedureCall, "SaveAs needs a file name.");
    const auto format = PresentationFileFormats::ForWriting(fileName);
    if (!format) Fail(error::CannotUseFile, "PowerPoint cannot save presentations as \"" + fileName + "\": unknown file type.");
    // If the writer throws, the lines below are skipped and the presentation keeps its old path
    // and flags.
    format->Write(*this, fileName);
    // Made absolute so that a later change of working directory does not matter:
    // "out/../deck.pptx" in /home/a becomes "/home/a/deck.pptx". From Save, fileName is path_
    // itself; the new string is complete before it is assigned.
    path_ = std::filesystem::absolute(fileName).lexically_normal().string();
    readOnly_ = false;
    saved_ = true;
}

void Presentation::Close() {
    RequireOpen();
    automation::Ref<Presentation> keep(this);  // the program's list may hold the last reference
    // Set before the application is told, so a nested Close during that call fails instead of
    // running twice.
    closed_ = true;
    if (application_) application_->PresentationClosed(*this);
    windows_->DetachAll();
}

DocumentWindows& Presentation::Windows() {
    RequireOpen();
    return *windows_;
}

// Keeps the path as given, unlike SaveAs, so a bare "deck.pptx" makes Path() empty. Call it after
// filling the content, since it resets saved_.
void Presentation::AttachFile(std::string path, bool readOnly) {
    path_ = std::move(path);
    readOnly_ = readOnly;
    saved_ = true;
}

}  // namespace powerpoint

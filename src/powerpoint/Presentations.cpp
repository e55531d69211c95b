// Opening and adding presentations.
#include "powerpoint/Presentations.h"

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

// Owns the list of open presentations and gives clients access to it by number or name. Open and
// Add each build a presentation under a fresh untitled name, prepare it fully and pass it to
// Adopt, which lists it and may give it a window. Removal runs the other way: Presentation::Close
// notifies the application, and the entry leaves through Remove. Both ways in first require the
// application to be running.
const automation::TypeInfo& Presentations::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<Presentations>("Presentations", "{91493462-5A91-11CF-8700-00AA0060263B}",
                                                "Presentations", "{91493462-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Get("Count", dispid::Count, "Long", [](Presentations& p, Arguments&) { return Variant(int32_t{p.Count()}); })
            .Method("Item", dispid::Item, {automation::ByVal("Index", "Variant")}, "Presentation",
                    [](Presentations& p, Arguments& a) {
                        return Variant(automation::Ref<automation::Object>(&p.Item(a[0])));
                    })
            .Method("Open", dispid::PresentationsOpen,
                    {automation::ByVal("FileName", "String"), automation::OptionalByVal("ReadOnly", "Boolean", Variant(false)),
                     automation::OptionalByVal("Untitled", "Boolean", Variant(false)),
                     automation::OptionalByVal("WithWindow", "Boolean", Variant(true))},
                    "Presentation",
                    [](Presentations& p, Arguments& a) {
                        return Variant(automation::Ref<automation::Object>(
                            &p.Open(a.String(0), a.Bool(1), a.Bool(2), a.Bool(3))));
                    })
            .Method("Add", dispid::PresentationsAdd, {automation::OptionalByVal("WithWindow", "Boolean", Variant(true))},
                    "Presentation",
                    [](Presentations& p, Arguments& a) {
                        return Variant(automation::Ref<automation::Object>(&p.Add(a.Bool(0))));
                    })
            .Build();
    return type;
}

Presentations::Presentations(Application& application) : Object(TypeDescription()), application_(application) {}

Presentation& Presentations::Item(int index) const {
    if (index < 1 || index > Count()) {
        Fail(automation::error::SubscriptOutOfRange,
             "Presentations.Item : Integer out of range. " + std::to_string(index) + " is not in the valid range of 1 to " +
                 std::to_string(Count()) + ".");
    }
    // Clients count from 1 and the vector from 0, so Item(1) is open_[0]. With nothing open, every
    // index fails the check above.
    return *open_[static_cast<std::size_t>(index - 1)];
}

// A number is taken as a position and anything else as text. When two open files share a name, the
// one earlier in the list wins; the full name tells them apart.
Presentation& Presentations::Item(const Variant& index) const {
    if (index.IsNumeric()) return Item(index.ToInt32());
    const std::string key = index.ToString();
    for (const auto& presentation : open_) {
        if (automation::EqualsNoCase(presentation->Name(), key) || automation::EqualsNoCase(presentation->FullName(), key)) {
            return *presentation;
        }
    }
    Fail(automation::error::SubscriptOutOfRange, "Presentations.Item : there is no presentation \"" + key + "\" open.");
}

// The counter only rises, so a name is not reused after a close. Open takes a number too, even for
// a file that then hides it: Add, Open, Add gives "Presentation1", the file's own name and
// "Presentation3".
std::string Presentations::NextUntitledName() { return "Presentation" + std::to_string(++untitledCount_); }

// The presentation is listed before its window is made and activated, so it is already in the
// collection by then. The returned reference is to the object, not the vector entry, and stays
// good when open_ grows.
Presentation& Presentations::Adopt(automation::Ref<Presentation> presentation, bool withWindow) {
    Presentation& adopted = *open_.emplace_back(std::move(presentation));
    if (withWindow) adopted.Windows().Add(adopted).Activate();
    return adopted;
}

Presentation& Presentations::Open(const std::string& fileName, bool readOnly, bool untitled, bool withWindow) {
    application_.RequireRunning();
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing, so a missing file, a
    // directory and an unreadable path all end in the same error.
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec)) {
        Fail(error::CannotUseFile, "PowerPoint could not open the file \"" + fileName + "\": there is no such file.");
    }
    const auto format = PresentationFileFormats::ForReading(fileName);
    if (!format) {
        Fail(error::CannotUseFile, "PowerPoint could not open the file \"" + fileName + "\": it is of no known presentation format.");
    }
    // Held only by this local reference until Adopt, so if reading fails the half-filled
    // presentation is released and never appears in the list.
    auto presentation = automation::New<Presentation>(&application_, NextUntitledName());
    try {
        format->Read(fileName, *presentation);
    } catch (const automation::Error& e) {
        // The reader's own error number is replaced by CannotUseFile, while its description is
        // kept at the end of the message. Exceptions of other types pass through unchanged.
        Fail(error::CannotUseFile, "PowerPoint could not open the file \"" + fileName + "\": " + e.description());
    }
    // An untitled copy keeps path_ empty and its generated name, and `readOnly` then has no
    // effect.
    if (!untitled) presentation->AttachFile(std::filesystem::absolute(fileName).lexically_normal().string(), readOnly);
    // AttachFile already marks it saved, but an untitled copy skips that call, and the reader may
    // have changed the flag while filling it.
    presentation->SetSaved(true);
    return Adopt(std::move(presentation), withWindow);
}

Presentation& Presentations::Add(bool withWindow) {
    application_.RequireRunning();
    auto presentation = automation::New<Presentation>(&application_, NextUntitledName());
    presentation->AddMaster(PlaceKind::SlideMaster);
    return Adopt(std::move(presentation), withWindow);
}

// Drops only the list's reference and does not close anything; a presentation that is not listed
// is ignored.
void Presentations::Remove(const Presentation& presentation) {
    std::erase_if(open_, [&](const auto& p) { return p.get() == &presentation; });
}

void Presentations::CloseAll() {
    while (!open_.empty()) {
        // A counted copy, since Close erases the list entry while it runs. The loop ends only
        // because Close takes the entry out; one left behind would be closed again on the next
        // pass and raise ObjectDeleted.
        automation::Ref<Presentation> last = open_.back();
        last->Close();
    }
}

}  // namespace powerpoint

// The add-in list, add-in files and loading their macro projects.
#include "powerpoint/AddIns.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "automation/Utf8.h"
#include "platform/IniDocument.h"
#include "powerpoint/Application.h"
#include "powerpoint/MacroProject.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/ProgramErrors.h"

namespace powerpoint {

using automation::Arguments;
using automation::Variant;
namespace dispid = typelib::dispid;

namespace {

// The limit is inclusive: a file of exactly 65536 bytes is still accepted.
constexpr std::size_t kMaxManifestBytes = 64 * 1024;

// Never returns, and the callers count on that: after a failed check they go on to use the handle,
// pointer or value with no else branch.
[[noreturn]] void FailFile(const std::string& path, const std::string& why) {
    Fail(error::CannotUseFile, "PowerPoint cannot use the add-in file \"" + path + "\": " + why);
}

// A missing key and an empty value are treated alike, so a manifest that has been read holds no
// empty field.
std::string Required(const platform::IniDocument& ini, const std::string& path, const char* key) {
    std::string value = ini.Get("AddIn", key).value_or("");
    if (value.empty()) FailFile(path, std::string("it names no ") + key + " in its [AddIn] section.");
    return value;
}

// Libraries stay loaded for the life of the process: objects and code of a project may still
// be referenced after it is unloaded.
void* LoadLibrary(const std::string& path, std::string& why) {
    // Keyed by the path text, so a project that is loaded again reuses its handle. A failed load
    // is not entered, and the next attempt calls dlopen afresh.
    static std::map<std::string, void*> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    // RTLD_NOW resolves the library's functions here, so a missing symbol shows up as a load error
    // and not in the middle of a macro. RTLD_GLOBAL offers its symbols to libraries loaded after
    // it.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept; it can
        // also be null, hence the fallback text.
        const char* message = ::dlerror();
        why = message ? message : "the library cannot be loaded";
        return nullptr;
    }
    loaded[path] = handle;
    return handle;
}

// Opens the library, looks up its entry function and has that create the project. Each failure is
// reported against the add-in file. Nothing is registered with the application here; SetLoaded
// does that with the returned project.
std::shared_ptr<MacroProject> LoadProject(Application& application, const std::string& addInFile,
                                          const AddInManifest& manifest) {
    std::string why;
    void* library = LoadLibrary(manifest.library, why);
    if (!library) FailFile(addInFile, "its library \"" + manifest.library + "\" cannot be loaded (" + why + ").");
    auto create = reinterpret_cast<CreateMacroProjectFn>(::dlsym(library, kMacroProjectEntry));
    if (!create) FailFile(addInFile, "its library \"" + manifest.library + "\" holds no macro project.");
    // The context lives on this stack frame, so a project must copy what it needs from it and not
    // keep its address.
    const MacroProjectContext context{&application, addInFile, manifest.project};
    // Zero-filled, so that an entry function that returns null without writing a reason yields an
    // empty text instead of stray bytes.
    std::array<char, 1024> error{};
    MacroProject* project = create(&context, error.data(), static_cast<unsigned>(error.size()));
    if (!project) FailFile(addInFile, "its macro project \"" + manifest.project + "\" does not start: " + error.data());
    // From here the shared_ptr owns the project and deletes it through MacroProject. That may
    // happen long after an unload, which works because the library stays mapped.
    return std::shared_ptr<MacroProject>(project);
}

}  // namespace

// Checks the file from the outside in: existence, readability, size, text content, then the three
// required keys. The first failure ends the reading, so a caller gets either a complete manifest
// or an error.
AddInManifest ReadAddInManifest(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined is reported as a
    // missing file, in the add-in's own error form.
    if (!std::filesystem::is_regular_file(path, ec)) FailFile(path, "there is no such file.");
    std::ifstream in(path, std::ios::binary);
    if (!in) FailFile(path, "it cannot be read.");
    // One byte more than the limit is asked for: receiving 65537 bytes proves the file too large
    // without reading the rest of it.
    std::string text(kMaxManifestBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the stream's fail bit set, which is the
    // normal case; the byte count is what matters, so the stream state is not tested.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxManifestBytes) FailFile(path, "it is too large to be an add-in file.");
    if (text.find('\0') != std::string::npos) FailFile(path, "it is not an add-in file (binary content).");
    const platform::IniDocument ini = platform::IniDocument::Parse(text);
    AddInManifest manifest;
    manifest.name = Required(ini, path, "Name");
    manifest.project = Required(ini, path, "Project");
    const std::filesystem::path library = Required(ini, path, "Library");
    // A relative library is resolved against the manifest's folder, not the working directory:
    // "../libx.so" in /opt/x/addins/p.ini becomes /opt/x/libx.so. The normalized form also gives
    // LoadLibrary one cache key for different spellings of the path.
    manifest.library = (library.is_absolute() ? library : std::filesystem::absolute(path).parent_path() / library)
                           .lexically_normal()
                           .string();
    return manifest;
}

// Built on the first call and shared by all add-ins; the constructor hands it to the Object base.
// Loaded is described twice under one dispatch id, once for reading and once for writing.
const automation::TypeInfo& AddIn::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<AddIn>("AddIn", "{91493446-5A91-11CF-8700-00AA0060263B}", "AddIn",
                                        "{91493446-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Get("Name", dispid::AddInName, "String", [](AddIn& a, Arguments&) { return Variant(a.Name()); })
            .Get("FullName", dispid::AddInFullName, "String", [](AddIn& a, Arguments&) { return Variant(a.FullName()); })
            .Get("Path", dispid::AddInPath, "String", [](AddIn& a, Arguments&) { return Variant(a.Path()); })
            .Get("Loaded", dispid::AddInLoaded, "Boolean", [](AddIn& a, Arguments&) { return Variant(a.Loaded()); })
            .Put("Loaded", dispid::AddInLoaded, automation::ByVal("Loaded", "Boolean"),
                 [](AddIn& a, Arguments& args) {
                     a.SetLoaded(args.Bool(0));
                     return Variant();
                 })
            .Build();
    return type;
}

AddIn::AddIn(Application& application, std::string fullName, AddInManifest manifest)
    : Object(TypeDescription()), application_(&application), fullName_(std::move(fullName)), manifest_(std::move(manifest)) {}

// The folder comes without a trailing separator: /opt/x/p.ini gives /opt/x.
std::string AddIn::Path() const { return std::filesystem::path(fullName_).parent_path().string(); }

// A null application_ is the mark of a removed entry; Detach sets it. Clients may still hold such
// an object and read its names, but can no longer load it.
void AddIn::RequireListed() const {
    if (!application_) Fail(error::ObjectDeleted, "The add-in \"" + manifest_.name + "\" has been removed from the list.");
}

// Setting the current value again does nothing, so a second True does not start the project anew.
void AddIn::SetLoaded(bool loaded) {
    RequireListed();
    if (loaded == loaded_) return;
    if (loaded) {
        // LoadProject runs before the application is told anything. If it throws, no project is
        // registered and loaded_ is still false.
        application_->LoadMacroProject(manifest_.project, LoadProject(*application_, fullName_, manifest_));
    } else {
        application_->UnloadMacroProject(manifest_.project);
    }
    loaded_ = loaded;
}

// Unlike SetLoaded this does not fail on a removed entry: a second call finds application_ null
// and changes nothing.
void AddIn::Detach() {
    if (application_ && loaded_) application_->UnloadMacroProject(manifest_.project);
    loaded_ = false;
    application_ = nullptr;
}

// Item and Add return the listed object itself, so a client's reference and the list share one
// AddIn and its Loaded state.
const automation::TypeInfo& AddIns::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<AddIns>("AddIns", "{91493460-5A91-11CF-8700-00AA0060263B}", "AddIns",
                                         "{91493460-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Get("Count", dispid::Count, "Long", [](AddIns& a, Arguments&) { return Variant(int32_t{a.Count()}); })
            .Method("Item", dispid::Item, {automation::ByVal("Index", "Variant")}, "AddIn",
                    [](AddIns& a, Arguments& args) { return Variant(automation::Ref<automation::Object>(&a.Item(args[0]))); })
            .Method("Add", dispid::AddInsAdd, {automation::ByVal("FileName", "String")}, "AddIn",
                    [](AddIns& a, Arguments& args) { return Variant(automation::Ref<automation::Object>(&a.Add(args.String(0)))); })
            .Method("Remove", dispid::AddInsRemove, {automation::ByVal("Index", "Variant")}, "",
                    [](AddIns& a, Arguments& args) {
                        a.Remove(args[0]);
                        return Variant();
                    })
            .Build();
    return type;
}

AddIns::AddIns(Application& application) : Object(TypeDescription()), application_(application) {}

// A numeric index is taken as a position only and is never tried as a name. Other values are
// compared with each entry in list order, and the first match wins. Null means not found; Item and
// Remove turn that into an error.
AddIn* AddIns::Find(const Variant& index) const {
    if (index.IsNumeric()) {
        const int32_t n = index.ToInt32();
        // With two entries, 1 and 2 are valid, while 0, 3 and negative numbers give null.
        return n >= 1 && n <= Count() ? list_[static_cast<std::size_t>(n - 1)].get() : nullptr;
    }
    const std::string key = index.ToString();
    // A file name may come spelled otherwise than when it was added ("a/../b", relative).
    std::string fullKey;
    // Relative to the working directory at the time of the call: "sub/../p.ini" asked for in /opt
    // becomes /opt/p.ini. This form is compared exactly, whereas the name and the full name as
    // given are compared without regard to case.
    if (!key.empty()) fullKey = std::filesystem::absolute(key).lexically_normal().string();
    for (const auto& addIn : list_) {
        if (automation::EqualsNoCase(addIn->Name(), key) || automation::EqualsNoCase(addIn->FullName(), key) ||
            (!fullKey.empty() && addIn->FullName() == fullKey)) {
            return addIn.get();
        }
    }
    return nullptr;
}

AddIn& AddIns::Item(const Variant& index) const {
    if (AddIn* found = Find(index)) return *found;
    Fail(automation::error::SubscriptOutOfRange, "AddIns.Item : The add-in \"" + index.ToString() + "\" is not in the list.");
}

// The path is normalized before the lookup, so two spellings of one path lead to one entry, and
// FullName does not change when the working directory does.
AddIn& AddIns::Add(const std::string& fileName) {
    application_.RequireRunning();
    const std::string fullName = std::filesystem::absolute(fileName).lexically_normal().string();
    // The manifest of a listed file is not read again; to pick up changes in it the entry must be
    // removed first.
    if (AddIn* listed = Find(Variant(fullName))) return *listed;
    // Read before the list is touched, so a bad file leaves no entry behind.
    AddInManifest manifest = ReadAddInManifest(fullName);
    return *list_.emplace_back(automation::New<AddIn>(application_, fullName, std::move(manifest)));
}

void AddIns::Remove(const Variant& index) {
    AddIn* found = Find(index);
    if (!found) {
        Fail(automation::error::SubscriptOutOfRange, "AddIns.Remove : The add-in \"" + index.ToString() + "\" is not in the list.");
    }
    // Detach comes before the erase, while the list still keeps the entry alive. It also reaches
    // clients that hold their own reference, for whom the object lives on after leaving the list.
    found->Detach();
    std::erase_if(list_, [&](const auto& a) { return a.get() == found; });
}

// Application::Quit uses this. Every entry is detached before the list lets go of it, so one still
// held by a client cannot call back into the application afterwards.
void AddIns::RemoveAll() {
    for (auto& addIn : list_) addIn->Detach();
    list_.clear();
}

}  // namespace powerpoint

// The module counter, the type libraries, the local class registration and the four entry
// points of libcorvane.so as an in-process server.
#include "corvane/CorvaneServer.h"

#include "automation/ClassRegistry.h"
#include "automation/ComponentServer.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneModule.h"
#include "corvane/CorvaneTypeLib.h"
#include "corvane/PPCorvane.h"

namespace corvane {
namespace {

// Ties Corvane's classes to the automation runtime, both inside a host process and as a loadable
// library. The type libraries, the module counter and the component server are function-local
// statics, each built on first use, so no order of start-up between source files matters. The
// exported entry points pass their calls to that one server, while RegisterLocalClasses offers the
// same control factory to the current process.
constexpr uint32_t kEnglishLocale = 1033;

automation::Ref<automation::Object> NewLookupControl() { return automation::Ref<automation::Object>(automation::New<PPCorvane>()); }

// The class table lists PPCorvane alone, so the lookup control is the one class offered through
// DllGetClassObject.
automation::ComponentServer& Server() {
    static automation::ComponentServer server(LookupControlTypeLibrary(), Module(),
                                              {{&PPCorvane::TypeOf(), &NewLookupControl}},
                                              reinterpret_cast<const void*>(&NewLookupControl), "corvane register");
    return server;
}

}  // namespace

// The class tables take this counter's address while they are being built, so it must be one
// object that outlives them all.
automation::ModuleCounter& Module() {
    static automation::ModuleCounter counter;
    return counter;
}

const automation::TypeLibrary& CorvaneTypeLibrary() {
    static const automation::TypeLibrary library = [] {
        automation::TypeLibrary l("Corvane", typelib::kLibraryId, kEnglishLocale);
        l.AddClass(CorvaneApplication::TypeOf());
        l.AddClass(CorvaneMemory::TypeOf());
        l.AddClass(CorvaneResult::TypeOf());
        l.AddClass(CorvaneTerms::TypeOf());
        return l;
    }();
    return library;
}

const automation::TypeLibrary& LookupControlTypeLibrary() {
    static const automation::TypeLibrary library = [] {
        automation::TypeLibrary l("PPCorvaneLib", typelib::kLookupLibraryId, kEnglishLocale);
        l.AddClass(PPCorvane::TypeOf());
        return l;
    }();
    return library;
}

void RegisterLocalClasses() {
    // The lookup by name makes a repeated call return without registering the class again.
    if (automation::LocalClasses::Find(typelib::kLookupControlClass)) return;
    automation::LocalClasses::Register(typelib::kLookupControlClass, PPCorvane::TypeOf().clsid, &NewLookupControl);
}

}  // namespace corvane

// Exceptions never cross these C entry points.
extern "C" {

// Server() is called inside the try because the first call also constructs it; a failure there
// becomes RegistrationFailed too, and the next call tries the construction again.
__attribute__((visibility("default"))) int32_t DllRegisterServer() {
    try {
        return corvane::Server().RegisterServer();
    } catch (...) {
        return automation::hresult::RegistrationFailed;
    }
}

__attribute__((visibility("default"))) int32_t DllUnregisterServer() {
    try {
        return corvane::Server().UnregisterServer();
    } catch (...) {
        return automation::hresult::RegistrationFailed;
    }
}

// Both identifiers are read as automation::Guid, so the caller must pass pointers to that layout.
__attribute__((visibility("default"))) int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory) {
    try {
        return corvane::Server().GetClassObject(static_cast<const automation::Guid*>(clsid),
                                                static_cast<const automation::Guid*>(iid), factory);
    } catch (...) {
        return automation::hresult::ClassNotAvailable;
    }
}

__attribute__((visibility("default"))) int32_t DllCanUnloadNow() {
    try {
        return corvane::Server().CanUnloadNow();
    } catch (...) {
        // On failure the answer is False, meaning not now, so the library stays loaded while its
        // objects may still be in use.
        return automation::hresult::False;
    }
}

}

// The program's type library, class factory, class store registration and entry points.
#include "powerpoint/PowerPointServer.h"

#include "automation/ClassRegistry.h"
#include "automation/ComponentServer.h"
#include "automation/RunningObjectTable.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/Presentations.h"

namespace powerpoint {
namespace {

// Offers the application class to its own process and, through the exported C functions, to a host
// that loads the library. Both routes lead to RunningOrNewApplication, which looks in the running
// object table before it starts a program. The type library, the module counter and the component
// server are function-local statics made on first use, and the server is built from the other two.
// The exported functions forward to that server and turn exceptions into result codes.
constexpr uint32_t kEnglishLocale = 1033;

// The program runs once per session: creating it while it runs gives the running one.
automation::Ref<automation::Object> RunningOrNewApplication() {
    if (auto running = automation::RunningObjectTable::Instance().Find(typelib::kApplicationClass)) return running;
    return automation::Ref<automation::Object>(Application::Start());
}

automation::ModuleCounter& Module() {
    static automation::ModuleCounter counter;
    return counter;
}

automation::ComponentServer& Server() {
    // Evaluating the arguments completes the type library and the counter before the server
    // itself, so at exit they are destroyed after it and remain usable in its destructor.
    static automation::ComponentServer server(PowerPointTypeLibrary(), Module(),
                                              {{&Application::TypeDescription(), &RunningOrNewApplication}},
                                              reinterpret_cast<const void*>(&RunningOrNewApplication));
    return server;
}

}  // namespace

const automation::TypeLibrary& PowerPointTypeLibrary() {
    // The lambda fills the library before the static counts as initialized, so threads racing for
    // the first call wait and see the complete list of classes.
    static const automation::TypeLibrary library = [] {
        automation::TypeLibrary l("PowerPoint", typelib::kLibraryId, kEnglishLocale);
        l.AddClass(Application::TypeDescription());
        l.AddClass(Presentations::TypeDescription());
        l.AddClass(Presentation::TypeDescription());
        l.AddClass(DocumentWindows::TypeDescription());
        l.AddClass(DocumentWindow::TypeDescription());
        l.AddClass(AddIns::TypeDescription());
        l.AddClass(AddIn::TypeDescription());
        l.AddClass(CommandBars::TypeDescription());
        l.AddClass(CommandBar::TypeDescription());
        l.AddClass(CommandBarControls::TypeDescription());
        l.AddClass(CommandBarControl::TypeDescription());
        return l;
    }();
    return library;
}

void RegisterLocalClasses() {
    // A class already registered under this name is left in place, which makes repeated calls
    // harmless.
    if (automation::LocalClasses::Find(typelib::kApplicationClass)) return;
    automation::LocalClasses::Register(typelib::kApplicationClass, Application::TypeDescription().clsid,
                                       &RunningOrNewApplication);
}

int32_t RegisterServer() { return Server().RegisterServer(); }
int32_t UnregisterServer() { return Server().UnregisterServer(); }

}  // namespace powerpoint

// Exceptions never cross these C entry points.
extern "C" {

__attribute__((visibility("default"))) int32_t DllRegisterServer() {
    try {
        return powerpoint::RegisterServer();
    } catch (...) {
        // Whatever was thrown is reduced to this one code; the caller gets no message.
        return automation::hresult::RegistrationFailed;
    }
}

__attribute__((visibility("default"))) int32_t DllUnregisterServer() {
    try {
        return powerpoint::UnregisterServer();
    } catch (...) {
        return automation::hresult::RegistrationFailed;
    }
}

__attribute__((visibility("default"))) int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory) {
    try {
        // The C signature carries untyped pointers, so the casts rely on the caller passing the
        // addresses of two Guids.
        return powerpoint::Server().GetClassObject(static_cast<const automation::Guid*>(clsid),
                                                   static_cast<const automation::Guid*>(iid), factory);
    } catch (...) {
        return automation::hresult::ClassNotAvailable;
    }
}

__attribute__((visibility("default"))) int32_t DllCanUnloadNow() {
    try {
        return powerpoint::Server().CanUnloadNow();
    } catch (...) {
        // False means that the library must stay loaded. That is the cautious answer when the
        // check itself fails, since unloading code still in use would crash the host.
        return automation::hresult::False;
    }
}

}

// The component library's type library and entry points.
#include "host/PelorinPServer.h"

#include "automation/ClassRegistry.h"
#include "automation/Guid.h"
#include "component/ComponentModule.h"
#include "component/PelorinTypes.h"
#include "editing/clsInCommunicate.h"
#include "host/Application.h"
#include "host/OtherUtils.h"
#include "tm/clsCorvaneCommunicate.h"
#include "workflow/clsPPTCommunicate.h"

namespace host {
namespace {

using namespace component;

// Describes the component library to automation clients and answers the system's requests to
// register it, create its classes and unload it. The type library is filled from the two
// enumerations and the class list; the server is built from that library and the same class list.
// Both are function-local statics, created on first use, and the four C entry points do no more
// than forward to the server and turn an exception into a result code.
automation::EnumInfo PelorinErrorEnum() {
    return {"PelorinError",
            {{"PLR_Err_OK", PLR_Err_OK},
             {"PLR_Err_NoCorvane", PLR_Err_NoCorvane},
             {"PLR_Err_NoMemoryOpen", PLR_Err_NoMemoryOpen},
             {"PLR_Err_NoWritePermission", PLR_Err_NoWritePermission},
             {"PLR_Err_NoPowerPoint", PLR_Err_NoPowerPoint},
             {"PLR_Err_NoPresentation", PLR_Err_NoPresentation},
             {"PLR_Err_NoSlides", PLR_Err_NoSlides},
             {"PLR_Err_NoText", PLR_Err_NoText},
             {"PLR_Err_InternalError", PLR_Err_InternalError},
             {"PLR_EndOfSequence", PLR_EndOfSequence}}};
}

automation::EnumInfo LangIdsEnum() {
    return {"LangIDs",
            {{"LANG_ENGLISH", LANG_ENGLISH},
             {"LANG_FRENCH", LANG_FRENCH},
             {"LANG_GERMAN", LANG_GERMAN},
             {"LANG_JAPANESE", LANG_JAPANESE},
             {"LANG_SPANISH", LANG_SPANISH}}};
}

// One instantiation a class gives the creators a common signature, so their addresses fit into the
// table below.
template <class T>
automation::Ref<automation::Object> Create() {
    return automation::New<T>();
}

// The classes of the library in type-library order, with how each is created.
std::vector<automation::ServedClass> ServedClasses() {
    // Both the type library and the server read this list, so a class added here is described and
    // served together. A null creator marks a class that is described without being creatable
    // through the server.
    return {
        {&editing::clsInCommunicate::TypeDescription(), &Create<editing::clsInCommunicate>},
        {&Application::TypeDescription(), &Create<Application>},
        {&OtherUtils::TypeDescription(), &Create<OtherUtils>},
        {&workflow::clsPPTCommunicate::TypeDescription(), &Create<workflow::clsPPTCommunicate>},
        {&tmbridge::clsCorvaneCommunicate::TypeDescription(), nullptr},  // created only by the editing object
    };
}

}  // namespace

const automation::TypeLibrary& PelorinPLibrary() {
    // The lambda fills a local library and the static receives it finished, so no caller sees one
    // with part of its types.
    static const automation::TypeLibrary library = [] {
        automation::TypeLibrary lib(kLibraryName, kLibraryGuid, kLibraryLcid);
        lib.AddEnum(PelorinErrorEnum());
        lib.AddEnum(LangIdsEnum());
        // Only the description is used here, so the class without a creator still enters the type
        // library.
        for (const auto& served : ServedClasses()) lib.AddClass(*served.type);
        return lib;
    }();
    return library;
}

automation::ComponentServer& PelorinPServer() {
    static automation::ComponentServer server(PelorinPLibrary(), PelorinPModule(), ServedClasses(),
                                              reinterpret_cast<const void*>(&PelorinPServer), "pelorin register");
    return server;
}

void RegisterLocalClasses() {
    const automation::TypeLibrary& library = PelorinPLibrary();
    for (const auto& served : ServedClasses()) {
        const std::string progId = library.ProgIdOf(*served.type);
        if (!served.type->creatable || !served.create || automation::LocalClasses::Find(progId)) continue;
        automation::LocalClasses::Register(progId, served.type->clsid, served.create);
    }
}

}  // namespace host

// Exceptions never cross these C entry points.
extern "C" int32_t DllRegisterServer() {
    try {
        // The first call builds the server and the library inside the try block, so a failure
        // while building them also comes back as this result code.
        return host::PelorinPServer().RegisterServer();
    } catch (...) {
        return automation::hresult::RegistrationFailed;
    }
}

extern "C" int32_t DllUnregisterServer() {
    try {
        return host::PelorinPServer().UnregisterServer();
    } catch (...) {
        return automation::hresult::RegistrationFailed;
    }
}

extern "C" int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory) {
    try {
        // The C signature carries untyped pointers; both identifiers are read as Guid structures,
        // so the caller must pass addresses of that layout.
        return host::PelorinPServer().GetClassObject(static_cast<const automation::Guid*>(clsid),
                                                        static_cast<const automation::Guid*>(iid), factory);
    } catch (...) {
        return automation::hresult::ClassNotAvailable;
    }
}

extern "C" int32_t DllCanUnloadNow() {
    try {
        return host::PelorinPServer().CanUnloadNow();
    } catch (...) {
        // After a failure the answer is "not now", which keeps the library loaded instead of
        // letting it go while objects may still be in use.
        return automation::hresult::False;
    }
}

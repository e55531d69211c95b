// CreateObject and GetObject.
#include "automation/Activation.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>

#include "automation/ClassRegistry.h"
#include "automation/ComponentServer.h"
#include "automation/Error.h"
#include "automation/RunningObjectTable.h"

namespace automation {
namespace {

// Finds or makes automation objects by class name. CreateObject tries the factories this process
// registered, then the class store, whose entry names a library to load and ask for a class
// factory. GetObject looks only among running objects. Failures surface as error 429; those from
// CreateObject add the class name and the reason.
Error CannotCreate(const std::string& progId, const std::string& why) {
    return Error(error::CannotCreateObject, {}, StandardDescription(error::CannotCreateObject) + ": " + progId + " (" + why + ")");
}

// Loaded server libraries stay loaded for the life of the process, as the class factories
// they handed out may still be in use.
void* LoadServerLibrary(const std::string& path) {
    static std::map<std::string, void*> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    // Only successful loads are remembered, so a library that failed to load is tried again on the
    // next request.
    if (handle) loaded[path] = handle;
    return handle;
}

// An entry left by a build or an installation that has gone: it names its library's path, and
// the command that registers the classes again where the entry knows it.
Error StaleEntry(const std::string& progId, const ClassRegistration& registration) {
    const std::string mend = registration.registrar.empty()
                                 ? "register the library's classes again"
                                 : "run `" + registration.registrar + "` to register them again";
    return CannotCreate(progId, "the class store " + ClassStore::Path() + " names the library " + registration.server +
                                    ", which no longer exists; " + mend);
}

}  // namespace

Ref<Object> CreateObject(const std::string& progId) {
    if (const auto* factory = LocalClasses::Find(progId)) {
        Ref<Object> object = (*factory)();
        if (!object) throw CannotCreate(progId, "its factory made nothing");
        return object;
    }
    const auto registration = ClassStore::FindByProgId(progId);
    if (!registration) throw CannotCreate(progId, "not registered");
    if (registration->kind != ServerKind::InProcess) throw CannotCreate(progId, "no local server is running");
    if (::access(registration->server.c_str(), F_OK) != 0) throw StaleEntry(progId, *registration);
    void* library = LoadServerLibrary(registration->server);
    if (!library) throw CannotCreate(progId, ::dlerror());
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
    if (!getClassObject) throw CannotCreate(progId, "the server exports no DllGetClassObject");
    void* factory = nullptr;
    if (getClassObject(&registration->clsid, &kClassFactoryIid, &factory) != hresult::Ok || !factory) {
        throw CannotCreate(progId, "the server refuses the class");
    }
    Ref<Object> object = static_cast<ClassFactory*>(factory)->CreateInstance();
    if (!object) throw CannotCreate(progId, "the server made nothing");
    return object;
}

Ref<Object> GetObject(const std::string& progId) {
    if (Ref<Object> running = RunningObjectTable::Instance().Find(progId)) return running;
    throw Error(error::CannotCreateObject);
}

}  // namespace automation

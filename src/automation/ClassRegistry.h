// Where classes are found: the per-user class store (what DllRegisterServer writes, under
// $XDG_DATA_HOME/pelorin/classes.ini) and the class factories a running process registers for
// itself (an embedded server, a host that carries a server inside).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automation/Guid.h"
#include "automation/Object.h"

namespace automation {

enum class ServerKind { InProcess, LocalServer };

struct ClassRegistration {
    std::string progId;  // "PelorinP.clsInCommunicate"
    Guid clsid;
    std::string server;  // path of the shared library or program
    ServerKind kind = ServerKind::InProcess;
    bool creatable = true;
    Guid typeLibrary;
    std::string registrar;  // the command that writes the entry again ("pelorin register"), when known
};

class ClassStore {
public:
    // $XDG_DATA_HOME/pelorin/classes.ini, read afresh on every call.
    static std::string Path();
    static void Add(const std::vector<ClassRegistration>& classes);
    // Removes the entries whose class identifier is in `clsids` and whose server is `server`;
    // entries of other libraries, and other servers of the same class, stay.
    static void Remove(const std::vector<Guid>& clsids, const std::string& server);
    static std::optional<ClassRegistration> FindByProgId(const std::string& progId);
    static std::optional<ClassRegistration> FindByClsid(const Guid& clsid);
    static std::vector<ClassRegistration> All();
};

// Factories registered by the running process, found before the class store.
class LocalClasses {
public:
    using Factory = std::function<Ref<Object>()>;
    static uint32_t Register(const std::string& progId, const Guid& clsid, Factory factory);
    static void Revoke(uint32_t cookie);
    static const Factory* Find(const std::string& progId);
};

}  // namespace automation

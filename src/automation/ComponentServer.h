// The four entry points of an in-process automation server, implemented once for any library:
// registration into the class store, class factories and the unload test.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "automation/Guid.h"
#include "automation/Object.h"
#include "automation/TypeLibrary.h"

namespace automation {

// Result codes of the entry points.
namespace hresult {
inline constexpr int32_t Ok = 0;
inline constexpr int32_t False = 1;
inline constexpr int32_t InvalidPointer = static_cast<int32_t>(0x80004003u);
inline constexpr int32_t NoInterface = static_cast<int32_t>(0x80004002u);
inline constexpr int32_t ClassNotAvailable = static_cast<int32_t>(0x80040111u);
inline constexpr int32_t RegistrationFailed = static_cast<int32_t>(0x80040201u);
}  // namespace hresult

// IClassFactory, the only interface DllGetClassObject hands out.
inline const Guid kClassFactoryIid = Guid::FromString("{00000001-0000-0000-C000-000000000046}");

class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual Ref<Object> CreateInstance() = 0;
    // A lock keeps the library loaded without any object alive.
    virtual void LockServer(bool lock) = 0;
};

struct ServedClass {
    const TypeInfo* type;
    std::function<Ref<Object>()> create;  // may be empty for a class that is not creatable
};

class ComponentServer {
public:
    // `moduleAddress` is any address inside the library: it tells the server its own file.
    // `registrar` is the command a user runs to register the library again ("pelorin register"),
    // kept with its entries so that a stale entry can say how it is mended.
    ComponentServer(const TypeLibrary& library, ModuleCounter& module, std::vector<ServedClass> classes,
                    const void* moduleAddress, std::string registrar = {});
    ~ComponentServer();

    int32_t RegisterServer();
    int32_t UnregisterServer();
    // Refuses classes it does not serve and classes that are not creatable.
    int32_t GetClassObject(const Guid* clsid, const Guid* iid, void** factory);
    int32_t CanUnloadNow() const;

private:
    class Factory;
    const TypeLibrary& library_;
    ModuleCounter& module_;
    std::vector<ServedClass> classes_;
    const void* moduleAddress_;
    std::string registrar_;
    std::vector<std::unique_ptr<Factory>> factories_;
};

}  // namespace automation

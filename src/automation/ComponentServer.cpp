// The generic in-process server.
#include "automation/ComponentServer.h"

#include <stdexcept>

#include "automation/ClassRegistry.h"
#include "platform/FileSystem.h"

namespace automation {

// Implements the entry points of an in-process server over a table of served classes. The
// constructor makes one factory per class, and GetClassObject finds the class by identifier and
// hands out the factory at the same index. Registration writes the same table to the class store
// under the path of the library that holds the module address. Factory locks are counted in the
// shared ModuleCounter, which also answers the unload test.
class ComponentServer::Factory : public ClassFactory {
public:
    Factory(const ServedClass& served, ModuleCounter& module) : served_(served), module_(module) {}
    Ref<Object> CreateInstance() override { return served_.create(); }
    void LockServer(bool lock) override { module_.locks += lock ? 1 : -1; }
    const TypeInfo& type() const { return *served_.type; }

private:
    const ServedClass& served_;
    ModuleCounter& module_;
};

ComponentServer::ComponentServer(const TypeLibrary& library, ModuleCounter& module, std::vector<ServedClass> classes,
                                 const void* moduleAddress, std::string registrar)
    : library_(library),
      module_(module),
      classes_(std::move(classes)),
      moduleAddress_(moduleAddress),
      registrar_(std::move(registrar)) {
    for (const ServedClass& served : classes_) factories_.push_back(std::make_unique<Factory>(served, module_));
}

// Defined here because the unique_ptr members need the complete Factory type to delete it, and the
// header only declares it.
ComponentServer::~ComponentServer() = default;

int32_t ComponentServer::RegisterServer() {
    const std::string server = platform::ModulePathOf(moduleAddress_);
    if (server.empty()) return hresult::RegistrationFailed;
    std::vector<ClassRegistration> entries;
    for (const ServedClass& served : classes_) {
        entries.push_back({library_.ProgIdOf(*served.type), served.type->clsid, server, ServerKind::InProcess,
                           served.type->creatable && static_cast<bool>(served.create), library_.guid(), registrar_});
    }
    try {
        ClassStore::Add(entries);
    } catch (const std::exception&) {
        return hresult::RegistrationFailed;
    }
    return hresult::Ok;
}

int32_t ComponentServer::UnregisterServer() {
    const std::string server = platform::ModulePathOf(moduleAddress_);
    std::vector<Guid> clsids;
    for (const ServedClass& served : classes_) clsids.push_back(served.type->clsid);
    try {
        ClassStore::Remove(clsids, server);
    } catch (const std::exception&) {
        return hresult::RegistrationFailed;
    }
    return hresult::Ok;
}

int32_t ComponentServer::GetClassObject(const Guid* clsid, const Guid* iid, void** factory) {
    if (!factory || !clsid) return hresult::InvalidPointer;
    *factory = nullptr;
    // A null pointer or a null identifier counts as asking for the class factory.
    if (iid && !iid->IsNull() && *iid != kClassFactoryIid) return hresult::NoInterface;
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        const ServedClass& served = classes_[i];
        if (served.type->clsid != *clsid) continue;
        // The class is known but cannot be made, so the search ends with the same code as for an
        // unknown class.
        if (!served.type->creatable || !served.create) return hresult::ClassNotAvailable;
        *factory = static_cast<ClassFactory*>(factories_[i].get());
        return hresult::Ok;
    }
    return hresult::ClassNotAvailable;
}

int32_t ComponentServer::CanUnloadNow() const { return module_.CanUnload() ? hresult::Ok : hresult::False; }

}  // namespace automation

// The class store file and the process's own class factories.
#include "automation/ClassRegistry.h"

#include "automation/Utf8.h"
#include "platform/FileSystem.h"
#include "platform/IniDocument.h"
#include "platform/IniSettingsStore.h"

namespace automation {
namespace {

// Keeps two sources of class information: an INI file with one section per class identifier, and
// an in-memory list of factories that lives as long as the process. Store lookups go through
// ReadAll, which parses the file anew, and FromSection, which skips sections it cannot use. Add
// and Remove edit the file inside a callback of UpdateIniFile. The in-memory list is searched
// newest first and its entries are withdrawn by cookie.
const char* kSectionPrefix = "CLSID ";

std::optional<ClassRegistration> FromSection(const platform::IniDocument& doc, const std::string& section) {
    if (section.rfind(kSectionPrefix, 0) != 0) return std::nullopt;
    auto clsid = Guid::Parse(section.substr(6));
    if (!clsid) return std::nullopt;
    ClassRegistration r;
    r.clsid = *clsid;
    r.progId = doc.Get(section, "ProgID").value_or("");
    r.server = doc.Get(section, "Server").value_or("");
    r.kind = doc.Get(section, "ServerKind").value_or("InProcess") == "LocalServer" ? ServerKind::LocalServer
                                                                                  : ServerKind::InProcess;
    r.creatable = doc.Get(section, "Creatable").value_or("1") == "1";
    if (auto lib = Guid::Parse(doc.Get(section, "TypeLib").value_or(""))) r.typeLibrary = *lib;
    r.registrar = doc.Get(section, "RegisteredBy").value_or("");
    return r;
}

std::vector<ClassRegistration> ReadAll() {
    std::vector<ClassRegistration> out;
    const auto doc = platform::IniDocument::Parse(platform::ReadWholeFile(ClassStore::Path()));
    for (const std::string& section : doc.Sections()) {
        if (auto r = FromSection(doc, section)) out.push_back(std::move(*r));
    }
    return out;
}

struct LocalEntry {
    uint32_t cookie;
    std::string progId;
    Guid clsid;
    LocalClasses::Factory factory;
};
std::vector<LocalEntry>& LocalEntries() {
    // A function-local static is built on first use, so a registration made during static
    // initialisation already finds the list.
    static std::vector<LocalEntry> entries;
    return entries;
}

}  // namespace

std::string ClassStore::Path() { return platform::DataHome() + "/pelorin/classes.ini"; }

void ClassStore::Add(const std::vector<ClassRegistration>& classes) {
    platform::UpdateIniFile(Path(), [&](platform::IniDocument& doc) {
        for (const ClassRegistration& r : classes) {
            const std::string section = kSectionPrefix + r.clsid.ToString();
            doc.RemoveSection(section);
            doc.Set(section, "ProgID", r.progId);
            doc.Set(section, "Server", r.server);
            doc.Set(section, "ServerKind", r.kind == ServerKind::LocalServer ? "LocalServer" : "InProcess");
            doc.Set(section, "Creatable", r.creatable ? "1" : "0");
            if (!r.typeLibrary.IsNull()) doc.Set(section, "TypeLib", r.typeLibrary.ToString());
            if (!r.registrar.empty()) doc.Set(section, "RegisteredBy", r.registrar);
        }
    });
}

void ClassStore::Remove(const std::vector<Guid>& clsids, const std::string& server) {
    platform::UpdateIniFile(Path(), [&](platform::IniDocument& doc) {
        for (const Guid& clsid : clsids) {
            const std::string section = kSectionPrefix + clsid.ToString();
            // If library A registered a class and library B later registered it again, the section
            // names B, so unregistering A leaves it alone.
            if (doc.Get(section, "Server").value_or("") == server) doc.RemoveSection(section);
        }
    });
}

std::optional<ClassRegistration> ClassStore::FindByProgId(const std::string& progId) {
    for (auto& r : ReadAll()) {
        // When several sections carry the same ProgID, the first in section order wins.
        if (EqualsNoCase(r.progId, progId)) return r;
    }
    return std::nullopt;
}

std::optional<ClassRegistration> ClassStore::FindByClsid(const Guid& clsid) {
    for (auto& r : ReadAll()) {
        if (r.clsid == clsid) return r;
    }
    return std::nullopt;
}

std::vector<ClassRegistration> ClassStore::All() { return ReadAll(); }

uint32_t LocalClasses::Register(const std::string& progId, const Guid& clsid, Factory factory) {
    // Cookies start at 1 and are not reused after a Revoke.
    static uint32_t next = 1;
    LocalEntries().push_back({next, progId, clsid, std::move(factory)});
    return next++;
}

void LocalClasses::Revoke(uint32_t cookie) {
    auto& entries = LocalEntries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->cookie == cookie) {
            entries.erase(it);
            return;
        }
    }
}

// Walks backwards so that the latest registration of a name hides earlier ones, and revoking it
// brings the earlier one back. The result points into the list, so it must not be kept across a
// Register or Revoke.
const LocalClasses::Factory* LocalClasses::Find(const std::string& progId) {
    auto& entries = LocalEntries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (EqualsNoCase(it->progId, progId)) return &it->factory;
    }
    return nullptr;
}

}  // namespace automation

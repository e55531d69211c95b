// Any bytes as an INI text: parsing never fails, every recognised entry survives a rewrite, and
// a value set afterwards reads back exactly whatever it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniDocument.h"
#include "platform/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::IniDocument doc = platform::IniDocument::Parse(text);
    const platform::IniDocument again = platform::IniDocument::Parse(doc.Serialize());
    for (const std::string& section : doc.Sections()) {
        for (const std::string& key : doc.Keys(section)) {
            if (doc.Get(section, key) != again.Get(section, key)) std::abort();
        }
    }
    // The input itself as a value and as a name: both must come back unchanged.
    const std::string name = text.empty() ? std::string("k") : text.substr(0, 16);
    doc.Set("Fuzz", name, text);
    const platform::IniDocument reread = platform::IniDocument::Parse(doc.Serialize());
    if (reread.Get("Fuzz", name) != text) std::abort();
    (void)platform::AsUtf8(text);
    return 0;
}

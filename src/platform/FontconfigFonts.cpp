// Installed fonts, the default printer's resident fonts and the desktop's interface font, through
// the font services' library, loaded on the first question (FontServicesEntry.h).
#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/DesktopUiFont.h"
#include "platform/FontServicesEntry.h"
#include "platform/PrinterFontList.h"
#include "platform/SystemServices.h"

namespace platform {

namespace {

constexpr const char* kFallbackGuiFont = "Sans";

// The font services' library: beside the library holding this code, else where the loader's
// search path finds it. Loaded once, kept for the life of the process; nullptr when it cannot be
// loaded, and then the machine reads as one without fonts or a printer, as when fontconfig
// cannot start (the reason is on standard error, once).
const FontServicesEntry* FontServices() {
    static std::once_flag once;
    static const FontServicesEntry* entry = nullptr;
    std::call_once(once, [] {
        std::vector<std::string> candidates;
        Dl_info self{};
        if (::dladdr(reinterpret_cast<void*>(&FontServices), &self) && self.dli_fname) {
            std::string directory = self.dli_fname;
            directory = directory.substr(0, directory.find_last_of('/') + 1);
            candidates.push_back(directory + kFontServicesLibrary);
        }
        candidates.push_back(kFontServicesLibrary);
        std::string failure;
        for (const std::string& candidate : candidates) {
            void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                failure = ::dlerror();
                continue;
            }
            using Entry = const FontServicesEntry* (*)();
            if (auto get = reinterpret_cast<Entry>(::dlsym(library, kFontServicesEntrySymbol))) {
                entry = get();
                return;
            }
            failure = std::string(kFontServicesLibrary) + " has no " + kFontServicesEntrySymbol;
        }
        std::fprintf(stderr, "the font services cannot be loaded (%s): no fonts or printers are listed\n", failure.c_str());
    });
    return entry;
}

}  // namespace

std::vector<FontFace> FontconfigFonts::ScreenFonts() {
    const FontServicesEntry* services = FontServices();
    return services ? services->screenFonts() : std::vector<FontFace>{};
}

std::optional<std::vector<FontFace>> FontconfigFonts::PrinterFonts() {
    const FontServicesEntry* services = FontServices();
    if (!services) return std::nullopt;
    const std::optional<std::string> description = services->printerDescription();
    if (!description) return std::nullopt;
    std::istringstream in(*description);
    return FontsOfPrinterDescription(in);
}

std::string FontconfigFonts::DefaultGuiFontName() {
    static constexpr const char* kFallback = "sans-serif";
    const FontServicesEntry* services = FontServices();
    if (!services) return kFallbackGuiFont;
    const std::string configured = ConfiguredUiFontFamily();
    const std::string family = services->matchedFamily(configured.empty() ? kFallback : configured);
    return family.empty() ? std::string(kFallbackGuiFont) : family;
}

}  // namespace platform

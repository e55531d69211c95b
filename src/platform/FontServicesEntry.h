// The seam between the platform library and its font services, which live in a library of their
// own (libpelorin_fontservices.so, with fontconfig, CUPS and all they bring: GnuTLS, Kerberos,
// Avahi, D-Bus) loaded on the first question about fonts: a command-line tool that never asks
// starts without any of it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Fonts.h"

namespace platform {

struct FontServicesEntry {
    // The installed families, one record per family and character set; empty when fontconfig
    // cannot start.
    std::vector<FontFace> (*screenFonts)();
    // The default printer's description (PPD) text: nullopt without a default printer or a
    // scheduler to ask, empty for a printer without a description.
    std::optional<std::string> (*printerDescription)();
    // The family fontconfig would draw a request for `name` with; empty when there is none.
    std::string (*matchedFamily)(const std::string& name);
};

inline constexpr const char* kFontServicesLibrary = "libpelorin_fontservices.so";
inline constexpr const char* kFontServicesEntrySymbol = "pelorin_font_services_entry";

}  // namespace platform

// Exported by libpelorin_fontservices.so.
extern "C" const platform::FontServicesEntry* pelorin_font_services_entry();

// Font enumeration through the platform's font service.
#include "window/modFontEnum.h"

#include <exception>
#include <optional>

#include "forms/ComboBox.h"
#include "platform/Platform.h"

namespace window {

namespace {

// Raster fonts have none of the vector, TrueType and device bits.
bool IsListed(const platform::FontFace& face) {
    return (face.kind & (platform::font_kind::Vector | platform::font_kind::TrueType | platform::font_kind::Device)) != 0;
}

void Append(std::vector<std::string>& names, const std::vector<platform::FontFace>& faces) {
    for (const platform::FontFace& face : faces) {
        if (IsListed(face)) names.push_back(face.name);
    }
}

}  // namespace

namespace {

// The default printer's fonts; none when there is no printer or it cannot be asked.
std::optional<std::vector<platform::FontFace>> PrinterFontsIfAny() {
    try {
        return platform::Current().fonts().PrinterFonts();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool PrinterAvailable() { return PrinterFontsIfAny().has_value(); }

std::vector<std::string> EnumerateFonts() {
    std::vector<std::string> names;
    Append(names, platform::Current().fonts().ScreenFonts());
    // Asked once: each question reads the printer's configuration files.
    if (auto printer = PrinterFontsIfAny()) Append(names, *printer);
    return names;
}

std::string DefaultGuiFontName() { return platform::Current().fonts().DefaultGuiFontName(); }

std::vector<std::string> FillFontList(forms::ComboBox& fontBox) {
    for (const std::string& name : EnumerateFonts()) fontBox.AddItem(name);
    // The sorted list keeps equal names side by side; the entry past the end reads as "".
    int i = 0;
    while (i != fontBox.ListCount()) {
        if (fontBox.List(i + 1) == fontBox.List(i)) {
            fontBox.RemoveItem(i);
        } else {
            ++i;
        }
    }
    std::vector<std::string> listed;
    for (int k = 0; k < fontBox.ListCount(); ++k) listed.push_back(fontBox.List(k));
    return listed;
}

}  // namespace window

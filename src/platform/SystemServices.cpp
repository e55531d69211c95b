// Real clock, fonts and help opener.
#include "platform/SystemServices.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <set>

extern char** environ;

namespace platform {

uint32_t SystemClock::TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemClock::BusyWaitTick() { ::sched_yield(); }

namespace {

// fontconfig, loaded on the first question about fonts: a program that never asks (the RTF
// tools, the memory's tool) does not load it and the font libraries behind it at start-up.
// Without the library there are no fonts to list.
struct Fontconfig {
#define PELORIN_FC_FUNCTION(name) decltype(&::name) name = nullptr;
#define PELORIN_FC_FUNCTIONS(X)                                                                                     \
    X(FcInit) X(FcPatternCreate) X(FcObjectSetBuild) X(FcFontList) X(FcPatternGetString) X(FcPatternGetBool)          \
    X(FcPatternGetLangSet) X(FcLangSetHasLang) X(FcFontSetDestroy) X(FcObjectSetDestroy) X(FcPatternDestroy)         \
    X(FcNameParse) X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch)
    PELORIN_FC_FUNCTIONS(PELORIN_FC_FUNCTION)
    bool loaded = false;

    Fontconfig() {
        void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        bool all = true;
#define PELORIN_FC_RESOLVE(name)                                                     \
    name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));             \
    all = all && name != nullptr;
        PELORIN_FC_FUNCTIONS(PELORIN_FC_RESOLVE)
#undef PELORIN_FC_RESOLVE
        // The library stays loaded for the rest of the process: its patterns outlive any call.
        loaded = all && FcInit();
    }
#undef PELORIN_FC_FUNCTION
#undef PELORIN_FC_FUNCTIONS
};

const Fontconfig& Fc() {
    static const Fontconfig library;
    return library;
}

// Character sets a face covers, from the languages fontconfig says it supports; every face
// covers the default set (1) and, with Latin coverage, ANSI (0).
std::vector<int> CharsetsOf(const Fontconfig& fc, FcPattern* pattern) {
    std::vector<int> sets{1};
    FcLangSet* langs = nullptr;
    if (fc.FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs) return sets;
    struct LangCharset {
        const char* lang;
        int charset;
    };
    static constexpr LangCharset kMap[] = {{"en", 0},   {"ja", 128}, {"ko", 129}, {"zh-cn", 134}, {"zh-tw", 136},
                                           {"el", 161}, {"tr", 162}, {"he", 177}, {"ar", 178},    {"lt", 186},
                                           {"ru", 204}, {"th", 222}, {"pl", 238}};
    for (const auto& entry : kMap) {
        if (fc.FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(entry.lang)) == FcLangEqual) {
            sets.push_back(entry.charset);
        }
    }
    return sets;
}

}  // namespace

std::vector<FontFace> FontconfigFonts::ScreenFonts() {
    std::vector<FontFace> faces;
    const Fontconfig& fc = Fc();
    if (!fc.loaded) return faces;
    FcPattern* pattern = fc.FcPatternCreate();
    FcObjectSet* objects = fc.FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, FC_LANG, FC_FONTFORMAT, nullptr);
    FcFontSet* set = fc.FcFontList(nullptr, pattern, objects);
    std::set<std::pair<std::string, int>> seen;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* family = nullptr;
            if (fc.FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
            FcBool scalable = FcFalse;
            fc.FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            const uint8_t kind = scalable ? font_kind::TrueType : font_kind::Raster;
            for (int charset : CharsetsOf(fc, font)) {
                // fontconfig lists a family once per style file; a face is reported once per set.
                if (!seen.emplace(reinterpret_cast<const char*>(family), charset).second) continue;
                faces.push_back({reinterpret_cast<const char*>(family), charset, kind});
            }
        }
        fc.FcFontSetDestroy(set);
    }
    fc.FcObjectSetDestroy(objects);
    fc.FcPatternDestroy(pattern);
    return faces;
}

namespace {

// The default CUPS destination: $PRINTER or $LPDEST, else the "Default" line of the user's or
// the system's lpoptions, else the <DefaultPrinter> of the scheduler's printers.conf.
std::string DefaultPrinterName() {
    for (const char* variable : {"PRINTER", "LPDEST"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    auto firstWordAfter = [](const std::string& path, const std::string& prefix) -> std::string {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(prefix, 0) == 0) {
                std::string rest = line.substr(prefix.size());
                const auto end = rest.find_first_of(" \t>/");
                return rest.substr(0, end);
            }
        }
        return {};
    };
    const char* home = std::getenv("HOME");
    for (const std::string& path : {std::string(home ? home : "") + "/.cups/lpoptions", std::string("/etc/cups/lpoptions")}) {
        if (auto name = firstWordAfter(path, "Default "); !name.empty()) return name;
    }
    return firstWordAfter("/etc/cups/printers.conf", "<DefaultPrinter ");
}

}  // namespace

std::optional<std::vector<FontFace>> FontconfigFonts::PrinterFonts() {
    const std::string printer = DefaultPrinterName();
    if (printer.empty()) return std::nullopt;
    // A PostScript printer's resident fonts are the *Font entries of its PPD file
    // ("*Font Courier-Bold: Standard ..."); a printer without one prints with the
    // scalable screen fonts that its filter embeds, which the screen list already holds.
    std::vector<FontFace> faces;
    if (printer.find('/') != std::string::npos || printer.find("..") != std::string::npos) return faces;
    std::ifstream ppd("/etc/cups/ppd/" + printer + ".ppd");
    std::string line;
    while (std::getline(ppd, line)) {
        if (line.rfind("*Font ", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        faces.push_back({line.substr(6, colon - 6), 0, font_kind::Device});
    }
    return faces;
}

std::string FontconfigFonts::DefaultGuiFontName() {
    std::string name = "Sans";
    const Fontconfig& fc = Fc();
    if (!fc.loaded) return name;
    FcPattern* pattern = fc.FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    fc.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    if (match && fc.FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family) {
        name = reinterpret_cast<const char*>(family);
    }
    if (match) fc.FcPatternDestroy(match);
    fc.FcPatternDestroy(pattern);
    return name;
}

void DesktopHelp::Open(const std::string& helpFile) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    // The file name travels as one argument vector entry: no shell sees it.
    const char* argv[] = {"xdg-open", helpFile.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
    }
}

}  // namespace platform

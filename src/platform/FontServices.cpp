// The font services' own library: installed fonts from fontconfig, the default CUPS printer's
// description, the family fontconfig matches a name with (FontServicesEntry.h).
#include <cups/cups.h>
#include <cups/ppd.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "platform/FontServicesEntry.h"

namespace platform {

namespace {

constexpr int kDefaultCharset = 1;

// Character sets a face covers, from the languages fontconfig says it supports; every face
// covers the default set (1).
std::vector<int> CharsetsOf(FcPattern* pattern) {
    std::vector<int> sets{kDefaultCharset};
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs) return sets;
    struct LangCharset {
        const char* lang;
        int charset;
    };
    static constexpr LangCharset kMap[] = {{"en", 0},   {"ja", 128}, {"ko", 129}, {"zh-cn", 134}, {"zh-tw", 136},
                                           {"el", 161}, {"tr", 162}, {"he", 177}, {"ar", 178},    {"lt", 186},
                                           {"ru", 204}, {"th", 222}, {"pl", 238}};
    for (const auto& entry : kMap) {
        if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(entry.lang)) == FcLangEqual) {
            sets.push_back(entry.charset);
        }
    }
    return sets;
}

// fontconfig objects released when the scope ends.
struct FcListResult {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, FC_LANG, nullptr);
    FcFontSet* set = nullptr;
    ~FcListResult() {
        if (set) FcFontSetDestroy(set);
        if (objects) FcObjectSetDestroy(objects);
        if (pattern) FcPatternDestroy(pattern);
    }
};

// The family fontconfig would draw a request for `name` with.
std::string MatchedFamily(const std::string& name) {
    std::string family;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return family;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched) {
        family = reinterpret_cast<const char*>(matched);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

// A temporary file that is removed when the scope ends.
struct TemporaryFile {
    std::string path;
    ~TemporaryFile() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};

std::vector<FontFace> ScreenFonts() {
    std::vector<FontFace> faces;
    if (!FcInit()) return faces;
    FcListResult list;
    if (!list.pattern || !list.objects) return faces;
    list.set = FcFontList(nullptr, list.pattern, list.objects);
    if (!list.set) return faces;
    // fontconfig lists a family once per style file; a family is one record per character set,
    // scalable when any of its files is (a family of bitmap strikes only stays a raster font).
    std::map<std::pair<std::string, int>, std::size_t> recordOf;
    for (int i = 0; i < list.set->nfont; ++i) {
        FcPattern* font = list.set->fonts[i];
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
        FcBool scalable = FcFalse;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        const uint8_t kind = scalable ? font_kind::TrueType : font_kind::Raster;
        const std::string name = reinterpret_cast<const char*>(family);
        for (int charset : CharsetsOf(font)) {
            auto [it, added] = recordOf.try_emplace({name, charset}, faces.size());
            if (added) {
                faces.push_back({name, charset, kind});
            } else if (kind != font_kind::Raster) {
                faces[it->second].kind = kind;
            }
        }
    }
    return faces;
}

// Deprecated in CUPS in favour of IPP attributes, which carry no font list: the PPD is the only
// place a printer's resident fonts are named.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::optional<std::string> PrinterDescription() {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return std::nullopt;  // no default printer, or no scheduler to ask
    TemporaryFile ppd;
    if (const char* path = cupsGetPPD2(CUPS_HTTP_DEFAULT, dest->name)) ppd.path = path;
    cupsFreeDests(1, dest);
    // A printer without a PPD (a driverless queue) has no resident fonts: it prints with the
    // screen fonts, which the screen list holds already.
    if (ppd.path.empty()) return std::string();
    std::ifstream in(ppd.path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
#pragma GCC diagnostic pop

std::string MatchedFamilyOf(const std::string& name) { return FcInit() ? MatchedFamily(name) : std::string(); }

}  // namespace

}  // namespace platform

extern "C" __attribute__((visibility("default"))) const platform::FontServicesEntry* pelorin_font_services_entry() {
    static constexpr platform::FontServicesEntry kEntry{platform::ScreenFonts, platform::PrinterDescription,
                                                        platform::MatchedFamilyOf};
    return &kEntry;
}

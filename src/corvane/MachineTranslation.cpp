// Language names for machine translation: BCP 47 tags and Windows language ids.
#include "corvane/MachineTranslation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace corvane {
namespace {

// Windows primary language ids (the low ten bits of a language id) of the languages machine
// translation engines commonly pair.
constexpr std::pair<int, const char*> kWindowsPrimaryLanguages[] = {
    {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"}, {0x07, "de"},
    {0x08, "el"}, {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"}, {0x0E, "hu"}, {0x0F, "is"},
    {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"}, {0x13, "nl"}, {0x14, "nb"}, {0x15, "pl"}, {0x16, "pt"},
    {0x18, "ro"}, {0x19, "ru"}, {0x1A, "hr"}, {0x1B, "sk"}, {0x1D, "sv"}, {0x1F, "tr"}, {0x22, "uk"},
    {0x23, "be"}, {0x24, "sl"}, {0x2D, "eu"}, {0x2F, "mk"}, {0x36, "af"}, {0x3E, "ms"}, {0x52, "cy"},
    {0x56, "gl"}, {0x82, "oc"}, {0x83, "co"}, {0x91, "gd"},
};

// Windows sub-language ids (the high six bits) for the regions that name a language variant.
struct WindowsRegion {
    int primary;
    // Held already shifted down, so it compares directly with id >> 10.
    int sub;
    const char* region;
};
// Two sub-languages may share a region: primary 0x0A gives ES for both 1 and 3. A pair without a
// row leaves the region empty but keeps the language.
constexpr WindowsRegion kWindowsRegions[] = {
    {0x09, 1, "US"}, {0x09, 2, "GB"}, {0x09, 3, "AU"}, {0x09, 4, "CA"}, {0x0A, 1, "ES"}, {0x0A, 2, "MX"},
    {0x0A, 3, "ES"}, {0x16, 1, "BR"}, {0x16, 2, "PT"}, {0x0C, 1, "FR"}, {0x0C, 3, "CA"}, {0x07, 1, "DE"},
    {0x07, 3, "AT"}, {0x03, 1, "ES"}, {0x56, 1, "ES"}, {0x2D, 1, "ES"},
};

// Both hr and sr give hbs, so the table cannot be turned round to get a unique two-letter code.
constexpr std::pair<const char*, const char*> kThreeLetterCodes[] = {
    {"af", "afr"}, {"an", "arg"}, {"ar", "ara"}, {"be", "bel"}, {"bg", "bul"}, {"br", "bre"}, {"ca", "cat"},
    {"co", "cos"}, {"cs", "ces"}, {"cy", "cym"}, {"da", "dan"}, {"de", "deu"}, {"el", "ell"}, {"en", "eng"},
    {"eo", "epo"}, {"es", "spa"}, {"eu", "eus"}, {"fi", "fin"}, {"fr", "fra"}, {"gd", "gla"}, {"gl", "glg"},
    {"hr", "hbs"}, {"hu", "hun"}, {"is", "isl"}, {"it", "ita"}, {"ja", "jpn"}, {"kk", "kaz"}, {"ko", "kor"},
    {"mk", "mkd"}, {"ms", "zlm"}, {"mt", "mlt"}, {"nb", "nob"}, {"nl", "nld"}, {"nn", "nno"}, {"oc", "oci"},
    {"pl", "pol"}, {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"}, {"sc", "srd"}, {"sk", "slk"}, {"sl", "slv"},
    {"sr", "hbs"}, {"sv", "swe"}, {"tr", "tur"}, {"uk", "ukr"}, {"ur", "urd"}, {"zh", "zho"},
};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
    // UTF-8 byte can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

bool AllDigits(const std::string& text) {
    // Without the empty check, all_of would hold for an empty string and send it on as a Windows
    // id.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<LanguageName> FromWindowsId(const std::string& digits) {
    // Six digits at most keep the value within int, since std::atoi has no defined result on
    // overflow.
    if (digits.size() > 6) return std::nullopt;
    const int id = std::atoi(digits.c_str());
    // For "1033", 1033 & 0x3FF is 9 and 1033 >> 10 is 1, which the tables turn into "en" and "US".
    const int primary = id & 0x3FF;
    const int sub = id >> 10;
    for (const auto& [number, code] : kWindowsPrimaryLanguages) {
        if (number != primary) continue;
        LanguageName name{code, {}};
        for (const WindowsRegion& r : kWindowsRegions)
            if (r.primary == primary && r.sub == sub) name.region = r.region;
        return name;
    }
    // An id whose primary language has no row ends here: 1037 has primary 13, which the table
    // lacks.
    return std::nullopt;
}

}  // namespace

std::optional<LanguageName> ParseLanguageName(const std::string& name) {
    // Digits must be taken first, as the letter test below would reject them.
    if (AllDigits(name)) return FromWindowsId(name);
    std::string rest = name;
    std::replace(rest.begin(), rest.end(), '_', '-');
    const std::size_t dash = rest.find('-');
    // With no dash, find gives npos and substr takes the whole name, so a bare "en" parses with an
    // empty region.
    LanguageName parsed{Lower(rest.substr(0, dash)), {}};
    if (parsed.language.size() < 2 || parsed.language.size() > 3 ||
        !std::all_of(parsed.language.begin(), parsed.language.end(), [](unsigned char c) { return std::isalpha(c); }))
        return std::nullopt;
    // The region is the first two-letter subtag after the language (a script subtag may come first).
    for (std::size_t at = dash; at != std::string::npos;) {
        const std::size_t next = rest.find('-', at + 1);
        // In "zh-Hant-TW" the dash at 2 yields "Hant", skipped for its length, then the dash at 7
        // yields "TW". "es-419" has no two-letter subtag, so its region stays empty.
        const std::string subtag = rest.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (subtag.size() == 2 && std::isalpha(static_cast<unsigned char>(subtag[0]))) {
            parsed.region = Upper(subtag);
            break;
        }
        // After the last subtag this is npos, which ends the loop.
        at = next;
    }
    return parsed;
}

std::string ThreeLetterCode(const std::string& language) {
    // The comparison is exact, so the code must be lower case, as ParseLanguageName returns it.
    for (const auto& [two, three] : kThreeLetterCodes)
        if (language == two) return three;
    return language;
}

std::string NoEngineMessage(const std::string& provider, const MtRequest& request) {
    // The languages appear as the request spells them, so a Windows id shows as its number.
    return "no machine translation from " + request.sourceLanguage + " to " + request.targetLanguage + " (" + provider +
           " has no engine for this pair)";
}

}  // namespace corvane

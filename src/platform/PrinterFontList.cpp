// Printer fonts from a PPD's *Font entries.
#include "platform/PrinterFontList.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace platform {

namespace {

// Reads a printer description line by line, takes the PostScript name between the keyword and the
// colon, and reduces it to a family with FamilyOfPostScriptName, which uses IsStylePart to drop
// trailing style parts. The text after the colon decides the character set, and a set of family
// and character set pairs filters out repeats.
constexpr int kAnsiCharset = 0, kSymbolCharset = 2;

// Words that PostScript names put after the family to name a weight, slant or width of it.
constexpr std::array<std::string_view, 16> kStyleWords = {
    "Bold", "Italic", "Oblique", "Roman", "Book", "Demi", "Light", "Medium",
    "Regular", "Semibold", "Heavy", "Black", "Normal", "Kursiv", "Inclined", "Ultra"};

// True when the part is made of style words only ("BoldOblique", "DemiItalic").
bool IsStylePart(std::string_view part) {
    if (part.empty()) return false;
    while (!part.empty()) {
        // Takes one style word off the front per round, matching case. No word in the table is the
        // start of another, so their order does not matter. "DemiItalic" is used up in two rounds,
        // while "BoldMT" leaves "MT" and is no style part.
        const auto word = std::find_if(kStyleWords.begin(), kStyleWords.end(),
                                       [&](std::string_view w) { return part.substr(0, w.size()) == w; });
        if (word == kStyleWords.end()) return false;
        part.remove_prefix(word->size());
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string FamilyOfPostScriptName(std::string_view postScriptName) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= postScriptName.size()) {
        const auto dash = postScriptName.find('-', start);
        const auto end = dash == std::string_view::npos ? postScriptName.size() : dash;
        // Empty parts from doubled, leading or trailing dashes are dropped, so a name of dashes
        // only gives an empty family.
        if (end > start) parts.push_back(postScriptName.substr(start, end - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    // The first part always names the family, also when it reads like a style ("Black-Bold").
    while (parts.size() > 1 && IsStylePart(parts.back())) parts.pop_back();
    std::string family;
    for (std::string_view part : parts) {
        if (!family.empty()) family += ' ';
        family += part;
    }
    return family;
}

std::vector<FontFace> FontsOfPrinterDescription(std::istream& ppd) {
    static constexpr std::string_view kFontKeyword = "*Font ";
    std::vector<FontFace> faces;
    std::set<std::pair<std::string, int>> seen;
    std::string line;
    while (std::getline(ppd, line)) {
        std::string_view entry(line);
        // The keyword includes its blank, so longer keywords that begin with "*Font" do not match;
        // a line shorter than the keyword simply compares unequal.
        if (entry.substr(0, kFontKeyword.size()) != kFontKeyword) continue;
        entry.remove_prefix(kFontKeyword.size());
        const auto colon = entry.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string family = FamilyOfPostScriptName(Trimmed(entry.substr(0, colon)));
        if (family.empty()) continue;
        const std::string_view encoding = Trimmed(entry.substr(colon + 1));
        const int charset = encoding.substr(0, 7) == "Special" ? kSymbolCharset : kAnsiCharset;
        // "Helvetica" and "Helvetica-Bold" with the same encoding give one face. The set only
        // detects repeats; the vector keeps the order of the file.
        if (!seen.emplace(family, charset).second) continue;
        faces.push_back({family, charset, font_kind::Device});
    }
    return faces;
}

}  // namespace platform

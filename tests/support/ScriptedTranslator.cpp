// The scripted translator's handling of a box's text.
#include "support/ScriptedTranslator.h"

#include "automation/Utf8.h"

namespace testsupport {

// Supplies the text steps of a scripted translation: a box's text is measured without its trailing
// paragraph ends, then cut out or divided into stretches within that length, while plain strings
// are shifted letter by letter or escaped. TextLength sets the bound that both TextOf and
// Stretches keep to, and no state is held between calls.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\v') out += '\n';
        else out += c;
    }
    return out;
}

std::string OtherWords(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'a' && c <= 'y') ++c;
        else if (c == 'z') c = 'a';
        else if (c >= 'A' && c <= 'Y') ++c;
        else if (c == 'Z') c = 'A';
    }
    return out;
}

std::size_t TextLength(const rtfbox::Document& document) {
    std::size_t n = document.size();
    while (n > 0 && document.CodePoint(n - 1) == U'\r') --n;
    return n;
}

std::string TextOf(const rtfbox::Document& document) {
    return automation::SubstrCodePoints(document.Text(), 0, TextLength(document));
}

std::vector<Stretch> Stretches(const rtfbox::Document& document) {
    std::vector<Stretch> stretches;
    const std::size_t n = TextLength(document);
    for (std::size_t i = 0; i < n; ++i) {
        const bool keep = document.CodePoint(i) == U'\v' || document.Format(i).carried.find(";field=") != std::string::npos;
        // A kept character starts its own stretch, and so does the character after it: in one
        // format, "ab\vcd" gives {0,2}, {2,1} not typed, and {3,2}. A non-empty list means i is at
        // least 1, so i - 1 is valid.
        if (!stretches.empty() && !keep && stretches.back().typed && document.FormatIndex(i) == document.FormatIndex(i - 1)) {
            ++stretches.back().length;
            continue;
        }
        stretches.push_back({i, 1, !keep});
    }
    return stretches;
}

}  // namespace testsupport

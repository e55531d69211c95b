// The RTF writer. Its dialect is chosen so that removing every "\par" from the output (which
// the translation memory exchange does) leaves valid RTF with the same text minus the
// paragraph ends: \par is always followed by a line end, no other word begins with "par",
// and a backslash in text never appears as a backslash.
#include "rtfbox/RtfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "rtfbox/CodePage.h"
#include "rtfbox/RtfControlWords.h"

namespace rtfbox {
namespace {

constexpr int kNotAssigned = -1;

// Font and colour tables of one document, numbered in order of first use.
class Tables {
public:
    explicit Tables(const Document& doc, const Document* numberedLike = nullptr)
        : doc_(doc), fontOf_(doc.formats().size(), kNotAssigned), colourOf_(doc.formats().size(), kNotAssigned) {
        if (numberedLike) {
            const Tables model(*numberedLike);
            for (const auto* font : model.fonts_) Number(*font);
            for (uint32_t rgb : model.colours_) NumberColour(rgb);
        }
        for (const auto& item : doc.items()) Assign(item.format);
        Assign(doc.EndFormatIndex());
    }

    int FontOf(uint32_t format) const { return fontOf_[format]; }
    int ColourOf(uint32_t format) const { return colourOf_[format]; }

    void WriteFontTable(std::string& out) const;
    void WriteColourTable(std::string& out) const;

private:
    void Assign(uint32_t format) {
        if (fontOf_[format] != kNotAssigned) return;
        const CharFormat& f = doc_.formats()[format];
        fontOf_[format] = Number({f.fontName, f.charset});
        colourOf_[format] = NumberColour(f.colour & 0xFFFFFF);
    }
    int Number(const std::pair<std::string, int16_t>& key) {
        auto [font, newFont] = fontNumbers_.try_emplace(key, static_cast<int>(fonts_.size()));
        if (newFont) fonts_.push_back(&font->first);
        return font->second;
    }
    // Colour 0 of the table is "automatic"; the box's colours are always explicit.
    int NumberColour(uint32_t rgb) {
        auto [colour, newColour] = colourNumbers_.try_emplace(rgb, static_cast<int>(colours_.size()) + 1);
        if (newColour) colours_.push_back(rgb);
        return colour->second;
    }

    const Document& doc_;
    std::vector<int> fontOf_;
    std::vector<int> colourOf_;
    std::map<std::pair<std::string, int16_t>, int> fontNumbers_;
    std::vector<const std::pair<std::string, int16_t>*> fonts_;
    std::map<uint32_t, int> colourNumbers_;
    std::vector<uint32_t> colours_;
};

void AppendNumber(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
    // The shortest text that reads back to the same float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendHexByte(std::string& out, uint8_t byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// \uN takes a signed 16-bit number.
void AppendUnicodeUnit(std::string& out, char32_t unit) {
    out += "\\u";
    AppendNumber(out, unit > 0x7FFF ? static_cast<int64_t>(unit) - 0x10000 : static_cast<int64_t>(unit));
}

// A character outside printable ASCII as \uN with one fallback character (the document
// declares \uc1).
void AppendUnicode(std::string& out, char32_t cp, bool westernFallback) {
    if (cp > 0xFFFF && cp <= 0x10FFFF) {
        const char32_t v = cp - 0x10000;
        AppendUnicodeUnit(out, 0xD800 + (v >> 10));
        out += '?';
        AppendUnicodeUnit(out, 0xDC00 + (v & 0x3FF));
        out += '?';
        return;
    }
    AppendUnicodeUnit(out, cp > 0x10FFFF ? 0xFFFD : cp);
    const auto fallback = westernFallback && cp >= 0x80 ? EncodeWindows1252(cp) : std::nullopt;
    if (fallback) {
        AppendHexByte(out, *fallback);
    } else {
        out += '?';
    }
}

void AppendTableText(std::string& out, const std::string& utf8Text) {
    std::size_t i = 0;
    while (i < utf8Text.size()) {
        const auto byte = static_cast<uint8_t>(utf8Text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '{' && byte != '}' && byte != ';') {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        if (byte >= 0x20 && byte < 0x7F) {
            AppendHexByte(out, byte);  // markup characters and the ';' terminator
            ++i;
            continue;
        }
        if (byte < 0x80) {
            AppendUnicode(out, byte, false);  // control characters
            ++i;
            continue;
        }
        // Decode the UTF-8 sequence by hand: the table text came from a CharFormat.
        char32_t cp = 0;
        int length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
        if (length == 1 || i + static_cast<std::size_t>(length) > utf8Text.size()) {
            cp = 0xFFFD;
            length = 1;
        } else {
            cp = byte & (0x7F >> length);
            for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<uint8_t>(utf8Text[i + k]) & 0x3F);
        }
        AppendUnicode(out, cp, false);
        i += static_cast<std::size_t>(length);
    }
}

void Tables::WriteFontTable(std::string& out) const {
    out += "{\\fonttbl";
    for (std::size_t n = 0; n < fonts_.size(); ++n) {
        out += "{\\f";
        AppendNumber(out, static_cast<int64_t>(n));
        out += "\\fnil\\fcharset";
        AppendNumber(out, fonts_[n]->second);
        out += ' ';
        AppendTableText(out, fonts_[n]->first);
        out += ";}";
    }
    out += '}';
}

void Tables::WriteColourTable(std::string& out) const {
    out += "{\\colortbl;";
    for (uint32_t rgb : colours_) {
        out += "\\red";
        AppendNumber(out, rgb & 0xFF);
        out += "\\green";
        AppendNumber(out, (rgb >> 8) & 0xFF);
        out += "\\blue";
        AppendNumber(out, (rgb >> 16) & 0xFF);
        out += ';';
    }
    out += '}';
}

class BodyWriter {
public:
    BodyWriter(const Document& doc, const Tables& tables, std::string& out) : doc_(doc), tables_(tables), out_(out) {}

    void Write() {
        std::optional<uint32_t> current;
        for (const auto& item : doc_.items()) {
            if (!current || *current != item.format) {
                ChangeFormat(current, item.format);
                current = item.format;
            }
            WriteCharacter(item.codePoint, doc_.formats()[item.format]);
        }
        // The end mark's format: the state the document closes in.
        if (!current || *current != doc_.EndFormatIndex()) ChangeFormat(current, doc_.EndFormatIndex());
    }

private:
    void Word(std::string_view word) {
        out_ += word;
        delimit_ = true;
    }
    void Word(std::string_view word, int64_t parameter) {
        out_ += word;
        AppendNumber(out_, parameter);
        delimit_ = true;
    }
    void Toggle(std::string_view on, std::string_view off, bool was, bool now, bool first) {
        if (first ? now : was != now) Word(now ? on : off);
    }

    void ChangeFormat(std::optional<uint32_t> fromIndex, uint32_t toIndex) {
        const bool first = !fromIndex;
        const CharFormat& to = doc_.formats()[toIndex];
        const CharFormat& from = doc_.formats()[first ? toIndex : *fromIndex];
        if (first || tables_.FontOf(*fromIndex) != tables_.FontOf(toIndex)) Word("\\f", tables_.FontOf(toIndex));
        const bool sizeChanged = first || from.size != to.size;
        if (sizeChanged) WriteSize(to.size);
        if (first || tables_.ColourOf(*fromIndex) != tables_.ColourOf(toIndex)) Word("\\cf", tables_.ColourOf(toIndex));
        Toggle("\\b", "\\b0", from.bold, to.bold, first);
        Toggle("\\i", "\\i0", from.italic, to.italic, first);
        Toggle("\\ul", "\\ulnone", from.underline, to.underline, first);
        Toggle("\\shad", "\\shad0", from.shadow, to.shadow, first);
        Toggle("\\embo", "\\embo0", from.emboss, to.emboss, first);
        Toggle("\\strike", "\\strike0", from.extraA, to.extraA, first);
        Toggle("\\caps", "\\caps0", from.extraB, to.extraB, first);
        // \up and \dn are heights in half-points, so they follow size changes too.
        const bool offsetChanged = first ? to.offset != 0.0f : from.offset != to.offset || (to.offset != 0.0f && sizeChanged);
        if (offsetChanged) WriteOffset(to.offset, to.size);
        if (first ? !to.carried.empty() : from.carried != to.carried) WriteCarried(to.carried);
    }

    void WriteCarried(const std::string& carried) {
        out_ += "{\\*\\";
        out_ += kCarriedWord;
        out_ += ' ';
        AppendTableText(out_, carried);
        out_ += '}';
        delimit_ = false;
    }

    static int64_t HalfPoints(double points) {
        const double halfPoints = std::round(points * 2.0);
        return static_cast<int64_t>(std::clamp(halfPoints, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
    }

    void WriteSize(float size) {
        const int64_t halfPoints = std::max<int64_t>(1, HalfPoints(size));
        Word("\\fs", halfPoints);
        if (static_cast<double>(halfPoints) != static_cast<double>(size) * 2.0) WriteExact(kExactSizeWord, size);
    }

    void WriteOffset(float offset, float size) {
        if (offset == 0.0f) {
            Word("\\up0");
            return;
        }
        const int64_t halfPoints = HalfPoints(std::abs(static_cast<double>(offset)) / 100.0 * size);
        Word(offset > 0 ? "\\up" : "\\dn", halfPoints);
        WriteExact(kExactOffsetWord, offset);
    }

    // What \fs and \up cannot hold exactly rides in an ignorable destination of our own.
    void WriteExact(std::string_view word, float value) {
        out_ += "{\\*\\";
        out_ += word;
        out_ += ' ';
        AppendFloat(out_, value);
        out_ += '}';
        delimit_ = false;
    }

    void WriteCharacter(char32_t cp, const CharFormat& format) {
        switch (cp) {
        case U'\r':
            out_ += "\\par\n";
            delimit_ = false;
            return;
        case U'\v': Word("\\line"); return;
        case U'\t': Word("\\tab"); return;
        case U'\\':
            out_ += "\\'5c";
            delimit_ = false;
            return;
        case U'{':
        case U'}':
            out_ += '\\';
            out_ += static_cast<char>(cp);
            delimit_ = false;
            return;
        default: break;
        }
        if (cp >= 0x20 && cp < 0x7F) {
            if (delimit_) out_ += ' ';
            out_ += static_cast<char>(cp);
        } else {
            // A \'hh fallback only makes sense where readers take bytes as Western text.
            AppendUnicode(out_, cp, format.charset == 0 || format.charset == 1);
        }
        delimit_ = false;
    }

    const Document& doc_;
    const Tables& tables_;
    std::string& out_;
    bool delimit_ = false;  // the last thing written was a control word that text must not touch
};

}  // namespace

std::string RtfHeaderOf(const Document& document) {
    const Tables tables(document);
    std::string out;
    tables.WriteFontTable(out);
    tables.WriteColourTable(out);
    return out;
}

std::string WriteRtf(const Document& document, const RtfWriteOptions& options) {
    const Tables tables(document, options.numberedLike);
    std::string out;
    out.reserve(document.size() + document.size() / 8 + 256);
    // Nothing but a control word may follow "{\rtf1\ansi": a header spliced in right there
    // must not run into a word such as \ansicpg.
    out += "{\\rtf1\\ansi\\deff0\\uc1";
    tables.WriteFontTable(out);
    tables.WriteColourTable(out);
    if (!options.exchangeMode) {
        out += "\\viewkind4\\viewscale";
        AppendNumber(out, options.zoomPercent);
    }
    out += '\n';
    BodyWriter(document, tables, out).Write();
    out += "}";
    return out;
}

}  // namespace rtfbox

// Line-preserving INI parser and writer used by the settings store and the class store.
#include "platform/IniDocument.h"

#include <cctype>

#include "platform/TextEncoding.h"

namespace platform {
namespace {

// Parse turns the text into classified lines that hold both the raw text and the unescaped name
// and value; queries read the unescaped fields, while Serialize joins only the raw text. Set
// therefore has to fill both, passing names and values through EscapeIniText so that a later Parse
// gives them back. Get, Set, Remove and Keys first call FindSection, then scan to SectionEnd, so a
// section is the lines from its first matching header up to the next header. Lines before the
// first header are kept but belong to no section.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Works on text that is still escaped, so a significant blank written as \s survives the trim.
// Trimming after unescaping would lose it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Position of the first '=' that no backslash escapes, or npos.
std::size_t FindUnescapedEquals(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The character after a backslash is skipped whatever it is: in a\=b=c the '=' at index 2
        // is passed over and index 4 is returned. A backslash at the very end just ends the loop.
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '=') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// A name needs more escapes than a value, because the parser looks for the '=' or the brackets
// around it. The text " a=b" becomes \sa\=b as a name and \sa=b as a value. CR and LF are escaped
// in both, so one entry stays on one line.
std::string EscapeIniText(std::string_view text, bool isName) {
    std::string out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A one-character text is both first and last, so a single blank becomes \s.
        const bool atEdge = i == 0 || i + 1 == text.size();
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        case '=': out += isName ? "\\=" : "="; break;
        case ']': out += isName ? "\\]" : "]"; break;
        case '[': out += (isName && i == 0) ? "\\[" : "["; break;
        case ';': out += (i == 0) ? "\\;" : ";"; break;
        case '#': out += (i == 0) ? "\\#" : "#"; break;
        case ' ': out += atEdge ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

std::string UnescapeIniText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept as it stands.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Each pair is consumed whole, from left to right, so an escaped backslash followed by n
        // yields a backslash and the letter n, not a line feed.
        const char e = text[++i];
        switch (e) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 's': out += ' '; break;
        default: out += e;  // "\\", "\=", "\[", "\]", "\;" and anything unknown stand for themselves
        }
    }
    return out;
}

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    std::size_t start = 0;
    // A text that ends in a line feed gives no extra empty line, so parsing and serializing again
    // does not make the text grow.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line;
        line.raw = std::string(raw);
        const std::string_view body = TrimBlanks(raw);
        if (body.size() >= 2 && body.front() == '[' && body.back() == ']') {
            line.kind = Line::Kind::Section;
            // Blanks inside the brackets are trimmed before unescaping: "[ a ]" names the section
            // "a".
            line.name = UnescapeIniText(TrimBlanks(body.substr(1, body.size() - 2)));
        } else if (!body.empty() && body.front() != ';' && body.front() != '#') {
            const std::size_t eq = FindUnescapedEquals(body);
            // A line without an unescaped '=', or with nothing before it, stays of kind Other: it
            // is written back unchanged but no lookup sees it.
            if (eq != std::string_view::npos && eq > 0) {
                line.kind = Line::Kind::Entry;
                line.name = UnescapeIniText(TrimBlanks(body.substr(0, eq)));
                line.value = UnescapeIniText(TrimBlanks(body.substr(eq + 1)));
            }
        }
        doc.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return doc;
}

// Each line gets a plain line feed, also the last one and those read with CR LF, since Parse drops
// the line ends.
std::string IniDocument::Serialize() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

// The first match wins; a later section of the same name is not searched.
std::size_t IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section && EqualsAsciiNoCase(lines_[i].name, section)) return i;
    }
    return lines_.size();
}

// Needs the index of a real header; callers rule out the "missing" result of FindSection before
// calling.
std::size_t IniDocument::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Kind::Section) ++i;
    return i;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == lines_.size()) return std::nullopt;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Line::Kind::Entry && EqualsAsciiNoCase(lines_[i].name, key)) return lines_[i].value;
    }
    return std::nullopt;
}

// Changes the first matching entry in place, or else adds one, creating the section at the end of
// the document when it is missing. Other lines keep their raw text.
void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::size_t header = FindSection(section);
    if (header == lines_.size()) {
        Line head;
        head.kind = Line::Kind::Section;
        head.name = std::string(section);
        head.raw = "[" + EscapeIniText(section, true) + "]";
        lines_.push_back(std::move(head));
        header = lines_.size() - 1;
    }
    const std::size_t end = SectionEnd(header);
    Line entry;
    entry.kind = Line::Kind::Entry;
    entry.value = std::string(value);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Line::Kind::Entry && EqualsAsciiNoCase(lines_[i].name, key)) {
            entry.name = lines_[i].name;  // keep the stored spelling of the name
            // The line is rebuilt, so blanks around the '=' go: "Key = 1" set to 2 becomes
            // "Key=2".
            entry.raw = EscapeIniText(entry.name, true) + "=" + EscapeIniText(value, false);
            lines_[i] = std::move(entry);
            return;
        }
    }
    entry.name = std::string(key);
    entry.raw = EscapeIniText(key, true) + "=" + EscapeIniText(value, false);
    // New keys go after the section's last entry, before trailing blank or comment lines.
    std::size_t at = end;
    while (at > header + 1 && lines_[at - 1].kind == Line::Kind::Other && TrimBlanks(lines_[at - 1].raw).empty()) --at;
    // With a header at 0, an entry at 1, a blank line at 2 and the next header at 3, the new entry
    // goes in at 2 and the blank line still separates the sections.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

// Erases only the first matching entry; a second one with the same name would then be what Get
// finds.
bool IniDocument::Remove(std::string_view section, std::string_view key) {
    const std::size_t header = FindSection(section);
    if (header == lines_.size()) return false;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Line::Kind::Entry && EqualsAsciiNoCase(lines_[i].name, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// Comments and blank lines between this header and the next go with the section.
bool IniDocument::RemoveSection(std::string_view section) {
    const std::size_t header = FindSection(section);
    if (header == lines_.size()) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    return true;
}

std::vector<std::string> IniDocument::Sections() const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Section) out.push_back(line.name);
    }
    return out;
}

// Names come in file order with their stored spelling, and a repeated key is listed each time; a
// missing section gives an empty list.
std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> out;
    const std::size_t header = FindSection(section);
    if (header == lines_.size()) return out;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Line::Kind::Entry) out.push_back(lines_[i].name);
    }
    return out;
}

}  // namespace platform

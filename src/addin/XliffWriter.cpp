// The XLIFF writers, 1.2 and 2.1.
#include "addin/XliffWriter.h"

#include "addin/XliffNamespaces.h"
#include "automation/Utf8.h"

namespace addin {
namespace {

using corvane::CodedPiece;
using corvane::CodedText;
using corvane::CodeKind;
using corvane::CodeRole;
using corvane::InlineCode;

// Write21 binds this namespace to the prefix mtc on the root element, and AppendUnit21 writes its
// match elements under that prefix, so the two must change together.
constexpr const char* kMatchesNamespace = "urn:oasis:names:tc:xliff:matches:2.0";
// The one segment of a 2.1 unit; no code of the unit has this id (theirs are numbers).
constexpr const char* kSegmentId = "seg";

// The gaps leave out the control characters other than tab, line feed and carriage return, the
// surrogates D800 to DFFF, and FFFE and FFFF. XmlText drops whatever fails here without a
// replacement.
bool AllowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Attribute values lose their tabs and line breaks to blanks when read, unless written as
// character references.
std::string XmlAttribute(const std::string& utf8) {
    std::string out;
    // XmlText runs first, so the ampersands of the references added below are not escaped a second
    // time. It has already turned "\v" into a newline, so "a\vb" ends as "a&#10;b". Going byte by
    // byte is sound because no byte of a multi-byte UTF-8 character equals a tab or newline.
    for (char c : XmlText(utf8)) {
        if (c == '\n') {
            out += "&#10;";
        } else if (c == '\t') {
            out += "&#9;";
        } else {
            out += c;
        }
    }
    return out;
}

// Callers pass the raw value, as it is escaped here; escaping it beforehand would double the
// ampersands. The name goes out as it stands, and the leading blank separates it from whatever was
// written before.
void AppendAttribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += XmlAttribute(value);
    out += '"';
}

// A 1.2 ctype for a formatting code: the standard one for a single property, else an own one
// spelled from its display text ("x-bold-12-pt").
std::string FormatCtype(const std::string& display) {
    if (display == "bold" || display == "italic") return display;
    if (display == "underline") return "underlined";
    if (display == "link") return "link";
    // XLIFF 1.2 wants own ctype values to begin with "x-". The prefix also ends in the hyphen that
    // the loop looks for, so separators at the front of the display text add nothing.
    std::string type = "x-";
    for (char c : display) {
        // Only ASCII letters and digits count, whatever the locale. A run of other bytes, those of
        // accented letters included, becomes one hyphen: "Bold, 12 pt" gives "x-bold-12-pt".
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word) type += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        else if (type.back() != '-') type += '-';
    }
    while (type.size() > 2 && type.back() == '-') type.pop_back();
    // A display text without a single ASCII letter or digit leaves just the prefix, which is
    // replaced by a general name.
    return type.size() > 2 ? type : "x-format";
}

// The closing tag carries no id, so a reader pairs it by nesting alone. The calls must therefore
// arrive properly nested, which CodedContent sees to.
void AppendCode12(std::string& out, const InlineCode& code) {
    switch (code.kind) {
    case CodeKind::Open:
        out += "<g";
        AppendAttribute(out, "id", code.id);
        AppendAttribute(out, "ctype", FormatCtype(code.display));
        out += '>';
        return;
    case CodeKind::Close: out += "</g>"; return;
    case CodeKind::Standalone:
        out += "<x";
        AppendAttribute(out, "id", code.id);
        AppendAttribute(out, "ctype", code.role == CodeRole::LineBreak ? "lb" : "x-field");
        AppendAttribute(out, "equiv-text", code.equiv);
        out += "/>";
        return;
    }
}

InlineCode ClosingOf(const InlineCode& open) {
    InlineCode close = open;
    close.kind = CodeKind::Close;
    return close;
}

// A paired code whose closing half is missing (a translation cut short) would leave the
// element open; 1.2 and 2.1 writers then close it at the end, and a closing code without its
// opening is left out, so the content is always well-formed.
template <class WriteCode>
std::string CodedContent(const CodedText& text, WriteCode writeCode, bool pairedAsElements) {
    std::string out;
    // The opening codes still without their closing half, innermost last. It fills only when
    // pairedAsElements is set; otherwise the codes are written just as they come and the final
    // loop has nothing to close.
    std::vector<const InlineCode*> open;
    for (const CodedPiece& piece : text.Pieces()) {
        if (!piece.isCode) {
            out += XmlText(piece.text);
            continue;
        }
        const InlineCode& code = piece.code;
        // Take open 1, open 2, close 1, close 2. At close 1 the innermost code is 2, so the search
        // stops with at = 1: 2 is closed, then 1, and 2 is opened again. Close 2 then matches the
        // innermost code and is written normally. The result is 1 around 2, followed by a second
        // element for 2.
        if (pairedAsElements && code.kind == CodeKind::Close) {
            if (open.empty() || open.back()->id != code.id) {
                // Crossed or unopened: close what stands between, then reopen it.
                std::size_t at = open.size();
                while (at > 0 && open[at - 1]->id != code.id) --at;
                // No open code has this id, so writing the closing tag would end some other
                // element or none.
                if (at == 0) continue;
                // Runs from the innermost code down to index at, the one just inside the code
                // being closed, as elements must end in the reverse of the order they began.
                for (std::size_t i = open.size(); i-- > at;) writeCode(out, ClosingOf(*open[i]));
                writeCode(out, code);
                // Copied before the resize below, which cuts off the matched code at index at - 1
                // together with all that stood inside it.
                std::vector<const InlineCode*> reopen(open.begin() + static_cast<std::ptrdiff_t>(at), open.end());
                open.resize(at - 1);
                for (const InlineCode* again : reopen) {
                    writeCode(out, *again);
                    open.push_back(again);
                }
                // The closing tag is already out; going on to the common write below would give it
                // twice.
                continue;
            }
            open.pop_back();
        } else if (pairedAsElements && code.kind == CodeKind::Open) {
            open.push_back(&code);
        }
        writeCode(out, code);
    }
    // Whatever is still open at the end of the text is closed from the inside out.
    for (std::size_t i = open.size(); i-- > 0;) writeCode(out, ClosingOf(*open[i]));
    return out;
}

// As in 1.2, the closing tag has no id and relies on the nesting. The display text of the closing
// half is therefore given on the opening tag, as dispEnd: "bold" gives "/bold".
void AppendCode21(std::string& out, const InlineCode& code) {
    switch (code.kind) {
    case CodeKind::Open:
        out += "<pc";
        AppendAttribute(out, "id", code.id);
        AppendAttribute(out, "type", "fmt");
        AppendAttribute(out, "dispStart", code.display);
        AppendAttribute(out, "dispEnd", "/" + code.display);
        out += '>';
        return;
    case CodeKind::Close: out += "</pc>"; return;
    case CodeKind::Standalone:
        out += "<ph";
        AppendAttribute(out, "id", code.id);
        if (code.role == CodeRole::LineBreak) {
            AppendAttribute(out, "type", "fmt");
            // The subtype xlf:lb belongs with type "fmt", so the two attributes are set together.
            AppendAttribute(out, "subType", "xlf:lb");
        } else {
            AppendAttribute(out, "type", "other");
        }
        AppendAttribute(out, "disp", code.display);
        AppendAttribute(out, "equiv", code.equiv);
        out += "/>";
        return;
    }
}

// The code texts of the source stand in for those of a translation's codes (a code read back
// carries its id only).
std::string Content12(const CodedText& text) { return CodedContent(text, AppendCode12, true); }
std::string Content21(const CodedText& text) { return CodedContent(text, AppendCode21, true); }

// The 1.2 schema wants the source first and the target straight after it; the alternatives and the
// note may only follow these.
void AppendUnit12(std::string& out, const XliffUnit& unit) {
    out += "      <trans-unit";
    AppendAttribute(out, "id", unit.id);
    if (!unit.resname.empty()) AppendAttribute(out, "resname", unit.resname);
    // An exact match from the memory gets the state "translated" below but not this approval.
    if (unit.target && unit.targetOrigin == TargetOrigin::Kept) out += " approved=\"yes\"";  // a kept translation is a finished one
    out += " xml:space=\"preserve\">\n";
    out += "        <source>" + Content12(unit.source) + "</source>\n";
    if (unit.target) {
        // Each case writes only the opening tag; the content and the closing tag follow once after
        // the switch. A new origin needs a case here, or its closing tag would stand without an
        // opening one.
        switch (unit.targetOrigin) {
        case TargetOrigin::Kept: out += "        <target state=\"translated\">"; break;
        case TargetOrigin::ExactMatch: out += "        <target state=\"translated\" state-qualifier=\"exact-match\">"; break;
        case TargetOrigin::FuzzyMatch:
            out += "        <target state=\"needs-review-translation\" state-qualifier=\"fuzzy-match\">";
            break;
        case TargetOrigin::MachineTranslation:
            out += "        <target state=\"needs-review-translation\" state-qualifier=\"mt-suggestion\">";
            break;
        }
        out += Content12(*unit.target) + "</target>\n";
    }
    for (const XliffMatch& match : unit.matches) {
        out += "        <alt-trans";
        AppendAttribute(out, "match-quality", std::to_string(match.value));
        AppendAttribute(out, "origin", match.origin);
        out += ">\n          <source>" + Content12(match.source) + "</source>\n";
        out += "          <target>" + Content12(match.target) + "</target>\n        </alt-trans>\n";
    }
    if (!unit.note.empty()) out += "        <note>" + XmlText(unit.note) + "</note>\n";
    out += "      </trans-unit>\n";
}

// The 2.x schema fixes the order within a unit: module elements such as the matches, then the
// notes, then the segment.
void AppendUnit21(std::string& out, const XliffUnit& unit) {
    out += "    <unit";
    AppendAttribute(out, "id", unit.id);
    if (!unit.resname.empty()) AppendAttribute(out, "name", unit.resname);
    out += ">\n";
    if (!unit.matches.empty()) {
        out += "      <mtc:matches>\n";
        for (const XliffMatch& match : unit.matches) {
            out += "        <mtc:match";
            // Points at the segment written further down, whose id comes from the same constant; a
            // match with "#seg" thus refers to the segment "seg".
            AppendAttribute(out, "ref", std::string("#") + kSegmentId);
            AppendAttribute(out, "matchQuality", std::to_string(match.value));
            AppendAttribute(out, "origin", match.origin);
            out += ">\n          <source xml:space=\"preserve\">" + Content21(match.source) + "</source>\n";
            out += "          <target xml:space=\"preserve\">" + Content21(match.target) + "</target>\n        </mtc:match>\n";
        }
        out += "      </mtc:matches>\n";
    }
    if (!unit.note.empty()) out += "      <notes>\n        <note>" + XmlText(unit.note) + "</note>\n      </notes>\n";
    out += "      <segment";
    AppendAttribute(out, "id", kSegmentId);
    // Without a target the segment gets no state at all. Kept translations and exact matches both
    // come out as "translated", so the 2.1 file does not tell them apart.
    if (unit.target) {
        if (unit.targetOrigin == TargetOrigin::FuzzyMatch) {
            out += " state=\"initial\" subState=\"pelorin:fuzzy-match\"";
        } else if (unit.targetOrigin == TargetOrigin::MachineTranslation) {
            out += " state=\"initial\" subState=\"pelorin:mt-suggestion\"";
        } else {
            out += " state=\"translated\"";
        }
    }
    out += ">\n        <source xml:space=\"preserve\">" + Content21(unit.source) + "</source>\n";
    if (unit.target) out += "        <target xml:space=\"preserve\">" + Content21(*unit.target) + "</target>\n";
    out += "      </segment>\n    </unit>\n";
}

std::string Write12(const XliffFileInfo& file, const std::vector<XliffUnit>& units) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<xliff version=\"1.2\" xmlns=\"") + kXliff12Namespace + "\">\n";
    out += "  <file";
    AppendAttribute(out, "original", file.original);
    AppendAttribute(out, "source-language", file.sourceLanguage);
    if (!file.targetLanguage.empty()) AppendAttribute(out, "target-language", file.targetLanguage);
    out += " datatype=\"x-pptx\">\n    <body>\n";
    for (const XliffUnit& unit : units) AppendUnit12(out, unit);
    out += "    </body>\n  </file>\n</xliff>\n";
    return out;
}

std::string Write21(const XliffFileInfo& file, const std::vector<XliffUnit>& units) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<xliff xmlns=\"") + kXliff20Namespace + "\" xmlns:mtc=\"" + kMatchesNamespace + "\" version=\"2.1\"";
    AppendAttribute(out, "srcLang", file.sourceLanguage);
    if (!file.targetLanguage.empty()) AppendAttribute(out, "trgLang", file.targetLanguage);
    // A fixed id is enough, as the document holds a single file element.
    out += ">\n  <file id=\"f1\"";
    AppendAttribute(out, "original", file.original);
    out += ">\n";
    for (const XliffUnit& unit : units) AppendUnit21(out, unit);
    out += "  </file>\n</xliff>\n";
    return out;
}

}  // namespace

std::string XmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Decoded to whole code points, because AllowedInXml judges characters and not bytes.
    for (char32_t c : automation::ToUtf32(utf8)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Escaped so that the result also fits an attribute in double quotes. The apostrophe is
        // left alone, so it must not be put into one in single quotes.
        case '"': out += "&quot;"; break;
        // Must be caught before the default case, which would drop it: XML 1.0 does not allow
        // U+000B.
        case '\v': out += '\n'; break;
        case '\r': out += "&#13;"; break;  // kept: a parser would turn a bare CR into LF
        default:
            if (AllowedInXml(c)) out += automation::ToUtf8(c);
        }
    }
    return out;
}

XliffUnit UnitOf(const PresentationSegment& segment, int number) {
    XliffUnit unit;
    unit.id = segment.unitId.empty() ? std::to_string(number) : segment.unitId;
    // The resname and the note both fall back on the place, so a segment with neither a location
    // nor a note carries the same text in both.
    unit.resname = segment.location.empty() ? segment.place : segment.location;
    unit.note = segment.note.empty() ? segment.place : segment.note;
    // A segment read without its runs (tests, older callers) has its plain text only.
    unit.source = segment.codes.source.Empty() ? CodedText(segment.sourceText) : segment.codes.source;
    // The target with its inline codes wins over the plain text. With neither, the unit has no
    // target and its origin keeps the default, which the writers then do not look at.
    if (segment.target) {
        unit.target = segment.target;
    } else if (segment.targetText) {
        unit.target = CodedText(*segment.targetText);
    }
    // Kept but never confirmed: the machine's suggestion still waits for its review.
    if (unit.target && !segment.machineTranslation.empty()) unit.targetOrigin = TargetOrigin::MachineTranslation;
    // The matches are left empty; a caller that has some adds them before writing.
    return unit;
}

std::string WriteXliff(const XliffFileInfo& file, const std::vector<XliffUnit>& units, XliffVersion version) {
    return version == XliffVersion::V2_1 ? Write21(file, units) : Write12(file, units);
}

std::string WriteXliff(const XliffFileInfo& file, const std::vector<PresentationSegment>& segments) {
    std::vector<XliffUnit> units;
    units.reserve(segments.size());
    int number = 0;
    // The number goes up for every segment, also for those with an id of their own, so a third
    // segment without an id becomes "3" even when the first two have theirs.
    for (const PresentationSegment& segment : segments) units.push_back(UnitOf(segment, ++number));
    return Write12(file, units);
}

}  // namespace addin

// The XLIFF 1.2 writer.
#include "addin/XliffWriter.h"

#include "automation/Utf8.h"

namespace addin {
namespace {

bool AllowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Attribute values lose their tabs and line breaks to blanks when read, unless written as
// character references.
std::string XmlAttribute(const std::string& utf8) {
    std::string out;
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

void AppendAttribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += XmlAttribute(value);
    out += '"';
}

void AppendUnit(std::string& out, int id, const PresentationSegment& segment) {
    out += "      <trans-unit";
    AppendAttribute(out, "id", std::to_string(id));
    AppendAttribute(out, "resname", segment.location.empty() ? segment.place : segment.location);
    const bool suggestion = !segment.machineTranslation.empty();
    // A kept translation is a finished one, unless it is a machine translation to be reviewed.
    if (segment.targetText && !suggestion) out += " approved=\"yes\"";
    out += " xml:space=\"preserve\">\n";
    out += "        <source>" + XmlText(segment.sourceText) + "</source>\n";
    const std::string state =
        suggestion ? R"(state="needs-review-translation" state-qualifier="mt-suggestion")" : R"(state="translated")";
    if (segment.targetText) out += "        <target " + state + ">" + XmlText(*segment.targetText) + "</target>\n";
    out += "        <note>" + XmlText(segment.place) + "</note>\n";
    out += "      </trans-unit>\n";
}

}  // namespace

std::string XmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : automation::ToUtf32(utf8)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\v': out += '\n'; break;
        case '\r': out += "&#13;"; break;  // kept: a parser would turn a bare CR into LF
        default:
            if (AllowedInXml(c)) out += automation::ToUtf8(c);
        }
    }
    return out;
}

std::string WriteXliff(const XliffFileInfo& file, const std::vector<PresentationSegment>& segments) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n";
    out += "  <file";
    AppendAttribute(out, "original", file.original);
    AppendAttribute(out, "source-language", file.sourceLanguage);
    if (!file.targetLanguage.empty()) AppendAttribute(out, "target-language", file.targetLanguage);
    out += " datatype=\"x-pptx\">\n    <body>\n";
    int id = 0;
    for (const PresentationSegment& segment : segments) AppendUnit(out, ++id, segment);
    out += "    </body>\n  </file>\n</xliff>\n";
    return out;
}

}  // namespace addin

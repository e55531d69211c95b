// TMX writing: header, then one <tu> per unit with both variants.
#include "corvane/Dates.h"
#include "corvane/Tmx.h"

namespace corvane {
namespace {

// Streams a whole memory as TMX: WriteTmx writes the header, walks the store's units once and
// closes the body. Each unit passes through Attribute for its optional fields and twice through
// WriteVariant, source first. Output goes straight to the caller's stream, so a failure leaves a
// partial document behind.
constexpr char kToolVersion[] = "5.0";

void Attribute(std::ostream& out, const char* name, const std::string& value) {
    if (!value.empty()) out << ' ' << name << "=\"" << EscapeXml(value) << '"';
}

void WriteVariant(std::ostream& out, const std::string& language, const SegmentRecord& record) {
    out << "      <tuv xml:lang=\"" << EscapeXml(language) << "\">\n";
    if (!record.rtf.empty()) out << "        <prop type=\"x-corvane-rtf\">" << EscapeXml(record.rtf) << "</prop>\n";
    if (!record.format.empty()) out << "        <prop type=\"x-corvane-format\">" << EscapeXml(record.format) << "</prop>\n";
    // Markup goes out unescaped, so it must already be well-formed XML; plain text such as "a < b"
    // is escaped here. TMX wants the props before the seg.
    out << "        <seg>" << (record.markup.empty() ? EscapeXml(record.text) : record.markup) << "</seg>\n";
    out << "      </tuv>\n";
}

}  // namespace

std::size_t WriteTmx(const Memory& memory, std::ostream& out) {
    // One copy serves header and variants, so srclang always matches the source variants'
    // xml:lang.
    const MemoryInfo info = memory.Info();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n  <header creationtool=\"Corvane\""
        << " creationtoolversion=\"" << kToolVersion << "\" datatype=\"plaintext\" segtype=\"sentence\""
        << " adminlang=\"en-US\" srclang=\"" << EscapeXml(info.sourceLanguage) << "\" o-tmf=\"Corvane\""
        << " creationdate=\"" << NowTmxDate() << "\"/>\n  <body>\n";
    std::size_t written = 0;
    memory.store().ForEachUnit([&](const UnitRecord& unit) {
        out << "    <tu tuid=\"" << unit.id << '"';
        Attribute(out, "creationdate", unit.createdAt);
        Attribute(out, "creationid", unit.createdBy);
        Attribute(out, "changedate", unit.changedAt);
        Attribute(out, "changeid", unit.changedBy);
        // A count of 0 leaves the attribute out, as empty strings do.
        if (unit.usageCount > 0) out << " usagecount=\"" << unit.usageCount << '"';
        Attribute(out, "lastusagedate", unit.lastUsedAt);
        out << ">\n";
        WriteVariant(out, info.sourceLanguage, unit.source);
        WriteVariant(out, info.targetLanguage, unit.target);
        out << "    </tu>\n";
        ++written;
    });
    out << "  </body>\n</tmx>\n";
    // Stream errors stick, so one check after the last write covers all earlier ones.
    if (!out) throw StoreError("cannot write the TMX file");
    return written;
}

}  // namespace corvane

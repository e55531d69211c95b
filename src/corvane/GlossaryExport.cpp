// TBX writing.
#include "corvane/GlossaryExport.h"

#include "corvane/Segment.h"

namespace corvane {

// Streams the header, then an entry for each term in the store, source language before target, and
// closes the document, counting entries as it goes.
std::size_t WriteTbx(const Memory& memory, std::ostream& out) {
    const MemoryInfo info = memory.Info();
    // Escaped once here because both codes are repeated as attributes in every entry; the terms'
    // own texts are escaped where they are written.
    const std::string source = EscapeXml(info.sourceLanguage), target = EscapeXml(info.targetLanguage);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<martif type=\"TBX-Basic\" xml:lang=\"" << source << "\">\n"
        << "  <martifHeader><fileDesc><sourceDesc><p>Corvane</p></sourceDesc></fileDesc></martifHeader>\n"
        << "  <text><body>\n";
    std::size_t written = 0;
    for (const TermRecord& term : memory.store().Terms()) {
        out << "    <termEntry id=\"t" << term.id << "\">\n";
        if (!term.note.empty()) out << "      <note>" << EscapeXml(term.note) << "</note>\n";
        out << "      <langSet xml:lang=\"" << source << "\"><tig><term>" << EscapeXml(term.source) << "</term>";
        if (!term.partOfSpeech.empty())
            out << "<termNote type=\"partOfSpeech\">" << EscapeXml(term.partOfSpeech) << "</termNote>";
        out << "</tig></langSet>\n";
        out << "      <langSet xml:lang=\"" << target << "\"><tig><term>" << EscapeXml(term.target)
            << "</term></tig></langSet>\n";
        out << "    </termEntry>\n";
        ++written;
    }
    out << "  </body></text>\n</martif>\n";
    // A stream's error state persists once set, so this single test also catches a write that
    // failed in an earlier entry.
    if (!out) throw StoreError("cannot write the TBX file");
    return written;
}

}  // namespace corvane

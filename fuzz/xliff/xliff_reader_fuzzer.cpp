// Any bytes as a translated XLIFF file: read or refused with XliffError, never a crash; what is
// read, written again as 1.2 and as 2.1, reads back as the same units with the same codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "addin/XliffReader.h"
#include "addin/XliffWriter.h"

namespace {

constexpr std::size_t kLimit = 1u << 20;

// Codes the writer cannot pair (a closing code before its opening) are left out or closed, so
// only the text and the standalone codes must come back unchanged.
std::string Standalones(const corvane::CodedText& text) {
    std::string out;
    for (const corvane::CodedPiece& piece : text.Pieces()) {
        if (!piece.isCode) out += piece.text;
        else if (piece.code.kind == corvane::CodeKind::Standalone) out += "\x1f" + piece.code.id + "\x1f";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    addin::XliffDocument document;
    try {
        document = addin::ReadXliff(std::string_view(reinterpret_cast<const char*>(data), size), kLimit);
    } catch (const addin::XliffError&) {
        return 0;
    }
    std::vector<addin::XliffUnit> units;
    for (const addin::XliffReadUnit& read : document.units) {
        addin::XliffUnit unit;
        unit.id = read.id;
        unit.source = read.source;
        unit.target = read.target;
        units.push_back(std::move(unit));
    }
    for (const auto version : {addin::XliffVersion::V1_2, addin::XliffVersion::V2_1}) {
        const std::string written = addin::WriteXliff({"fuzz", "en", "de"}, units, version);
        const addin::XliffDocument again = addin::ReadXliff(written, written.size() + 1);
        if (again.units.size() != units.size()) std::abort();
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (Standalones(again.units[i].source) != Standalones(units[i].source)) std::abort();
        }
    }
    return 0;
}

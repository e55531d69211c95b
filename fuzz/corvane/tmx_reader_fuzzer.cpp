// Fuzzes the TMX reader: any input either fails with an XmlError or yields units whose inline
// markup reads back to the same segment, whose texts tokenize, and whose placeables lie within
// the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/Utf8.h"
#include "corvane/Memory.h"
#include "corvane/Placeables.h"
#include "corvane/SegmentMarkup.h"
#include "corvane/Tmx.h"
#include "corvane/Tokenizer.h"
#include "corvane/XmlParser.h"

namespace {

void Check(const corvane::SegmentRecord& record) {
    const corvane::Segment segment = corvane::SegmentOf(record);
    if (segment.Text() != record.text) std::abort();
    if (!record.markup.empty() && corvane::ParseSegmentMarkup(segment.Markup()).Text() != segment.Text()) std::abort();
    const std::size_t length = automation::CodePointCount(segment.Text());
    for (const corvane::Token& token : corvane::Tokenize(segment.Text()))
        if (token.end > length || token.begin >= token.end) std::abort();
    for (const corvane::Placeable& p : corvane::FindPlaceables(segment))
        if (p.end > length || p.begin > p.end) std::abort();
}

class CheckingSink : public corvane::UnitSink {
public:
    void Put(corvane::UnitRecord unit) override {
        Check(unit.source);
        Check(unit.target);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CheckingSink sink;
    try {
        corvane::ReadTmxText(std::string_view(reinterpret_cast<const char*>(data), size), "en", "de", sink);
    } catch (const corvane::XmlError& e) {
        if (e.line() == 0 && e.column() == 0) std::abort();  // every refusal says where
    } catch (const corvane::TmxLanguageError& e) {
        // A file in other languages than the memory's is refused whole, naming both pairs.
        if (std::string_view(e.what()).find("the memory en -> de") == std::string_view::npos) std::abort();
    }
    return 0;
}

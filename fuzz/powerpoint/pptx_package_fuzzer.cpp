// Any bytes as a presentation package: the reader either reads a deck or refuses it with a
// PackageError, never anything else. A deck that reads has its first paragraph rewritten and a
// tag set, is written, and reads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "powerpoint/pptx/Deck.h"
#include "powerpoint/pptx/PackageError.h"

namespace {

powerpoint::pptx::TextFrame* FirstFrame(powerpoint::pptx::Deck& deck) {
    for (auto& place : deck.Places()) {
        for (auto& shape : place.shapes) {
            if (!shape.frames.empty() && !shape.frames.front().paragraphs.empty()) return &shape.frames.front();
        }
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace powerpoint::pptx;
    try {
        Deck deck(std::string(reinterpret_cast<const char*>(data), size));
        if (TextFrame* frame = FirstFrame(deck)) {
            TextRun run{RunKind::Text, "fuzz\vtext", frame->paragraphs.front().runs.empty() ? RunFormat{} : frame->paragraphs.front().runs.front().format, {}};
            deck.SetParagraph(*frame, 0, {run});
        }
        for (auto& place : deck.Places()) {
            if (!place.shapes.empty()) {
                deck.SetTags(place.shapes.front(), {{"FUZZ", "1"}});
                break;
            }
        }
        Deck again(deck.Write());
    } catch (const PackageError&) {
        // refused with a reason: what the reader must do with a bad package
    }
    return 0;
}

// Any text as tagged text typed into a box: the put either works or fails with one of the
// automation errors it is allowed (9, 13, or 6 and 380 for numbers out of range), and whatever
// was typed reads back as tagged text without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/Error.h"
#include "editing/TaggedText.h"
#include "rtfbox/RtfBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string tagged(reinterpret_cast<const char*>(data), size);
    rtfbox::RtfBox box;
    try {
        editing::WriteTaggedText(box.Editor(), tagged);
    } catch (const automation::Error& e) {
        switch (e.number()) {
        case automation::error::SubscriptOutOfRange:
        case automation::error::TypeMismatch:
        case automation::error::Overflow:
        case automation::error::InvalidPropertyValue: break;
        default: std::abort();
        }
    }
    (void)editing::ReadTaggedText(box.Editor(), true);
    return 0;
}

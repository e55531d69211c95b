// Fuzz target: the RTF reader takes any bytes without crashing, hanging or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtfbox/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    rtfbox::RtfViewState view;
    const rtfbox::Document document = rtfbox::ReadRtf(input, view);
    // Every item refers to a format of the document's own table.
    for (const auto& item : document.items()) {
        if (item.format >= document.formats().size()) __builtin_trap();
    }
    if (document.EndFormatIndex() >= document.formats().size()) __builtin_trap();
    return 0;
}

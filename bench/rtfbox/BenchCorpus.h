// Text-heavy RTF documents of chosen sizes for the benchmarks, written as word processors write
// them: a header with font and colour tables, paragraphs of running text with some formatted
// runs, accented Western letters as \'hh and other scripts as \uN.
#pragma once
#include <cstddef>
#include <string>

namespace rtfbox::bench {

// Deterministic: the same size always gives the same document.
std::string TextHeavyRtf(std::size_t targetBytes);

}  // namespace rtfbox::bench

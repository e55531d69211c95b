// Reads an XLIFF file back as a CAT tool or translation-management system wrote it: version 1.2
// (or 1.1, which some tools still write) or 2.x, any namespace prefixes and attribute order, notes and other tools' elements passed
// over, 1.2 <mrk> segmentation and 2.x segments within a unit joined again, every kind of inline
// code (1.2 g, x, bx/ex, bpt/ept, ph, it; 2.x pc, ph, sc/ec) read as the code whose id it
// carries. Refuses what is unsafe to read (a document type declaration, entities, a file far
// larger than the caller allows, codes nested without end) and what is no XLIFF.
#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/InlineCodes.h"

namespace addin {

class XliffError : public std::runtime_error {
public:
    explicit XliffError(const std::string& what) : std::runtime_error(what) {}
};

struct XliffReadUnit {
    std::string id;
    corvane::CodedText source;
    std::optional<corvane::CodedText> target;  // none when the unit has no target or an empty one
    std::string state;                         // as the file gives it ("translated", "final" …)
    // Other names the unit carries, for tools that renumber units: its resname (2.x name) and the
    // locations in its contexts (what a round trip through PO keeps of the id).
    std::vector<std::string> otherNames;
};

struct XliffDocument {
    std::string version;  // "1.2", "2.0", "2.1"
    std::string sourceLanguage, targetLanguage;
    std::vector<XliffReadUnit> units;  // in document order, every file of the document
};

// `sizeLimit` in bytes. A newline in text (a line break the translator typed) reads as "\v".
XliffDocument ReadXliff(std::string_view text, std::size_t sizeLimit);

}  // namespace addin

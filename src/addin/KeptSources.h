// What the add-in keeps on a shape about each translated segment, as tags: which paragraph
// (and table cell), where the target stands in it, and the source it replaced as RTF, with
// what the editing box cannot show carried in it (RunsRtf.h). So a target can be reopened with
// its source, restored with every property it had, and later cleaned up (the tags removed).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "powerpoint/Shape.h"

namespace addin {

// Tags named kSegmentTagPrefix followed by a number; the value is
// "1|row|column|paragraph|start|length|source RTF" (positions and lengths in code points).
inline constexpr const char* kSegmentTagPrefix = "PELORIN_SEG";
// On the presentation: the location of the segment saved last (TextFrames.h).
inline constexpr const char* kLastEditTag = "PELORIN_LASTEDIT";

struct KeptSource {
    std::string tagName;  // empty until written
    int row = -1, column = -1;
    int paragraph = 0;
    std::size_t start = 0;
    std::size_t length = 0;  // of the target
    std::string sourceRtf;
    // The provider of an unconfirmed machine translation that stands as the target ("apertium");
    // empty for the translator's own. Kept in a tag of its own beside the record (its name and
    // kMtTagSuffix), so a reader that knows nothing of it still sees a kept source.
    std::string machineTranslation;
};
inline constexpr const char* kMtTagSuffix = "_MT";

// The shape's records; values that are no record are passed over (and stay on the shape).
std::vector<KeptSource> KeptSourcesOf(const powerpoint::Shape& shape);
// The records of one paragraph of one frame, by their start.
std::vector<KeptSource> KeptSourcesOf(const powerpoint::Shape& shape, int row, int column, int paragraph);
// Writes the record under its tag, giving it a free tag name first when it has none.
void WriteKeptSource(powerpoint::Shape& shape, KeptSource& record);
void DeleteKeptSource(powerpoint::Shape& shape, const KeptSource& record);
// A text of `oldLength` at `start` of the paragraph became `newLength` long: the records after it
// move with the text.
void ShiftKeptSourcesAfter(powerpoint::Shape& shape, int row, int column, int paragraph, std::size_t start,
                       std::size_t oldLength, std::size_t newLength);

}  // namespace addin

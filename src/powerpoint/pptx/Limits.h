// Fixed bounds that keep a hostile package from exhausting memory or the stack. Tests hand in
// smaller bounds to reach them with small files.
#pragma once
#include <cstddef>
#include <cstdint>

namespace powerpoint::pptx {

struct PackageLimits {
    // A package with more entries than this is refused before any entry is read.
    std::size_t maxEntries = 20000;
    // No single part inflates to more than this many bytes.
    std::uint64_t maxPartBytes = 256ull * 1024 * 1024;
    // The whole package does not inflate to more than this many bytes.
    std::uint64_t maxPackageBytes = 1024ull * 1024 * 1024;
    // A part larger than ratioFloorBytes may inflate at most maxInflateRatio times its stored
    // size; real XML compresses about 5 to 30 times, zip bombs a thousand times and more.
    std::uint64_t ratioFloorBytes = 1024 * 1024;
    std::uint64_t maxInflateRatio = 200;

    // What one deck may hold. The reader builds every slide, shape, paragraph and run it finds,
    // so a small file that lists one slide a hundred thousand times, or packs millions of empty
    // paragraphs into one part, is refused rather than read into gigabytes.
    std::size_t maxSlides = 100000;
    std::size_t maxShapes = 1000000;
    std::size_t maxParagraphs = 1000000;
    std::size_t maxRuns = 2000000;
    std::size_t maxTags = 1000000;  // shape, slide and presentation tags together

    bool operator==(const PackageLimits&) const = default;
};

namespace limits {
// Elements of an XML part nest at most this deep.
inline constexpr std::size_t kMaxXmlDepth = 256;
}  // namespace limits

}  // namespace powerpoint::pptx

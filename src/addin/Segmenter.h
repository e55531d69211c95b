// Sentence segmentation by rules kept as data: an SRX 2.0 file (Segmentation Rules eXchange) of
// language rules, each an ordered list of break / no-break rules made of a regular expression
// before the break position and one after it, and a map from language codes to rule lists. A
// translator extends the file (another abbreviation, another language) without touching code.
#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace addin {

// A piece of text, in code points.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

class SegmentationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Segmenter {
public:
    // Reads SRX text; throws SegmentationError naming what is wrong (bad XML, a rule whose
    // expression does not compile, a map naming a rule list that does not exist).
    static Segmenter FromSrx(std::string_view srx, const std::string& sourceName);
    static Segmenter FromFile(const std::string& path);
    ~Segmenter();
    Segmenter(Segmenter&&) noexcept;
    Segmenter& operator=(Segmenter&&) noexcept;

    // The sentences of `text` (UTF-8) for a language ("en-US", "de"), each without the white
    // space around it; white-space-only pieces are left out.
    std::vector<TextSpan> Sentences(std::string_view text, const std::string& language) const;

private:
    struct Rules;
    explicit Segmenter(std::unique_ptr<Rules> rules);
    std::unique_ptr<Rules> rules_;
};

}  // namespace addin

// Measuring text as it will be laid out: a box's paragraphs set in their fonts (the installed
// faces, a missing one substituted as the font configuration does), wrapped to the box's width,
// and counted in lines and points. The quality checks use it to find text that no longer fits
// its box; the desktop's slide view and the command line measure with the same engine.
#pragma once
#include <string>
#include <vector>

namespace platform {

struct MeasuredRun {
    std::string text;      // UTF-8; '\v' is a line break within the paragraph
    std::string fontName;  // as the deck names it; empty for the engine's default face
    double sizePoints = 18;
    bool bold = false;
    bool italic = false;
};

struct MeasuredParagraph {
    std::vector<MeasuredRun> runs;
    double lineSpacing = 1.0;        // a multiple of the font's line height
    double lineSpacingPoints = 0;    // exact line pitch in points; 0: use lineSpacing
    double spaceBeforePoints = 0;
    double spaceAfterPoints = 0;
    // Lines but the first start this far into the block's width; the first starts
    // firstLineIndentPoints from there (negative: a hanging indent).
    double marginLeftPoints = 0;
    double firstLineIndentPoints = 0;
    // Set at the first line's start, before the text; the text then starts at the margin or,
    // where the bullet reaches past it, right after the bullet. Empty text: no bullet. A
    // paragraph with no text shows none.
    MeasuredRun bullet;
};

struct TextBlock {
    double widthPoints = 0;  // the width text wraps at (insets taken off already)
    bool wrap = true;        // false: lines break only at paragraph ends and line breaks
    std::vector<MeasuredParagraph> paragraphs;
    double fontScale = 1.0;  // every size multiplied by this (a box that shrinks its text)
};

struct FontSubstitution {
    std::string asked;  // the face the deck names
    std::string used;   // the face the engine set the text in

    friend bool operator==(const FontSubstitution&, const FontSubstitution&) = default;
};

struct TextMeasure {
    int lines = 0;
    double heightPoints = 0;  // from the first line's top to the last line's bottom
    std::vector<FontSubstitution> substitutions;  // each once
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextMeasure Measure(const TextBlock& block) = 0;
};

}  // namespace platform

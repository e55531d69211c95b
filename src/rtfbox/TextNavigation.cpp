// Word and line movements over the items of a document.
#include "rtfbox/TextNavigation.h"

#include <algorithm>

namespace rtfbox {
namespace {

// Finds where a caret goes when it moves by word or line, and which items a word or paragraph
// selection covers. The functions change nothing: they take a caret position, cut it to the
// document size and return a new position or a half-open range. Word functions compare the classes
// that ClassOf assigns; line functions look only for '\r' and '\v', so lines wrapped on screen do
// not count.
enum class CharClass { Break, Space, Punctuation, Word };

bool IsLineEnd(char32_t c) { return c == U'\r' || c == U'\v'; }

// The order of tests matters: line ends, space and tab are also below 0x80 and would otherwise
// come out as punctuation. Whatever no test catches is Word, so unspaced CJK text moves as one
// word.
CharClass ClassOf(char32_t c) {
    if (IsLineEnd(c)) return CharClass::Break;
    if (c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B)) return CharClass::Space;
    if (c < 0x80) {
        const bool alphanumeric = (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
        return alphanumeric ? CharClass::Word : CharClass::Punctuation;
    }
    // General punctuation, CJK symbols and punctuation, full-width ASCII punctuation.
    if ((c >= 0x2010 && c <= 0x206F) || (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
        (c >= 0xFF1A && c <= 0xFF20) || c == 0x00AB || c == 0x00BB || c == 0x00BF || c == 0x00A1) {
        return CharClass::Punctuation;
    }
    return CharClass::Word;
}

CharClass ClassAt(const Document& doc, std::size_t i) { return ClassOf(doc.CodePoint(i)); }

}  // namespace

std::size_t NextWordStart(const Document& doc, std::size_t position) {
    const std::size_t size = doc.size();
    std::size_t p = std::min(position, size);
    if (p == size) return size;
    const CharClass start = ClassAt(doc, p);
    // A line end is a stop of its own, so blank lines are stepped through one by one.
    if (start == CharClass::Break) return p + 1;
    // Skips the rest of the current class, then the spaces after it. In "ab, cd" the stops from 0
    // are 2 (the comma) and 4 (the c).
    if (start != CharClass::Space) {
        while (p < size && ClassAt(doc, p) == start) ++p;
    }
    while (p < size && ClassAt(doc, p) == CharClass::Space) ++p;
    return p;
}

std::size_t PreviousWordStart(const Document& doc, std::size_t position) {
    std::size_t p = std::min(position, doc.size());
    while (p > 0 && ClassAt(doc, p - 1) == CharClass::Space) --p;
    if (p == 0) return 0;
    const CharClass before = ClassAt(doc, p - 1);
    // Spaces were skipped first, so a line's indent and the line end before it go in one step.
    if (before == CharClass::Break) return p - 1;
    while (p > 0 && ClassAt(doc, p - 1) == before) --p;
    return p;
}

std::size_t LineStart(const Document& doc, std::size_t position) {
    std::size_t p = std::min(position, doc.size());
    while (p > 0 && !IsLineEnd(doc.CodePoint(p - 1))) --p;
    return p;
}

std::size_t LineEnd(const Document& doc, std::size_t position) {
    std::size_t p = std::min(position, doc.size());
    while (p < doc.size() && !IsLineEnd(doc.CodePoint(p))) ++p;
    return p;
}

std::size_t LineAbove(const Document& doc, std::size_t position) {
    const std::size_t start = LineStart(doc, position);
    if (start == 0) return std::min(position, doc.size());
    const std::size_t column = std::min(position, doc.size()) - start;
    const std::size_t aboveStart = LineStart(doc, start - 1);
    // The column is cut to the shorter line. In "abcd\rxy\rpqrs", position 11 is column 3 of the
    // line starting at 8; the line above starts at 5, and min(8, 7) puts the caret after the y.
    return std::min(aboveStart + column, start - 1);
}

std::size_t LineBelow(const Document& doc, std::size_t position) {
    const std::size_t end = LineEnd(doc, position);
    if (end == doc.size()) return std::min(position, doc.size());
    const std::size_t column = std::min(position, doc.size()) - LineStart(doc, position);
    // When the document ends in a line end, this equals the size and the line below is empty.
    const std::size_t belowStart = end + 1;
    return std::min(belowStart + column, LineEnd(doc, belowStart));
}

// The range takes in the spaces after the word: in "one  two", position 3 steps back to the e and
// gives {0, 5}.
ItemRange WordAt(const Document& doc, std::size_t position) {
    const std::size_t size = doc.size();
    std::size_t p = std::min(position, size);
    // At the end of a word (a click just past its last letter) the word before is meant.
    if ((p == size || ClassAt(doc, p) == CharClass::Break || ClassAt(doc, p) == CharClass::Space) && p > 0 &&
        ClassAt(doc, p - 1) != CharClass::Break && ClassAt(doc, p - 1) != CharClass::Space)
        --p;
    if (p == size || ClassAt(doc, p) == CharClass::Break) return {p, p};
    const CharClass kind = ClassAt(doc, p);
    std::size_t begin = p, end = p;
    while (begin > 0 && ClassAt(doc, begin - 1) == kind) --begin;
    while (end < size && ClassAt(doc, end) == kind) ++end;
    if (kind != CharClass::Space) {
        while (end < size && ClassAt(doc, end) == CharClass::Space) ++end;
    }
    return {begin, end};
}

// Only '\r' bounds a paragraph; a '\v' stays inside it. In "a\rb", position 1 gives {0, 2} and
// position 2 gives {2, 3}.
ItemRange ParagraphAt(const Document& doc, std::size_t position) {
    const std::size_t size = doc.size();
    std::size_t begin = std::min(position, size), end = begin;
    while (begin > 0 && doc.CodePoint(begin - 1) != U'\r') --begin;
    while (end < size && doc.CodePoint(end) != U'\r') ++end;
    if (end < size) ++end;  // the paragraph's end mark goes with it
    return {begin, end};
}

}  // namespace rtfbox

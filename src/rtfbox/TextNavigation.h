// Caret positions a person expects from the keyboard: word starts, line starts and ends, the
// same column one line up or down. Lines end at paragraph ends ('\r') and line breaks ('\v')
// until a view supplies its own layout. Positions are 0-based caret positions (0..size).
#pragma once
#include <cstddef>

#include "rtfbox/Document.h"

namespace rtfbox {

std::size_t PreviousWordStart(const Document& document, std::size_t position);
std::size_t NextWordStart(const Document& document, std::size_t position);
std::size_t LineStart(const Document& document, std::size_t position);
std::size_t LineEnd(const Document& document, std::size_t position);
// The same column on the previous or next line, or the end of that line when it is shorter;
// the position itself on the first or last line.
std::size_t LineAbove(const Document& document, std::size_t position);
std::size_t LineBelow(const Document& document, std::size_t position);

// What a double-click selects: the word (or run of punctuation) at the position with the
// blanks after it, as a rich-text control does; a run of blanks alone when the position is in
// one; nothing at a paragraph end. And what a triple-click selects: the paragraph with its
// end mark (the last paragraph has none).
struct ItemRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const ItemRange&, const ItemRange&) = default;
};
ItemRange WordAt(const Document& document, std::size_t position);
ItemRange ParagraphAt(const Document& document, std::size_t position);

}  // namespace rtfbox

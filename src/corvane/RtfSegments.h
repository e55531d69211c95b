// Where segments meet RTF: reading what the system sends (through the RTF box's reader) into a
// segment with its formatting signature, and writing matches and placeables back as RTF.
#pragma once
#include <string>
#include <string_view>

#include "corvane/Segment.h"
#include "rtfbox/Document.h"

namespace corvane {

struct RtfSegment {
    rtfbox::Document document;
    Segment segment;  // the document's text; item i is code point i of the text
};

RtfSegment ReadRtfSegment(std::string_view rtf);

// Runs of character attributes. Font name, size, colour, character set and the formatting the
// characters carry unseen count by the order in which a combination first appears, so a
// segment written all in one font matches the same text all in another; a difference in how
// the text is formatted within itself (some words linked) does count. Line ends closing the
// document are left out. Empty for a document in one plain format.
std::string FormatSignatureOf(const rtfbox::Document& document);

// The formatting in a character's carried text ("name=value;" pairs): the text without its
// "lang" pair, as the language a character is marked with is no formatting.
std::string CarriedFormatting(std::string_view carried);

// RTF in the exchange dialect (no view state): a range of a document's items with their
// formats, or text in one given format.
std::string RtfOfRange(const rtfbox::Document& document, std::size_t begin, std::size_t end);
std::string RtfOfTextInFormat(const std::string& text, const rtfbox::CharFormat& format);

}  // namespace corvane

// The RTF control words the reader acts on, looked up by name. Every other word is ignored;
// every other destination is skipped when marked ignorable (\*) or listed here as skipped.
#pragma once
#include <cstdint>
#include <string_view>

namespace rtfbox {

enum class RtfWord : uint8_t {
    Unknown,
    // Document header
    Rtf, Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, ViewScale,
    // Destinations
    FontTable, ColourTable, SkippedDestination, FieldResult, UnicodeAlternatives, UnicodeBranch,
    ExactOffset, ExactSize, Carried,
    // Font and colour table entries
    Font, FontCharset, FontCodePage, Red, Green, Blue,
    // Character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, Shadow, Emboss, Engrave, Strike, DoubleStrike,
    Caps, FontSize, Colour, Superscript, Subscript, NoSuperSub, Up, Down,
    // Text
    Paragraph, Line, Tab, Cell, Row, Section, Page, Character,
    UnicodeSkip, Unicode, Binary,
    // An automatic footnote number: the next footnote's number, as the anchor shows it.
    FootnoteMark,
};

struct RtfWordInfo {
    RtfWord word = RtfWord::Unknown;
    // For RtfWord::Character: the code point the word stands for.
    char32_t codePoint = 0;
};

// The meaning of a control word name (letters only, as written).
RtfWordInfo LookUpRtfWord(std::string_view name);

// The names of the reader's own ignorable destinations, which carry what plain RTF cannot:
// a baseline offset and a font size exactly, as decimal text, and the owner's carried text of
// the characters that follow (CharFormat::carried).
inline constexpr std::string_view kExactOffsetWord = "pelorinoffset";
inline constexpr std::string_view kExactSizeWord = "pelorinsize";
inline constexpr std::string_view kCarriedWord = "pelorincarried";

}  // namespace rtfbox

// Byte decoders for the code pages that RTF text arrives in (single-byte Windows and Mac code
// pages, the double-byte Asian ones, UTF-8), built once per code page from iconv, plus the
// mapping from an RTF font character set to its code page.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rtfbox {

inline constexpr int kCodePageWestern = 1252;
inline constexpr int kCodePageMacRoman = 10000;
inline constexpr int kCodePageOemUnitedStates = 437;
inline constexpr int kCodePageOemMultilingual = 850;
inline constexpr int kCodePageUtf8 = 65001;
// Not a code page: the symbol character set, whose bytes stand for glyphs of a symbol font.
// They decode into the private-use block at U+F000, as Windows maps them.
inline constexpr int kCodePageSymbol = 42;

// The code page of an RTF \fcharset number; nullopt for the default character set (1) and for
// numbers that name no code page, so the document's code page applies.
std::optional<int> CodePageOfCharset(int charset);

class CodePage {
public:
    // The decoder of a code page; nullptr when the system's iconv does not know it. Decoders
    // live for the whole process and are shared (built under a lock on first use).
    static const CodePage* Get(int number);

    int Number() const { return number_; }
    // Bytes in the character that begins with `lead`: 1, 2 (double-byte lead) up to 4 (UTF-8);
    // 0 when the byte cannot begin a character.
    int SequenceLength(uint8_t lead) const;
    // The character of a complete sequence (its length given by SequenceLength); U+FFFD when
    // the bytes form none.
    char32_t Decode(const uint8_t* bytes, int length) const;

    explicit CodePage(int number) : number_(number) {}

private:
    friend class CodePageBuilder;
    static constexpr char32_t kLeadByte = 0xFFFFFFFF;  // single_[b]: b begins a double-byte character
    static constexpr char32_t kInvalid = 0xFFFFFFFE;

    int number_;
    bool utf8_ = false;
    std::array<char32_t, 256> single_{};
    // For double-byte code pages: the trail-byte row of each lead byte (empty for non-leads).
    std::array<std::unique_ptr<std::array<char32_t, 256>>, 256> rows_;
};

// The byte of Windows-1252 that stands for `codePoint`, for fallback text; nullopt when the
// code page has none.
std::optional<uint8_t> EncodeWindows1252(char32_t codePoint);

}  // namespace rtfbox

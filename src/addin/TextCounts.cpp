// Counting words and characters over UTF-8 text.
#include "addin/TextCounts.h"

#include <string>

#include "automation/Utf8.h"

namespace addin {
namespace {

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0 || c == 0x2028 ||
           c == 0x2029 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0xFEFF;
}

// Scripts written without blanks between words: each character is a word.
bool IsWordPerCharacter(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
           (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Letters and digits of every script count; below U+0080 only ASCII letters and digits, and
// the general punctuation and symbol blocks above it are not word characters.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= 0x80 && c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xB2 || c == 0xB3 || c == 0xB9;
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, dingbats
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xFF00 && c <= 0xFF0F) return false;  // full-width punctuation
    return true;
}

}  // namespace

int64_t CountWords(std::string_view utf8) {
    int64_t words = 0;
    bool inToken = false, tokenHasWord = false;
    for (char32_t c : automation::ToUtf32(utf8)) {
        if (IsBlank(c) || IsWordPerCharacter(c)) {
            if (inToken && tokenHasWord) ++words;
            inToken = tokenHasWord = false;
            if (IsWordPerCharacter(c)) ++words;
            continue;
        }
        inToken = true;
        tokenHasWord = tokenHasWord || IsWordCharacter(c);
    }
    if (inToken && tokenHasWord) ++words;
    return words;
}

int64_t CountCharacters(std::string_view utf8) {
    int64_t characters = 0;
    for (char32_t c : automation::ToUtf32(utf8)) {
        if (!IsBlank(c)) ++characters;
    }
    return characters;
}

void TextTally::Add(std::string_view utf8) {
    ++segments;
    words += CountWords(utf8);
    characters += CountCharacters(utf8);
}

void TextTally::Add(const TextTally& other) {
    segments += other.segments;
    words += other.words;
    characters += other.characters;
}

}  // namespace addin

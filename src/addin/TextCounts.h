// Word and character counts of segment text, as translation tools count for quoting.
#pragma once
#include <cstdint>
#include <string_view>

namespace addin {

// Words: runs of characters between blanks that hold at least one letter or digit (a token of
// punctuation alone is no word; "e-mail" and "3.5" are one word each); every CJK ideograph,
// kana or similar character counts as a word by itself.
int64_t CountWords(std::string_view utf8);
// Characters: code points that are not blanks (spaces, tabs, line and paragraph breaks).
int64_t CountCharacters(std::string_view utf8);

// What a set of segments adds up to.
struct TextTally {
    int64_t segments = 0;
    int64_t words = 0;
    int64_t characters = 0;
    void Add(std::string_view utf8);
    void Add(const TextTally& other);
};

}  // namespace addin

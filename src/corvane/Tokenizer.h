// Splits segment text into the tokens that matching, concordance and term lookup work on:
// words, numbers, printf-style placeholders and single punctuation marks; whitespace separates
// and is not a token.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

enum class TokenKind : uint8_t { Word, Number, Punctuation, Placeholder };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::u32string text;  // as written, in composed form (NFC)
    std::u32string key;   // compatibility- and case-folded (Text.h FoldText): what comparisons use
    uint32_t begin = 0;   // code-point offsets into the tokenized text, end exclusive
    uint32_t end = 0;
};

std::vector<Token> Tokenize(std::u32string_view text);
std::vector<Token> Tokenize(std::string_view utf8);
// How many tokens Tokenize finds, without composing or folding them (for length bounds).
std::size_t TokenCount(std::string_view utf8);
// The tokens' kinds and folded keys alone, without building Token objects (for indexing
// many texts); the key is valid during the call only.
void ForEachTokenKey(std::string_view utf8, const std::function<void(TokenKind, std::u32string_view)>& visit);
// The same with each token's text as written (neither composed nor folded) before its key.
void ForEachTokenTextAndKey(std::string_view utf8,
                            const std::function<void(TokenKind, std::u32string_view, std::u32string_view)>& visit);

}  // namespace corvane

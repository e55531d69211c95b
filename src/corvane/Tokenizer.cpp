// The tokenizer. A word is a run of letters and digits that begins with a letter, kept whole
// across an apostrophe between letters (don't, l'homme); a number is a run of digits with
// "." or "," between digits (1,234.5); ideographs are one token each; any other mark is a
// token of its own.
#include "corvane/Tokenizer.h"

#include "automation/Utf8.h"
#include "corvane/Text.h"

namespace corvane {
namespace {

bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }
bool IsWordChar(char32_t c) {
    const CharClass k = ClassOf(c);
    return k == CharClass::Letter || k == CharClass::Digit;
}

}  // namespace

std::vector<Token> Tokenize(std::u32string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char32_t c = text[i];
        const CharClass k = ClassOf(c);
        if (k == CharClass::Space) {
            ++i;
            continue;
        }
        Token token;
        token.begin = static_cast<uint32_t>(i);
        if (k == CharClass::Digit) {
            std::size_t j = i + 1;
            while (j < n && (ClassOf(text[j]) == CharClass::Digit ||
                             ((text[j] == '.' || text[j] == ',') && j + 1 < n && ClassOf(text[j + 1]) == CharClass::Digit)))
                ++j;
            if (j < n && ClassOf(text[j]) == CharClass::Letter) {
                // Digits running into letters (3D, 2nd, mp3-like names) make a word.
                while (j < n && IsWordChar(text[j])) ++j;
                token.kind = TokenKind::Word;
            } else {
                token.kind = TokenKind::Number;
            }
            i = j;
        } else if (k == CharClass::Letter) {
            std::size_t j = i + 1;
            while (j < n && (IsWordChar(text[j]) ||
                             (IsApostrophe(text[j]) && j + 1 < n && ClassOf(text[j + 1]) == CharClass::Letter)))
                ++j;
            token.kind = TokenKind::Word;
            i = j;
        } else if (k == CharClass::Ideograph) {
            token.kind = TokenKind::Word;
            ++i;
        } else {
            token.kind = TokenKind::Punctuation;
            ++i;
        }
        token.end = static_cast<uint32_t>(i);
        token.text = std::u32string(text.substr(token.begin, token.end - token.begin));
        token.key = FoldCase(token.text);
        if (token.kind == TokenKind::Word)
            for (char32_t& ch : token.key)
                if (ch == 0x2019) ch = '\'';
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::vector<Token> Tokenize(std::string_view utf8) { return Tokenize(automation::ToUtf32(utf8)); }

}  // namespace corvane

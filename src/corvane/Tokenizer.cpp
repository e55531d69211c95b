// The tokenizer. A word is a run of letters and digits that begins with a letter, kept whole
// across an apostrophe between letters (don't, l'homme); a number is a run of digits with
// "." or "," between digits (1,234.5); a printf-style placeholder (%s, %1$d) is one token;
// ideographs are one token each; any other mark is a token of its own.
#include "corvane/Tokenizer.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "corvane/Text.h"
#include "platform/TextEncoding.h"

namespace corvane {
namespace {

bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of a printf-style placeholder at `i` (%s, %1$d, %-10.3lf, %qT, %<, %%); 0 if none.
std::size_t PlaceholderLength(std::u32string_view text, std::size_t i) {
    if (text[i] != '%' || i + 1 >= text.size()) return 0;
    std::size_t j = i + 1;
    auto digits = [&] {
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    };
    const std::size_t start = j;
    digits();
    if (j > start && j < text.size() && text[j] == '$') ++j;
    else j = start;
    while (j < text.size() && std::u32string_view(U"-+ #0'").find(text[j]) != std::u32string_view::npos) ++j;
    digits();
    if (j < text.size() && text[j] == '.') {
        ++j;
        digits();
    }
    while (j < text.size() && std::u32string_view(U"hlLqjzt").find(text[j]) != std::u32string_view::npos &&
           j + 1 < text.size() && (IsAsciiLetter(text[j + 1]) || text[j + 1] == '<'))
        ++j;
    if (j >= text.size()) return 0;
    if (IsAsciiLetter(text[j]) || text[j] == '<' || text[j] == '>' || text[j] == '%') return j + 1 - i;
    return 0;
}
bool IsWordChar(char32_t c) {
    const CharClass k = ClassOf(c);
    return k == CharClass::Letter || k == CharClass::Digit;
}

}  // namespace

namespace {

// A template over the visitor: it is called for every token of every text a memory indexes.
template <class Visit>
void ScanTokens(std::u32string_view text, Visit&& visit) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char32_t c = text[i];
        const CharClass k = ClassOf(c);
        if (k == CharClass::Space) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        TokenKind kind = TokenKind::Word;
        if (k == CharClass::Digit) {
            std::size_t j = i + 1;
            while (j < n && (ClassOf(text[j]) == CharClass::Digit ||
                             ((text[j] == '.' || text[j] == ',') && j + 1 < n && ClassOf(text[j + 1]) == CharClass::Digit)))
                ++j;
            if (j < n && ClassOf(text[j]) == CharClass::Letter) {
                // Digits running into letters (3D, 2nd, mp3-like names) make a word.
                while (j < n && IsWordChar(text[j])) ++j;
            } else {
                kind = TokenKind::Number;
            }
            i = j;
        } else if (k == CharClass::Letter) {
            std::size_t j = i + 1;
            while (j < n && (IsWordChar(text[j]) ||
                             (IsApostrophe(text[j]) && j + 1 < n && ClassOf(text[j + 1]) == CharClass::Letter)))
                ++j;
            i = j;
        } else if (const std::size_t length = PlaceholderLength(text, i)) {
            // A placeholder of a format string is one token, as a translator reads it.
            kind = TokenKind::Placeholder;
            i += length;
        } else if (k == CharClass::Ideograph) {
            ++i;
        } else {
            kind = TokenKind::Punctuation;
            ++i;
        }
        visit(kind, static_cast<uint32_t>(begin), static_cast<uint32_t>(i));
    }
}

void FoldKey(TokenKind kind, std::u32string& key) {
    // ASCII folds in place (the hot path of opening a memory); anything else through FoldText,
    // which folds the ASCII letters folded here the same way.
    bool ascii = true;
    for (char32_t& c : key) {
        if (c >= 0x80) ascii = false;
        else if (c >= 'A' && c <= 'Z') c += 32;
    }
    if (ascii) return;
    key = FoldText(key);
    if (kind == TokenKind::Word) std::replace(key.begin(), key.end(), char32_t{0x2019}, char32_t{'\''});
}

}  // namespace

std::vector<Token> Tokenize(std::u32string_view text) {
    std::vector<Token> tokens;
    ScanTokens(text, [&](TokenKind kind, uint32_t begin, uint32_t end) {
        Token token;
        token.kind = kind;
        token.begin = begin;
        token.end = end;
        // Compared in composed form, so that a decomposed accent reads as the composed one.
        token.text = ComposeText(text.substr(begin, end - begin));
        token.key = token.text;
        FoldKey(kind, token.key);
        tokens.push_back(std::move(token));
    });
    return tokens;
}

void ForEachTokenTextAndKey(std::string_view utf8,
                            const std::function<void(TokenKind, std::u32string_view, std::u32string_view)>& visit) {
    thread_local std::u32string text;
    thread_local std::u32string key;
    // Decoded into the thread's own buffer: indexing calls this for every unit of a memory.
    text.clear();
    for (std::size_t i = 0; i < utf8.size();) text += platform::DecodeUtf8At(utf8, i);
    ScanTokens(text, [&](TokenKind kind, uint32_t begin, uint32_t end) {
        key.assign(text, begin, end - begin);
        FoldKey(kind, key);
        visit(kind, std::u32string_view(text).substr(begin, end - begin), key);
    });
}

void ForEachTokenKey(std::string_view utf8, const std::function<void(TokenKind, std::u32string_view)>& visit) {
    ForEachTokenTextAndKey(utf8, [&](TokenKind kind, std::u32string_view, std::u32string_view key) { visit(kind, key); });
}

std::vector<Token> Tokenize(std::string_view utf8) { return Tokenize(automation::ToUtf32(utf8)); }

std::size_t TokenCount(std::string_view utf8) {
    std::size_t count = 0;
    ScanTokens(automation::ToUtf32(utf8), [&](TokenKind, uint32_t, uint32_t) { ++count; });
    return count;
}

}  // namespace corvane

// A segment's text with its inline codes, in the one form that the memory's exchange, both XLIFF
// versions and the presentation add-in read and write: text plus paired codes (an opening and a
// closing code that enclose text) and standalone codes (a line break, a field). A code's id
// names what it stands for in the source segment (a run, a field, a break), so a translated text
// refers back to the source by reference and each format is only a reader and writer of this.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class CodeKind { Open, Close, Standalone };

// What a code stands for: formatting enclosing text, a line break, a field the program fills in.
enum class CodeRole { Format, LineBreak, Field };

struct InlineCode {
    CodeKind kind = CodeKind::Standalone;
    std::string id;       // an Open and its Close share it; a source has each code once
    CodeRole role = CodeRole::Format;
    std::string display;  // a short text for people ("bold", "line break", "slide number")
    std::string equiv;    // the text the code shows when read as plain text (a field's value, "\n")

    friend bool operator==(const InlineCode&, const InlineCode&) = default;
};

struct CodedPiece {
    bool isCode = false;
    std::string text;   // when !isCode
    InlineCode code;    // when isCode

    friend bool operator==(const CodedPiece&, const CodedPiece&) = default;
};

class CodedText {
public:
    CodedText() = default;
    explicit CodedText(std::string_view text) { AppendText(text); }

    void AppendText(std::string_view text);
    void AppendCode(InlineCode code);

    const std::vector<CodedPiece>& Pieces() const { return pieces_; }
    bool Empty() const { return pieces_.empty(); }
    bool HasCodes() const;
    // The text without its codes.
    std::string Text() const;
    // Some text outside the codes is more than white space: there is something to translate.
    bool HasWords() const;
    // The text with each code read as its equivalent text.
    std::string PlainText() const;
    // The same text and codes, piece by piece, without regard to display and equivalent texts.
    bool SameAs(const CodedText& other) const;

    friend bool operator==(const CodedText&, const CodedText&) = default;

private:
    std::vector<CodedPiece> pieces_;
};

// The codes of a text in order, each once ("1", "/1", "2" …): what two texts are compared by
// when only their codes matter.
std::vector<std::string> CodeSequence(const CodedText& text);

}  // namespace corvane

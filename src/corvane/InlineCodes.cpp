// Text with inline codes.
#include "corvane/InlineCodes.h"

namespace corvane {

// Builds and reads a segment as a list of pieces, each either text or a code. AppendText drops
// empty text and joins adjacent text, so the same content added in other portions gives the same
// list, which SameAs relies on when it compares piece by piece. The readers differ in what they
// make of a code: Text skips it, PlainText puts in its equiv, and CodeSequence keeps nothing else.
void CodedText::AppendText(std::string_view text) {
    if (text.empty()) return;
    if (!pieces_.empty() && !pieces_.back().isCode) {
        pieces_.back().text += text;
        return;
    }
    CodedPiece piece;
    piece.text = std::string(text);
    pieces_.push_back(std::move(piece));
}

void CodedText::AppendCode(InlineCode code) {
    CodedPiece piece;
    piece.isCode = true;
    piece.code = std::move(code);
    pieces_.push_back(std::move(piece));
}

bool CodedText::HasCodes() const {
    for (const CodedPiece& piece : pieces_) {
        if (piece.isCode) return true;
    }
    return false;
}

std::string CodedText::Text() const {
    std::string text;
    for (const CodedPiece& piece : pieces_) {
        if (!piece.isCode) text += piece.text;
    }
    return text;
}

bool CodedText::HasWords() const {
    for (const CodedPiece& piece : pieces_) {
        // A segment of just a field has no words, even when the field's equiv shows some.
        if (piece.isCode) continue;
        for (char c : piece.text) {
            if (c != ' ' && c != '\t' && c != '\v' && c != '\r' && c != '\n') return true;
        }
    }
    return false;
}

std::string CodedText::PlainText() const {
    std::string text;
    for (const CodedPiece& piece : pieces_) text += piece.isCode ? piece.code.equiv : piece.text;
    return text;
}

bool CodedText::SameAs(const CodedText& other) const {
    if (pieces_.size() != other.pieces_.size()) return false;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const CodedPiece& a = pieces_[i];
        const CodedPiece& b = other.pieces_[i];
        if (a.isCode != b.isCode) return false;
        if (!a.isCode && a.text != b.text) return false;
        // The role is not compared either, unlike in operator==.
        if (a.isCode && (a.code.kind != b.code.kind || a.code.id != b.code.id)) return false;
    }
    return true;
}

std::vector<std::string> CodeSequence(const CodedText& text) {
    std::vector<std::string> codes;
    for (const CodedPiece& piece : text.Pieces()) {
        if (!piece.isCode) continue;
        // Open and Standalone both give the bare id, so the sequence does not tell them apart.
        codes.push_back(piece.code.kind == CodeKind::Close ? "/" + piece.code.id : piece.code.id);
    }
    return codes;
}

}  // namespace corvane

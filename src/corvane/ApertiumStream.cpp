// Apertium's stream format for segments with inline codes.
#include "corvane/ApertiumStream.h"

#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// The characters the stream format reserves; a backslash makes each of them literal.
constexpr std::string_view kReserved = "\\[]^$/@<>{}*#+|";

// Takes the byte as unsigned so that the bytes of multi-byte UTF-8 characters, 0x80 and up, do not
// count as control characters and pass through as text.
bool NeedsOwnBlank(unsigned char c) { return c < 0x20 || c == '~' || c == 0x7F; }

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (NeedsOwnBlank(static_cast<unsigned char>(c))) {
            // A line feed goes out as "[{c10}]" and "~" as "[{c126}]". A NUL is wrapped too, so it
            // cannot end the request early in the pipeline's NUL-ended exchange.
            out += "[{c" + std::to_string(static_cast<unsigned char>(c)) + "}]";
            continue;
        }
        if (kReserved.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
}

// "{t3}" → tag 3; "{c11}" → character 11; anything else is not ours.
struct BlankMark {
    char kind = 0;  // 't' or 'c'
    long number = -1;
};
// The mark without its square brackets. At most six digits are accepted, so the number fits a long
// and strtol cannot overflow; having digits only, it is never negative.
std::optional<BlankMark> ReadMark(const std::string& blank) {
    if (blank.size() < 4 || blank.front() != '{' || blank.back() != '}') return std::nullopt;
    const char kind = blank[1];
    if (kind != 't' && kind != 'c') return std::nullopt;
    const std::string digits = blank.substr(2, blank.size() - 3);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return BlankMark{kind, std::strtol(digits.c_str(), nullptr, 10)};
}

// A begin and its end share the TMX "i" attribute; a begin must come first.
std::string PairId(const InlineTag& tag) {
    for (const auto& [name, value] : tag.attributes)
        if (name == "i") return value;
    // Tags without the attribute share the empty id and are therefore counted together.
    return {};
}

// Keeps a count of open begins per id and fails at an end that finds none. Pairs with different
// ids may overlap, and a begin left open is not refused here; FromApertiumStream asks only after
// it has found each source code exactly once.
bool PairsInOrder(const Segment& segment) {
    std::map<std::string, int> open;
    for (const SegmentPiece& piece : segment.pieces()) {
        if (!piece.isTag) continue;
        const TagKind kind = piece.tag.kind;
        if (kind == TagKind::Begin || kind == TagKind::HighlightBegin) ++open[PairId(piece.tag)];
        if (kind == TagKind::End || kind == TagKind::HighlightEnd) {
            if (open[PairId(piece.tag)]-- <= 0) return false;
        }
    }
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

// The engine sometimes leaves a blank where a dropped word was; the suggestion's ends are
// blank only where the source's are.
void TrimLikeSource(Segment& target, const Segment& source) {
    const std::string& text = source.Text();
    const bool leading = !text.empty() && IsSpace(text.front());
    const bool trailing = !text.empty() && IsSpace(text.back());
    std::vector<SegmentPiece> pieces = target.pieces();
    if (!leading) {
        for (SegmentPiece& piece : pieces) {
            if (piece.isTag) continue;
            // A piece of blanks only gives npos, which erases it whole; the loop then goes on to
            // the next text piece, because the blank end of the segment may reach across a code.
            piece.text.erase(0, piece.text.find_first_not_of(" \t\n"));
            if (!piece.text.empty()) break;
        }
    }
    if (!trailing) {
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            if (it->isTag) continue;
            const std::size_t last = it->text.find_last_not_of(" \t\n");
            it->text.erase(last == std::string::npos ? 0 : last + 1);
            if (!it->text.empty()) break;
        }
    }
    // Nor does it get double spaces the source does not have.
    if (text.find("  ") == std::string::npos) {
        for (SegmentPiece& piece : pieces) {
            if (piece.isTag) continue;
            // The search resumes at the same place, so a longer run shrinks to one blank: three
            // become two, then one. Blanks on either side of a code are in different pieces and
            // stay.
            for (std::size_t at = piece.text.find("  "); at != std::string::npos; at = piece.text.find("  ", at))
                piece.text.erase(at, 1);
        }
    }
    // Rebuilt through the append calls, so that the segment is put together from the edited
    // pieces.
    Segment trimmed;
    for (SegmentPiece& piece : pieces) {
        if (piece.isTag) trimmed.AppendTag(std::move(piece.tag));
        else trimmed.AppendText(piece.text);
    }
    target = std::move(trimmed);
}


// Codes are numbered in the order they occur, and FromApertiumStream uses the number as an index
// into the source's Tags(). "Press ", a begin, "OK", an end becomes "Press [{t0}]OK[{t1}][]". The
// closing empty blank reads back as nothing.
std::string ToApertiumStream(const Segment& source) {
    std::string out;
    int tagNumber = 0;
    for (const SegmentPiece& piece : source.pieces()) {
        if (piece.isTag) out += "[{t" + std::to_string(tagNumber++) + "}]";
        else AppendEscaped(out, piece.text);
    }
    out += "[]";
    return out;
}

// Builds the translation twice in one pass, with the codes and as text only, so the caller can
// fall back to the second. An unclosed or unknown blank or a code number the source does not have
// gives nullopt; codes that are lost, doubled or out of order only clear codesInPlace.
std::optional<ApertiumOutput> FromApertiumStream(const std::string& stream, const Segment& source) {
    const std::vector<InlineTag> tags = source.Tags();
    std::vector<int> seen(tags.size(), 0);
    ApertiumOutput output;
    std::string text;  // the text since the last code
    auto flushText = [&] {
        output.target.AppendText(text);
        output.textOnly.AppendText(text);
        text.clear();
    };
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        if (c == '\\') {
            // The escaped character is taken as text whatever it is, so "\[" does not open a
            // blank.
            if (++i < stream.size()) text += stream[i];
            continue;
        }
        if (c != '[') {
            text += c;
            continue;
        }
        // A superblank: up to the next unescaped "]". The engine's own wordbound blanks
        // ("[[...]]") never appear: this formatter writes none.
        std::string blank;
        std::size_t j = i + 1;
        for (; j < stream.size() && stream[j] != ']'; ++j) {
            if (stream[j] == '\\' && j + 1 < stream.size()) ++j;
            blank += stream[j];
        }
        if (j >= stream.size()) return std::nullopt;
        i = j;
        if (blank.empty()) continue;
        const auto mark = ReadMark(blank);
        if (!mark) return std::nullopt;
        if (mark->kind == 'c') {
            if (mark->number <= 0 || mark->number > 0x7F) return std::nullopt;
            text += static_cast<char>(mark->number);
            continue;
        }
        // Keeps the index into both tags and seen within range.
        if (mark->number >= static_cast<long>(tags.size())) return std::nullopt;
        // The text so far has to go in before the code, or the code would land ahead of the words
        // it follows.
        flushText();
        ++seen[mark->number];
        output.target.AppendTag(tags[mark->number]);
    }
    flushText();
    output.codesInPlace = true;
    // A source without codes passes, as there is nothing to count. With two codes, counts of 1 and
    // 1 pass, while 2 and 0 do not.
    for (int count : seen)
        if (count != 1) output.codesInPlace = false;
    if (output.codesInPlace) output.codesInPlace = PairsInOrder(output.target);
    return output;
}

void OfferTranslation(MtSuggestion& suggestion, ApertiumOutput output, const Segment& source) {
    suggestion.status = MtStatus::Translated;
    suggestion.codesInPlace = output.codesInPlace;
    // Both versions hold the same words, so falling back costs the formatting but no text.
    // Trimming comes after the choice and works on whichever was taken.
    suggestion.target = output.codesInPlace ? std::move(output.target) : std::move(output.textOnly);
    TrimLikeSource(suggestion.target, source);
    if (!suggestion.codesInPlace)
        suggestion.message = "the machine translation is offered without the source's formatting codes";
}

}  // namespace corvane

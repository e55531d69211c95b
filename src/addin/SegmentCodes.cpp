// Runs and inline codes.
#include "addin/SegmentCodes.h"

#include "automation/Utf8.h"
#include "powerpoint/pptx/PptxFile.h"

namespace addin {
namespace {

using corvane::CodedText;
using corvane::CodeKind;
using corvane::CodeRole;
using corvane::InlineCode;
using powerpoint::RunFormat;
using powerpoint::TextRun;

// A piece of a segment before coding: text in one format, a line break or a field.
struct RunPiece {
    // For a Format piece `run` holds text without breaks, for LineBreak a single '\v', and for
    // Field the whole field run.
    CodeRole role = CodeRole::Format;  // Format: plain text in the run's format
    TextRun run;
};

// Formats compare as a reader sees them: the language a run is marked with shows nothing.
bool LooksAlike(const RunFormat& a, const RunFormat& b) {
    // Works on copies, as the language has to be cleared before the full comparison. Runs that
    // differ only by a proofing language thus need no code between them.
    RunFormat left = a, right = b;
    left.language.clear();
    right.language.clear();
    return left == right;
}

// Cuts the runs at fields and line breaks and joins neighbouring text that looks alike. The runs
// "ab" and "c\vd" in one format give "abc", a break and "d". A joined piece keeps the format,
// language and origin of its first run.
std::vector<RunPiece> PiecesOf(const std::vector<TextRun>& runs) {
    std::vector<RunPiece> pieces;
    for (const TextRun& run : runs) {
        if (run.text.empty()) continue;
        // A field is kept whole, so its text is neither searched for breaks nor joined to the text
        // beside it.
        if (powerpoint::IsFieldRun(run)) {
            pieces.push_back({CodeRole::Field, run});
            continue;
        }
        std::size_t from = 0;
        for (;;) {
            const std::size_t brk = run.text.find('\v', from);
            const std::string part = run.text.substr(from, brk == std::string::npos ? std::string::npos : brk - from);
            // A break at the start or end of a run, or two in a row, leaves an empty part, which
            // gets no piece.
            if (!part.empty()) {
                // After a break or a field the last piece is not text, so a new piece begins even
                // when the format is the same.
                if (!pieces.empty() && pieces.back().role == CodeRole::Format && LooksAlike(pieces.back().run.format, run.format)) {
                    pieces.back().run.text += part;
                } else {
                    pieces.push_back({CodeRole::Format, TextRun{part, run.format, run.origin}});
                }
            }
            if (brk == std::string::npos) break;
            pieces.push_back({CodeRole::LineBreak, TextRun{"\v", run.format, run.origin}});
            from = brk + 1;
        }
    }
    return pieces;
}

// The format most of the text has; the first run's on a tie, the first run's when there is no text.
RunFormat MainFormat(const std::vector<RunPiece>& pieces, const std::vector<TextRun>& runs) {
    // A list searched with LooksAlike, so runs that differ only by language count together. With 6
    // plain characters, 3 bold and 6 plain again, the totals are 12 and 3 and plain wins.
    std::vector<std::pair<RunFormat, std::size_t>> totals;
    for (const RunPiece& piece : pieces) {
        if (piece.role != CodeRole::Format) continue;
        // Counts code points and not bytes, or text in a script with longer UTF-8 sequences would
        // weigh more.
        const std::size_t length = automation::CodePointCount(piece.run.text);
        bool found = false;
        for (auto& [format, total] : totals) {
            if (LooksAlike(format, piece.run.format)) {
                total += length;
                found = true;
                break;
            }
        }
        if (!found) totals.emplace_back(piece.run.format, length);
    }
    if (totals.empty()) return runs.empty() ? RunFormat{} : runs.front().format;
    std::size_t best = 0;
    for (std::size_t i = 1; i < totals.size(); ++i) {
        // Only a strictly larger total replaces the best one, so the format met first wins a tie.
        if (totals[i].second > totals[best].second) best = i;
    }
    return totals[best].first;
}

std::string NumberText(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// What a run's format changes from the main format, for people: "bold, italic, 12 pt".
std::string DescribeFormat(const RunFormat& f, const RunFormat& main) {
    std::vector<std::string> parts;
    // Names a property only where it differs from the main format, so plain text in a bold segment
    // reads "not bold".
    auto flag = [&](bool value, bool mainValue, const char* on, const char* off) {
        if (value != mainValue) parts.push_back(value ? on : off);
    };
    flag(f.bold, main.bold, "bold", "not bold");
    flag(f.italic, main.italic, "italic", "not italic");
    flag(f.underline, main.underline, "underline", "not underlined");
    flag(f.shadow, main.shadow, "shadow", "no shadow");
    flag(f.emboss, main.emboss, "emboss", "not embossed");
    if (f.baselineOffset != main.baselineOffset) {
        parts.push_back(f.baselineOffset > 0 ? "superscript" : f.baselineOffset < 0 ? "subscript" : "baseline");
    }
    if (f.fontName != main.fontName) parts.push_back(f.fontName);
    if (f.size != main.size) parts.push_back(NumberText(f.size) + " pt");
    if (!(f.colour == main.colour)) parts.push_back("colour");
    // The click link and the hover link share one word; "no link" needs both to be empty.
    if (!(f.link == main.link) || !(f.hover == main.hover)) parts.push_back(f.link.Empty() && f.hover.Empty() ? "no link" : "link");
    if (f.strike != main.strike) {
        parts.push_back(f.strike == powerpoint::Strike::Single   ? "strikethrough"
                        : f.strike == powerpoint::Strike::Double ? "double strikethrough"
                                                                 : "not struck through");
    }
    if (f.capitals != main.capitals) {
        parts.push_back(f.capitals == powerpoint::Capitals::Small ? "small capitals"
                        : f.capitals == powerpoint::Capitals::All ? "all capitals"
                                                                  : "no capitals");
    }
    if (f.spacing != main.spacing) parts.push_back(f.spacing > main.spacing ? "spaced" : "condensed");
    // The highlight's colour counts only while the highlight is on.
    if (f.highlighted != main.highlighted || (f.highlighted && f.highlight != main.highlight)) {
        parts.push_back(f.highlighted ? "highlight" : "no highlight");
    }
    // Reached when the formats differ in something not compared above, such as the charset; the
    // code still needs a name to show.
    if (parts.empty()) return "format";
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
    return text;
}

InlineCode Code(CodeKind kind, std::string id, CodeRole role, std::string display, std::string equiv = {}) {
    return InlineCode{kind, std::move(id), role, std::move(display), std::move(equiv)};
}

// Returns the first code with this id. For a pair that is the opening one, as CodeRunsAround adds
// it before the closing one.
const InlineCode* SourceCode(const CodedText& source, const std::string& id) {
    for (const auto& piece : source.Pieces()) {
        if (piece.isCode && piece.code.id == id) return &piece.code;
    }
    return nullptr;
}

}  // namespace

// The most common format becomes the base, which keeps the number of codes low. Callers that
// already have a base use CodeRunsAround directly.
SegmentCodes CodeRuns(const std::vector<TextRun>& runs) {
    return CodeRunsAround(runs, MainFormat(PiecesOf(runs), runs));
}

// Text in the main format goes in bare, and everything else gets an id counted from 1. "Press " in
// the main format, "OK" in bold and a break give "Press ", code 1 opening, "OK", code 1 closing
// and code 2 standing alone.
SegmentCodes CodeRunsAround(const std::vector<TextRun>& runs, const RunFormat& mainFormat) {
    SegmentCodes codes;
    const std::vector<RunPiece> pieces = PiecesOf(runs);
    // The base has no origin, so text outside the codes is not tied to any source run.
    codes.base = TextRun{{}, mainFormat, nullptr};
    int next = 1;
    for (const RunPiece& piece : pieces) {
        if (piece.role == CodeRole::Format && LooksAlike(piece.run.format, codes.base.format)) {
            codes.source.AppendText(piece.run.text);
            continue;
        }
        const std::string id = std::to_string(next++);
        // The piece is kept under its id, as RunsOfCodes needs its full format and origin, which
        // the code itself does not hold.
        codes.items[id] = piece.run;
        switch (piece.role) {
        case CodeRole::Format: {
            const std::string display = DescribeFormat(piece.run.format, codes.base.format);
            codes.source.AppendCode(Code(CodeKind::Open, id, CodeRole::Format, display));
            codes.source.AppendText(piece.run.text);
            codes.source.AppendCode(Code(CodeKind::Close, id, CodeRole::Format, "/" + display));
            break;
        }
        case CodeRole::LineBreak: codes.source.AppendCode(Code(CodeKind::Standalone, id, CodeRole::LineBreak, "line break", "\n")); break;
        // The field's text goes along as the code's equivalent, so the coded text still says what
        // stands there.
        case CodeRole::Field: codes.source.AppendCode(Code(CodeKind::Standalone, id, CodeRole::Field, "field", piece.run.text)); break;
        }
    }
    return codes;
}

// Rebuilds runs from a translation that uses the source's codes. With code 1 bold, code 1 around
// "Hallo" followed by " Welt" gives a bold run and a base run. Codes may be moved, repeated or
// left out; an unknown id or the wrong kind throws CodeError.
std::vector<TextRun> RunsOfCodes(const CodedText& translation, const SegmentCodes& codes) {
    std::vector<TextRun> runs;
    std::vector<const TextRun*> open;  // the runs of the codes enclosing the current text, innermost last
    std::vector<std::string> openIds;
    // The innermost code decides alone: each item holds a complete format, so nested codes replace
    // one another and do not add up.
    auto current = [&]() -> const TextRun& { return open.empty() ? codes.base : *open.back(); };
    auto append = [&](const TextRun& like, const std::string& text) {
        // This compares the exact format, language included, and the origin, so only runs that are
        // the same in both respects are joined.
        if (!runs.empty() && runs.back().format == like.format && runs.back().origin == like.origin) {
            runs.back().text += text;
        } else {
            runs.push_back(TextRun{text, like.format, like.origin});
        }
    };
    for (const corvane::CodedPiece& piece : translation.Pieces()) {
        if (!piece.isCode) {
            if (!piece.text.empty()) append(current(), piece.text);
            continue;
        }
        const InlineCode& code = piece.code;
        const auto item = codes.items.find(code.id);
        const InlineCode* source = SourceCode(codes.source, code.id);
        if (item == codes.items.end() || source == nullptr) throw CodeError("code " + code.id + " is not in the source");
        const bool paired = source->role == CodeRole::Format;
        // The source's role decides what is allowed: a format code must open or close, and a break
        // or field must stand alone. The two sides are equal exactly when that is broken.
        if (paired == (code.kind == CodeKind::Standalone)) {
            throw CodeError("code " + code.id + (paired ? " encloses text in the source" : " stands alone in the source"));
        }
        switch (code.kind) {
        case CodeKind::Open:
            open.push_back(&item->second);
            openIds.push_back(code.id);
            break;
        case CodeKind::Close:
            // Searches from the innermost code but may close an outer one, so pairs can overlap:
            // after opening 1 and 2 and closing 1, the text goes on in 2. A closing code that
            // matches nothing open has no effect.
            for (std::size_t i = openIds.size(); i-- > 0;) {
                if (openIds[i] != code.id) continue;
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                openIds.erase(openIds.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            break;
        case CodeKind::Standalone:
            if (source->role == CodeRole::LineBreak) {
                // The break takes the format of the text around it in the translation, not the one
                // it had in the source.
                append(current(), "\v");
            } else {
                runs.push_back(item->second);  // the field as it was
            }
            break;
        }
    }
    return runs;
}

// The way back from RunsOfCodes: expresses a translation's runs with the codes the source already
// has. No new ids are made, as RunsOfCodes would reject them.
CodedText CodeAgainst(const std::vector<TextRun>& runs, const SegmentCodes& codes) {
    std::vector<const InlineCode*> breaks;
    for (const auto& piece : codes.source.Pieces()) {
        if (piece.isCode && piece.code.role == CodeRole::LineBreak) breaks.push_back(&piece.code);
    }
    CodedText text;
    std::size_t breaksUsed = 0;
    for (const RunPiece& piece : PiecesOf(runs)) {
        if (piece.role == CodeRole::LineBreak) {
            if (breaks.empty()) continue;  // the source has no break to stand for it
            // Breaks are matched in order, and any beyond the source's number repeat the last:
            // with two in the source, a third break in the translation uses the second code again.
            text.AppendCode(*breaks[std::min(breaksUsed++, breaks.size() - 1)]);
            continue;
        }
        if (piece.role == CodeRole::Format && !LooksAlike(piece.run.format, codes.base.format)) {
            const InlineCode* open = nullptr;
            for (const auto& source : codes.source.Pieces()) {
                // The first opening code whose format looks the same is taken, so several pieces
                // in that format share one id. at() relies on CodeRunsAround having stored an item
                // for each code it made.
                if (source.isCode && source.code.kind == CodeKind::Open &&
                    LooksAlike(codes.items.at(source.code.id).format, piece.run.format)) {
                    open = &source.code;
                    break;
                }
            }
            if (open) {
                text.AppendCode(*open);
                text.AppendText(piece.run.text);
                // Built like the closing code in CodeRunsAround, so the pair matches the source's
                // in id and display.
                text.AppendCode(Code(CodeKind::Close, open->id, CodeRole::Format, "/" + open->display));
                continue;
            }
        }
        // Text whose format has no code in the source also ends up here and so falls back to the
        // base format.
        text.AppendText(piece.run.text);  // a field's text too: the translation's own
    }
    return text;
}

}  // namespace addin

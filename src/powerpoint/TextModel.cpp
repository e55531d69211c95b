// Paragraph editing by code-point positions.
#include "powerpoint/TextModel.h"

#include <algorithm>

#include "automation/Utf8.h"

namespace powerpoint {

namespace {

// Edits and measures text held as runs, each with its own format. Positions count code points
// across all runs of a paragraph, so Slice, Replace and FormatAt walk the runs with a running
// start offset. Replace is built on Slice, and a text frame joins its paragraphs for reading.
bool IsWhiteSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == 0xA0 || c == 0x2007 || c == 0x202F ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

void DropEmptyRuns(std::vector<TextRun>& runs) {
    std::erase_if(runs, [](const TextRun& run) { return run.text.empty(); });
}

}  // namespace

std::string Paragraph::Text() const {
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

std::size_t Paragraph::Length() const {
    std::size_t length = 0;
    for (const TextRun& run : runs) length += automation::CodePointCount(run.text);
    return length;
}

// A paragraph with no runs, or with only empty ones, is blank.
bool Paragraph::IsBlank() const {
    for (const TextRun& run : runs) {
        for (char32_t c : automation::ToUtf32(run.text)) {
            if (!IsWhiteSpace(c)) return false;
        }
    }
    return true;
}

std::vector<TextRun> Paragraph::Slice(std::size_t start, std::size_t length) const {
    std::vector<TextRun> slice;
    std::size_t runStart = 0;
    // Saturates instead of wrapping, so a huge length simply means "to the end".
    const std::size_t end = length > SIZE_MAX - start ? SIZE_MAX : start + length;
    for (const TextRun& run : runs) {
        const std::size_t runLength = automation::CodePointCount(run.text);
        const std::size_t runEnd = runStart + runLength;
        const std::size_t from = std::max(start, runStart);
        const std::size_t to = std::min(end, runEnd);
        // Keeps the overlap of the range with this run. For runs "abc" and "defg", start 2 and
        // length 3 cover 2 to 5: the first run gives "c", the second "de". Empty overlaps add
        // nothing.
        if (from < to) {
            // Copies the whole run before cutting its text, so the piece keeps the format and
            // everything else the run carries.
            TextRun piece = run;
            piece.text = automation::SubstrCodePoints(run.text, from - runStart, to - from);
            slice.push_back(std::move(piece));
        }
        runStart = runEnd;
    }
    return slice;
}

void Paragraph::Replace(std::size_t start, std::size_t length, const std::vector<TextRun>& replacement) {
    const std::size_t total = Length();
    // The start is clamped first because the next line subtracts it from the total; a start past
    // the end would wrap. Such a call appends the replacement.
    start = std::min(start, total);
    length = std::min(length, total - start);
    std::vector<TextRun> result = Slice(0, start);
    result.insert(result.end(), replacement.begin(), replacement.end());
    // Passing the total as length overshoots on purpose, as Slice stops at the last run. Both
    // slices must be taken before runs is overwritten below.
    std::vector<TextRun> tail = Slice(start + length, total);
    result.insert(result.end(), tail.begin(), tail.end());
    DropEmptyRuns(result);
    runs = std::move(result);
}

RunFormat Paragraph::FormatAt(std::size_t position) const {
    std::size_t runStart = 0;
    for (const TextRun& run : runs) {
        const std::size_t runEnd = runStart + automation::CodePointCount(run.text);
        // A position on a boundary belongs to the following run: with "ab" and "cd", position 2
        // gives the format of "cd". Positions at or past the end take the last run's format.
        if (position < runEnd) return run.format;
        runStart = runEnd;
    }
    return runs.empty() ? RunFormat{} : runs.back().format;
}

// The reference points into the vector, so adding another run can invalidate it.
TextRun& Paragraph::AddRun(std::string text, RunFormat format) {
    runs.push_back({std::move(text), std::move(format), nullptr});
    return runs.back();
}

Paragraph& TextFrame::AddParagraph() { return paragraphs.emplace_back(); }

Paragraph& TextFrame::AddParagraph(std::string text, RunFormat format) {
    Paragraph& paragraph = AddParagraph();
    paragraph.AddRun(std::move(text), std::move(format));
    return paragraph;
}

std::string TextFrame::Text() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // The separator goes between paragraphs only, so three paragraphs give two, and empty
        // paragraphs still count.
        if (i > 0) text += '\r';
        text += paragraphs[i].Text();
    }
    return text;
}

bool TextFrame::HasText() const {
    return std::any_of(paragraphs.begin(), paragraphs.end(), [](const Paragraph& p) { return !p.IsBlank(); });
}

}  // namespace powerpoint

// HTML of marked texts.
#include "qtview/memory/MarkedText.h"

namespace qtview {
namespace {

// Builds HTML fragments from plain texts, either styling the pieces of a difference or
// highlighting ranges. Text is escaped piece by piece before tags go round it, so characters such
// as < and & show as written and cannot break the markup. The two highlighting functions share
// MarkedWith() and differ only in their background colour.
QString Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

QString DifferencesHtml(const std::vector<corvane::DifferencePiece>& pieces) {
    QString html;
    for (const corvane::DifferencePiece& piece : pieces) {
        switch (piece.kind) {
        case corvane::DifferenceKind::Same: html += Escaped(piece.text); break;
        case corvane::DifferenceKind::Inserted: html += "<u style='color:#0a6'>" + Escaped(piece.text) + "</u>"; break;
        case corvane::DifferenceKind::Deleted: html += "<s style='color:#c00'>" + Escaped(piece.text) + "</s>"; break;
        case corvane::DifferenceKind::Changed: {
            // The old words, the new ones, then the blanks that followed the old ones.
            std::string old = piece.text;
            // Keeps the blanks out of the struck text: "red  " changed to "blue" gives a struck
            // "red", a bold "blue" and then the two blanks.
            std::string blanks;
            while (!old.empty() && old.back() == ' ') old.pop_back(), blanks += ' ';
            html += "<s style='color:#c00'>" + Escaped(old) + "</s><b style='color:#0a6'>" + Escaped(piece.replacement) +
                    "</b>" + Escaped(blanks);
            break;
        }
        }
    }
    return html;
}

namespace {

QString MarkedWith(const std::string& text, const std::vector<corvane::TextRange>& ranges, const QString& opening,
                   const QString& closing) {
    const QString all = QString::fromStdString(text);
    // Ranges are applied to code points, not to QString's UTF-16 units: after one character beyond
    // U+FFFF the next has index 1 here but 2 in the QString.
    const std::u32string codePoints = all.toStdU32String();
    QString html;
    std::size_t at = 0;
    auto piece = [&](std::size_t begin, std::size_t end) {
        return QString::fromStdU32String(codePoints.substr(begin, end - begin)).toHtmlEscaped();
    };
    for (const corvane::TextRange& range : ranges) {
        // Ranges are expected in ascending order. One that begins inside the last marked range or
        // ends past the text is skipped: after 1 to 3, a range 2 to 4 gets no mark, but its text
        // still appears.
        if (range.begin < at || range.end > codePoints.size()) continue;
        html += piece(at, range.begin);
        html += opening + piece(range.begin, range.end) + closing;
        at = range.end;
    }
    // The rest after the last mark, or the whole text when no range was used.
    html += piece(at, codePoints.size());
    return html;
}

}  // namespace

QString MarkedHtml(const std::string& text, const std::vector<corvane::TextRange>& ranges) {
    return MarkedWith(text, ranges, "<b style='background:#ffe680'>", "</b>");
}

QString ReplacedNumbersHtml(const std::string& text, const std::vector<corvane::TextRange>& ranges) {
    return MarkedWith(text, ranges, "<b style='background:#cde8ff'>", "</b>");
}

}  // namespace qtview

// The box's document laid out by Qt's text engine.
#include "qtview/RtfLayout.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>

#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Raised and lowered text shows smaller, as presentation programs draw it.
constexpr double kOffsetTextScale = 2.0 / 3.0;
// How far an embossed face lies towards white from the text's colour.
constexpr double kEmbossFaceWhiteness = 0.65;

QColor Blend(const QColor& colour, const QColor& with, double amount) {
    return QColor::fromRgbF(colour.redF() + (with.redF() - colour.redF()) * amount,
                            colour.greenF() + (with.greenF() - colour.greenF()) * amount,
                            colour.blueF() + (with.blueF() - colour.blueF()) * amount);
}

// The item's format as Qt's character format; the zoom scales the size, the offset moves the
// baseline by its percent of the font size.
QTextCharFormat QtFormatOf(const rtfbox::CharFormat& format, int zoomPercent, RtfLayout::Pass pass) {
    QTextCharFormat qt;
    QFont font(QString::fromStdString(format.fontName));
    const double scale = format.offset != 0.0f ? kOffsetTextScale : 1.0;
    font.setPointSizeF(std::max(1.0, double(format.size) * scale * zoomPercent / 100.0));
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    font.setStrikeOut(format.extraA);
    if (format.extraB) font.setCapitalization(QFont::AllUppercase);
    qt.setFont(font);
    if (format.offset != 0.0f) qt.setBaselineOffset(format.offset);
    QColor colour = QtColourOfRgb(format.colour);
    switch (pass) {
    case RtfLayout::Pass::Text:
        // An embossed face is a light tint of the text's colour, raised over its dark edge.
        if (format.emboss) colour = Blend(colour, Qt::white, kEmbossFaceWhiteness);
        break;
    case RtfLayout::Pass::Shadow: colour = format.shadow ? QColor(110, 110, 110, 150) : Qt::transparent; break;
    case RtfLayout::Pass::EmbossEdge: colour = format.emboss ? QColor(70, 70, 70) : Qt::transparent; break;
    }
    qt.setForeground(colour);
    return qt;
}

}  // namespace

RtfLayout::RtfLayout(const rtfbox::Document& document, int zoomPercent, Pass pass)
    : document_(std::make_unique<QTextDocument>()) {
    document_->setDocumentMargin(2);
    QTextCursor cursor(document_.get());
    qtOfItem_.reserve(document.size() + 1);
    std::size_t i = 0;
    const auto& items = document.items();
    while (i < items.size()) {
        // A run: items of one format, inserted at once.
        const uint32_t formatIndex = items[i].format;
        const rtfbox::CharFormat& format = document.formats()[formatIndex];
        hasShadow_ |= format.shadow;
        hasEmboss_ |= format.emboss;
        const int runStart = cursor.position();
        QString text;
        for (; i < items.size() && items[i].format == formatIndex; ++i) {
            qtOfItem_.push_back(runStart + static_cast<int>(text.size()));
            const char32_t c = items[i].codePoint;
            if (c == U'\r') {
                text += QChar(QChar::ParagraphSeparator);
            } else if (c == U'\v') {
                text += QChar(QChar::LineSeparator);
            } else {
                const char32_t one[] = {c};
                text += QString::fromUcs4(one, 1);
            }
        }
        cursor.insertText(text, QtFormatOf(format, zoomPercent, pass));
    }
    qtOfItem_.push_back(cursor.position());
    document_->setDefaultFont(QtFormatOf(document.EndFormat(), zoomPercent, pass).font());
}

int RtfLayout::QtPosition(std::size_t itemPosition) const {
    return qtOfItem_[std::min(itemPosition, qtOfItem_.size() - 1)];
}

std::size_t RtfLayout::ItemPosition(int qtPosition) const {
    const auto it = std::lower_bound(qtOfItem_.begin(), qtOfItem_.end(), qtPosition);
    return static_cast<std::size_t>(std::min<std::ptrdiff_t>(it - qtOfItem_.begin(), qtOfItem_.size() - 1));
}

}  // namespace qtview

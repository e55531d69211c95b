// Laying text out with QTextLayout at 72 dots to the inch, so that one unit is one point.
#include "platform/qt/QtTextMeasurer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform::qt {
namespace {

// Sizes are set in pixels at 72 dots to the inch: a pixel is a point, whatever the screen.
QFont FontOf(const MeasuredRun& run, double scale) {
    QFont font(QString::fromStdString(run.fontName));
    // The size ends up a whole number of pixels: 18 points at a scale of 0.625 gives 11.25 and is
    // set at 11. The floor of 1 is there because Qt refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(run.sizePoints * scale))));
    font.setBold(run.bold);
    font.setItalic(run.italic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct Line {
    double ascent = 0, descent = 0, leading = 0;
};

}  // namespace

std::string QtTextMeasurer::FaceFor(const std::string& name) {
    const auto known = faces_.find(name);
    if (known != faces_.end()) return known->second;
    const std::string used = QFontInfo(QFont(QString::fromStdString(name))).family().toStdString();
    faces_.emplace(name, used);
    return used;
}

double QtTextMeasurer::BulletWidth(const MeasuredRun& bullet, double scale) {
    const QFont font = FontOf(bullet, scale);
    // The font's key carries its pixel size and style, so one bullet at two scales gets two
    // entries. The separator keeps the end of the text from running into the font's name.
    const std::string key = bullet.text + '\x1f' + font.key().toStdString();
    const auto known = bulletWidths_.find(key);
    if (known != bulletWidths_.end()) return known->second;
    const double width = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(bullet.text));
    bulletWidths_.emplace(key, width);
    return width;
}

TextMeasure QtTextMeasurer::Measure(const TextBlock& block) {
    TextMeasure measure;
    // Without wrapping the width is so large that only explicit line breaks end a line.
    const double width = block.wrap ? std::max(1.0, block.widthPoints) : 1e9;
    bool firstLine = true;
    for (const MeasuredParagraph& paragraph : block.paragraphs) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        QFont paragraphFont;
        double largest = 0;
        for (const MeasuredRun& run : paragraph.runs) {
            QString piece = QString::fromStdString(run.text);
            // A vertical tab is a line break inside a paragraph; as a line separator it makes the
            // layout start a new line without ending the paragraph.
            piece.replace(QChar('\v'), QChar(QChar::LineSeparator));
            QTextLayout::FormatRange range;
            // Format ranges count UTF-16 units, so start and length come from the QString sizes,
            // not from the UTF-8 bytes of the run.
            range.start = static_cast<int>(text.size());
            range.length = static_cast<int>(piece.size());
            range.format.setFont(FontOf(run, block.fontScale));
            formats.append(range);
            text += piece;
            // On equal sizes the later run wins: of runs at 12, 18 and 18 points, the third gives
            // the paragraph its font.
            if (run.sizePoints >= largest) {
                largest = run.sizePoints;
                paragraphFont = FontOf(run, block.fontScale);
            }
            const std::string used = FaceFor(run.fontName);
            if (!run.fontName.empty() && QString::fromStdString(used).compare(QString::fromStdString(run.fontName), Qt::CaseInsensitive) != 0) {
                const FontSubstitution substitution{run.fontName, used};
                if (std::find(measure.substitutions.begin(), measure.substitutions.end(), substitution) == measure.substitutions.end()) {
                    measure.substitutions.push_back(substitution);
                }
            }
        }
        // A paragraph without runs still gets one line from the layout, so it needs a font to take
        // its height from.
        if (paragraph.runs.empty()) paragraphFont = FontOf(MeasuredRun{}, block.fontScale);
        QTextLayout layout(text, paragraphFont);
        layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(block.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
        layout.setTextOption(option);
        const double margin = std::max(0.0, paragraph.marginLeftPoints);
        const double firstStart = std::max(0.0, margin + paragraph.firstLineIndentPoints);
        double textStart = firstStart;
        if (!paragraph.bullet.text.empty() && !text.trimmed().isEmpty()) {
            // The text starts at the margin or after the bullet, whichever is further right. With
            // a margin of 27 and an indent of -27, a bullet 8 wide leaves the text at 27, one 30
            // wide pushes it to 30.
            textStart = std::max(margin, firstStart + BulletWidth(paragraph.bullet, block.fontScale));
        }
        layout.beginLayout();
        // Space before is left out until a first line has been laid out, so the block's top
        // paragraph adds none.
        measure.heightPoints += firstLine ? 0 : paragraph.spaceBeforePoints * block.fontScale;
        bool paragraphStart = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line narrower than a point still takes a word (or a letter) and moves on.
            line.setLineWidth(std::max(1.0, width - (paragraphStart ? textStart : margin)));
            paragraphStart = false;
            const double natural = line.ascent() + line.descent();
            // An exact pitch must be scaled here, 20 points at 0.9 giving 18. A multiple must not
            // be, since the line's natural height already comes from scaled fonts.
            const double pitch = paragraph.lineSpacingPoints > 0 ? paragraph.lineSpacingPoints * block.fontScale
                                                                   : natural * paragraph.lineSpacing;
            measure.heightPoints += pitch;
            ++measure.lines;
            firstLine = false;
        }
        layout.endLayout();
        measure.heightPoints += paragraph.spaceAfterPoints * block.fontScale;
    }
    return measure;
}

}  // namespace platform::qt

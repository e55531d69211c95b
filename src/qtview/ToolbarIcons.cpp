// The toolbar pictures of the editing window, drawn by name on a 16 × 16 grid and scaled.
#include "qtview/ToolbarIcons.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

namespace qtview {
namespace {

constexpr int kGrid = 16;      // the pictures are drawn on a 16 × 16 grid
constexpr int kPixmapSize = 64;  // and rendered at this size, so they stay sharp on dense screens

// The letters of the style buttons in each interface language (by locale code).
struct StyleLetters {
    const char* bold;
    const char* italic;
    const char* underline;
    const char* shadow;
    const char* emboss;
};
// Built on first use and kept until the program ends, so references to its entries stay valid. A
// language missing here gets no formatting pictures at all, not even those without letters.
const std::map<QString, StyleLetters>& LettersByLanguage() {
    static const std::map<QString, StyleLetters> letters{
        {"1033", {"B", "I", "U", "S", "E"}},
        {"1031", {"F", "K", "U", "S", "R"}},  // Fett, Kursiv, Unterstrichen, Schatten, Relief
        {"1036", {"G", "I", "S", "O", "R"}},  // Gras, Italique, Souligné, Ombre, Relief
        {"1034", {"N", "K", "S", "S", "R"}},  // Negrita, Cursiva, Subrayado, Sombra, Relieve
    };
    return letters;
}

// The letter takes the painter's current pen colour, so callers set the pen first. The size is in
// grid units: 13 of the 16, enlarged by the painter's scale.
void Letter(QPainter& p, const QString& text, bool bold, bool italic, bool underline) {
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // d is the direction at length 1 and n is d turned by a quarter. The lower bound of 1 avoids
    // dividing by zero when both points coincide. From (8,2) to (8,14), d is (0,1) and n is
    // (-1,0), so the head's back corners are (5.5,10.5) and (10.5,10.5).
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - d * 3.5 + n * 2.5);
    head.lineTo(to - d * 3.5 - n * 2.5);
    head.closeSubpath();
    // Filled in the pen's colour so that shaft and head match; the painter's brush is not touched.
    p.fillPath(head, p.pen().color());
}

// The fill hides what lies beneath, which makes a second page appear in front of the first. The
// brush is reset afterwards so that later ellipses stay outlines.
void Page(QPainter& p, QRectF r, QColor fill = Qt::white) {
    p.setBrush(fill);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

// The lines are not clipped to r, so the count must fit: with top 1.5 and four lines they lie at
// 4, 6.5, 9 and 11.5, above the page's bottom at 14.5.
void Lines(QPainter& p, QRectF r, int count) {
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(r.left() + 1.5, r.top() + 2.5 + i * 2.5), QPointF(r.right() - 1.5, r.top() + 2.5 + i * 2.5));
}

// The memory's buttons: pages for the source and target, arrows for fetching and storing.
bool DrawCorvane(QPainter& p, const QString& key) {
    // The exact names are tried before the prefix test near the end, so "Get" has its own arrow.
    // Each branch sets the pen before calling Arrow, which draws in the pen's colour.
    const QColor blue(30, 90, 180), green(30, 140, 60), red(190, 40, 40);
    p.setPen(QPen(Qt::black, 1));
    if (key == "Open") {
        Page(p, {3.5, 1.5, 9, 13});
        Lines(p, {3.5, 1.5, 9, 13}, 4);
    } else if (key == "OpenGet") {
        Page(p, {1.5, 1.5, 8, 11});
        p.setPen(QPen(blue, 1.6));
        Arrow(p, {8, 13}, {14, 13});
    } else if (key == "Get") {
        p.setPen(QPen(blue, 2));
        Arrow(p, {8, 2}, {8, 14});
    } else if (key == "Preview") {
        p.setPen(QPen(Qt::black, 1.3));
        p.drawEllipse(QPointF(7, 7), 4.5, 4.5);
        p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    } else if (key == "RestoreSource") {
        p.setPen(QPen(red, 1.6));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from the right. This one starts
        // at the top and runs three quarters round, leaving the upper right open; the arrow head
        // sits at the top, pointing left.
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        Arrow(p, {8, 3}, {5, 3});
    } else if (key == "CopySource") {
        Page(p, {1.5, 1.5, 8, 10});
        Page(p, {6.5, 4.5, 8, 10});
    } else if (key == "SetCloseNextOpenGet") {
        p.setPen(QPen(green, 1.8));
        Arrow(p, {2, 8}, {9, 8});
        p.setPen(QPen(blue, 1.8));
        Arrow(p, {9, 8}, {15, 8});
    } else if (key == "TranslateToFuzzy") {
        p.setPen(QPen(green, 1.8));
        Arrow(p, {1, 8}, {7, 8});
        Arrow(p, {7, 8}, {13, 8});
        p.setPen(QPen(red, 1.8));
        p.drawLine(QPointF(14.5, 3), QPointF(14.5, 13));
    } else if (key == "SetClose") {
        p.setPen(QPen(green, 2));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else if (key == "Close") {
        p.setPen(QPen(red, 2));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    } else if (key == "Concordance") {
        Page(p, {1.5, 1.5, 9, 12});
        Lines(p, {1.5, 1.5, 9, 12}, 4);
        p.setPen(QPen(blue, 1.4));
        p.drawEllipse(QPointF(10, 10), 3, 3);
        p.drawLine(QPointF(12.2, 12.2), QPointF(15, 15));
    } else if (key.startsWith("Get") && (key.endsWith("Placeable") || key.endsWith("Term"))) {
        // The ending picks the plate's colour and the word within the key picks the sign:
        // "GetNextTerm" is a yellow plate with an arrow to the right. A key with none of the three
        // words still gets its plate and counts as drawn.
        const bool term = key.endsWith("Term");
        p.setPen(Qt::NoPen);
        p.setBrush(term ? QColor(240, 200, 60) : QColor(140, 200, 240));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 8), 2, 2);
        p.setBrush(Qt::NoBrush);
        // The plate was filled without an outline; the pen must be back before the arrow or circle
        // is drawn.
        p.setPen(QPen(Qt::black, 1.6));
        if (key.contains("Previous")) Arrow(p, {11, 8.5}, {4, 8.5});
        if (key.contains("Next")) Arrow(p, {4, 8.5}, {12, 8.5});
        if (key.contains("Current")) p.drawEllipse(QPointF(8, 8.5), 1.8, 1.8);
    } else {
        return false;
    }
    return true;
}

// The formatting buttons: the style letters of the language, super/subscript, colour, painter,
// formatting marks and help.
bool DrawFormatting(QPainter& p, const QString& key) {
    static const QStringList bases{"Bold", "Italic", "Underline", "Shadow", "Emboss", "SubSuper",
                                   "TextColour", "FormatPainter", "ShowAll", "Help"};
    QString base;
    // The last match wins. No name in the list begins with another, so the order does not matter
    // now; a name that does would have to follow the shorter one.
    for (const QString& candidate : bases)
        if (key.startsWith(candidate)) base = candidate;
    // What follows the base is the language code: "Bold1031" gives "Bold" and "1031", hence the
    // letter F.
    const QString language = key.mid(base.size());
    const auto letters = LettersByLanguage().find(language);
    // The code is required even for pictures without letters: "Help" with no code or an unknown
    // one is not drawn.
    if (base.isEmpty() || letters == LettersByLanguage().end()) return false;
    const StyleLetters& l = letters->second;
    p.setPen(Qt::black);
    if (base == "Bold") {
        Letter(p, l.bold, true, false, false);
    } else if (base == "Italic") {
        Letter(p, l.italic, false, true, false);
    } else if (base == "Underline") {
        Letter(p, l.underline, false, false, true);
    } else if (base == "Shadow") {
        // The grey copy goes down first, shifted by 1.2 units right and down; the shift is undone
        // before the black letter covers it.
        p.translate(1.2, 1.2);
        p.setPen(QColor(150, 150, 150));
        Letter(p, l.shadow, true, false, false);
        p.translate(-1.2, -1.2);
        p.setPen(Qt::black);
        Letter(p, l.shadow, true, false, false);
    } else if (base == "Emboss") {
        // A raised letter: its dark edge below right, its face light.
        p.translate(0.9, 0.9);
        p.setPen(QColor(60, 60, 60));
        Letter(p, l.emboss, true, false, false);
        p.translate(-0.9, -0.9);
        p.setPen(Qt::white);
        Letter(p, l.emboss, true, false, false);
    } else if (base == "SubSuper") {
        QFont font("DejaVu Sans");
        font.setPixelSize(10);
        p.setFont(font);
        p.drawText(QRectF(0, 3, 9, 12), Qt::AlignCenter, "x");
        font.setPixelSize(7);
        p.setFont(font);
        p.drawText(QRectF(8, 0, 7, 8), Qt::AlignCenter, "2");
        p.drawText(QRectF(8, 8, 7, 8), Qt::AlignCenter, "2");
    } else if (base == "TextColour") {
        QFont font("DejaVu Sans");
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        // The box starts one unit above the grid, lifting the letter clear of the colour bar at 12
        // to 15.
        p.drawText(QRectF(0, -1, kGrid, 12), Qt::AlignCenter, "A");
        p.fillRect(QRectF(2, 12, 12, 3), QColor(200, 30, 30));
    } else if (base == "FormatPainter") {
        p.setBrush(QColor(250, 230, 120));
        p.drawRect(QRectF(2.5, 2.5, 11, 4));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(120, 80, 40), 2));
        p.drawLine(QPointF(8, 7), QPointF(8, 14.5));
    } else if (base == "ShowAll") {
        Letter(p, QString::fromUtf8("¶"), true, false, false);
    } else {
        // Only "Help" is left here. A name added to bases without its own branch would also show
        // the question mark.
        p.setPen(QColor(30, 90, 180));
        Letter(p, "?", true, false, false);
    }
    return true;
}

QIcon DrawnIcon(const QString& pictureName) {
    if (QFile::exists(pictureName)) return QIcon(pictureName);
    // The last two parts name the picture: ":/icons/corvane/Get" gives list "corvane" and key
    // "Get". A name without a slash gives a null icon.
    const QStringList parts = pictureName.split('/');
    if (parts.size() < 2) return {};
    const QString list = parts.at(parts.size() - 2);
    const QString key = parts.last();
    QPixmap pixmap(kPixmapSize, kPixmapSize);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // 64 / 16 makes each grid unit four pixels, so the drawing functions can think in grid units
    // throughout.
    painter.scale(double(kPixmapSize) / kGrid, double(kPixmapSize) / kGrid);
    const bool drawn = list == "corvane" ? DrawCorvane(painter, key) : list == "formatting" && DrawFormatting(painter, key);
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    return drawn ? QIcon(pixmap) : QIcon();
}

}  // namespace

// Toolbars show their pictures again whenever a button's state changes: each is drawn once.
QIcon ToolbarIcon(const QString& pictureName) {
    // Null icons are kept as well, so an unknown name is tried once, and a file that appears later
    // under that name is not noticed. The language code is part of the name, which keeps each
    // language's letters apart.
    static QHash<QString, QIcon> drawn;
    auto it = drawn.find(pictureName);
    if (it == drawn.end()) it = drawn.insert(pictureName, DrawnIcon(pictureName));
    return it.value();
}

}  // namespace qtview

// The box's document laid out by Qt's text engine: one QTextDocument built from the items and
// their formats at the box's zoom, with the map between item positions and Qt's positions
// (which count UTF-16 units, so a character beyond U+FFFF takes two).
#pragma once
#include <QTextDocument>
#include <memory>
#include <vector>

#include "rtfbox/Document.h"

namespace qtview {

class RtfLayout {
public:
    // `pass` selects what is drawn: the text itself, or one of the two drawings beneath it
    // (the shadow of shadowed runs, the dark edge of embossed runs).
    enum class Pass { Text, Shadow, EmbossEdge };
    RtfLayout(const rtfbox::Document& document, int zoomPercent, Pass pass = Pass::Text);

    QTextDocument& document() { return *document_; }
    int QtPosition(std::size_t itemPosition) const;
    std::size_t ItemPosition(int qtPosition) const;
    bool HasShadow() const { return hasShadow_; }
    bool HasEmboss() const { return hasEmboss_; }

private:
    std::unique_ptr<QTextDocument> document_;
    std::vector<int> qtOfItem_;  // size items + 1
    bool hasShadow_ = false;
    bool hasEmboss_ = false;
};

}  // namespace qtview

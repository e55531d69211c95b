// The view of an RTF box seated in a form's slot.
#include "qtview/RtfBoxView.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

#include "forms/Form.h"
#include "forms/HostedControl.h"
#include "qtview/ModelInput.h"
#include "qtview/RtfLayout.h"
#include "qtview/ViewMetrics.h"
#include "rtfbox/RtfBox.h"
#include "rtfbox/TextNavigation.h"

namespace qtview {
namespace {

// How far the shadow and the emboss edges lie from the text, in pixels at 100 %.
constexpr double kShadowOffsetPixels = 1.5;
constexpr double kEmbossOffsetPixels = 1.0;

// The save and restore keep one layer's offset from adding to the next one's.
void PaintLayout(QPainter& painter, QTextDocument& document, QPointF offset,
                 const QAbstractTextDocumentLayout::PaintContext& context) {
    painter.save();
    painter.translate(offset);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

}  // namespace

// The view keeps references to the slot and the box, so both must outlive it. The scroll bar is a
// plain child outside any layout; UpdateScrollBar places it by hand.
RtfBoxView::RtfBoxView(forms::HostedControl& slot, rtfbox::RtfBox& box, QWidget* parent)
    : QWidget(parent), slot_(slot), box_(box), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    scrollBar_->setObjectName("verticalScrollBar");
    scrollBar_->hide();
    // Using the bar must not take the keyboard focus away from the text.
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    // Scrolling only shifts what is painted; nothing is laid out again.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setAutoFillBackground(false);
    box_.onChanged = [this] { update(); };
}

// The callback captures this view, so a change to the box after the view is gone would otherwise
// call into a deleted object.
RtfBoxView::~RtfBoxView() { box_.onChanged = nullptr; }

// Compares revision and zoom only. A new width does not make the layouts stale; FitLayoutsToWidth
// handles it without building them again.
bool RtfBoxView::LayoutStale() const {
    return !layout_ || laidOutRevision_ != box_.Revision() || laidOutZoom_ != box_.Editor().Zoom();
}

// isVisibleTo asks whether the bar would show once the view does, so the width is right even
// before the window is on screen.
int RtfBoxView::TextWidth() const { return width() - (scrollBar_->isVisibleTo(this) ? scrollBar_->sizeHint().width() : 0); }

int RtfBoxView::ScrollOffset() const { return scrollBar_->isVisibleTo(this) ? scrollBar_->value() : 0; }

// Setting a document's width lays it out again: only when the width really changed.
void RtfBoxView::FitLayoutsToWidth() {
    // The effect layouts may be null. Those that exist need the same width as the text, or their
    // lines would break elsewhere and no longer lie beneath it.
    for (RtfLayout* layout : {layout_.get(), shadowLayout_.get(), embossLayout_.get()}) {
        if (layout && layout->document().textWidth() != TextWidth()) layout->document().setTextWidth(TextWidth());
    }
}

void RtfBoxView::UpdateScrollBar() {
    if (!layout_) return;
    const int barWidth = scrollBar_->sizeHint().width();
    // Taller than the box at the full width: the bar takes its strip and the text is laid out
    // again beside it (which can only make it taller).
    layout_->document().setTextWidth(width());
    // Measured at the full width even when the bar is showing now: beside the bar, text that would
    // fit without it could wrap into more lines and keep the bar there.
    const bool needed = layout_->document().size().height() > height();
    scrollBar_->setVisible(needed);
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    // Must follow setVisible, because TextWidth subtracts the bar's width only while the bar is
    // shown.
    FitLayoutsToWidth();
    // Text 500 pixels high in a view 300 high gives the range 0 to 200, so the largest value shows
    // the last 300 pixels.
    const int overflow = static_cast<int>(layout_->document().size().height()) - height();
    scrollBar_->setRange(0, std::max(0, overflow));
    scrollBar_->setPageStep(height());
    scrollBar_->setSingleStep(std::max(1, QFontMetrics(font()).height()));
}

// Painting, hit testing and caret scrolling get the layout here. It is rebuilt only when stale,
// and the call may show, hide or re-range the scroll bar, so callers read the scroll offset after
// it.
RtfLayout& RtfBoxView::Layout() {
    const int zoom = box_.Editor().Zoom();
    if (LayoutStale()) {
        const rtfbox::Document& document = box_.Editor().document();
        layout_ = std::make_unique<RtfLayout>(document, zoom);
        // The effects are the same text drawn beneath in their own colours, laid out with it.
        shadowLayout_.reset();
        // Both effect layouts are dropped first, so an effect that has left the text is no longer
        // painted.
        embossLayout_.reset();
        if (layout_->HasShadow()) shadowLayout_ = std::make_unique<RtfLayout>(document, zoom, RtfLayout::Pass::Shadow);
        if (layout_->HasEmboss()) embossLayout_ = std::make_unique<RtfLayout>(document, zoom, RtfLayout::Pass::EmbossEdge);
        laidOutRevision_ = box_.Revision();
        laidOutZoom_ = zoom;
        UpdateScrollBar();
    }
    // Runs on each call, also when nothing was rebuilt, and costs little when the width is
    // unchanged.
    FitLayoutsToWidth();
    return *layout_;
}

void RtfBoxView::Sync() {
    // Only schedules a repaint; paintEvent then builds the new layout through Layout().
    if (LayoutStale()) update();
}

void RtfBoxView::EnsureCaretVisible() {
    RtfLayout& layout = Layout();
    if (!scrollBar_->isVisibleTo(this)) return;
    // The model counts items and the Qt document counts its own positions; QtPosition and
    // ItemPosition convert between the two.
    const int position = layout.QtPosition(box_.Editor().model().Selection().active);
    const QTextBlock block = layout.document().findBlock(position);
    if (!block.isValid() || !block.layout()) return;
    // Lines are numbered within their block, so the block's start is subtracted; the line's y
    // below is relative to the block too.
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid()) return;
    const QRectF blockRect = layout.document().documentLayout()->blockBoundingRect(block);
    // With the document's margin, so the first and the last line show as they do unscrolled.
    const double margin = layout.document().documentMargin();
    const int top = static_cast<int>(blockRect.top() + line.y() - margin);
    const int bottom = static_cast<int>(blockRect.top() + line.y() + line.height() + margin + 0.5);
    // Scrolls no further than needed. A line at 280, 16 high with a margin of 4, has top 276 and
    // bottom 300; in a view 200 high at scroll 0 the bar moves to 300 - 200 = 100.
    if (top < scrollBar_->value()) scrollBar_->setValue(top);
    else if (bottom > scrollBar_->value() + height()) scrollBar_->setValue(bottom - height());
}

std::size_t RtfBoxView::PositionAt(QPoint point) {
    RtfLayout& layout = Layout();
    // From view to document coordinates: a click at y 10 with the text scrolled by 100 is at 110.
    // The fuzzy hit test takes the nearest position for a point beside the text, and a negative
    // result counts as 0.
    point.ry() += ScrollOffset();
    const int qtPosition = layout.document().documentLayout()->hitTest(point, Qt::FuzzyHit);
    return layout.ItemPosition(qtPosition < 0 ? 0 : qtPosition);
}

void RtfBoxView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QtColourOfRgb(box_.BackColour()));
    // Fetched before ScrollOffset is read, since a rebuild can change the bar's range and value.
    RtfLayout& layout = Layout();
    const double zoom = box_.Editor().Zoom() / 100.0;

    QAbstractTextDocumentLayout::PaintContext context;
    const int scroll = ScrollOffset();
    // The clip is in document coordinates: scrolled by 100, it starts at y 100, matching the
    // painter's shift below.
    context.clip = rect().translated(0, scroll);
    painter.translate(0, -scroll);
    // The effects, slightly offset beneath the text.
    if (shadowLayout_) {
        // At zoom 200 the shadow lies 1.5 * 2.0 = 3 pixels to the right and below.
        const double d = kShadowOffsetPixels * zoom;
        PaintLayout(painter, shadowLayout_->document(), {d, d}, context);
    }
    if (embossLayout_) {
        const double d = kEmbossOffsetPixels * zoom;
        PaintLayout(painter, embossLayout_->document(), {d, d}, context);
    }

    const auto& model = box_.Editor().model();
    // During a drag the model still holds the old selection, so the range comes from the drag.
    // Dragging backwards from 12 to 5 is sorted to 5 and 12 for the highlight.
    const std::size_t start = dragging_ ? std::min(dragAnchor_, dragActive_) : model.Start();
    const std::size_t end = dragging_ ? std::max(dragAnchor_, dragActive_) : model.End();
    if (start != end) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(&layout.document());
        selection.cursor.setPosition(layout.QtPosition(start));
        selection.cursor.setPosition(layout.QtPosition(end), QTextCursor::KeepAnchor);
        selection.format.setBackground(palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                                       QPalette::Highlight));
        selection.format.setForeground(palette().color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    // Otherwise cursorPosition keeps its default of -1 and no caret is drawn.
    if (hasFocus() && !box_.Locked()) {
        const std::size_t caret = dragging_ ? dragActive_ : model.Selection().active;
        context.cursorPosition = layout.QtPosition(caret);
    }
    PaintLayout(painter, layout.document(), {0, 0}, context);
}

void RtfBoxView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    // Qt reports a third click as an ordinary press, so it is told by time and distance from the
    // last double-click. Invalidating the timer makes a fourth click a plain one again.
    if (sinceDoubleClick_.isValid() && sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
        (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        // The third click: the paragraph.
        sinceDoubleClick_.invalidate();
        // dragging_ stays false on this path, so the release that follows does not replace the
        // paragraph with a drag selection.
        Guarded("a triple-click in a box", [&] {
            const rtfbox::ItemRange paragraph = rtfbox::ParagraphAt(box_.Editor().document(), PositionAt(point));
            box_.UserSelect(static_cast<int32_t>(paragraph.begin), static_cast<int32_t>(paragraph.end));
        });
        update();
        return;
    }
    Guarded("a click in a box", [&] {
        slot_.RequestFocus();
        setFocus(Qt::MouseFocusReason);
        // A press starts as an empty range, so a plain click ends as a caret position.
        dragAnchor_ = dragActive_ = PositionAt(event->position().toPoint());
        // Shift keeps the model's anchor and extends from it: with the anchor at 3, a click at 9
        // selects 3 to 9.
        if (event->modifiers() & Qt::ShiftModifier) dragAnchor_ = box_.Editor().model().Selection().anchor;
        dragging_ = true;
    });
    update();
}

void RtfBoxView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // Only the view's own state moves; the model gets the selection once, on release.
    dragActive_ = PositionAt(event->position().toPoint());
    update();
}

void RtfBoxView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragActive_ = PositionAt(event->position().toPoint());
    // Cleared before the model is told, so painting goes back to the model's selection even when
    // the call fails.
    dragging_ = false;
    Guarded("a selection", [&] {
        // Passed in the order of the drag, not sorted, so the model learns which end the drag
        // finished on.
        box_.UserSelect(static_cast<int32_t>(dragAnchor_), static_cast<int32_t>(dragActive_));
    });
    update();
}

void RtfBoxView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt sends this event in place of the second press, and a release still follows; with
    // dragging_ false that release leaves the word selected.
    dragging_ = false;
    doubleClickPoint_ = event->position().toPoint();
    sinceDoubleClick_.start();
    Guarded("a double-click in a box", [&] {
        const rtfbox::ItemRange word = rtfbox::WordAt(box_.Editor().document(), PositionAt(doubleClickPoint_));
        box_.UserSelect(static_cast<int32_t>(word.begin), static_cast<int32_t>(word.end));
    });
    update();
}

void RtfBoxView::wheelEvent(QWheelEvent* event) {
    // Without a bar the base class ignores the event, so a parent widget can use it. Otherwise the
    // bar moves its value, and its signal repaints the view.
    if (!scrollBar_->isVisibleTo(this)) return QWidget::wheelEvent(event);
    QApplication::sendEvent(scrollBar_, event);
}

void RtfBoxView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new height alone can make the bar needed or not, which fitting the width would not notice.
    // Before the first layout there is nothing to measure.
    if (layout_) UpdateScrollBar();
}

void RtfBoxView::keyPressEvent(QKeyEvent* event) {
    ForwardKeyPress(slot_.ParentForm(), *event);
    // Comes after the model has handled the key, so it follows the caret's new place in a layout
    // that includes the edit.
    EnsureCaretVisible();
    update();
}

void RtfBoxView::keyReleaseEvent(QKeyEvent* event) { ForwardKeyRelease(slot_.ParentForm(), *event); }

void RtfBoxView::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text reaches the model; an event that commits nothing, as while a character
    // is being composed, is dropped by the call.
    ForwardCommittedText(slot_.ParentForm(), event->commitString());
    EnsureCaretVisible();
    update();
}

QVariant RtfBoxView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // A locked box turns the input method off, as it also shows no caret.
    if (query == Qt::ImEnabled) return !box_.Locked();
    return QWidget::inputMethodQuery(query);
}

// When the model gave the focus itself, or a click has already asked for it, HasFocus is true and
// the slot is not asked twice.
void RtfBoxView::focusInEvent(QFocusEvent* event) {
    // The model decides where the focus is; a focus that Qt moves here on its own (a click on
    // the window) is asked of the slot, which may refuse it.
    if (!slot_.HasFocus()) Guarded("the focus", [&] { slot_.RequestFocus(); });
    QWidget::focusInEvent(event);
    update();
}

// Tab is a key for the model (a box types a tab; Ctrl+Tab moves on): Qt never moves the focus.
bool RtfBoxView::focusNextPrevChild(bool) { return false; }

}  // namespace qtview

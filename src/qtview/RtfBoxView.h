// The view of an RTF box seated in a form's slot: paints the document in its formats at the
// box's zoom (shadow and emboss drawn as visible effects), the caret and the selection, and
// hands keys, mouse selections and input-method text to the models.
#pragma once
#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QScrollBar;

namespace forms {
class HostedControl;
}
namespace rtfbox {
class RtfBox;
}

namespace qtview {

class RtfLayout;

class RtfBoxView : public QWidget {
public:
    RtfBoxView(forms::HostedControl& slot, rtfbox::RtfBox& box, QWidget* parent);
    ~RtfBoxView() override;

    // Lays the document out again when the box changed since the last layout.
    void Sync();
    // The item position at a point of the view (caret position 0..size).
    std::size_t PositionAt(QPoint point);
    // The vertical scroll bar, shown while the text is taller than the box.
    QScrollBar& verticalScrollBar() const { return *scrollBar_; }
    // Scrolls so that the caret's line is within the box.
    void EnsureCaretVisible();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The document's layouts, made again when the box changed, fitted to the view's width.
    RtfLayout& Layout();
    bool LayoutStale() const;
    void FitLayoutsToWidth();
    int TextWidth() const;
    // Shows the scroll bar when the laid-out text is taller than the box, and sets its range.
    void UpdateScrollBar();
    int ScrollOffset() const;

    forms::HostedControl& slot_;
    rtfbox::RtfBox& box_;
    std::unique_ptr<RtfLayout> layout_;
    std::unique_ptr<RtfLayout> shadowLayout_, embossLayout_;  // only while some text has the effect
    uint64_t laidOutRevision_ = ~uint64_t{0};
    int laidOutZoom_ = 0;
    std::size_t dragAnchor_ = 0;
    std::size_t dragActive_ = 0;
    bool dragging_ = false;
    QScrollBar* scrollBar_;
    // A press this soon after a double-click, where it was, selects the paragraph.
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

}  // namespace qtview

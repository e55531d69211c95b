// Views of the drawn controls: picture boxes (their recorded drawing, mouse presses in their
// scale units), lines, shapes and frames.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "forms/Frame.h"
#include "forms/Line.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "qtview/ControlView.h"
#include "qtview/ControlViews.h"
#include "qtview/InputForwarder.h"
#include "qtview/ModelInput.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Draws picture boxes, lines and shapes from the model and shows frames as group boxes. For the
// drawn kinds a widget class does the painting, while its view class places it and answers Sync
// with a repaint request, so paintEvent reads the model's current values each time. Picture boxes
// also send presses and releases back to the model, converted to its scale units. Widgets and
// views hold references to their controls, which must outlive them.
forms::MouseButton ModelButton(Qt::MouseButton button) {
    if (button == Qt::RightButton) return forms::MouseButton::Right;
    if (button == Qt::MiddleButton) return forms::MouseButton::Middle;
    // Any further button, such as a side button, counts as the left one.
    return forms::MouseButton::Left;
}

class PictureWidget : public QWidget {
public:
    PictureWidget(forms::PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {
        // A click gives the picture the focus, but the Tab key passes it by.
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // Pixels from the inner top-left corner, to the box's scale units.
    QPointF ScaleUnits(QPointF pixels) const {
        const double border = Border();
        // The border is taken off first, then pixels become twips, then the box applies its scale.
        // If a pixel is 15 twips and the border 2 pixels, x = 12 gives 150 twips.
        const double twipsX = TwipsX(1) * (pixels.x() - border);
        const double twipsY = TwipsY(1) * (pixels.y() - border);
        return {box_.ToScaleX(twipsX), box_.ToScaleY(twipsY)};
    }
    QPointF Pixels(double x, double y, forms::ScaleMode scale) const {
        const double border = Border();
        // Each recorded line carries its own scale mode. Pixel coordinates only need the border
        // added; those of other modes are taken as twips, so at 15 to a pixel and a border of 2,
        // 150 lands on 12.
        if (scale == forms::ScaleMode::Pixels) return {x + border, y + border};
        return {x / TwipsX(1) + border, y / TwipsY(1) + border};
    }
    double Border() const {
        return box_.BorderStyle() == forms::ControlBorder::FixedSingle ? forms::PictureBox::kBorderPixels : 0;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QtColour(box_.BackColor()));
        // Lines are drawn in the order they were recorded, so later ones cover earlier ones. The
        // edge is painted after them and stays visible where a line runs into it.
        for (const forms::DrawnLine& line : box_.Drawing()) {
            painter.setPen(QPen(QtColour(line.colour), 1));
            painter.drawLine(Pixels(line.x1, line.y1, line.scale), Pixels(line.x2, line.y2, line.scale));
        }
        if (Border() > 0) {
            // The sunken edge: dark above and left, light below and right.
            const QPalette& p = palette();
            const QRect r = rect().adjusted(0, 0, -1, -1);
            painter.setPen(p.color(QPalette::Mid));
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            // Drawn after the dark lines, so the two corners they share end up light.
            painter.setPen(p.color(QPalette::Light));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }
    // The base class is not called, so the event stays accepted and Qt does not pass the press on
    // to the parent widget.
    void mousePressEvent(QMouseEvent* event) override {
        const QPointF at = ScaleUnits(event->position());
        Guarded("a press on a picture", [&] {
            box_.PressMouse(ModelButton(event->button()), ModelShiftOf(event->modifiers()), at.x(), at.y());
        });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt keeps sending the mouse to the pressed widget until the release, so this point may
        // lie outside the box and give negative or oversized values.
        const QPointF at = ScaleUnits(event->position());
        Guarded("a release on a picture", [&] {
            box_.ReleaseMouse(ModelButton(event->button()), ModelShiftOf(event->modifiers()), at.x(), at.y());
        });
    }

private:
    forms::PictureBox& box_;
};

class PictureBoxView : public ControlView {
public:
    PictureBoxView(forms::PictureBox& box, QWidget* parent) : ControlView(box, new PictureWidget(box, parent)) {
        ForwardInputOf(*widget(), box);
    }

protected:
    // The widget keeps no copy of the drawing; update only schedules a paintEvent, which reads it
    // from the box again.
    void SyncKind() override { widget()->update(); }
};

class LineWidget : public QWidget {
public:
    LineWidget(forms::Line& line, QWidget* parent) : QWidget(parent), line_(line) {
        // The widget covers the whole rectangle between the ends, so without this it would swallow
        // clicks meant for the controls under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QtColour(line_.BorderColor()), line_.BorderWidth()));
        // The ends are in the parent's coordinates, but painting starts at the widget's own
        // corner. A line from x = 10 to 50 has its widget at 10 and is drawn from 0 to 40.
        const QPoint origin = geometry().topLeft();
        painter.drawLine(QPoint(PixelsX(line_.X1()), PixelsY(line_.Y1())) - origin,
                         QPoint(PixelsX(line_.X2()), PixelsY(line_.Y2())) - origin);
    }

private:
    forms::Line& line_;
};

class LineView : public ControlView {
public:
    LineView(forms::Line& line, QWidget* parent) : ControlView(line, new LineWidget(line, parent)), line_(line) {}

protected:
    // A line covers the rectangle between its two ends (one pixel more, so it is drawn at all).
    QRect PlaceInParent() const override {
        const QPoint a(PixelsX(line_.X1()), PixelsY(line_.Y1()));
        const QPoint b(PixelsX(line_.X2()), PixelsY(line_.Y2()));
        // At least one pixel, so that a line with a border width of 0 still gets room.
        const int pen = std::max(1, line_.BorderWidth());
        // The ends may come in any order, hence min and max. QRect includes both corner points:
        // from (10, 20) to (50, 20) with a pen of 1 it runs to (51, 21), which is 42 wide and 2
        // high.
        return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()) + pen, std::max(a.y(), b.y()) + pen));
    }
    void SyncKind() override { widget()->update(); }

private:
    forms::Line& line_;
};

class ShapeWidget : public QWidget {
public:
    ShapeWidget(forms::Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // drawRect with a thin pen covers one pixel more than the rectangle's width and height. In
        // a widget 100 wide the rectangle is 99 wide and its right edge falls on column 99, the
        // last one visible.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (shape_.FillStyle() != forms::FillStyle::Transparent) {
            // Fill styles other than solid and cross share one dense dot pattern.
            const Qt::BrushStyle style = shape_.FillStyle() == forms::FillStyle::Solid ? Qt::SolidPattern
                                         : shape_.FillStyle() == forms::FillStyle::Cross ? Qt::CrossPattern
                                                                                          : Qt::Dense4Pattern;
            painter.fillRect(r, QBrush(QtColour(shape_.FillColor()), style));
        }
        // Painted after the fill so that the outline lies on top; any other border style draws
        // none.
        if (shape_.BorderStyle() == forms::ShapeBorder::Solid) {
            painter.setPen(QtColour(shape_.BorderColor()));
            painter.drawRect(r);
        }
    }

private:
    forms::Shape& shape_;
};

class ShapeView : public ControlView {
public:
    ShapeView(forms::Shape& shape, QWidget* parent) : ControlView(shape, new ShapeWidget(shape, parent)) {}

protected:
    void SyncKind() override { widget()->update(); }
};

class FrameView : public ControlView {
public:
    FrameView(forms::Frame& frame, QWidget* parent) : ControlView(frame, new QGroupBox(parent)), frame_(frame) {}

protected:
    void SyncKind() override {
        auto* widget = static_cast<QGroupBox*>(this->widget());
        widget->setTitle(QString::fromStdString(frame_.Caption()));
        // A flat group box leaves out most of its frame, which is the nearest QGroupBox has to no
        // border; the caption stays.
        widget->setFlat(frame_.BorderStyle() == forms::ControlBorder::None);
    }

private:
    forms::Frame& frame_;
};

}  // namespace

std::unique_ptr<ControlView> MakePictureBoxView(forms::Control& control, QWidget* parent) {
    // The reference is cast without a check here and in the functions below, so each must be given
    // a control of its own kind.
    return std::make_unique<PictureBoxView>(static_cast<forms::PictureBox&>(control), parent);
}
std::unique_ptr<ControlView> MakeLineView(forms::Control& control, QWidget* parent) {
    return std::make_unique<LineView>(static_cast<forms::Line&>(control), parent);
}
std::unique_ptr<ControlView> MakeShapeView(forms::Control& control, QWidget* parent) {
    return std::make_unique<ShapeView>(static_cast<forms::Shape&>(control), parent);
}
std::unique_ptr<ControlView> MakeFrameView(forms::Control& control, QWidget* parent) {
    return std::make_unique<FrameView>(static_cast<forms::Frame&>(control), parent);
}

}  // namespace qtview

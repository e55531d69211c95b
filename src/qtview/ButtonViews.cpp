// Views of the buttons: push buttons, check boxes and toggle buttons. A click goes to the
// model, which decides the new state; the widget then shows the model's state, not its own.
#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/ToggleButton.h"
#include "qtview/ControlView.h"
#include "qtview/ControlViews.h"
#include "qtview/InputForwarder.h"
#include "qtview/ModelInput.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Gives push buttons, check boxes and toggle buttons a Qt widget that shows the state of a control
// of the forms model. A click on the widget calls the control's Click() inside Guarded, and
// SyncKind(), reached through Sync(), copies caption, state and look from the control to the
// widget. The check box and toggle views sync straight after a click, since Qt has by then changed
// the widget by itself; a push button has no such state. Views keep a reference to their control,
// so the control must outlive them.
constexpr int kPicturePixels = 16;

// A graphical button's picture: the file or resource it names, or for the pictures the program
// draws itself ("…/up", "…/down": the sequence arrows) a black arrow; none otherwise.
QIcon PictureIcon(const std::string& picture) {
    const QString name = QString::fromStdString(picture);
    if (name.isEmpty()) return {};
    // An existing file or resource wins, even when its name ends in "/up" or "/down"; the arrows
    // are drawn for names that lead to no file.
    if (QFile::exists(name)) return QIcon(name);
    const bool up = name.endsWith("/up"), down = name.endsWith("/down");
    if (!up && !down) return {};
    QPixmap pixmap(kPicturePixels, kPicturePixels);
    // A new pixmap starts with undefined contents, so it is cleared before the arrow is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    const double m = kPicturePixels / 2.0;
    if (up) {
        // With 16 pixels m is 8: the tip lies at (8, 2), the head's corners at (14, 8) and (2, 8),
        // and the shaft runs from x 5.5 to 10.5 down to y 14. The other branch is the same shape
        // turned upside down, with its tip at (8, 14).
        arrow.moveTo(m, 2);
        arrow.lineTo(kPicturePixels - 2, m);
        arrow.lineTo(m + 2.5, m);
        arrow.lineTo(m + 2.5, kPicturePixels - 2);
        arrow.lineTo(m - 2.5, kPicturePixels - 2);
        arrow.lineTo(m - 2.5, m);
        arrow.lineTo(2, m);
    } else {
        arrow.moveTo(m, kPicturePixels - 2);
        arrow.lineTo(kPicturePixels - 2, m);
        arrow.lineTo(m + 2.5, m);
        arrow.lineTo(m + 2.5, 2);
        arrow.lineTo(m - 2.5, 2);
        arrow.lineTo(m - 2.5, m);
        arrow.lineTo(2, m);
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::black);
    return QIcon(pixmap);
}

class CommandButtonView : public ControlView {
public:
    CommandButtonView(forms::CommandButton& button, QWidget* parent)
        : ControlView(button, new QPushButton(parent)), button_(button) {
        auto* widget = static_cast<QPushButton*>(this->widget());
        // Keeps Qt from making the button a default by itself; SyncKind sets that from the model's
        // Default().
        widget->setAutoDefault(false);
        QObject::connect(widget, &QPushButton::clicked, [this] { Guarded("a button", [this] { button_.Click(); }); });
        ForwardInputOf(*widget, button);
    }

protected:
    void SyncKind() override {
        auto* widget = static_cast<QPushButton*>(this->widget());
        widget->setText(QString::fromStdString(button_.Caption()));
        widget->setDefault(button_.Default());
        const bool graphical = button_.Style() == forms::ButtonLook::Graphical;
        // Any other style sets an empty icon, which also removes the picture left from a time when
        // the button was graphical.
        widget->setIcon(graphical ? PictureIcon(button_.Picture()) : QIcon());
        widget->setIconSize(QSize(kPicturePixels, kPicturePixels));
    }

private:
    forms::CommandButton& button_;
};

class CheckBoxView : public ControlView {
public:
    CheckBoxView(forms::CheckBox& box, QWidget* parent) : ControlView(box, new QCheckBox(parent)), box_(box) {
        auto* widget = static_cast<QCheckBox*>(this->widget());
        // clicked comes from the user's action and not from setCheckState, so SyncKind can set the
        // state without calling the model again.
        QObject::connect(widget, &QCheckBox::clicked, [this] {
            Guarded("a check box", [this] { box_.Click(); });
            // Qt has already flipped the check mark when clicked arrives. Syncing puts the model's
            // value back over it, for instance when Click() left the value as it was.
            Sync();
        });
        ForwardInputOf(*widget, box);
    }

protected:
    void SyncKind() override {
        auto* widget = static_cast<QCheckBox*>(this->widget());
        widget->setText(QString::fromStdString(box_.Caption()));
        // The third state is on just while the value is Grayed. Left on, it would let a click step
        // the box through the partial check, which the model did not ask for.
        widget->setTristate(box_.Value() == forms::CheckValue::Grayed);
        widget->setCheckState(box_.Value() == forms::CheckValue::Checked  ? Qt::Checked
                              : box_.Value() == forms::CheckValue::Grayed ? Qt::PartiallyChecked
                                                                          : Qt::Unchecked);
    }

private:
    forms::CheckBox& box_;
};

class ToggleButtonView : public ControlView {
public:
    ToggleButtonView(forms::ToggleButton& toggle, QWidget* parent)
        : ControlView(toggle, new QPushButton(parent)), toggle_(toggle) {
        auto* widget = static_cast<QPushButton*>(this->widget());
        // Lets the button stay down, so that it can show the model's Value().
        widget->setCheckable(true);
        widget->setAutoDefault(false);
        // With TabFocus the button can still be reached from the keyboard, but a mouse click
        // leaves the focus where it was.
        if (!toggle.TakeFocusOnClick()) widget->setFocusPolicy(Qt::TabFocus);
        QObject::connect(widget, &QPushButton::clicked, [this] {
            Guarded("a toggle button", [this] { toggle_.Click(); });
            Sync();
        });
        ForwardInputOf(*widget, toggle);
    }

protected:
    void SyncKind() override {
        auto* widget = static_cast<QPushButton*>(this->widget());
        widget->setText(QString::fromStdString(toggle_.Caption()));
        widget->setChecked(toggle_.Value());
        // Starting from the widget's own palette changes the button colour and keeps the other
        // colours.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Button, QtColour(toggle_.BackColor()));
        widget->setPalette(palette);
    }

private:
    forms::ToggleButton& toggle_;
};

}  // namespace

// The cast is not checked at run time, here or in the two functions below: the caller has to pick
// the function that fits the control's kind.
std::unique_ptr<ControlView> MakeCommandButtonView(forms::Control& control, QWidget* parent) {
    return std::make_unique<CommandButtonView>(static_cast<forms::CommandButton&>(control), parent);
}
std::unique_ptr<ControlView> MakeCheckBoxView(forms::Control& control, QWidget* parent) {
    return std::make_unique<CheckBoxView>(static_cast<forms::CheckBox&>(control), parent);
}
std::unique_ptr<ControlView> MakeToggleButtonView(forms::Control& control, QWidget* parent) {
    return std::make_unique<ToggleButtonView>(static_cast<forms::ToggleButton&>(control), parent);
}

}  // namespace qtview

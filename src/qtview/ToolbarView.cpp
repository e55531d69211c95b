// The view of a toolbar: a tool button per entry at the place the model's layout gives, with
// its image (or, when the image cannot be loaded, a short caption), tip, pressed and enabled
// state; separators as thin lines. The combo boxes over placeholders are its children.
#include <QFrame>
#include <QIcon>
#include <QToolButton>

#include <map>

#include "forms/ImageList.h"
#include "forms/Toolbar.h"
#include "qtview/ControlView.h"
#include "qtview/ControlViews.h"
#include "qtview/ModelInput.h"
#include "qtview/ToolbarIcons.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Shows a toolbar model as Qt child widgets and passes clicks back to it. Each sync walks the
// model's entries from 1 to ButtonCount(), creates a widget the first time an entry needs one and
// from then on only updates it, so both maps outlive a sync. A click goes to the model by key, and
// the sync after it brings the widgets in line with what the model made of it. Pictures are found
// through the toolbar's image list; where that gives a null icon, the button shows text.
QIcon IconOf(const forms::Toolbar& toolbar, const forms::ToolbarButton& button) {
    const forms::ImageList* images = toolbar.ImageList();
    if (!images || button.Image().empty() || !images->Contains(button.Image())) return {};
    return ToolbarIcon(QString::fromStdString(images->ListImages(button.Image()).picture));
}

class ToolbarView : public ControlView {
public:
    ToolbarView(forms::Toolbar& toolbar, QWidget* parent) : ControlView(toolbar, new QWidget(parent)), toolbar_(toolbar) {}

protected:
    void SyncKind() override {
        for (int i = 1; i <= toolbar_.ButtonCount(); ++i) SyncEntry(toolbar_.ButtonAt(i), i);
    }

private:
    void SyncEntry(forms::ToolbarButton& button, int index) {
        const QRect place = PixelRect(button.Left(), button.Top(), button.Width(), button.Height());
        if (button.Style() == forms::ButtonStyle::Placeholder) return;
        if (button.Style() == forms::ButtonStyle::Separator) {
            // A reference into the map: it is null for a new index, so the line is made once and
            // later syncs reuse it. Separators go by position, as buttons go by key.
            QFrame*& line = separators_[index];
            if (!line) {
                line = new QFrame(widget());
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
            }
            line->setGeometry(place);
            line->setVisible(button.Visible());
            return;
        }
        QToolButton*& tool = buttons_[button.Key()];
        if (!tool) tool = MakeButton(button.Key());
        tool->setGeometry(place);
        // Must come before setChecked(), which Qt ignores on a button that is not checkable; so a
        // pressed button is made checkable whatever its style.
        tool->setCheckable(button.Style() == forms::ButtonStyle::Check || button.Value() == forms::ButtonValue::Pressed);
        tool->setChecked(button.Value() == forms::ButtonValue::Pressed);
        tool->setEnabled(button.Enabled());
        QString tip = QString::fromStdString(button.ToolTipText());
        if (!button.KeyHint().empty()) tip += " (" + QString::fromStdString(button.KeyHint()) + ")";
        tool->setToolTip(tip);
        const QIcon icon = IconOf(toolbar_, button);
        if (icon.isNull()) {
            tool->setIcon({});
            tool->setText(QString::fromStdString(button.Key()).left(3));
        } else {
            tool->setIcon(icon);
            // A place of 24 by 22 pixels gives an icon of 17 by 16.
            tool->setIconSize(place.size() - QSize(7, 6));
        }
        tool->setVisible(button.Visible());
    }

    QToolButton* MakeButton(const std::string& key) {
        auto* tool = new QToolButton(widget());
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setObjectName(QString::fromStdString(key));
        // The key is captured by value because the reference ends with this call. Qt has already
        // flipped a checkable button when clicked arrives, so Sync() puts the model's value back.
        QObject::connect(tool, &QToolButton::clicked, [this, key] {
            Guarded("a toolbar button", [&] { toolbar_.ClickButton(key); });
            Sync();
        });
        return tool;
    }

    forms::Toolbar& toolbar_;
    std::map<std::string, QToolButton*> buttons_;
    std::map<int, QFrame*> separators_;
};

}  // namespace

// The cast is unchecked: the control passed in must be a forms::Toolbar.
std::unique_ptr<ControlView> MakeToolbarView(forms::Control& control, QWidget* parent) {
    return std::make_unique<ToolbarView>(static_cast<forms::Toolbar&>(control), parent);
}

}  // namespace qtview

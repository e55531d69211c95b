// The shared part of every control's view, and the choice of view by the control's kind.
#include "qtview/ControlView.h"

#include "forms/Control.h"
#include "qtview/ControlViews.h"
#include "qtview/ViewMetrics.h"

namespace qtview {

// Keeps one Qt widget in step with one control of the model and chooses the view class for a
// control. Sync copies the shared properties and calls SyncKind in between for those of the kind,
// so derived views override SyncKind and PlaceInParent rather than Sync. Nothing is mirrored on
// construction except the name; a Sync has to follow. The control is held by reference and must
// outlive the view.
ControlView::ControlView(forms::Control& control, QWidget* widget) : control_(control), widget_(widget) {
    widget_->setObjectName(QString::fromStdString(control.Name()));
}

// The pointer turns null by itself when the Qt parent has already deleted the widget, and deleting
// null does nothing.
ControlView::~ControlView() { delete widget_; }

QRect ControlView::PlaceInParent() const {
    return PixelRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
}

void ControlView::Sync() {
    widget_->setGeometry(PlaceInParent());
    widget_->setEnabled(control_.Enabled());
    widget_->setToolTip(QString::fromStdString(control_.ToolTipText()));
    SyncKind();
    // Comes last so that a widget being shown already has its place and content.
    widget_->setVisible(control_.Visible());
}

std::unique_ptr<ControlView> MakeControlView(forms::Control& control, QWidget* parent) {
    const std::string_view kind = control.TypeName();
    if (kind == "Timer" || kind == "ImageList") return nullptr;
    if (kind == "Label") return MakeLabelView(control, parent);
    if (kind == "CommandButton") return MakeCommandButtonView(control, parent);
    if (kind == "CheckBox") return MakeCheckBoxView(control, parent);
    if (kind == "ToggleButton") return MakeToggleButtonView(control, parent);
    if (kind == "TextBox") return MakeTextBoxView(control, parent);
    if (kind == "ComboBox") return MakeComboBoxView(control, parent);
    if (kind == "ListBox") return MakeListBoxView(control, parent);
    if (kind == "SpinButton") return MakeSpinButtonView(control, parent);
    if (kind == "PictureBox") return MakePictureBoxView(control, parent);
    if (kind == "Line") return MakeLineView(control, parent);
    if (kind == "Shape") return MakeShapeView(control, parent);
    if (kind == "Frame") return MakeFrameView(control, parent);
    if (kind == "Toolbar") return MakeToolbarView(control, parent);
    if (kind == "HostedControl") return MakeHostedView(control, parent);
    // An unlisted kind gets no view, just like a timer, so callers have to expect nullptr.
    return nullptr;
}

}  // namespace qtview

// The views of each kind of control (internal to the views).
#pragma once
#include <memory>

// Declares one function for each kind of control that can be shown, each making the view for a
// control under a given Qt parent. MakeControlView picks among them by type name, so it needs none
// of the view classes themselves.
class QWidget;
namespace forms {
class Control;
}

namespace qtview {

// A declaration is enough to name the return type, but code that destroys a returned pointer needs
// the full class from ControlView.h.
class ControlView;

// The control passed must be of the kind in the function's name, since functions such as
// MakeCheckBoxView cast it without a check.
std::unique_ptr<ControlView> MakeLabelView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeCommandButtonView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeCheckBoxView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeToggleButtonView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeTextBoxView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeComboBoxView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeListBoxView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeSpinButtonView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakePictureBoxView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeLineView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeShapeView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeFrameView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeToolbarView(forms::Control& control, QWidget* parent);
std::unique_ptr<ControlView> MakeHostedView(forms::Control& control, QWidget* parent);

}  // namespace qtview

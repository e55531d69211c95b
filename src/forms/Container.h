// What holds controls: the form itself and the controls that other controls sit on (picture
// boxes, toolbars, frames). Children are kept back to front.
#pragma once
#include <vector>

namespace forms {

class Control;
class Form;

class Container {
public:
    virtual ~Container() = default;

    // Children from the back to the front of the z-order.
    const std::vector<Control*>& Children() const { return children_; }
    virtual Form& OwnerForm() = 0;
    // The container as a control; nullptr for the form.
    virtual Control* AsControl() { return nullptr; }
    virtual const Control* AsControl() const { return nullptr; }

protected:
    Container() = default;

private:
    friend class Control;
    friend class Form;
    void AddChild(Control& child) { children_.push_back(&child); }
    void MoveChild(Control& child, bool toFront);

    std::vector<Control*> children_;
};

}  // namespace forms

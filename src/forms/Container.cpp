// The z-order of a container's children.
#include "forms/Container.h"

#include <algorithm>

namespace forms {

// Reorders the back-to-front child list by removing the child and reinserting it, last for the
// front; a control not listed is ignored.
void Container::MoveChild(Control& child, bool toFront) {
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (toFront) {
        children_.push_back(&child);
    } else {
        children_.insert(children_.begin(), &child);
    }
}

}  // namespace forms

// Questions about a box's content that every subsystem asks the same way.
#pragma once

namespace rtfbox {
class Editor;
}

namespace component {

// True when the box holds nothing but its end mark.
bool IsEmpty(rtfbox::Editor& editor);

}  // namespace component

// Frames.
#include "forms/Frame.h"

namespace forms {

// Stores a frame's caption and border and calls Changed after setting them; an equal caption is
// skipped.
Frame::Frame(const ControlSite& site) : Control(site) {}

void Frame::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

void Frame::SetBorderStyle(ControlBorder border) {
    border_ = border;
    Changed();
}

}  // namespace forms

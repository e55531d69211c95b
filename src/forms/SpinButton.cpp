// Spin buttons.
#include "forms/SpinButton.h"

#include <algorithm>

#include "forms/Errors.h"
#include "platform/Keyboard.h"

namespace forms {

// Holds a value between two bounds that may come in either order. Code, clicks and arrow keys all
// end in SetValue, which clamps, stores and then raises Change if the value moved. SpinUp and
// SpinDown are raised before the step, so their handlers still see the old value.
SpinButton::SpinButton(const ControlSite& site) : Control(site) {}

void SpinButton::SetMin(int32_t min) {
    min_ = min;
    Changed();
    Clamp();
}

void SpinButton::SetMax(int32_t max) {
    max_ = max;
    Changed();
    // With a range of 0 to 100 and a value of 80, setting Max to 50 moves the value to 50 and
    // raises Change.
    Clamp();
}

void SpinButton::SetValue(int32_t value) {
    // The bounds are put in order first because std::clamp is undefined when the low one is
    // larger.
    const int32_t clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (clamped == value_) return;
    value_ = clamped;
    Changed();
    if (OnChange) OnChange();
}

void SpinButton::Clamp() { SetValue(value_); }

void SpinButton::SetSmallChange(int32_t step) {
    if (step < 0) ThrowError(error::InvalidPropertyValue, "SmallChange cannot be negative");
    smallChange_ = step;
}

void SpinButton::SpinUp() {
    if (!AcceptsUserInput()) return;
    FocusForUserInput();
    if (OnSpinUp) OnSpinUp();
    Step(1);
}

void SpinButton::SpinDown() {
    if (!AcceptsUserInput()) return;
    FocusForUserInput();
    if (OnSpinDown) OnSpinDown();
    Step(-1);
}

void SpinButton::Step(int32_t towardsMax) {
    // With Min 10 and Max 0, a step up from 5 goes to 4, towards Max.
    const int64_t direction = max_ >= min_ ? towardsMax : -towardsMax;
    // Worked out in 64 bits, since a large step could overflow 32; after clamping the result fits
    // again.
    const int64_t target = int64_t{value_} + direction * smallChange_;
    const int64_t low = std::min(min_, max_), high = std::max(min_, max_);
    SetValue(static_cast<int32_t>(std::clamp(target, low, high)));
}

void SpinButton::DefaultKeyDown(int16_t keyCode, int16_t) {
    if (keyCode == platform::vk::Up || keyCode == platform::vk::Right) {
        if (OnSpinUp) OnSpinUp();
        Step(1);
    } else if (keyCode == platform::vk::Down || keyCode == platform::vk::Left) {
        if (OnSpinDown) OnSpinDown();
        Step(-1);
    }
}

}  // namespace forms

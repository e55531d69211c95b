// A spin button: a value kept within Min and Max that the up and down arrows step by
// SmallChange. Change is raised only when the value really changes.
#pragma once
#include <cstdint>
#include <functional>

#include "forms/Control.h"

namespace forms {

class SpinButton : public Control {
public:
    explicit SpinButton(const ControlSite& site);
    std::string_view TypeName() const override { return "SpinButton"; }

    // The range is from the smaller to the larger of Min and Max; changing either brings Value
    // back into it.
    int32_t Min() const { return min_; }
    void SetMin(int32_t min);
    int32_t Max() const { return max_; }
    void SetMax(int32_t max);
    // Clamped to the range.
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    int32_t SmallChange() const { return smallChange_; }
    void SetSmallChange(int32_t step);

    // A person clicks the up (towards Max) or down (towards Min) arrow: SpinUp or SpinDown, then
    // the value steps (Change when it moved).
    void SpinUp();
    void SpinDown();

    std::function<void()> OnChange;
    std::function<void()> OnSpinUp;
    std::function<void()> OnSpinDown;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyDown(int16_t keyCode, int16_t shift) override;

private:
    void Step(int32_t towardsMax);
    void Clamp();

    int32_t min_ = 0, max_ = 100, value_ = 0, smallChange_ = 1;
};

}  // namespace forms

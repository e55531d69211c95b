// The font, size and zoom boxes of the formatting toolbar. Font and size act on the target box's
// format at the selection, zoom on both boxes. Each box keeps in its tag the value it had when it
// received the focus; a choice from the list or Enter applies the text at once (within the
// limits) and sends the focus to the target box; leaving the box applies a text that differs
// from the tag, and the size and zoom boxes then show the value in force.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace window {

class frmVADirazo;

// Zoom limits, percent.
inline constexpr int32_t kMinZoom = 10, kMaxZoom = 400;

class FormatBoxes {
public:
    explicit FormatBoxes(frmVADirazo& form);

    // Connects the three boxes' got-focus, click, key-press and lost-focus events.
    void Wire();
    // Fills the font box from the installed fonts; FontNames then holds the list in list order.
    void FillFontList();
    const std::vector<std::string>& FontNames() const { return fontNames_; }
    // True when the font list holds exactly this name (case-sensitive).
    bool IsFontInList(const std::string& name) const;

private:
    void ApplyFontFromList();
    void ApplySize();
    // A whole number of percent; nothing outside the limits.
    void ApplyZoom(double percent);
    void LeaveFontBox();
    void LeaveSizeBox();
    void LeaveZoomBox();
    void FocusTarget();

    frmVADirazo& form_;
    std::vector<std::string> fontNames_;
};

}  // namespace window

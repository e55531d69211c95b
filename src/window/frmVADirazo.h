// The editing window: the source segment in a read-only box above, the target in an editable
// box below, the translation-memory and formatting toolbars on top, the match display, slide
// information and display-colour buttons in the bottom strip, and the colour palette that drops
// down under the text colour button. The form itself only holds the controls and wires their
// events to the collaborators that own each concern.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "forms/Forms.h"

namespace rtfbox {
class RtfBox;
}

namespace window {

class BoxFocus;
class BoxHost;
class ClosePrompt;
class ColourPalette;
class DisplayColours;
class FormatBoxes;
class FormattingDispatch;
class KeyHandler;
class SegmentLookup;
class ToolbarDispatch;

class frmVADirazo : public forms::Form {
public:
    frmVADirazo();
    ~frmVADirazo() override;

    // ---- the boxes ----
    rtfbox::RtfBox& SourceText();
    rtfbox::RtfBox& TargetText();
    // The box that last received the focus; the target box after the load.
    rtfbox::RtfBox& ActiveBox();
    forms::HostedControl& SourceSlot() { return *sourceSlot_; }
    forms::HostedControl& TargetSlot() { return *targetSlot_; }
    bool BoxHasFocus() const;
    // Moves the focus into a box, running the box focus rules.
    void FocusBox(rtfbox::RtfBox& box);

    // ---- controls ----
    forms::Toolbar& ToolsCorvane() { return *toolsCorvane_; }
    forms::Toolbar& ToolsPP() { return *toolsPP_; }
    forms::ComboBox& cmboFont() { return *cmboFont_; }
    forms::ComboBox& cmboSize() { return *cmboSize_; }
    forms::ComboBox& cmboZoom() { return *cmboZoom_; }
    forms::Frame& ColBlock() { return *colBlock_; }
    forms::PictureBox& PicColours() { return *picColours_; }
    forms::PictureBox& BottomHolder() { return *bottomHolder_; }
    forms::CommandButton& Navigate(int index);
    forms::ToggleButton& butBackCol(int index);
    forms::Label& lblDisplayText() { return *lblDisplayText_; }
    forms::Label& lblSlideInfo() { return *lblSlideInfo_; }
    forms::Timer& tmrUpdateButtons() { return *tmrUpdateButtons_; }
    forms::ImageList& ImgPPIcons() { return *imgPPIcons_; }
    forms::ImageList& imgCorvaneIcons() { return *imgCorvaneIcons_; }
    const std::vector<forms::Control*>& TabControls() const;

    // ---- what the other subsystems call ----
    void SetCorvaneButtonEnabled(const std::string& key, bool enabled);
    void SetNavigate(int index, const std::string& caption, bool enabled);
    // The segment look-up behind FindSegment: a Boolean, or Empty when every attempt failed.
    automation::Variant myFindSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt);
    // Applies the pressed display colour to both boxes.
    void UpdateBackCol();
    // The automatic display colour, the first display-colour button's.
    void SetAutomaticDisplayColour(uint32_t colour);
    // Disables (or enables again) the font and size boxes and the seven style buttons.
    void SetFormattingLocked(bool locked);
    // Shows the slide information in the bottom strip and repaints at once.
    void ShowSlideInfo(const std::string& text);
    // Shows the font, size, zoom, style buttons and colour bar of the format at the cursor of
    // the active box.
    void UpdateUIFromBox();
    // Closes the colour palette (the only palette) unless `notThis` names it.
    void HidePalettes(const std::string& which, const std::string& notThis);
    // Replaces the target content by the source content, keeping the target's zoom.
    void CopySource();
    // The fonts listed in the font box, in list order (filled once per load).
    const std::vector<std::string>& FontNames() const;
    bool IsFontInList(const std::string& name) const;
    // True from the click that arms the format painter until it is released.
    bool FormatPainting() const;
    // The palette and the keyboard, for what other parts of the window and their tests ask.
    ColourPalette& Palette() { return *palette_; }
    const KeyHandler& Keys() const { return *keys_; }

private:
    void CreateControls();
    void CreateToolbars();
    void CreateBoxes();
    void CreatePalette();
    void CreateBottomStrip();
    void WireEvents();

    void LoadWindow();
    void Activate();
    void UnloadWindow();
    void ApplyStoredGeometry();
    void StoreGeometry();
    void ApplyDefaultGuiFont();

    forms::Toolbar* toolsCorvane_ = nullptr;
    forms::Toolbar* toolsPP_ = nullptr;
    forms::ComboBox* cmboFont_ = nullptr;
    forms::ComboBox* cmboSize_ = nullptr;
    forms::ComboBox* cmboZoom_ = nullptr;
    forms::Frame* colBlock_ = nullptr;
    forms::HostedControl* sourceSlot_ = nullptr;
    forms::HostedControl* targetSlot_ = nullptr;
    forms::PictureBox* picColours_ = nullptr;
    forms::PictureBox* bottomHolder_ = nullptr;
    forms::Label* lblDisplayText_ = nullptr;
    forms::Label* lblSlideInfo_ = nullptr;
    forms::Timer* tmrUpdateButtons_ = nullptr;
    forms::HostedControl* pptCorvaneSlot_ = nullptr;
    forms::ImageList* imgPPIcons_ = nullptr;
    forms::ImageList* imgCorvaneIcons_ = nullptr;

    std::unique_ptr<BoxHost> source_;
    std::unique_ptr<BoxHost> target_;
    std::unique_ptr<BoxFocus> focus_;
    std::unique_ptr<DisplayColours> displayColours_;
    std::unique_ptr<SegmentLookup> lookup_;
    std::unique_ptr<ToolbarDispatch> toolbars_;
    std::unique_ptr<ColourPalette> palette_;
    std::unique_ptr<FormattingDispatch> formatting_;
    std::unique_ptr<FormatBoxes> formatBoxes_;
    std::unique_ptr<KeyHandler> keys_;
    std::unique_ptr<ClosePrompt> closePrompt_;
};

}  // namespace window

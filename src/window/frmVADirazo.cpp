// The editing window's life: construction, load, activation, unload, and the small operations
// other subsystems call on it.
#include "window/frmVADirazo.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "component/modSettings.h"
#include "rtfbox/RtfBox.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "tm/modTmUtils.h"
#include "window/BoxFocus.h"
#include "window/BoxHost.h"
#include "window/ClosePrompt.h"
#include "window/ColourPalette.h"
#include "window/DisplayColours.h"
#include "window/DisplayTexts.h"
#include "window/FormatBoxes.h"
#include "window/FormattingDispatch.h"
#include "window/KeyHandler.h"
#include "window/SecondBindings.h"
#include "window/EditingWindow.h"
#include "window/SegmentLookup.h"
#include "window/ToolbarDispatch.h"
#include "window/WindowLayout.h"
#include "window/modFontEnum.h"

namespace window {

namespace {

// StoreGeometry writes under this application and section and StoredGeometry reads from them.
// Renaming either one loses the positions users have stored.
constexpr const char* kGeometryApplication = "VESKAR ZAV Ozodaz";
constexpr const char* kGeometrySection = "Environment";
constexpr forms::Twips kDefaultWidth = 7500, kDefaultHeight = 5000;
// Design client area and its top-left corner on the screen.
constexpr forms::Twips kDesignClientWidth = 9450, kDesignClientHeight = 6210;
constexpr forms::Twips kDesignClientLeft = 60, kDesignClientTop = 345;
constexpr forms::Colour kBlack = 0;

// Runs a step that the load's end and the unload skip when it fails.
template <class Step>
void Skipping(Step&& step) {
    // Only exceptions derived from std::exception are swallowed; others still reach the caller.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// A missing entry reads as 0, which ApplyStoredGeometry takes as nothing stored.
forms::Twips StoredGeometry(const char* key) {
    return component::ReadWholeNumberSetting(kGeometryApplication, kGeometrySection, key, "0");
}

}  // namespace

// The order matters: the collaborators take the form by reference, so the controls are created
// first, and FormattingDispatch needs the palette, so that comes before it. Events are wired last,
// when every object the handlers use exists; sizing the window above that point therefore does not
// run LayOutWindow through OnResize.
frmVADirazo::frmVADirazo() : Form("frmVADirazo") {
    CreateControls();
    focus_ = std::make_unique<BoxFocus>(*this);
    displayColours_ = std::make_unique<DisplayColours>(*this);
    lookup_ = std::make_unique<SegmentLookup>();
    toolbars_ = std::make_unique<ToolbarDispatch>(*this);
    palette_ = std::make_unique<ColourPalette>(*this);
    formatting_ = std::make_unique<FormattingDispatch>(*this, *palette_);
    formatBoxes_ = std::make_unique<FormatBoxes>(*this);
    keys_ = std::make_unique<KeyHandler>(*this);
    closePrompt_ = std::make_unique<ClosePrompt>(*this);
    // Design size and place: the client area's corner stands at (60, 345) on the screen.
    SetClientSize(kDesignClientWidth, kDesignClientHeight);
    const forms::FrameMetrics frame = forms::FrameMetricsOf(BorderStyle());
    // Left and Top place the outer frame, so the border and caption are subtracted to put the
    // client corner where it belongs. With 15 twips to a pixel, a 4-pixel border and a 19-pixel
    // caption, both come to 0: 60 - 60 and 345 - 345.
    SetLeft(kDesignClientLeft - forms::PixelsToTwipsX(frame.borderPixels));
    SetTop(kDesignClientTop - forms::PixelsToTwipsY(frame.borderPixels + frame.captionPixels));
    WireEvents();
}

// Defined here rather than in the header because the unique_ptr members need their types complete
// to delete them.
frmVADirazo::~frmVADirazo() = default;

void frmVADirazo::WireEvents() {
    OnLoad = [this] { LoadWindow(); };
    OnActivate = [this] { Activate(); };
    OnResize = [this] { LayOutWindow(*this); };
    OnClick = [this] { HidePalettes("All", ""); };
    OnQueryUnload = [this](bool& cancel, forms::UnloadMode mode) { closePrompt_->QueryUnload(cancel, mode); };
    // The cancel flag is ignored: whether the window may close is decided earlier, in
    // OnQueryUnload.
    OnUnload = [this](bool&) { UnloadWindow(); };
    for (BoxHost* host : {source_.get(), target_.get()}) {
        rtfbox::RtfBox& box = host->box();
        // Captures the box by reference, not the loop's host pointer. The hosts belong to the
        // form, so the box is there as long as the handler can run.
        box.onGotFocus = [this, &box] { focus_->BoxGotFocus(box); };
        box.onLostFocus = [this] { focus_->BoxLostFocus(); };
        box.onSelChange = [this] { UpdateUIFromBox(); };
    }
    // The painter and box key handlers go on the target only; the source box is read-only.
    TargetText().onPainterDone = [this] { formatting_->PainterDone(); };
    TargetText().onKeyDown = [this](int16_t& keyCode, int16_t shift) { keys_->BoxKeyDown(keyCode, shift); };
    OnKeyDown = [this](int16_t& keyCode, int16_t shift) { keys_->FormKeyDown(keyCode, shift); };
    OnKeyPress = [this](int16_t& keyAscii) { keys_->FormKeyPress(keyAscii); };
    OnKeyUp = [this](int16_t& keyCode, int16_t shift) { keys_->FormKeyUp(keyCode, shift); };
    toolsCorvane_->OnButtonClick = [this](forms::ToolbarButton& button) { toolbars_->CorvaneButtonClicked(button); };
    toolsPP_->OnButtonClick = [this](forms::ToolbarButton& button) { formatting_->ButtonClicked(button); };
    formatBoxes_->Wire();
    picColours_->OnResize = [this] { palette_->LayOut(); };
    picColours_->OnMouseDown = [this](forms::MouseButton button, int16_t shift, double x, double y) {
        palette_->MouseDown(button, shift, x, y);
    };
    // The bridge is fetched at each click, not at wiring time, so the window can be built before
    // the bridge exists.
    Navigate(kPreviousMatch).OnClick = [] { tmbridge::RequireTranslationMemoryBridge().NavigateLeft(); };
    Navigate(kNextMatch).OnClick = [] { tmbridge::RequireTranslationMemoryBridge().NavigateRight(); };
    for (int i = 0; i < kDisplayColourButtons; ++i) {
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        butBackCol(i).OnClick = [this, i] { displayColours_->ButtonClicked(i); };
    }
    tmrUpdateButtons_->OnTimer = [] {
        // A tick without a bridge does nothing, unlike the navigation buttons, which require one.
        if (auto& bridge = tmbridge::TranslationMemoryBridge()) bridge->UpdateCorvanePlaceButtons();
    };
}

// A failure in any step up to the colour block leaves this method and the load stops there. The
// lookup steps depend on one another: the control must exist before the application is attached to
// it, and the memory follows registration and the pause.
void frmVADirazo::LoadWindow() {
    focus_->ReleaseTabControls();
    UpdateDisplayText(*this);
    lookup_->CreateControl();
    lookup_->AttachApplication();
    lookup_->Register();
    tmbridge::Pause(1);  // the memory application needs a moment after a registration
    lookup_->AttachMemory();
    picColours_->SetWidth(forms::PixelsToTwipsX(layout::kPaletteWidthPixels));
    picColours_->SetHeight(forms::PixelsToTwipsY(layout::kPaletteHeightPixels));
    // Chosen before the rest of the load so that ActiveBox gives the target box until the user
    // focuses another.
    focus_->SetActiveBox(&TargetText());
    HidePalettes("All", "");
    ApplyStoredGeometry();
    formatBoxes_->FillFontList();
    // The format at the target's selection and the colour block are set to the same black, so the
    // toolbar agrees with the text from the start.
    TargetText().Editor().SelFormat().Colour().SetValue(kBlack);
    colBlock_->SetBackColor(kBlack);
    // From here on a failing step is skipped and the next one runs.
    Skipping([this] { ApplyDefaultGuiFont(); });
    Skipping([this] { focus_->CollectTabControls(); });
    // Loading and showing form one step, so when the bindings cannot be loaded the buttons are
    // left as they are.
    Skipping([this] {
        keys_->LoadBindings();
        ShowKeysOnButtons(*this, keys_->Bindings());
    });
}

void frmVADirazo::ApplyStoredGeometry() {
    const forms::Twips left = StoredGeometry("Left"), top = StoredGeometry("Top");
    const forms::Twips width = StoredGeometry("Width"), height = StoredGeometry("Height");
    // Zero keeps the design position and means the default size.
    if (left != 0) SetLeft(left);
    if (top != 0) SetTop(top);
    // Unlike the position, the size is set in every case: with nothing stored the window opens at
    // 7500 by 5000, not at its design size.
    SetWidth(width != 0 ? width : kDefaultWidth);
    SetHeight(height != 0 ? height : kDefaultHeight);
}

void frmVADirazo::ApplyDefaultGuiFont() {
    const std::string face = DefaultGuiFontName();
    SetFontName(face);
    for (forms::Control* control : Controls()) {
        // Each property has its own guard, so a control that refuses one still gets the other, and
        // the remaining controls are still handled.
        Skipping([&] { control->SetTabStop(false); });
        Skipping([&] { control->SetFontName(face); });
    }
}

void frmVADirazo::Activate() {
    for (int round = 0; round < 2; ++round) {
        // The focus moves first because UpdateUIFromBox shows the format of the active box, which
        // is the one last focused.
        FocusBox(TargetText());
        UpdateBackCol();
        UpdateUIFromBox();
    }
}

// Each step has its own guard, so a failure in one, such as releasing the lookup, does not keep
// the geometry from being stored or the boxes from being released.
void frmVADirazo::UnloadWindow() {
    Skipping([this] { focus_->ReleaseTabControls(); });
    Skipping([this] { lookup_->Release(); });
    Skipping([this] { StoreGeometry(); });
    Skipping([this] { source_->ReleaseContent(); });
    Skipping([this] { target_->ReleaseContent(); });
}

void frmVADirazo::StoreGeometry() {
    // All four values are read before the first write. A failing write loses only its own entry.
    for (const auto& entry : {std::pair{"Left", Left()}, std::pair{"Top", Top()}, std::pair{"Width", Width()},
                              std::pair{"Height", Height()}}) {
        Skipping([&] { component::WriteSetting(kGeometryApplication, kGeometrySection, entry.first, int64_t{entry.second}); });
    }
}

rtfbox::RtfBox& frmVADirazo::SourceText() { return source_->box(); }
rtfbox::RtfBox& frmVADirazo::TargetText() { return target_->box(); }

rtfbox::RtfBox& frmVADirazo::ActiveBox() {
    // Before the load has chosen one (and after the unload released it) the target box stands in.
    rtfbox::RtfBox* active = focus_->ActiveBox();
    return active ? *active : TargetText();
}

bool frmVADirazo::BoxHasFocus() const { return focus_->BoxHasFocus(); }
const std::vector<forms::Control*>& frmVADirazo::TabControls() const { return focus_->TabControls(); }

void frmVADirazo::FocusBox(rtfbox::RtfBox& box) {
    // Boxes are compared by address; anything other than the source box leads to the target slot.
    forms::HostedControl& slot = &box == &SourceText() ? *sourceSlot_ : *targetSlot_;
    // Does nothing when the slot cannot take the focus, so callers need not check first.
    if (slot.CanTakeFocus()) slot.SetFocus();
}

void frmVADirazo::SetCorvaneButtonEnabled(const std::string& key, bool enabled) {
    toolsCorvane_->Button(key).SetEnabled(enabled);
}

void frmVADirazo::SetNavigate(int index, const std::string& caption, bool enabled) {
    forms::CommandButton& button = Navigate(index);
    button.SetCaption(caption);
    button.SetEnabled(enabled);
}

// The arguments are passed on by reference, so whatever Find writes into them reaches the caller.
automation::Variant frmVADirazo::myFindSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt) {
    return lookup_->Find(text, nc, nf, nt);
}

void frmVADirazo::UpdateBackCol() { displayColours_->UpdateBackCol(); }

// Only recolours button 0. The boxes take on the colour when UpdateBackCol is next called.
void frmVADirazo::SetAutomaticDisplayColour(uint32_t colour) { butBackCol(0).SetBackColor(colour); }

void frmVADirazo::SetFormattingLocked(bool locked) {
    cmboFont_->SetEnabled(!locked);
    cmboSize_->SetEnabled(!locked);
    // The first five keys match kStyleButtons; a style button added there must be added here to be
    // locked as well. The zoom box is left enabled, as it does not change the format.
    for (const char* key : {"Bold", "Italic", "Underline", "Emboss", "Shadow", "Colour", "SubSuper"}) {
        toolsPP_->Button(key).SetEnabled(!locked);
    }
}

void frmVADirazo::ShowSlideInfo(const std::string& text) {
    lblSlideInfo_->SetCaption(text);
    lblSlideInfo_->SetVisible(true);
    Refresh();
}

const std::vector<std::string>& frmVADirazo::FontNames() const { return formatBoxes_->FontNames(); }
bool frmVADirazo::IsFontInList(const std::string& name) const { return formatBoxes_->IsFontInList(name); }
bool frmVADirazo::FormatPainting() const { return formatting_->FormatPainting(); }

void frmVADirazo::UpdateUIFromBox() { toolbars_->UpdateUIFromBox(); }

void frmVADirazo::HidePalettes(const std::string& which, const std::string& notThis) {
    toolbars_->HidePalettes(which, notThis);
}

void frmVADirazo::CopySource() {
    rtfbox::Editor& target = TargetText().Editor();
    // Read before the content is replaced and set back as the last step, so a zoom changed by
    // clearing or loading is undone: a target at 150 is at 150 again afterwards.
    const int32_t zoom = target.Zoom();
    target.Clear();
    target.SetRTF(SourceText().Editor().RTF());
    target.Refresh();
    target.SetZoom(zoom);
}

}  // namespace window

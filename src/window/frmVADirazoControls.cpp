// The window's controls with their design geometry (twips, relative to their container), the
// toolbars' entries and the image lists.
#include "window/frmVADirazo.h"

#include "window/BoxHost.h"

namespace window {

namespace {

// Builds the window's control tree once and stores most controls in member pointers, while the
// indexed ones are found again by name and index. CreateControls runs the toolbar, box, palette
// and bottom-strip steps, then adds the timer and the hidden segment-lookup slot. A container is
// created before its children, whose positions count from its own corner. Image lists are filled
// before the toolbars, whose buttons name their pictures by key. Fixed tables supply the entries,
// so a new button usually means a new table row and a matching image.
struct ButtonEntry {
    const char* key;  // nullptr: a separator
    const char* image;
};

// The translation-memory toolbar, left to right: 17 buttons in seven groups.
constexpr ButtonEntry kCorvaneButtons[] = {
    {"Open", "Open"},
    {"OpenGet", "OpenGet"},
    {"Get", "Get"},
    {nullptr, nullptr},
    {"View", "Preview"},
    {"RestoreSource", "RestoreSource"},
    {"CopySource", "CopySource"},
    {nullptr, nullptr},
    {"SetCloseOpenGet", "SetCloseNextOpenGet"},
    {"Fuzzy", "TranslateToFuzzy"},
    {nullptr, nullptr},
    {"SetClose", "SetClose"},
    {"Close", "Close"},
    {nullptr, nullptr},
    {"Concordance", "Concordance"},
    {nullptr, nullptr},
    {"PrevPlace", "GetPreviousPlaceable"},
    {"CurrentPlace", "GetCurrentPlaceable"},
    {"NextPlace", "GetNextPlaceable"},
    {nullptr, nullptr},
    {"PrevTerm", "GetPreviousTerm"},
    {"CurrentTerm", "GetCurrentTerm"},
    {"NextTerm", "GetNextTerm"},
};

// Must contain every image named in the second column of kCorvaneButtons, because the buttons
// refer to pictures by these names and not by position. The order here is free.
constexpr const char* kCorvaneImages[] = {
    "Close",   "Concordance", "CopySource",    "Get",        "GetCurrentPlaceable", "GetCurrentTerm",
    "GetNextPlaceable", "GetNextTerm", "GetPreviousPlaceable", "GetPreviousTerm", "Open", "OpenGet",
    "Preview", "RestoreSource", "SetClose", "SetCloseNextOpenGet", "TranslateToFuzzy"};

// The formatting toolbar's images exist for every interface language.
constexpr const char* kFormattingImages[] = {"Bold",    "Emboss",   "FormatPainter", "Help",       "Italic",
                                             "Shadow",  "ShowAll",  "SubSuper",      "TextColour", "Underline"};
// Appended to each base name, so "Bold" and "1031" give the key "Bold1031". Ten bases and four
// suffixes make 40 pictures.
constexpr const char* kImageLanguages[] = {"1033", "1031", "1034", "1036"};

// Each number serves twice in CreateToolbars: as the entry's text and as its item data. The
// starting text "12" is one of these entries.
constexpr int kSizeList[] = {8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 54, 60, 66, 72, 80, 88, 96};
constexpr int kZoomList[] = {25, 33, 50, 66, 75, 100, 150, 200, 300, 400};

// Icon pictures are resources of the front end, named after their key.
std::string IconResource(const char* list, const std::string& key) { return std::string(":/icons/") + list + "/" + key; }

}  // namespace

// The members set by the four steps and below hold no controls until this has run, so code that
// uses them has to come after it.
void frmVADirazo::CreateControls() {
    SetBorderStyle(forms::BorderStyle::Sizable);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartUpPosition::Manual);
    SetKeyPreview(true);
    CreateToolbars();
    CreateBoxes();
    CreatePalette();
    CreateBottomStrip();
    tmrUpdateButtons_ = &Add<forms::Timer>("tmrUpdateButtons");
    tmrUpdateButtons_->SetInterval(2000);
    // The segment-lookup control has no window of its own.
    pptCorvaneSlot_ = &Add<forms::HostedControl>("PPTCorvane");
    pptCorvaneSlot_->SetFocusable(false);
    pptCorvaneSlot_->SetVisible(false);
}

void frmVADirazo::CreateToolbars() {
    imgCorvaneIcons_ = &Add<forms::ImageList>("imgCorvaneIcons");
    // Key and file name are the same: "Open" is loaded from ":/icons/corvane/Open".
    for (const char* key : kCorvaneImages) imgCorvaneIcons_->Add(key, IconResource("corvane", key));
    imgPPIcons_ = &Add<forms::ImageList>("ImgPPIcons");
    for (const char* language : kImageLanguages) {
        for (const char* base : kFormattingImages) {
            const std::string key = std::string(base) + language;
            imgPPIcons_->Add(key, IconResource("formatting", key));
        }
    }

    toolsCorvane_ = &Add<forms::Toolbar>("ToolsCorvane");
    toolsCorvane_->Move(0, 0, 6945, 390);
    toolsCorvane_->SetImageList(imgCorvaneIcons_);
    for (const ButtonEntry& entry : kCorvaneButtons) {
        // A null key marks a separator, and the entry's image is then not read.
        if (entry.key) {
            toolsCorvane_->AddButton(entry.key, entry.image);
        } else {
            toolsCorvane_->AddSeparator();
        }
    }

    toolsPP_ = &Add<forms::Toolbar>("ToolsPP");
    // The first toolbar ends at 390, so starting at 480 leaves a gap of 90 twips. This one ends at
    // 870, again 90 above the source box at 960.
    toolsPP_->Move(0, 480, 9450, 390);
    toolsPP_->SetImageList(imgPPIcons_);
    // Reserves room for two combo boxes that are laid over the toolbar: cmboSize ends at 2280 +
    // 975 = 3255, inside the 3300. Widening either box means widening this placeholder and moving
    // what follows.
    toolsPP_->AddPlaceholder("FontPlace", 3300);  // under cmboFont and cmboSize
    for (const char* key : {"Bold", "Italic", "Underline", "Shadow", "Emboss"}) {
        // The button's key carries no language suffix, only its image does. Code that looks up a
        // button therefore uses "Bold", never "Bold1033".
        toolsPP_->AddButton(key, std::string(key) + "1033");
    }
    toolsPP_->AddSeparator();
    toolsPP_->AddButton("SubSuper", "SubSuper1033");
    toolsPP_->AddSeparator();
    // The key differs from the image's base name here and for "Painter", so an image key cannot be
    // formed from the button key for these two.
    toolsPP_->AddButton("Colour", "TextColour1033");
    toolsPP_->AddSeparator();
    toolsPP_->AddButton("Painter", "FormatPainter1033");
    toolsPP_->AddPlaceholder("ZoomPlace", 1000);  // under cmboZoom
    toolsPP_->AddButton("ShowAll", "ShowAll1033");
    toolsPP_->AddSeparator();
    toolsPP_->AddButton("Help", "Help1033");

    cmboFont_ = &Add<forms::ComboBox>(*toolsPP_, "cmboFont");
    cmboFont_->Move(60, 15, 2175, 315);
    // FillFontList depends on this: it removes duplicates by comparing neighbours, which works
    // only while equal names stand side by side.
    cmboFont_->SetSorted(true);
    // The list is still empty at this point; FillFontList adds the names separately.
    cmboFont_->SetText("Arial");
    cmboSize_ = &Add<forms::ComboBox>(*toolsPP_, "cmboSize");
    cmboSize_->Move(2280, 15, 975, 315);
    for (int size : kSizeList) {
        cmboSize_->AddItem(std::to_string(size));
        // NewIndex refers to the entry just added, so the number has to be stored before the next
        // AddItem.
        cmboSize_->SetItemData(cmboSize_->NewIndex(), size);
    }
    cmboSize_->SetText("12");
    cmboZoom_ = &Add<forms::ComboBox>(*toolsPP_, "cmboZoom");
    cmboZoom_->Move(6510, 15, 855, 315);
    for (int zoom : kZoomList) {
        cmboZoom_->AddItem(std::to_string(zoom) + "%");
        // Keeps the plain number beside the text: the entry "150%" carries 150, so no one has to
        // parse the percent sign.
        cmboZoom_->SetItemData(cmboZoom_->NewIndex(), zoom);
    }
    colBlock_ = &Add<forms::Frame>(*toolsPP_, "ColBlock");
    colBlock_->Move(8340, 120, 375, 135);
    colBlock_->SetBorderStyle(forms::ControlBorder::None);
}

void frmVADirazo::CreateBoxes() {
    sourceSlot_ = &Add<forms::HostedControl>("SourceText");
    sourceSlot_->Move(120, 960, 9255, 1455);
    targetSlot_ = &Add<forms::HostedControl>("TargetText");
    targetSlot_->Move(120, 2520, 9255, 1455);
    // Each host is built on its slot, so the slots come first. The hosts are owned by the window
    // through unique_ptr, the slots are only pointed to.
    source_ = std::make_unique<BoxHost>(*sourceSlot_);
    target_ = std::make_unique<BoxHost>(*targetSlot_);
    // Only the source box is locked; the target stays open for the translation.
    source_->box().SetLocked(true);
}

void frmVADirazo::CreatePalette() {
    picColours_ = &Add<forms::PictureBox>("PicColours");
    picColours_->SetBorderStyle(forms::ControlBorder::None);
    picColours_->Move(120, 4200, 2415, 1455);
    // The selection frame drawn on it stays while the palette is hidden and shown again.
    picColours_->SetAutoRedraw(true);
    // Patches get their index but neither place nor colour here, and the lines below likewise get
    // no coordinates.
    for (int i = 0; i < 16; ++i) {
        auto& patch = Add<forms::Shape>(*picColours_, "ColourPatch", i);
        patch.SetFillStyle(forms::FillStyle::Solid);
    }
    for (int i = 0; i < 4; ++i) Add<forms::Line>(*picColours_, "Border", i);
    for (int i = 0; i < 2; ++i) Add<forms::Line>(*picColours_, "Divline", i);
}

void frmVADirazo::CreateBottomStrip() {
    bottomHolder_ = &Add<forms::PictureBox>("BottomHolder");
    bottomHolder_->SetBorderStyle(forms::ControlBorder::None);
    bottomHolder_->Move(0, 5940, 9450, 270);
    bottomHolder_->SetAlign(forms::Align::Bottom);

    // The index is a button's identity, not its place: from left to right they stand as 0, 2, 1.
    // Neighbours overlap by 15 twips, as 50 + 735 = 785 while the next begins at 770.
    struct NavigatePlace {
        int index;
        forms::Twips left, width;
        const char* caption;
    };
    for (const NavigatePlace& place : {NavigatePlace{0, 50, 735, "<"}, NavigatePlace{2, 770, 615, "100%"},
                                       NavigatePlace{1, 1370, 735, ">"}}) {
        auto& button = Add<forms::CommandButton>(*bottomHolder_, "Navigate", place.index);
        button.Move(place.left, 0, place.width, 255);
        button.SetCaption(place.caption);
    }
    lblDisplayText_ = &Add<forms::Label>(*bottomHolder_, "lblDisplayText");
    lblDisplayText_->Move(2160, 45, 2055, 255);
    lblDisplayText_->SetAlignment(forms::Alignment::Right);
    lblDisplayText_->SetCaption("Display Colour :");
    // Left to right the display-colour buttons stand in the order 0, 1, 3, 2.
    struct ColourPlace {
        int index;
        forms::Twips left;
        forms::Colour colour;
    };
    // Buttons are 375 wide but 360 apart, so their edges overlap by 15 twips. Grey has index 3 yet
    // stands before white, which has index 2.
    for (const ColourPlace& place : {ColourPlace{0, 4320, forms::system_colour::ButtonFace},
                                     ColourPlace{1, 4680, forms::Rgb(0, 0, 0)},
                                     ColourPlace{3, 5040, forms::Rgb(0x90, 0x90, 0x90)},
                                     ColourPlace{2, 5400, forms::Rgb(0xFF, 0xFF, 0xFF)}}) {
        auto& button = Add<forms::ToggleButton>(*bottomHolder_, "butBackCol", place.index);
        button.Move(place.left, 0, 375, 255);
        button.SetBackColor(place.colour);
        button.SetValue(place.index == 0);  // the automatic display colour starts pressed
    }
    lblSlideInfo_ = &Add<forms::Label>(*bottomHolder_, "lblSlideInfo");
    // As wide as the holder leaves room for, so that the longest place a language names fits
    // ("Masque des pages de commentaires").
    lblSlideInfo_->Move(6240, 0, 3150, 255);
    lblSlideInfo_->SetAlignment(forms::Alignment::Center);
    lblSlideInfo_->SetBorderStyle(forms::ControlBorder::FixedSingle);
    lblSlideInfo_->SetCaption("Slide : ");
    lblSlideInfo_->SetVisible(false);
}

// Finds the button by the same name and index that CreateBottomStrip gave it, so renaming it there
// breaks this lookup. Valid indices are 0 to 2.
forms::CommandButton& frmVADirazo::Navigate(int index) { return Get<forms::CommandButton>("Navigate", index); }
// Works as Navigate does, with indices 0 to 3.
forms::ToggleButton& frmVADirazo::butBackCol(int index) { return Get<forms::ToggleButton>("butBackCol", index); }

}  // namespace window

// Toolbars: the layout of their entries, button clicks and their rules, image keys checked
// against the image list, and image lists themselves.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;

// Checks a toolbar and the image list that supplies its pictures, both built afresh on a form for
// each test. The constructor fills the list, attaches it and then adds seven entries, an order
// that matters because image keys are checked against the attached list. The default click handler
// appends the key of the clicked button to a shared log, which the click-rule test reads. Other
// tests compare positions with that entry order, or look at the error number and at what a refused
// call left behind.
class ToolbarTest : public testing::HeadlessTest {
protected:
    ToolbarTest() {
        images_ = &form_.Add<ImageList>("imgCorvaneIcons");
        for (const char* key : {"Open", "OpenGet", "Get", "Preview", "Close"}) images_->Add(key, std::string("res:") + key);
        toolbar_ = &form_.Add<Toolbar>("ToolsCorvane");
        toolbar_->SetImageList(images_);
        toolbar_->AddButton("Open", "Open");
        toolbar_->AddButton("OpenGet", "OpenGet");
        toolbar_->AddButton("Get", "Get");
        toolbar_->AddSeparator();
        toolbar_->AddButton("View", "Preview");
        // The placeholder's width is given in twips, so it stays 1000 whatever the pixel size or
        // image size.
        toolbar_->AddPlaceholder("Boxes", 1000);
        toolbar_->AddButton("Close", "Close");
        toolbar_->OnButtonClick = [this](ToolbarButton& button) { clicked_.push_back(button.Key()); };
    }

    Form form_{"frmTest"};
    ImageList* images_;
    Toolbar* toolbar_;
    std::vector<std::string> clicked_;
};

TEST_F(ToolbarTest, EntriesAreLaidOutLeftToRightFromTheirOwnMetrics) {
    struct Case {
        int twipsPerPixel;
        int imagePixels;
        std::vector<Twips> lefts;  // Open, OpenGet, Get, separator, View, placeholder, Close
        Twips buttonWidth, buttonHeight, top;
    };
    // The rows fit a button of image width + 7 by image height + 6 pixels, placed 2 pixels down.
    // For 24-pixel images at 15 twips that is 31 * 15 = 465 wide, 30 * 15 = 450 high and a top of
    // 30. The separator adds 8 * 15 = 120, so View starts at 1395 + 120 = 1515.
    const Case cases[] = {
        // 16-pixel images in 23 × 22-pixel buttons, 8-pixel separators, at 15 twips a pixel.
        {15, 16, {0, 345, 690, 1035, 1155, 1500, 2500}, 345, 330, 30},
        {12, 16, {0, 276, 552, 828, 924, 1200, 2200}, 276, 264, 24},
        {15, 24, {0, 465, 930, 1395, 1515, 1980, 2980}, 465, 450, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.twipsPerPixel) + " twips a pixel, " + std::to_string(c.imagePixels));
        headless().SetTwipsPerPixel(c.twipsPerPixel, c.twipsPerPixel);
        images_->SetImageSize(c.imagePixels, c.imagePixels);
        std::vector<Twips> lefts;
        // Entries are numbered from 1, and separators and placeholders count too.
        for (int i = 1; i <= toolbar_->ButtonCount(); ++i) lefts.push_back(toolbar_->ButtonAt(i).Left());
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(toolbar_->Button("Get").Width(), c.buttonWidth);
        EXPECT_EQ(toolbar_->Button("Get").Height(), c.buttonHeight);
        EXPECT_EQ(toolbar_->Button("Get").Top(), c.top);
        EXPECT_EQ(toolbar_->Button("Boxes").Width(), 1000);
        // The last entry is an ordinary button, so its left edge plus one button width gives the
        // total, 2500 + 345 = 2845 in the first row.
        EXPECT_EQ(toolbar_->EntriesWidth(), c.lefts.back() + c.buttonWidth);
    }
}

TEST_F(ToolbarTest, HiddenEntriesTakeNoRoomAndPlaceholdersCanBeWidened) {
    toolbar_->Button("OpenGet").SetVisible(false);
    EXPECT_EQ(toolbar_->Button("Get").Left(), 345);
    toolbar_->Button("Boxes").SetWidth(3300);
    // Open, Get and View remain in front of Close: 1035 + 120 for the separator + 3300 for the
    // placeholder = 4455.
    EXPECT_EQ(toolbar_->Button("Close").Left(), 345 * 3 + 120 + 3300);
    // The width of an ordinary button comes from its image, so setting it is refused.
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->Button("Close").SetWidth(10); }), 383);
}

TEST_F(ToolbarTest, OnlyEnabledVisibleButtonsOfAnEnabledToolbarRaiseButtonClick) {
    form_.Show();
    toolbar_->ClickButton("Open");
    toolbar_->Button("Get").SetEnabled(false);
    toolbar_->ClickButton("Get");
    toolbar_->Button("View").SetVisible(false);
    toolbar_->ClickButton("View");
    toolbar_->ClickButton("Boxes");  // placeholders are no buttons
    toolbar_->SetEnabled(false);
    // This click is swallowed, so the single "Close" in the log comes from the click after the
    // toolbar is enabled again.
    toolbar_->ClickButton("Close");
    toolbar_->SetEnabled(true);
    toolbar_->ClickButton("close");  // keys ignore case
    EXPECT_EQ(clicked_, (std::vector<std::string>{"Open", "Close"}));
    // An unknown key is an error, unlike a click on a disabled or hidden button, which is silently
    // ignored.
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->ClickButton("Bold"); }), 35601);
}

TEST_F(ToolbarTest, PressedStateIsTheCodesToSetExceptForCheckButtons) {
    form_.Show();
    auto& open = toolbar_->Button("Open");
    open.SetValue(ButtonValue::Pressed);
    toolbar_->ClickButton("Open");
    EXPECT_EQ(open.Value(), ButtonValue::Pressed);  // a plain button keeps what the code set

    auto& check = toolbar_->AddButton("ShowAll", {}, ButtonStyle::Check);
    ButtonValue seen = ButtonValue::Unpressed;
    // The handler reads the value during the event, which proves that a check button flips before
    // its click is raised.
    toolbar_->OnButtonClick = [&](ToolbarButton& button) { seen = button.Value(); };
    toolbar_->ClickButton("ShowAll");
    EXPECT_EQ(seen, ButtonValue::Pressed);
    toolbar_->ClickButton("ShowAll");
    EXPECT_EQ(check.Value(), ButtonValue::Unpressed);
}

TEST_F(ToolbarTest, ImageKeysMustBeInTheImageList) {
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->AddButton("Bold", "Bold1033"); }), 35601);
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->Button("Open").SetImage("Bold1033"); }), 35601);
    EXPECT_EQ(toolbar_->Button("Open").Image(), "Open");
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->AddButton("Open", "Open"); }), 35602);

    auto& other = form_.Add<ImageList>("ImgPPIcons");
    other.Add("Bold1033", "res:bold");
    // The new list lacks "Open" and the other keys already in use, so accepting it would leave
    // buttons pointing at missing pictures.
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->SetImageList(&other); }), 35601);
    EXPECT_EQ(toolbar_->ImageList(), images_);  // a refused list changes nothing
    EXPECT_EQ(ErrorNumberOf([&] { toolbar_->ButtonAt(0); }), 35600);
    EXPECT_EQ(toolbar_->ButtonAt(4).Style(), ButtonStyle::Separator);
    // View is the fourth button but the fifth entry, because the separator before it has an index
    // of its own.
    EXPECT_EQ(toolbar_->Button("View").Index(), 5);
}

TEST_F(ToolbarTest, ImageListKeepsPicturesByKey) {
    EXPECT_EQ(images_->Count(), 5u);
    EXPECT_EQ(images_->ListImages("preview").picture, "res:Preview");
    EXPECT_EQ(images_->ListImages("Get").index, 3);
    EXPECT_EQ(ErrorNumberOf([&] { images_->ListImages("Bold1033"); }), 35601);
    // Keys are compared without regard to case, so "OPEN" collides with "Open".
    EXPECT_EQ(ErrorNumberOf([&] { images_->Add("OPEN", "again"); }), 35602);
    EXPECT_EQ(ErrorNumberOf([&] { images_->Add("", "nameless"); }), 380);
    images_->Remove("OpenGet");
    // Removing an image closes the gap: Get moves from 3 to 2, so an index is not a lasting
    // handle, while the key is.
    EXPECT_EQ(images_->ListImages("Get").index, 2);
    // 5 - 1 = 4 also shows that neither refused Add left an entry behind.
    EXPECT_EQ(images_->Count(), 4u);
}

TEST_F(ToolbarTest, ControlsSitOnTheToolbar) {
    auto& pp = form_.Add<Toolbar>("ToolsPP");
    // This overload takes the parent first, so the combo box belongs to the toolbar and appears
    // among its children.
    auto& font = form_.Add<ComboBox>(pp, "cmboFont");
    font.Move(60, 15, 2175, 315);
    EXPECT_EQ(&font.Parent(), &pp);
    EXPECT_EQ(pp.Children(), std::vector<Control*>{&font});
    EXPECT_FALSE(pp.CanTakeFocus());
}

}  // namespace
}  // namespace forms

// A toolbar: a row of entries (buttons, separators, placeholders) addressed by key, each with a
// place computed from the toolbar's own layout, and a container for controls that sit over
// placeholders (combo boxes).
//
// Layout, in screen pixels converted to twips: entries run left to right from x = 0; a button is
// as large as the image list's images plus 7 pixels across and 6 down (23 × 22 pixels for 16 × 16
// images), a separator is 8 pixels wide, a placeholder as wide as its Width in twips; buttons sit
// 2 pixels below the toolbar's top. Hidden entries take no room. Entries past the toolbar's width
// are clipped, never wrapped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Container.h"
#include "forms/Control.h"

namespace forms {

class ImageList;
class Toolbar;

enum class ButtonStyle : int16_t { Default = 0, Check = 1, Separator = 3, Placeholder = 4 };
enum class ButtonValue : int16_t { Unpressed = 0, Pressed = 1 };

namespace toolbar_metrics {
inline constexpr int ButtonExtraWidthPixels = 7;
inline constexpr int ButtonExtraHeightPixels = 6;
inline constexpr int SeparatorPixels = 8;
inline constexpr int ButtonTopPixels = 2;
}  // namespace toolbar_metrics

class ToolbarButton {
public:
    Toolbar& Parent() const { return toolbar_; }
    // 1-based position among the toolbar's entries.
    int Index() const;
    const std::string& Key() const { return key_; }
    ButtonStyle Style() const { return style_; }

    // The image key in the toolbar's image list; error 35601 for a key the list does not hold.
    const std::string& Image() const { return image_; }
    void SetImage(std::string imageKey);
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(std::string text);
    // The keys that run the button's command, which a view shows beside the tip ("Alt+Home").
    const std::string& KeyHint() const { return keyHint_; }
    void SetKeyHint(std::string keys);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    // The pressed state the button shows; code sets it freely.
    ButtonValue Value() const { return value_; }
    void SetValue(ButtonValue value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // The entry's place in the toolbar (twips, relative to the toolbar), from the layout.
    Twips Left() const;
    Twips Top() const;
    Twips Width() const;
    Twips Height() const;
    // A placeholder's width; error 383 (read-only) for other entries, whose width is fixed.
    void SetWidth(Twips width);

private:
    friend class Toolbar;
    ToolbarButton(Toolbar& toolbar, std::string key, ButtonStyle style);
    void Changed();

    Toolbar& toolbar_;
    std::string key_;
    ButtonStyle style_;
    std::string image_;
    std::string toolTipText_;
    std::string keyHint_;
    std::string tag_;
    ButtonValue value_ = ButtonValue::Unpressed;
    bool enabled_ = true;
    bool visible_ = true;
    Twips placeholderWidth_ = 0;
};

class Toolbar : public Control, public Container {
public:
    explicit Toolbar(const ControlSite& site);
    ~Toolbar() override;
    std::string_view TypeName() const override { return "Toolbar"; }
    Form& OwnerForm() override { return ParentForm(); }
    Control* AsControl() override { return this; }
    const Control* AsControl() const override { return this; }

    // Entries are added at the end. Keys are optional for separators and placeholders but
    // unique when given (error 35602).
    ToolbarButton& AddButton(std::string key, std::string imageKey = {}, ButtonStyle style = ButtonStyle::Default);
    ToolbarButton& AddSeparator();
    ToolbarButton& AddPlaceholder(std::string key, Twips width);

    // Error 35601 (element not found) for an unknown key.
    ToolbarButton& Button(std::string_view key) const;
    // 1-based; error 35600 (index out of bounds) outside 1 … ButtonCount.
    ToolbarButton& ButtonAt(int index) const;
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    bool HasButton(std::string_view key) const;

    // The image list the buttons' images come from; setting it checks every button's image.
    forms::ImageList* ImageList() const { return imageList_; }
    void SetImageList(forms::ImageList* list);
    // Size of a button (twips) from the image list's image size (16 × 16 without a list).
    Twips ButtonWidth() const;
    Twips ButtonHeight() const;
    // Right edge of the last visible entry, in twips: the width the entries need.
    Twips EntriesWidth() const;

    // A person clicks the button with `key`: ButtonClick, for an enabled, visible button of an
    // enabled toolbar only (a Check button flips its Value first). Separators and placeholders
    // raise nothing. Error 35601 for an unknown key.
    void ClickButton(std::string_view key);
    std::function<void(ToolbarButton& button)> OnButtonClick;

private:
    friend class ToolbarButton;
    struct Place {
        Twips left, width;
    };
    Place PlaceOf(const ToolbarButton& button) const;
    Twips EntryWidth(const ToolbarButton& button) const;
    ToolbarButton& AddEntry(std::string key, ButtonStyle style);
    void CheckImage(const std::string& imageKey) const;
    void ButtonChanged() { Changed(); }

    std::vector<std::unique_ptr<ToolbarButton>> buttons_;
    forms::ImageList* imageList_ = nullptr;
};

}  // namespace forms

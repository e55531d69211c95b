// Toolbars: entries by key, their layout, the image list and button clicks.
#include "forms/Toolbar.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "forms/Errors.h"
#include "forms/ImageList.h"

namespace forms {
namespace {

// Keeps toolbar entries in insertion order and works out their places on request by adding up
// widths from the left, so no position is stored that could go stale. Each entry holds a reference
// to its toolbar, asks it for its place and size, and reports changes back to it. Keys match
// without regard to case, and an empty key matches nothing. A click goes from key lookup through
// the state checks to the handler.
constexpr int kDefaultImagePixels = 16;

}  // namespace

// ---- buttons ----

ToolbarButton::ToolbarButton(Toolbar& toolbar, std::string key, ButtonStyle style)
    : toolbar_(toolbar), key_(std::move(key)), style_(style) {}

// Finds the entry by address, not by key, since keys may be empty. The third entry sits at offset
// 2 and answers 3.
int ToolbarButton::Index() const {
    const auto& buttons = toolbar_.buttons_;
    auto it = std::find_if(buttons.begin(), buttons.end(), [this](const auto& b) { return b.get() == this; });
    return static_cast<int>(it - buttons.begin()) + 1;
}

void ToolbarButton::SetImage(std::string imageKey) {
    // The check comes first, so a rejected key leaves the old image in place.
    toolbar_.CheckImage(imageKey);
    image_ = std::move(imageKey);
    Changed();
}

void ToolbarButton::SetToolTipText(std::string text) {
    toolTipText_ = std::move(text);
    Changed();
}

void ToolbarButton::SetKeyHint(std::string keys) {
    keyHint_ = std::move(keys);
    Changed();
}

// Reports no change, because neither layout nor click handling reads the tag.
void ToolbarButton::SetTag(std::string tag) { tag_ = std::move(tag); }

void ToolbarButton::SetValue(ButtonValue value) {
    // Setting the value it already has ends here, so no change is reported.
    if (value == value_) return;
    value_ = value;
    Changed();
}

void ToolbarButton::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

void ToolbarButton::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

Twips ToolbarButton::Left() const { return toolbar_.PlaceOf(*this).left; }
Twips ToolbarButton::Top() const { return PixelsToTwipsY(toolbar_metrics::ButtonTopPixels); }
Twips ToolbarButton::Width() const { return toolbar_.PlaceOf(*this).width; }
// Separators, placeholders and hidden entries answer the button height too; only the width depends
// on style and visibility.
Twips ToolbarButton::Height() const { return toolbar_.ButtonHeight(); }

void ToolbarButton::SetWidth(Twips width) {
    if (style_ != ButtonStyle::Placeholder) {
        ThrowError(error::PropertyReadOnly, "Only a placeholder's width can be set");
    }
    // Zero is allowed. A negative width would pull the following entries left, as places are sums
    // of widths.
    if (width < 0) ThrowError(error::InvalidPropertyValue, "A placeholder's width cannot be negative");
    placeholderWidth_ = width;
    Changed();
}

void ToolbarButton::Changed() { toolbar_.ButtonChanged(); }

// ---- the toolbar ----

Toolbar::Toolbar(const ControlSite& site) : Control(site) {}

Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::AddEntry(std::string key, ButtonStyle style) {
    // Only keys that are given must be unique: "Save" and "save" clash, while several entries may
    // have no key.
    if (!key.empty() && HasButton(key)) ThrowError(error::KeyNotUnique, "Key is not unique in collection: " + key);
    // Entries are held by pointer so that their addresses survive growth of the vector; returned
    // references and the address comparisons in Index and PlaceOf depend on this. The private
    // constructor is open to this friend class but not to std::make_unique.
    buttons_.push_back(std::unique_ptr<ToolbarButton>(new ToolbarButton(*this, std::move(key), style)));
    Changed();
    return *buttons_.back();
}

ToolbarButton& Toolbar::AddButton(std::string key, std::string imageKey, ButtonStyle style) {
    // Checked before the entry is added, so an unknown image leaves no half-made button behind.
    CheckImage(imageKey);
    ToolbarButton& button = AddEntry(std::move(key), style);
    button.image_ = std::move(imageKey);
    return button;
}

ToolbarButton& Toolbar::AddSeparator() { return AddEntry({}, ButtonStyle::Separator); }

ToolbarButton& Toolbar::AddPlaceholder(std::string key, Twips width) {
    if (width < 0) ThrowError(error::InvalidPropertyValue, "A placeholder's width cannot be negative");
    ToolbarButton& placeholder = AddEntry(std::move(key), ButtonStyle::Placeholder);
    placeholder.placeholderWidth_ = width;
    return placeholder;
}

ToolbarButton& Toolbar::Button(std::string_view key) const {
    for (const auto& button : buttons_) {
        // Without the empty-key test, looking up "" would find the first separator.
        if (!button->key_.empty() && automation::EqualsNoCase(button->key_, key)) return *button;
    }
    ThrowError(error::ElementNotFound, "Element not found: toolbar button " + std::string(key));
}

ToolbarButton& Toolbar::ButtonAt(int index) const {
    if (index < 1 || index > ButtonCount()) ThrowError(error::IndexOutOfBounds, "Index out of bounds");
    return *buttons_[static_cast<std::size_t>(index - 1)];
}

bool Toolbar::HasButton(std::string_view key) const {
    return std::any_of(buttons_.begin(), buttons_.end(), [&](const auto& button) {
        return !button->key_.empty() && automation::EqualsNoCase(button->key_, key);
    });
}

void Toolbar::SetImageList(forms::ImageList* list) {
    if (list) {
        for (const auto& button : buttons_) {
            // Buttons without an image fit any list. One missing image throws before the
            // assignment below, so the previous list stays in use.
            if (!button->image_.empty() && !list->Contains(button->image_)) {
                ThrowError(error::ElementNotFound, "Element not found: image " + button->image_);
            }
        }
    }
    // The toolbar does not own the list and never deletes it, so the list must live as long as it
    // is set here. Null detaches it and leaves the buttons' image keys as they are.
    imageList_ = list;
    Changed();
}

void Toolbar::CheckImage(const std::string& imageKey) const {
    // Without a list any key is accepted; SetImageList checks it once a list is set.
    if (imageList_ && !imageKey.empty() && !imageList_->Contains(imageKey)) {
        ThrowError(error::ElementNotFound, "Element not found: image " + imageKey);
    }
}

Twips Toolbar::ButtonWidth() const {
    const int image = imageList_ ? imageList_->ImageWidth() : kDefaultImagePixels;
    return PixelsToTwipsX(image + toolbar_metrics::ButtonExtraWidthPixels);
}

Twips Toolbar::ButtonHeight() const {
    const int image = imageList_ ? imageList_->ImageHeight() : kDefaultImagePixels;
    return PixelsToTwipsY(image + toolbar_metrics::ButtonExtraHeightPixels);
}

Twips Toolbar::EntryWidth(const ToolbarButton& button) const {
    // Tested before the style, so a hidden placeholder gives up its room as well.
    if (!button.visible_) return 0;
    switch (button.style_) {
    case ButtonStyle::Separator: return PixelsToTwipsX(toolbar_metrics::SeparatorPixels);
    case ButtonStyle::Placeholder: return button.placeholderWidth_;
    case ButtonStyle::Default:
    case ButtonStyle::Check: return ButtonWidth();
    }
    return ButtonWidth();
}

// Adds the widths of the entries before this one. At 15 twips per pixel without an image list, a
// button (345) and a separator (120) put the third entry at 465.
Toolbar::Place Toolbar::PlaceOf(const ToolbarButton& button) const {
    Twips left = 0;
    for (const auto& entry : buttons_) {
        // A hidden entry still gets the left edge it would have, with width 0.
        if (entry.get() == &button) return {left, EntryWidth(button)};
        left += EntryWidth(*entry);
    }
    return {left, 0};
}

Twips Toolbar::EntriesWidth() const {
    Twips width = 0;
    for (const auto& entry : buttons_) width += EntryWidth(*entry);
    return width;
}

void Toolbar::ClickButton(std::string_view key) {
    // Looked up before the state checks, so an unknown key raises its error even on a disabled
    // toolbar.
    ToolbarButton& button = Button(key);
    if (!AcceptsUserInput() || !button.enabled_ || !button.visible_) return;
    if (button.style_ == ButtonStyle::Separator || button.style_ == ButtonStyle::Placeholder) return;
    if (button.style_ == ButtonStyle::Check) {
        // Flipped before the handler runs, so the handler reads the new value.
        button.SetValue(button.value_ == ButtonValue::Pressed ? ButtonValue::Unpressed : ButtonValue::Pressed);
    }
    // Calling an empty std::function would throw, so a toolbar without a handler skips the call.
    if (OnButtonClick) OnButtonClick(button);
}

}  // namespace forms

// The shortcut table and the key handlers.
#include "window/KeyHandler.h"


#include "platform/Platform.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/frmVADirazo.h"
#include "workflow/clsPPTCommunicate.h"
#include "workflow/modGeneral.h"

namespace window {

namespace {

namespace vk = platform::vk;

constexpr int16_t kCtrl = forms::modifier::Ctrl, kAlt = forms::modifier::Alt;
constexpr int16_t kCtrlAlt = kCtrl | kAlt;
constexpr int16_t kKeyS = 83;
// PendingAction: the Set/Close command, armed for the release of PendingReleaseKey.
constexpr int32_t kNoAction = 0, kSetCloseOnRelease = 1;

tmbridge::clsCorvaneCommunicate& Memory() { return tmbridge::RequireTranslationMemoryBridge(); }

struct Shortcut {
    int16_t key;
    int16_t modifiers;  // the least that must be held; more may be
    bool consumed;
    void (*action)(frmVADirazo& form, int32_t& pendingAction, int16_t& pendingReleaseKey);
};

// In order: the first row that matches takes the key, so the Ctrl+Alt rows of a key stand
// before its Alt row.
const Shortcut kShortcuts[] = {
    {vk::Home, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { workflow::SegmentOpenGet(); }},
    {vk::Delete, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { workflow::SegmentRestoreSource(); }},
    {vk::Insert, kAlt, true, [](frmVADirazo& form, int32_t&, int16_t&) { form.CopySource(); }},
    {vk::Add, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { workflow::SegmentSetCloseOpenGet(); }},
    {vk::Multiply, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { workflow::SegmentTranslateToFuzzy(); }},
    {vk::End, kAlt, false,
     [](frmVADirazo&, int32_t& pendingAction, int16_t& pendingReleaseKey) {
         pendingAction = kSetCloseOnRelease;
         pendingReleaseKey = vk::Menu;
     }},
    {vk::Left, kCtrlAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().GetPrevPlaceable(); }},
    {vk::Down, kCtrlAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().GetPlaceable(); }},
    {vk::Right, kCtrlAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().GetNextPlaceable(); }},
    {vk::Up, kCtrlAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { workflow::SegmentAddAsNew(); }},
    {vk::Up, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().Concordance(); }},
    {vk::Left, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().GetPreviousTerm(); }},
    {vk::Down, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().GetTerm(); }},
    {vk::Right, kAlt, true, [](frmVADirazo&, int32_t&, int16_t&) { Memory().GetNextTerm(); }},
    {vk::Next, kCtrlAlt, false,
     [](frmVADirazo&, int32_t&, int16_t&) {
         workflow::RequirePresentationBridge().ExpandSegment();
         Memory().Search();
     }},
    {kKeyS, kCtrl, false, [](frmVADirazo&, int32_t&, int16_t&) { workflow::RequirePresentationBridge().SavePresentation(); }},
};

const Shortcut* MatchingShortcut(int16_t keyCode, int16_t shift) {
    for (const Shortcut& shortcut : kShortcuts) {
        if (shortcut.key == keyCode && (shift & shortcut.modifiers) == shortcut.modifiers) return &shortcut;
    }
    return nullptr;
}

bool NumLockOn() { return (platform::Current().keyboard().KeyState(vk::NumLock) & 1) != 0; }

}  // namespace

KeyHandler::KeyHandler(frmVADirazo& form) : form_(form) {}

void KeyHandler::FormKeyDown(int16_t& keyCode, int16_t shift) {
    KeyDown(keyCode, shift);
    keyOnItsWay_ = keyCode != 0;
}

void KeyHandler::BoxKeyDown(int16_t& keyCode, int16_t shift) {
    // The key came through the window first: its shortcut has run already.
    if (keyOnItsWay_) {
        keyOnItsWay_ = false;
        return;
    }
    KeyDown(keyCode, shift);
}

void KeyHandler::KeyDown(int16_t& keyCode, int16_t shift) {
    ctrlDown_ = (shift & kCtrl) != 0;
    altDown_ = (shift & kAlt) != 0;
    // Ctrl+Tab leaves a box for the other controls: they become tab stops while the focus is
    // still in the box, and the key goes on to move it.
    if (keyCode == vk::Tab && form_.BoxHasFocus() && ctrlDown_) {
        for (forms::Control* control : form_.TabControls()) control->SetTabStop(true);
        return;
    }
    const Shortcut* shortcut = MatchingShortcut(keyCode, shift);
    if (!shortcut) return;
    shortcut->action(form_, pendingAction_, pendingReleaseKey_);
    if (shortcut->consumed) {
        swallowedKey_ = keyCode;
        keyCode = 0;
    }
    form_.UpdateUIFromBox();
}

void KeyHandler::FormKeyPress(int16_t& keyAscii) {
    if (keyAscii == swallowedKey_ && !NumLockOn()) keyAscii = 0;
}

void KeyHandler::FormKeyUp(int16_t& keyCode, int16_t) {
    keyOnItsWay_ = false;
    if (keyCode == pendingReleaseKey_) {
        const bool setClose = pendingAction_ == kSetCloseOnRelease;
        pendingReleaseKey_ = 0;
        pendingAction_ = kNoAction;
        if (setClose) workflow::SegmentSetClose();
    }
    if ((keyCode == swallowedKey_ || keyCode == vk::Menu) && !NumLockOn()) {
        keyCode = 0;
        swallowedKey_ = 0;
    }
}

}  // namespace window

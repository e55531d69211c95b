// The shortcut table and the key handlers.
#include "window/KeyHandler.h"

#include "platform/Platform.h"
#include "window/frmVADirazo.h"
#include "workflow/modGeneral.h"

namespace window {

namespace {

namespace vk = platform::vk;

constexpr int16_t kCtrl = forms::modifier::Ctrl, kAlt = forms::modifier::Alt;
constexpr int16_t kCtrlAlt = kCtrl | kAlt;
constexpr int16_t kKeyS = 83;
constexpr int32_t kNoAction = 0;

struct Shortcut {
    int16_t key;
    int16_t modifiers;  // the least that must be held; more may be
    bool consumed;
    KeyCommand command;
};

// In order: the first row that matches takes the key, so the Ctrl+Alt rows of a key stand
// before its Alt row.
const Shortcut kShortcuts[] = {
    {vk::Home, kAlt, true, KeyCommand::OpenGet},
    {vk::Delete, kAlt, true, KeyCommand::RestoreSource},
    {vk::Insert, kAlt, true, KeyCommand::CopySource},
    {vk::Add, kAlt, true, KeyCommand::SetCloseOpenGet},
    {vk::Multiply, kAlt, true, KeyCommand::TranslateToFuzzy},
    {vk::End, kAlt, false, KeyCommand::SetClose},
    {vk::Left, kCtrlAlt, true, KeyCommand::PreviousPlaceable},
    {vk::Down, kCtrlAlt, true, KeyCommand::CurrentPlaceable},
    {vk::Right, kCtrlAlt, true, KeyCommand::NextPlaceable},
    {vk::Up, kCtrlAlt, true, KeyCommand::AddAsNew},
    {vk::Up, kAlt, true, KeyCommand::Concordance},
    {vk::Left, kAlt, true, KeyCommand::PreviousTerm},
    {vk::Down, kAlt, true, KeyCommand::CurrentTerm},
    {vk::Right, kAlt, true, KeyCommand::NextTerm},
    {vk::Next, kCtrlAlt, false, KeyCommand::ExpandSegment},
    {kKeyS, kCtrl, false, KeyCommand::SavePresentation},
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
    swallowCharacter_ = false;
    ctrlDown_ = (shift & kCtrl) != 0;
    altDown_ = (shift & kAlt) != 0;
    // Ctrl+Tab leaves a box for the other controls: they become tab stops while the focus is
    // still in the box, and the key goes on to move it.
    if (keyCode == vk::Tab && form_.BoxHasFocus() && ctrlDown_) {
        for (forms::Control* control : form_.TabControls()) control->SetTabStop(true);
        return;
    }
    const Shortcut* shortcut = MatchingShortcut(keyCode, shift);
    if (!shortcut) {
        SecondBindingKeyDown(keyCode, shift);
        return;
    }
    RunKeyCommand(shortcut->command, form_, pendingAction_, pendingReleaseKey_);
    if (shortcut->consumed) {
        swallowedKey_ = keyCode;
        keyCode = 0;
    }
    form_.UpdateUIFromBox();
}

// A key the table does not have may be a command's second binding: the command runs and the
// key is consumed. Set/Close waits for the release of Alt as the table's Alt+End makes it, when
// Alt is held; without Alt it runs at once.
void KeyHandler::SecondBindingKeyDown(int16_t& keyCode, int16_t shift) {
    const std::optional<KeyCommand> command = bindings_.CommandOf({keyCode, shift});
    if (!command) return;
    if (*command == KeyCommand::SetClose && !(shift & kAlt)) {
        swallowedKey_ = keyCode;
        keyCode = 0;
        swallowCharacter_ = true;
        workflow::SegmentSetClose();
        return;
    }
    RunKeyCommand(*command, form_, pendingAction_, pendingReleaseKey_);
    swallowedKey_ = keyCode;
    keyCode = 0;
    // Whatever the chord types (Ctrl+I a tab) belongs to the command too, whatever NumLock says.
    swallowCharacter_ = true;
    form_.UpdateUIFromBox();
}

void KeyHandler::LoadBindings() { bindings_ = SecondBindings::Load(); }

void KeyHandler::FormKeyPress(int16_t& keyAscii) {
    if (swallowCharacter_) {
        swallowCharacter_ = false;
        keyAscii = 0;
        return;
    }
    if (keyAscii == swallowedKey_ && !NumLockOn()) keyAscii = 0;
}

void KeyHandler::FormKeyUp(int16_t& keyCode, int16_t) {
    keyOnItsWay_ = false;
    swallowCharacter_ = false;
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

// The editing window's keyboard: the shortcut table, which keys a shortcut consumes, the
// Set/Close that runs when Alt is released after Alt+End, and the holding back of the
// character and the key release that belong to a consumed shortcut (while NumLock is off).
//
// The window sees every key first (key preview). The target box raises its own KeyDown for the
// keys the window lets through; that event reaches the same handler, but a key the window has
// just handled is not handled a second time.
#pragma once
#include <cstdint>

#include "window/SecondBindings.h"

namespace window {

class frmVADirazo;

class KeyHandler {
public:
    explicit KeyHandler(frmVADirazo& form);

    // The window's key-down, key-press and key-up (key preview). A consumed key's code becomes 0.
    void FormKeyDown(int16_t& keyCode, int16_t shift);
    void FormKeyPress(int16_t& keyAscii);
    void FormKeyUp(int16_t& keyCode, int16_t shift);
    // The target box's own KeyDown event.
    void BoxKeyDown(int16_t& keyCode, int16_t shift);

    bool CtrlDown() const { return ctrlDown_; }
    bool AltDown() const { return altDown_; }
    int16_t SwallowedKey() const { return swallowedKey_; }
    int32_t PendingAction() const { return pendingAction_; }
    int16_t PendingReleaseKey() const { return pendingReleaseKey_; }
    // The second bindings as stored now; the window's load reads them.
    void LoadBindings();
    const SecondBindings& Bindings() const { return bindings_; }

private:
    void KeyDown(int16_t& keyCode, int16_t shift);
    void SecondBindingKeyDown(int16_t& keyCode, int16_t shift);

    frmVADirazo& form_;
    bool ctrlDown_ = false;
    bool altDown_ = false;
    int16_t swallowedKey_ = 0;
    int32_t pendingAction_ = 0;
    int16_t pendingReleaseKey_ = 0;
    // The window has handled the key now on its way to the focused control.
    bool keyOnItsWay_ = false;
    SecondBindings bindings_;
    // A second binding ran: the character its key types (if any) does not reach the box.
    bool swallowCharacter_ = false;
};

}  // namespace window

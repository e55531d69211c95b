// Keystrokes: the character a key types, and keystroke text as SendKeys takes it ("{F1}",
// "^s", "%{HOME}", "+(ab)", "~") read into key presses.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

struct Keystroke {
    int16_t keyCode;    // virtual-key code; 0 for a character that no key of the layout types
    int16_t shift;      // modifier bits
    int16_t character;  // what to type when keyCode is 0
};

// The character a key types on a US layout with the given modifiers; 0 when it types none
// (function keys, arrows, anything with Alt). Ctrl with a letter types its control code (1-26).
int16_t CharacterOfKey(int16_t keyCode, int16_t shift, bool capsLock);

// Reads keystroke text: "+" Shift, "^" Ctrl, "%" Alt for the next key or the parenthesised
// group after it; "~" Enter; "{NAME}" or "{NAME n}" for named keys repeated n times; "{+}" and
// the like for the special characters themselves. Error 5 for malformed text.
std::vector<Keystroke> ParseKeystrokes(std::string_view text);

}  // namespace forms

// The second key of each editing-window command, beside the shortcut table (which stays as it
// is and keeps its precedence): keys a laptop has, stored in the settings and changed in the
// desktop's settings dialog. A key is refused when the shortcut table, the box's own editing
// keys or another command already has it.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "window/KeyCommands.h"

namespace window {

class SecondBindings {
public:
    // The bindings as stored now (application "VADirazo", section "Keys", one key per command
    // name, its chord text as the value; a missing or unreadable value is the default).
    static SecondBindings Load();

    KeyChord Of(KeyCommand command) const;
    // The command whose second binding the key is, if any (exact modifiers).
    std::optional<KeyCommand> CommandOf(KeyChord chord) const;
    // Why the chord may not be the command's second binding, in the interface language;
    // empty when it may. Taking no key at all is allowed.
    std::string Refusal(KeyCommand command, KeyChord chord) const;
    // Sets and stores the binding; the refusal when it is refused (nothing changes then).
    std::string Set(KeyCommand command, KeyChord chord);
    // Back to the defaults, stored.
    void Reset();

    // Every command as a settings dialog lists it, in the order of KeyCommands().
    struct Row {
        std::string command;   // CommandLabel
        std::string tableKey;  // ChordText of the shortcut table's key
        std::string secondKey;
    };
    std::vector<Row> Rows() const;

private:
    std::map<KeyCommand, KeyChord> chords_;
};

// The command's name as the window's tips give it, in the interface language.
std::string CommandLabel(KeyCommand command);

// The keys a command's tip names: its table key and its second binding, "Alt+Home, Alt+O".
std::string KeysOf(KeyCommand command, const SecondBindings& bindings);

class frmVADirazo;
// Puts the keys of every command beside its toolbar button's tip (and F1 beside Help's).
void ShowKeysOnButtons(frmVADirazo& form, const SecondBindings& bindings);

}  // namespace window

// The commands the editing window's keys run, each named once: the shortcut table's rows and
// the second bindings both refer to them, so a command does the same whichever key runs it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

class frmVADirazo;

enum class KeyCommand {
    OpenGet,
    RestoreSource,
    CopySource,
    SetCloseOpenGet,
    TranslateToFuzzy,
    SetClose,  // armed for the release of Alt
    PreviousPlaceable,
    CurrentPlaceable,
    NextPlaceable,
    AddAsNew,
    Concordance,
    PreviousTerm,
    CurrentTerm,
    NextTerm,
    ExpandSegment,
    SavePresentation,
    GetTranslation,
    Bold,
    Italic,
    Underline,
};

// A key with the modifiers held (forms::modifier bits: 1 Shift, 2 Ctrl, 4 Alt); key 0 is none.
struct KeyChord {
    int16_t key = 0;
    int16_t modifiers = 0;
    bool None() const { return key == 0; }
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// "Alt+N", "Ctrl+Shift+F5", "Alt+Num +" ...; "" for none.
std::string ChordText(KeyChord chord);
// The text ChordText writes (case ignored); nothing for text that names no key.
std::optional<KeyChord> ParseChord(std::string_view text);

struct KeyCommandInfo {
    KeyCommand command;
    const char* name;         // the settings key and the help's name for it
    KeyChord firstBinding;    // the shortcut table's key, none where it has none
    KeyChord defaultSecond;   // the second binding until the user sets another
    const char* toolbar;      // the toolbar button the command stands for ("" for none)
    const char* buttonKey;
};
const std::vector<KeyCommandInfo>& KeyCommands();
const KeyCommandInfo& InfoOf(KeyCommand command);

// Runs the command, as the shortcut table's row for it does. SetClose arms itself for the
// release of Alt through the two pending values.
void RunKeyCommand(KeyCommand command, frmVADirazo& form, int32_t& pendingAction, int16_t& pendingReleaseKey);

// PendingAction's value for the armed Set/Close.
inline constexpr int32_t kSetCloseOnRelease = 1;

}  // namespace window

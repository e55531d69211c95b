// The editing window's key commands, their names and keys.
#include "window/KeyCommands.h"

#include <cctype>
#include <map>

#include "automation/Utf8.h"
#include "platform/Keyboard.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/frmVADirazo.h"
#include "workflow/clsPPTCommunicate.h"
#include "workflow/modGeneral.h"

namespace window {
namespace {

namespace vk = platform::vk;
// These bits are tested with & and joined with |, so Ctrl+Alt is 2 | 4 = 6 and a chord may hold
// several at once.
constexpr int16_t kShift = forms::modifier::Shift, kCtrl = forms::modifier::Ctrl, kAlt = forms::modifier::Alt;
// Virtual-key codes the keyboard header has no name for.
constexpr int16_t kSpace = 32, kSubtract = 109, kDivide = 111;

// The bridge is asked for anew at each command, so no reference to it is kept between key presses.
tmbridge::clsCorvaneCommunicate& Memory() { return tmbridge::RequireTranslationMemoryBridge(); }

// Letters and digits have their upper-case ASCII codes as virtual-key codes, so Alt('N') is {78,
// 4}. Pass capitals only: a small 'k' is 107, which is the keypad's plus key.
KeyChord Alt(char letter) { return {static_cast<int16_t>(letter), kAlt}; }
KeyChord Ctrl(char letter) { return {static_cast<int16_t>(letter), kCtrl}; }

// Names of the keys that are not letters or digits, as the help and the settings write them.
const std::vector<std::pair<int16_t, const char*>>& KeyNames() {
    // ChordText writes these names and ParseChord reads them back, so each must stay unique when
    // case is ignored. Changing one makes the settings already stored with the old name
    // unreadable, and those commands then fall back to their defaults.
    static const std::vector<std::pair<int16_t, const char*>> names{
        {vk::Home, "Home"},     {vk::End, "End"},       {vk::Insert, "Insert"},  {vk::Delete, "Delete"},
        {vk::Left, "Left"},     {vk::Right, "Right"},   {vk::Up, "Up"},          {vk::Down, "Down"},
        {vk::Prior, "PageUp"},  {vk::Next, "PageDown"}, {vk::Add, "Num +"},      {vk::Multiply, "Num *"},
        {kSubtract, "Num -"}, {kDivide, "Num /"}, {vk::Return, "Enter"},   {kSpace, "Space"},
        {vk::Back, "Backspace"}, {vk::Tab, "Tab"},      {vk::Escape, "Escape"},
    };
    return names;
}

}  // namespace

std::string ChordText(KeyChord chord) {
    if (chord.None()) return {};
    std::string text;
    // The fixed order Ctrl, Alt, Shift gives each combination one spelling, whatever order the
    // user pressed the keys in.
    if (chord.modifiers & kCtrl) text += "Ctrl+";
    if (chord.modifiers & kAlt) text += "Alt+";
    if (chord.modifiers & kShift) text += "Shift+";
    if ((chord.key >= 'A' && chord.key <= 'Z') || (chord.key >= '0' && chord.key <= '9')) {
        text += static_cast<char>(chord.key);
        return text;
    }
    // The twelve function keys have consecutive codes from F1 = 112, so code 116 gives 116 - 112 +
    // 1 = 5, "F5".
    if (chord.key >= vk::F1 && chord.key < vk::F1 + 12) return text + "F" + std::to_string(chord.key - vk::F1 + 1);
    for (const auto& [key, name] : KeyNames())
        if (key == chord.key) return text + name;
    // A key without a name still shows something the user can tell apart: code 186 gives "#186".
    return text + "#" + std::to_string(chord.key);
}

std::optional<KeyChord> ParseChord(std::string_view text) {
    KeyChord chord;
    std::string rest(text);
    const std::pair<const char*, int16_t> modifiers[] = {{"ctrl+", kCtrl}, {"alt+", kAlt}, {"shift+", kShift}};
    // Prefixes are taken off until a whole pass finds none, so they may come in any order.
    // "shift+ctrl+F5" loses "shift+" in the first pass and "ctrl+" in the second, and the third
    // ends the loop. Splitting at each plus sign instead would break "Alt+Num +", whose key name
    // contains one.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : modifiers) {
            const std::size_t length = std::char_traits<char>::length(prefix);
            // Something must remain after the prefix. "Ctrl+" alone is therefore left whole,
            // matches no key below and yields nothing.
            if (rest.size() > length && automation::EqualsNoCase(rest.substr(0, length), prefix)) {
                chord.modifiers |= bit;
                rest = rest.substr(length);
                found = true;
            }
        }
    }
    // The casts to unsigned char matter: the character functions are undefined for negative
    // values, which a non-ASCII byte can be where char is signed.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        chord.key = static_cast<int16_t>(std::toupper(static_cast<unsigned char>(rest[0])));
        return chord;
    }
    // A digit must follow the F; the letter F by itself has already been taken as a letter key
    // above.
    if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f') && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        const int n = std::atoi(rest.c_str() + 1);
        // Writing the number back and comparing rejects what atoi lets pass: "F05" gives 5 and
        // "F1x" gives 1, but neither equals its own text. "F13" fails the range.
        if (n >= 1 && n <= 12 && std::to_string(n) == rest.substr(1)) {
            chord.key = static_cast<int16_t>(vk::F1 + n - 1);
            return chord;
        }
    }
    for (const auto& [key, name] : KeyNames()) {
        if (automation::EqualsNoCase(rest, name)) {
            chord.key = key;
            return chord;
        }
    }
    return std::nullopt;
}

// The order of the rows is the order in which the settings dialog lists the commands and
// SecondBindings::Load reads them. The first bindings repeat kShortcuts in KeyHandler.cpp, which
// is what really runs on a key press; this copy serves the refusals, tips and help, so change both
// together. The name is also the settings key, and renaming it loses the user's stored choice.
const std::vector<KeyCommandInfo>& KeyCommands() {
    // The second bindings need no numeric keypad and no Ctrl+Alt+arrow (which window managers
    // take), and none is a key of the shortcut table, which keeps its precedence.
    static const std::vector<KeyCommandInfo> commands{
        {KeyCommand::OpenGet, "OpenGet", {vk::Home, kAlt}, Alt('O'), "ToolsCorvane", "OpenGet"},
        {KeyCommand::RestoreSource, "RestoreSource", {vk::Delete, kAlt}, Alt('R'), "ToolsCorvane", "RestoreSource"},
        {KeyCommand::CopySource, "CopySource", {vk::Insert, kAlt}, Alt('C'), "ToolsCorvane", "CopySource"},
        {KeyCommand::SetCloseOpenGet, "SetCloseOpenGet", {vk::Add, kAlt}, Alt('N'), "ToolsCorvane", "SetCloseOpenGet"},
        {KeyCommand::TranslateToFuzzy, "TranslateToFuzzy", {vk::Multiply, kAlt}, Alt('F'), "ToolsCorvane", "Fuzzy"},
        {KeyCommand::SetClose, "SetClose", {vk::End, kAlt}, Alt('S'), "ToolsCorvane", "SetClose"},
        {KeyCommand::PreviousPlaceable, "PreviousPlaceable", {vk::Left, kCtrl | kAlt}, Alt('J'), "ToolsCorvane", "PrevPlace"},
        {KeyCommand::CurrentPlaceable, "CurrentPlaceable", {vk::Down, kCtrl | kAlt}, Alt('K'), "ToolsCorvane", "CurrentPlace"},
        {KeyCommand::NextPlaceable, "NextPlaceable", {vk::Right, kCtrl | kAlt}, Alt('L'), "ToolsCorvane", "NextPlace"},
        {KeyCommand::AddAsNew, "AddAsNew", {vk::Up, kCtrl | kAlt}, Alt('A'), "", ""},
        {KeyCommand::Concordance, "Concordance", {vk::Up, kAlt}, Alt('Q'), "ToolsCorvane", "Concordance"},
        {KeyCommand::PreviousTerm, "PreviousTerm", {vk::Left, kAlt}, Alt('1'), "ToolsCorvane", "PrevTerm"},
        {KeyCommand::CurrentTerm, "CurrentTerm", {vk::Down, kAlt}, Alt('2'), "ToolsCorvane", "CurrentTerm"},
        {KeyCommand::NextTerm, "NextTerm", {vk::Right, kAlt}, Alt('3'), "ToolsCorvane", "NextTerm"},
        {KeyCommand::ExpandSegment, "ExpandSegment", {vk::Next, kCtrl | kAlt}, Alt('E'), "", ""},
        {KeyCommand::SavePresentation, "SavePresentation", {'S', kCtrl}, Alt('W'), "", ""},
        {KeyCommand::GetTranslation, "GetTranslation", {}, Alt('G'), "ToolsCorvane", "Get"},
        {KeyCommand::Bold, "Bold", {}, Ctrl('B'), "ToolsPP", "Bold"},
        {KeyCommand::Italic, "Italic", {}, Ctrl('I'), "ToolsPP", "Italic"},
        {KeyCommand::Underline, "Underline", {}, Ctrl('U'), "ToolsPP", "Underline"},
    };
    return commands;
}

const KeyCommandInfo& InfoOf(KeyCommand command) {
    for (const KeyCommandInfo& info : KeyCommands())
        if (info.command == command) return info;
    // A new KeyCommand needs a row in the table, or it would get OpenGet's name, keys and button
    // from here.
    return KeyCommands().front();  // every command has a row
}

void RunKeyCommand(KeyCommand command, frmVADirazo& form, int32_t& pendingAction, int16_t& pendingReleaseKey) {
    switch (command) {
    case KeyCommand::OpenGet: workflow::SegmentOpenGet(); return;
    case KeyCommand::RestoreSource: workflow::SegmentRestoreSource(); return;
    case KeyCommand::CopySource: form.CopySource(); return;
    case KeyCommand::SetCloseOpenGet: workflow::SegmentSetCloseOpenGet(); return;
    case KeyCommand::TranslateToFuzzy: workflow::SegmentTranslateToFuzzy(); return;
    // Nothing runs yet: KeyHandler::FormKeyUp sees the release of Alt (vk::Menu) and calls
    // SegmentSetClose then. The caller must know that Alt is held, which is why a second binding
    // without Alt does not come through here.
    case KeyCommand::SetClose:
        pendingAction = kSetCloseOnRelease;
        pendingReleaseKey = vk::Menu;
        return;
    case KeyCommand::PreviousPlaceable: Memory().GetPrevPlaceable(); return;
    case KeyCommand::CurrentPlaceable: Memory().GetPlaceable(); return;
    case KeyCommand::NextPlaceable: Memory().GetNextPlaceable(); return;
    case KeyCommand::AddAsNew: workflow::SegmentAddAsNew(); return;
    case KeyCommand::Concordance: Memory().Concordance(); return;
    case KeyCommand::PreviousTerm: Memory().GetPreviousTerm(); return;
    case KeyCommand::CurrentTerm: Memory().GetTerm(); return;
    case KeyCommand::NextTerm: Memory().GetNextTerm(); return;
    case KeyCommand::ExpandSegment:
        // The segment is expanded before the memory searches; in the other order the search would
        // come before the expansion.
        workflow::RequirePresentationBridge().ExpandSegment();
        Memory().Search();
        return;
    case KeyCommand::SavePresentation: workflow::RequirePresentationBridge().SavePresentation(); return;
    case KeyCommand::GetTranslation: form.ToolsCorvane().ClickButton("Get"); return;
    // As the toolbar's buttons do: the same dispatch, the same pressed state afterwards.
    case KeyCommand::Bold: form.ToolsPP().ClickButton("Bold"); return;
    // The names passed to ClickButton are the buttonKey values of the same commands' rows in
    // KeyCommands(); keep the two in step.
    case KeyCommand::Italic: form.ToolsPP().ClickButton("Italic"); return;
    case KeyCommand::Underline: form.ToolsPP().ClickButton("Underline"); return;
    }
}

}  // namespace window

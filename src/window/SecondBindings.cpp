// Loading, checking and storing the second key bindings.
#include "window/SecondBindings.h"

#include <array>

#include "component/modMessages.h"
#include "component/modSettings.h"
#include "platform/Keyboard.h"
#include "window/frmVADirazo.h"

namespace window {
namespace {

namespace vk = platform::vk;
// Load, Set and Reset must all use this same application and section, with the command's name as
// the key; changing either loses the keys users have stored.
constexpr const char* kApplication = "VADirazo";
constexpr const char* kSection = "Keys";
constexpr int16_t kShift = forms::modifier::Shift, kCtrl = forms::modifier::Ctrl, kAlt = forms::modifier::Alt;

// Each reason needs an entry in RefusalText, whose lookup throws for a reason it does not have.
// Where several reasons fit one chord, the order of the tests in SecondBindings::Refusal decides
// which is reported.
enum class Refused { NoModifier, TableKey, BoxKey, NumericKeypad, CtrlAltArrow, OtherCommand };

// Texts beyond the message table, by language: English, French, German, Spanish.
using Texts = std::array<const char*, 4>;
// Maps the stored language number to a column of Texts. The numbers are not the columns: 4 is
// Spanish in column 3, and any number not listed here reads English, column 0.
std::size_t LanguageColumn() {
    switch (component::GetLanguage()) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 0;
    }
}

std::string RefusalText(Refused why) {
    // The map is built once but holds all four languages, and the column is chosen at each call,
    // so a change of language shows in the next refusal.
    static const std::map<Refused, Texts> texts{
        {Refused::NoModifier,
         {"%1: a second key is held with Ctrl or Alt, so that it never takes the place of typing.",
          "%1 : une seconde touche se tape avec Ctrl ou Alt, pour ne jamais remplacer la saisie.",
          "%1: Eine zweite Taste wird mit Strg oder Alt gedrückt, damit sie nie die Eingabe ersetzt.",
          "%1: una segunda tecla se pulsa con Ctrl o Alt, para que nunca sustituya a la escritura."}},
        {Refused::TableKey,
         {"%1 is the key of \"%2\" in the editing window and stays so.",
          "%1 est la touche de « %2 » dans la fenêtre d'édition et le reste.",
          "%1 ist die Taste für „%2“ im Bearbeitungsfenster und bleibt es.",
          "%1 es la tecla de «%2» en la ventana de edición y lo sigue siendo."}},
        {Refused::BoxKey,
         {"%1 belongs to the text boxes (selection, clipboard, undo).",
          "%1 appartient aux zones de texte (sélection, presse-papiers, annulation).",
          "%1 gehört zu den Textfeldern (Auswahl, Zwischenablage, Rückgängig).",
          "%1 pertenece a los cuadros de texto (selección, portapapeles, deshacer)."}},
        {Refused::NumericKeypad,
         {"%1 needs the numeric keypad, which many keyboards lack.",
          "%1 demande le pavé numérique, absent de nombreux claviers.",
          "%1 braucht den Ziffernblock, den viele Tastaturen nicht haben.",
          "%1 necesita el teclado numérico, que muchos teclados no tienen."}},
        {Refused::CtrlAltArrow,
         {"%1: window managers take Ctrl+Alt with the arrow keys.",
          "%1 : les gestionnaires de fenêtres prennent Ctrl+Alt avec les flèches.",
          "%1: Fenstermanager belegen Strg+Alt mit den Pfeiltasten.",
          "%1: los gestores de ventanas usan Ctrl+Alt con las flechas."}},
        {Refused::OtherCommand,
         {"%1 is already the second key of \"%2\".", "%1 est déjà la seconde touche de « %2 ».",
          "%1 ist schon die zweite Taste für „%2“.", "%1 ya es la segunda tecla de «%2»."}},
    };
    return texts.at(why)[LanguageColumn()];
}

std::string Filled(std::string text, const std::string& first, const std::string& second = {}) {
    // Each mark is replaced once, where it first occurs, and a text without "%2" simply ignores
    // the second value. In English, "Alt+A" and "Add as New Translation" give: Alt+A is already
    // the second key of "Add as New Translation".
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%1", first}, {"%2", second}}) {
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

bool IsArrow(int16_t key) { return key == vk::Left || key == vk::Right || key == vk::Up || key == vk::Down; }
bool IsKeypad(int16_t key) { return key >= 96 && key <= 111; }  // VK_NUMPAD0 .. VK_DIVIDE

// The keys the boxes use themselves (RtfBoxKeys), and those the form acts on.
bool IsBoxKey(KeyChord chord) {
    // This also lets Ctrl+Alt with a letter pass, although Ctrl alone with C or V is refused
    // below.
    if (chord.modifiers & kAlt) return false;  // Alt chords are never the text's
    // These keys are the boxes' own with Ctrl, with Shift or with neither, so Shift+Insert and
    // Ctrl+Home are refused as well as plain Home.
    switch (chord.key) {
    case vk::Left: case vk::Right: case vk::Up: case vk::Down: case vk::Home: case vk::End:
    case vk::Back: case vk::Delete: case vk::Insert: case vk::Tab: case vk::Return: case vk::Escape: case vk::F1:
        return true;
    default: break;
    }
    // Letters count only with Ctrl; a plain letter is left for the NoModifier test. Shift is not
    // looked at, so Ctrl+Shift+Z is refused like Ctrl+Z.
    if (!(chord.modifiers & kCtrl)) return false;
    for (char letter : {'A', 'C', 'V', 'X', 'Y', 'Z'})
        if (chord.key == letter) return true;
    return false;
}

// The shortcut table's matching: its modifiers are a minimum.
const KeyCommandInfo* TableCommandOf(KeyChord chord) {
    // Must match as MatchingShortcut in KeyHandler.cpp does, or a key could be accepted here that
    // the table then takes first. Ctrl+Shift+S is {83, 3}; 3 & 2 is 2, so it belongs to
    // SavePresentation although Shift is held too. The first row that fits wins, so a key's
    // Ctrl+Alt row must stand before its Alt row.
    for (const KeyCommandInfo& info : KeyCommands()) {
        const KeyChord& first = info.firstBinding;
        if (!first.None() && first.key == chord.key && (chord.modifiers & first.modifiers) == first.modifiers) return &info;
    }
    return nullptr;
}

}  // namespace

// Tries the message table first, then the texts kept here, then the command's settings name, so a
// label is found even for a command that neither map lists.
std::string CommandLabel(KeyCommand command) {
    // The toolbar tips' texts where the command has a button.
    static const std::map<KeyCommand, int> messages{
        {KeyCommand::OpenGet, 46},          {KeyCommand::GetTranslation, 47}, {KeyCommand::RestoreSource, 49},
        {KeyCommand::CopySource, 50},       {KeyCommand::SetCloseOpenGet, 51}, {KeyCommand::TranslateToFuzzy, 52},
        {KeyCommand::SetClose, 53},         {KeyCommand::Concordance, 55},    {KeyCommand::PreviousPlaceable, 56},
        {KeyCommand::CurrentPlaceable, 57}, {KeyCommand::NextPlaceable, 58},  {KeyCommand::PreviousTerm, 59},
        {KeyCommand::CurrentTerm, 60},      {KeyCommand::NextTerm, 61},       {KeyCommand::Bold, 64},
        {KeyCommand::Italic, 65},           {KeyCommand::Underline, 66},
    };
    if (const auto found = messages.find(command); found != messages.end()) {
        const std::string& text = component::MessageTable()[static_cast<std::size_t>(found->second)];
        // An empty message counts as missing and the search goes on below.
        if (!text.empty()) return text;
    }
    static const std::map<KeyCommand, Texts> own{
        {KeyCommand::AddAsNew,
         {"Add as New Translation", "Ajouter comme nouvelle traduction", "Als neue Übersetzung hinzufügen",
          "Añadir como traducción nueva"}},
        {KeyCommand::ExpandSegment, {"Expand Segment", "Étendre le segment", "Segment erweitern", "Ampliar segmento"}},
        {KeyCommand::SavePresentation,
         {"Save Presentation", "Enregistrer la présentation", "Präsentation speichern", "Guardar presentación"}},
    };
    if (const auto found = own.find(command); found != own.end()) return found->second[LanguageColumn()];
    return InfoOf(command).name;
}

SecondBindings SecondBindings::Load() {
    SecondBindings bindings;
    // The bindings fill row by row, so Refusal compares a stored key only with the rows before it.
    // If OpenGet and RestoreSource both have Alt+T stored, OpenGet keeps it and RestoreSource goes
    // back to Alt+R.
    for (const KeyCommandInfo& info : KeyCommands()) {
        // "?" stands for a value that was never stored. ParseChord accepts no such text, so it
        // cannot be mistaken for a key, and an empty value keeps its own meaning.
        const std::string stored = component::ReadSetting(kApplication, kSection, info.name, "?");
        std::optional<KeyChord> chord = stored == "?" ? std::optional<KeyChord>(info.defaultSecond) : ParseChord(stored);
        // ParseChord gives nothing for an empty text, which would bring the default back; the
        // empty chord, which Refusal accepts, keeps the command without a second key.
        if (stored.empty()) chord = KeyChord{};  // the user took the key away
        // A stored key that is unreadable, or that the rules refuse now, leaves the default.
        if (!chord || !bindings.Refusal(info.command, *chord).empty()) chord = info.defaultSecond;
        bindings.chords_[info.command] = *chord;
    }
    return bindings;
}

KeyChord SecondBindings::Of(KeyCommand command) const {
    const auto found = chords_.find(command);
    return found == chords_.end() ? KeyChord{} : found->second;
}

std::optional<KeyCommand> SecondBindings::CommandOf(KeyChord chord) const {
    // Several commands may have no second key, and without this test an empty chord would match
    // one of them.
    if (chord.None()) return std::nullopt;
    for (const auto& [command, bound] : chords_)
        if (bound == chord) return command;
    return std::nullopt;
}

std::string SecondBindings::Refusal(KeyCommand command, KeyChord chord) const {
    // Having no key is never a conflict, so any number of commands may be without one.
    if (chord.None()) return {};
    const std::string keys = ChordText(chord);
    // Tested before the shortcut table, so Alt+Num + is refused for needing the keypad, although
    // it is also the table's key for SetCloseOpenGet.
    if (IsKeypad(chord.key)) return Filled(RefusalText(Refused::NumericKeypad), keys);
    if ((chord.modifiers & (kCtrl | kAlt)) == (kCtrl | kAlt) && IsArrow(chord.key))
        return Filled(RefusalText(Refused::CtrlAltArrow), keys);
    if (const KeyCommandInfo* taken = TableCommandOf(chord))
        return Filled(RefusalText(Refused::TableKey), keys, CommandLabel(taken->command));
    if (IsBoxKey(chord)) return Filled(RefusalText(Refused::BoxKey), keys);
    // Shift alone is not enough, since Shift with a letter types a capital. This comes after the
    // box keys, so plain F1 is reported as the boxes' key and not as lacking a modifier.
    if (!(chord.modifiers & (kCtrl | kAlt))) return Filled(RefusalText(Refused::NoModifier), keys);
    // The command's own binding is passed over, so setting the key it already has is accepted.
    for (const auto& [other, bound] : chords_)
        if (other != command && bound == chord) return Filled(RefusalText(Refused::OtherCommand), keys, CommandLabel(other));
    return {};
}

std::string SecondBindings::Set(KeyCommand command, KeyChord chord) {
    std::string refusal = Refusal(command, chord);
    if (!refusal.empty()) return refusal;
    chords_[command] = chord;
    // An empty chord is written as an empty text, which Load reads as a key taken away and not as
    // a missing value.
    component::WriteSetting(kApplication, kSection, InfoOf(command).name, ChordText(chord));
    return {};
}

// The defaults are written out, not removed from the settings. A later change to a defaultSecond
// in KeyCommands() therefore does not reach a user who has reset the keys.
void SecondBindings::Reset() {
    for (const KeyCommandInfo& info : KeyCommands()) {
        chords_[info.command] = info.defaultSecond;
        component::WriteSetting(kApplication, kSection, info.name, ChordText(info.defaultSecond));
    }
}

std::vector<SecondBindings::Row> SecondBindings::Rows() const {
    // The labels are the tips' texts, in the language stored now, as every other list of the
    // interface takes them.
    component::LoadLanguage(component::GetLanguage());
    std::vector<Row> rows;
    for (const KeyCommandInfo& info : KeyCommands())
        rows.push_back({CommandLabel(info.command), ChordText(info.firstBinding), ChordText(Of(info.command))});
    return rows;
}

std::string KeysOf(KeyCommand command, const SecondBindings& bindings) {
    std::string keys = ChordText(InfoOf(command).firstBinding);
    const std::string second = ChordText(bindings.Of(command));
    // Either part may be absent: GetTranslation has no table key and gives just "Alt+G", without a
    // leading comma, and a command with neither gives an empty text.
    if (!second.empty()) keys += (keys.empty() ? "" : ", ") + second;
    return keys;
}

// The hints are made from the bindings as they are at this call, so call it again after Set or
// Reset for the tips to follow.
void ShowKeysOnButtons(frmVADirazo& form, const SecondBindings& bindings) {
    for (const KeyCommandInfo& info : KeyCommands()) {
        const std::string toolbar = info.toolbar;
        if (toolbar.empty()) continue;
        // Every toolbar name other than "ToolsPP" means ToolsCorvane here; a row naming a third
        // toolbar needs its own case.
        forms::Toolbar& bar = toolbar == "ToolsPP" ? form.ToolsPP() : form.ToolsCorvane();
        if (bar.HasButton(info.buttonKey)) bar.Button(info.buttonKey).SetKeyHint(KeysOf(info.command, bindings));
    }
    // Help is not a KeyCommand and has no row, so its hint is set by hand. IsBoxKey keeps plain F1
    // from becoming a second binding.
    if (form.ToolsPP().HasButton("Help")) form.ToolsPP().Button("Help").SetKeyHint("F1");
}

}  // namespace window

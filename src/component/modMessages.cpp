// Loading the interface language.
#include "component/modMessages.h"

#include <stdexcept>

#include "component/ComponentDirectory.h"
#include "component/ComponentState.h"
#include "component/modSettings.h"
#include "forms/Desktop.h"

namespace component {
namespace {

// Code 3, LANG_JAPANESE, has no case and lands in the default, as does a stray stored number, so
// every code yields a complete table.
const MessageTexts& TextsOf(int32_t code) {
    switch (code) {
    case LANG_FRENCH: return kFrenchTexts;
    case LANG_GERMAN: return kGermanTexts;
    case LANG_SPANISH: return kSpanishTexts;
    default: return kEnglishTexts;
    }
}

constexpr int kPowerPointFindError = 31;
constexpr int kCorvaneFindError = 33;
constexpr int kUnableToContinue = 32;

}  // namespace

int32_t GetLanguage() { return ReadWholeNumberSetting("VADirazo", "Options", "Lang", "0"); }

// Falls back exactly as TextsOf does, so the help file named in LoadLanguage always matches the
// language of the loaded texts.
int32_t LocaleIdOf(int32_t code) {
    switch (code) {
    case LANG_FRENCH: return 1036;
    case LANG_GERMAN: return 1031;
    case LANG_SPANISH: return 1034;
    default: return 1033;
    }
}

void LoadLanguage(int32_t code) {
    ComponentState& state = State();
    const MessageTexts& texts = TextsOf(code);
    for (int i = 0; i < kMessageCount; ++i) state.messageTable[i] = std::string(texts[i]);
    const std::string cr = "\r";
    // Must follow the plain copy above, which would otherwise overwrite the composed entries:
    // entry 31 becomes its own text, a carriage return, then entry 32.
    for (int composed : {kPowerPointFindError, kCorvaneFindError}) {
        state.messageTable[composed] = std::string(texts[composed]) + cr + std::string(texts[kUnableToContinue]);
    }
    state.helpFile = ComponentDirectory() + "/PelorinPPT" + std::to_string(LocaleIdOf(code)) + ".hlp";
    // The component's windows name no help file of their own: F1 opens the application's.
    forms::Desktop::Instance().SetHelpFile(state.helpFile);
}

// An index outside 0-83 throws std::out_of_range; a negative one turns into a huge unsigned value
// and is caught too. The reference follows the table, so a later LoadLanguage changes its text.
const std::string& Message(int index) { return State().messageTable.at(static_cast<std::size_t>(index)); }

const std::array<std::string, kMessageCount>& MessageTable() { return State().messageTable; }

const std::string& HelpFile() { return State().helpFile; }

}  // namespace component

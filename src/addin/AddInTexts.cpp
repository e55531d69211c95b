// The add-in's texts.
#include "addin/AddInTexts.h"

#include <array>

#include "automation/Conversions.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace addin {

using powerpoint::PlaceKind;

namespace {

// These are the numbers kept in the settings, not the values of Language: Spanish is stored as 4
// while Language::Spanish is 3. StoredLanguage translates between them, since casting a stored 4
// straight to an index would run past the four columns of Texts.
constexpr int kFrench = 1, kGerman = 2, kSpanish = 4;

// Per language: English, French, German, Spanish.
using Texts = std::array<const char*, 4>;

// Hands out references to static tables, so the result stays valid after the call. The caller
// picks the column with the Language value, which ties the order of the words to the order of the
// enumerators.
const Texts& PlaceWords(PlaceKind kind) {
    static const Texts slide{"Slide", "Diapositive", "Folie", "Diapositiva"};
    static const Texts notes{"Notes", "Commentaires", "Notizen", "Notas"};
    static const Texts slideMaster{"Slide Master", "Masque des diapositives", "Folienmaster", "Patrón de diapositivas"};
    static const Texts titleMaster{"Title Master", "Masque du titre", "Titelmaster", "Patrón de títulos"};
    static const Texts notesMaster{"Notes Master", "Masque des pages de commentaires", "Notizenmaster", "Patrón de notas"};
    static const Texts handoutMaster{"Handout Master", "Masque du document", "Handzettelmaster", "Patrón de documentos"};
    static const Texts layout{"Layout", "Disposition", "Layout", "Diseño"};
    switch (kind) {
        case PlaceKind::Slide: return slide;
        case PlaceKind::NotesPage: return notes;
        case PlaceKind::SlideMaster: return slideMaster;
        case PlaceKind::TitleMaster: return titleMaster;
        case PlaceKind::NotesMaster: return notesMaster;
        case PlaceKind::HandoutMaster: return handoutMaster;
        case PlaceKind::SlideLayout: return layout;
        // Shares the words of the first slide master; PlaceText adds a number to tell them apart.
        case PlaceKind::OtherSlideMaster: return slideMaster;
    }
    // Reached only by a value outside the cases above, which is then named as a slide.
    return slide;
}

}  // namespace

// Reads the setting anew on each call, so a language written by SetInterfaceLanguage takes effect
// with the next text asked for. A missing entry counts as "0" and gives English, as does an
// unassigned number such as 3.
Language StoredLanguage() {
    const auto value = platform::Current().settings().Read("VADirazo", "Options", "Lang");
    switch (automation::RoundToInt32(automation::LeadingNumber(value.value_or("0")))) {
        case kFrench: return Language::French;
        case kGerman: return Language::German;
        case kSpanish: return Language::Spanish;
        default: return Language::English;
    }
}

// The index is not range-checked, so language must be one of the four enumerators.
std::string PlaceText(const powerpoint::Place& place, Language language) {
    const auto i = static_cast<std::size_t>(language);
    switch (place.Kind()) {
        case PlaceKind::Slide: return std::string(PlaceWords(PlaceKind::Slide)[i]) + " " + std::to_string(place.Number());
        case PlaceKind::NotesPage:
            // A notes page is named after its slide: number 3 in German gives "Folie 3 · Notizen".
            return std::string(PlaceWords(PlaceKind::Slide)[i]) + " " + std::to_string(place.Number()) + " \u00b7 " +
                   PlaceWords(PlaceKind::NotesPage)[i];
        // A layout is told by its number and the name the file gives it: "Layout 3 (Title Only)".
        case PlaceKind::SlideLayout: {
            std::string text = std::string(PlaceWords(PlaceKind::SlideLayout)[i]) + " " + std::to_string(place.Number());
            // An unnamed layout gets no empty parentheses, just "Layout 3".
            return place.Name().empty() ? text : text + " (" + place.Name() + ")";
        }
        case PlaceKind::OtherSlideMaster:
            return std::string(PlaceWords(PlaceKind::OtherSlideMaster)[i]) + " " + std::to_string(place.Number());
        // The slide, title, notes and handout masters go by their words alone, without a number.
        default: return PlaceWords(place.Kind())[i];
    }
}

// A new AddInText value needs both a table and a case here, or it yields the empty string at the
// end.
std::string Text(AddInText text, Language language) {
    static const Texts title{"VESKAR Pelorin", "VESKAR Pelorin", "VESKAR Pelorin", "VESKAR Pelorin"};
    static const Texts nothing{"There is no untranslated text left in this presentation.",
                               "Cette présentation ne contient plus de texte à traduire.",
                               "Diese Präsentation enthält keinen unübersetzten Text mehr.",
                               "Esta presentación ya no contiene texto sin traducir."};
    static const Texts noSegment{"This presentation has no text to translate.",
                                 "Cette présentation ne contient aucun texte à traduire.",
                                 "Diese Präsentation enthält keinen Text zum Übersetzen.",
                                 "Esta presentación no contiene texto para traducir."};
    const auto i = static_cast<std::size_t>(language);
    switch (text) {
        case AddInText::Title: return title[i];
        case AddInText::NothingUntranslated: return nothing[i];
        case AddInText::NoSegmentToReopen: return noSegment[i];
    }
    return {};
}

}  // namespace addin

// The findings' messages: one row of four texts (English, French, German, Spanish) per problem.
#include "corvane/checks/Messages.h"

#include <array>

namespace corvane::checks {
namespace {

using Texts = std::array<const char*, 4>;

// Builds a message from a row chosen by the problem and a column chosen by the language, then puts
// the finding's values in place of its markers. TextsOf keeps the rows as static locals, so the
// reference it returns stays valid after the call, and MessageOf copies the chosen text and fills
// it. The four texts of a row must stand in the order of MessageLanguage, and a marker must mean
// the same value in all four, since the values come in one order for every language.
const Texts& TextsOf(Problem problem) {
    static const Texts empty{"Not translated.", "Non traduit.", "Nicht übersetzt.", "Sin traducir."};
    static const Texts same{"The target is the source unchanged.", "La cible est la source inchangée.",
                            "Die Übersetzung ist der unveränderte Ausgangstext.", "La traducción es el original sin cambios."};
    static const Texts machine{"Machine translation (%1) not yet confirmed by a translator.",
                               "Traduction automatique (%1) pas encore confirmée par un traducteur.",
                               "Maschinelle Übersetzung (%1), noch von keinem Übersetzer bestätigt.",
                               "Traducción automática (%1) aún sin confirmar por un traductor."};
    // CheckNumbers has already swapped its comparison key for the number as written, so %1 shows
    // the source's own spelling here and the target's in the row for added numbers.
    static const Texts numberMissing{"Number %1 of the source is missing.", "Le nombre %1 de la source manque.",
                                     "Die Zahl %1 des Ausgangstexts fehlt.", "Falta el número %1 del original."};
    static const Texts numberAdded{"Number %1 is not in the source.", "Le nombre %1 n'est pas dans la source.",
                                   "Die Zahl %1 steht nicht im Ausgangstext.", "El número %1 no está en el original."};
    // The value is the code's display text and goes in untranslated: "bold" stays "bold" in the
    // German message.
    static const Texts codeMissing{"Formatting or field \"%1\" of the source is missing.",
                                   "La mise en forme ou le champ « %1 » de la source manque.",
                                   "Formatierung oder Feld „%1“ des Ausgangstexts fehlt.",
                                   "Falta el formato o campo «%1» del original."};
    static const Texts codeAdded{"Formatting or field \"%1\" is not in the source.",
                                 "La mise en forme ou le champ « %1 » n'est pas dans la source.",
                                 "Formatierung oder Feld „%1“ steht nicht im Ausgangstext.",
                                 "El formato o campo «%1» no está en el original."};
    static const Texts placeableMissing{"%1 of the source is missing.", "%1 de la source manque.",
                                        "%1 aus dem Ausgangstext fehlt.", "Falta %1 del original."};
    static const Texts placeableAdded{"%1 is not in the source.", "%1 n'est pas dans la source.",
                                      "%1 steht nicht im Ausgangstext.", "%1 no está en el original."};
    // CheckTerms accepts any target listed for the source term; when none is found, %2 is the
    // target of the first entry.
    static const Texts termMissing{"Term \"%1\" is not translated as \"%2\".", "Le terme « %1 » n'est pas traduit par « %2 ».",
                                   "Der Begriff „%1“ ist nicht mit „%2“ übersetzt.", "El término «%1» no se traduce como «%2»."};
    static const Texts different{"The same source is translated differently elsewhere: \"%1\".",
                                 "La même source est traduite autrement ailleurs : « %1 ».",
                                 "Derselbe Ausgangstext ist an anderer Stelle anders übersetzt: „%1“.",
                                 "El mismo original se traduce de otro modo en otro lugar: «%1»."};
    static const Texts memory{"The memory translates this source differently: \"%1\".",
                              "La mémoire traduit cette source autrement : « %1 ».",
                              "Das Translation Memory übersetzt diesen Ausgangstext anders: „%1“.",
                              "La memoria traduce este original de otro modo: «%1»."};
    // %1 is a source text here, unlike the two rows before it, which quote a translation.
    static const Texts shared{"Another source has the same translation: \"%1\".",
                              "Une autre source a la même traduction : « %1 ».",
                              "Ein anderer Ausgangstext hat dieselbe Übersetzung: „%1“.",
                              "Otro original tiene la misma traducción: «%1»."};
    // Takes no values: the check only sees that one side has the space and the other has not, so
    // the wording must fit both an extra and a lost space.
    static const Texts leading{"Leading space differs from the source.", "L'espace initial diffère de la source.",
                               "Leerraum am Anfang weicht vom Ausgangstext ab.", "El espacio inicial difiere del original."};
    static const Texts trailing{"Trailing space differs from the source.", "L'espace final diffère de la source.",
                                "Leerraum am Ende weicht vom Ausgangstext ab.", "El espacio final difiere del original."};
    static const Texts doubled{"Doubled space.", "Espace double.", "Doppeltes Leerzeichen.", "Espacio doble."};
    // Either value may be empty: for "Done." against "Fertig" the second pair of quotes has
    // nothing between them.
    static const Texts endPunctuation{"The source ends with \"%1\", the target with \"%2\".",
                                      "La source se termine par « %1 », la cible par « %2 ».",
                                      "Der Ausgangstext endet mit „%1“, die Übersetzung mit „%2“.",
                                      "El original termina en «%1», la traducción en «%2»."};
    // Serves brackets and quote marks alike; CheckPunctuation can report one of each for the same
    // segment.
    static const Texts unpaired{"Unpaired \"%1\".", "« %1 » sans pendant.", "„%1“ ohne Gegenstück.", "«%1» sin pareja."};
    // The percent sign after %3 is literal text. With the values 6, 4 and 50 the English message
    // ends in "(50% over)."
    static const Texts overflows{"The text needs %1 lines, the box holds %2 (%3% over).",
                                 "Le texte demande %1 lignes, la zone en contient %2 (%3 % de trop).",
                                 "Der Text braucht %1 Zeilen, das Feld fasst %2 (%3 % zu viel).",
                                 "El texto necesita %1 líneas, el cuadro admite %2 (%3 % de más)."};
    // %3 is the scale that remains, not the excess as in the row above: 80 reads as "shrinks to
    // 80%".
    static const Texts shrink{"The text needs %1 lines, the box holds %2: it shrinks to %3% to fit.",
                              "Le texte demande %1 lignes, la zone en contient %2 : il est réduit à %3 %.",
                              "Der Text braucht %1 Zeilen, das Feld fasst %2: er wird auf %3 % verkleinert.",
                              "El texto necesita %1 líneas, el cuadro admite %2: se reduce al %3 %."};
    static const Texts substituted{"Font \"%1\" is not installed; measured with \"%2\".",
                                   "La police « %1 » n'est pas installée ; mesuré avec « %2 ».",
                                   "Die Schrift „%1“ ist nicht installiert; gemessen mit „%2“.",
                                   "La fuente «%1» no está instalada; medido con «%2»."};
    // There is no default label, so compilers that check enum switches can point out a problem
    // without a case. Such a value would leave the switch and get the font text, so a new Problem
    // needs both a row and a case.
    switch (problem) {
    case Problem::TargetEmpty: return empty;
    case Problem::TargetSameAsSource: return same;
    case Problem::MachineTranslationUnedited: return machine;
    case Problem::NumberMissing: return numberMissing;
    case Problem::NumberAdded: return numberAdded;
    case Problem::CodeMissing: return codeMissing;
    case Problem::CodeAdded: return codeAdded;
    case Problem::PlaceableMissing: return placeableMissing;
    case Problem::PlaceableAdded: return placeableAdded;
    case Problem::TermMissing: return termMissing;
    case Problem::TranslatedDifferently: return different;
    case Problem::MemoryTranslatesDifferently: return memory;
    case Problem::SharedTranslation: return shared;
    case Problem::LeadingSpaceDiffers: return leading;
    case Problem::TrailingSpaceDiffers: return trailing;
    case Problem::DoubledSpace: return doubled;
    case Problem::EndPunctuationDiffers: return endPunctuation;
    case Problem::UnpairedBracket: return unpaired;
    case Problem::TextOverflows: return overflows;
    case Problem::ShrinkNeeded: return shrink;
    case Problem::FontSubstituted: break;
    }
    return substituted;
}

}  // namespace

std::string MessageOf(const Finding& finding, MessageLanguage language) {
    // The enumerator's value is the column, 0 for English to 3 for Spanish, and the array does not
    // check it. A further language needs a wider Texts and a text in every row; a row left short
    // would hold a null pointer, from which no string can be built.
    const std::string pattern = TextsOf(finding.problem)[static_cast<std::size_t>(language)];
    std::string message;
    // Leaves 16 bytes for the values; longer ones just make the string grow.
    message.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only a percent sign followed by 1, 2 or 3 is a marker; any other, or one at the very
        // end, is copied as it stands. Going byte by byte does not split accented letters, as no
        // byte of a multi-byte UTF-8 character equals an ASCII one.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '3') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A marker without a value vanishes from the message. Values are not scanned for
            // markers themselves, so a placeholder such as "%1$s" comes out whole.
            if (index < finding.values.size()) message += finding.values[index];
            // Moves onto the digit, and the loop's own step then moves past it.
            ++i;
            continue;
        }
        message += pattern[i];
    }
    return message;
}

}  // namespace corvane::checks

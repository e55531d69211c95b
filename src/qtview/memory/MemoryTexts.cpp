// The window's texts by language: English, French, German, Spanish.
#include "qtview/memory/MemoryTexts.h"

#include <array>
#include <map>

namespace qtview {
namespace {

using Row = std::array<const char*, 4>;  // en, fr, de, es

// Turns a text's name and an interface language code into a display string through one constant
// table. MemoryString finds the row by its MemoryText key, Column converts the language code into
// a position in that row, and the UTF-8 literal found there becomes a QString. The table is built
// on the first call and never changes afterwards, so calls share no other state and may come in
// any order. A new text needs both an enumerator in the header and a row here with its four
// strings in the order of Row.
const std::map<MemoryText, Row>& Table() {
    // The compiler does not check the table against MemoryText: an enumerator without a row
    // compiles and fails only when its text is asked for. A row with fewer than four strings
    // compiles too, leaving null pointers that show as blank text. An & before a letter makes it
    // the Alt key of a tab or button, so the four tab titles use different letters within each
    // language. Legend is the exception: it is HTML, where & begins an entity, so it needs a
    // widget that renders rich text.
    static const std::map<MemoryText, Row> table{
        {MemoryText::Title, {"VESKAR Corvane", "VESKAR Corvane", "VESKAR Corvane", "VESKAR Corvane"}},
        {MemoryText::MatchesTab, {"&Matches", "&Correspondances", "&Treffer", "&Coincidencias"}},
        {MemoryText::ConcordanceTab, {"C&oncordance", "C&oncordance", "K&onkordanz", "C&oncordancia"}},
        {MemoryText::TermsTab, {"&Terms", "&Termes", "T&ermini", "&Términos"}},
        {MemoryText::MemoryTab, {"Memor&y", "Mémoi&re", "&Speicher", "Memo&ria"}},
        {MemoryText::Value, {"%", "%", "%", "%"}},
        {MemoryText::Source, {"Source", "Source", "Ausgangstext", "Origen"}},
        {MemoryText::Translation, {"Translation", "Traduction", "Übersetzung", "Traducción"}},
        {MemoryText::Origin, {"Origin", "Origine", "Herkunft", "Procedencia"}},
        {MemoryText::Glossary, {"Glossary", "Glossaire", "Glossar", "Glosario"}},
        {MemoryText::Yes, {"yes", "oui", "ja", "sí"}},
        {MemoryText::Insert, {"&Insert (Enter)", "&Insérer (Entrée)", "&Einfügen (Eingabe)", "&Insertar (Intro)"}},
        {MemoryText::InsertSelection,
         {"&Insert selection (Enter)", "&Insérer la sélection (Entrée)", "Auswahl &einfügen (Eingabe)",
          "&Insertar selección (Intro)"}},
        {MemoryText::Search, {"&Search", "&Rechercher", "&Suchen", "&Buscar"}},
        {MemoryText::Phrase, {"Phrase:", "Expression :", "Ausdruck:", "Expresión:"}},
        {MemoryText::Term, {"Term", "Terme", "Terminus", "Término"}},
        {MemoryText::PartOfSpeech, {"Part of speech", "Catégorie", "Wortart", "Categoría"}},
        {MemoryText::Note, {"Note", "Note", "Anmerkung", "Nota"}},
        {MemoryText::SourceContains, {"Source:", "Source :", "Ausgangstext:", "Origen:"}},
        {MemoryText::TargetContains, {"Translation:", "Traduction :", "Übersetzung:", "Traducción:"}},
        {MemoryText::Creator, {"Creator:", "Auteur :", "Erstellt von:", "Autor:"}},
        {MemoryText::From, {"From:", "Du :", "Von:", "Desde:"}},
        {MemoryText::To, {"To:", "Au :", "Bis:", "Hasta:"}},
        {MemoryText::Find, {"&Find", "&Chercher", "&Finden", "&Buscar"}},
        {MemoryText::Edit, {"&Edit...", "&Modifier...", "&Bearbeiten...", "&Editar..."}},
        {MemoryText::Delete, {"&Delete (Del)", "&Supprimer (Suppr)", "&Löschen (Entf)", "&Eliminar (Supr)"}},
        {MemoryText::Undo, {"&Undo (Ctrl+Z)", "&Annuler (Ctrl+Z)", "&Rückgängig (Strg+Z)", "&Deshacer (Ctrl+Z)"}},
        {MemoryText::Statistics, {"Statistics", "Statistiques", "Statistik", "Estadísticas"}},
        {MemoryText::Created, {"Created", "Créé", "Erstellt", "Creado"}},
        {MemoryText::Changed, {"Changed", "Modifié", "Geändert", "Modificado"}},
        {MemoryText::NoSearch, {"No segment searched yet.", "Aucun segment recherché.", "Noch kein Segment gesucht.",
                                "Aún no se ha buscado ningún segmento."}},
        {MemoryText::NoMatches, {"No match.", "Aucune correspondance.", "Kein Treffer.", "Ninguna coincidencia."}},
        {MemoryText::MachineTranslation,
         {"Machine translation", "Traduction automatique", "Maschinelle Übersetzung", "Traducción automática"}},
        {MemoryText::NoConcordance,
         {"Select a phrase in the editing window and press Alt+Up, or type it above.",
          "Sélectionnez une expression dans la fenêtre d'édition et appuyez sur Alt+Haut, ou tapez-la ci-dessus.",
          "Markieren Sie einen Ausdruck im Bearbeitungsfenster und drücken Sie Alt+Nach-oben, oder geben Sie ihn oben ein.",
          "Seleccione una expresión en la ventana de edición y pulse Alt+Arriba, o escríbala arriba."}},
        {MemoryText::MoreUnits,
         {"More units match; narrow the search.", "D'autres unités correspondent ; précisez la recherche.",
          "Weitere Einheiten passen; grenzen Sie die Suche ein.", "Hay más unidades; precise la búsqueda."}},
        {MemoryText::CannotChange,
         {"The memory was not changed", "La mémoire n'a pas été modifiée", "Der Speicher wurde nicht geändert",
          "La memoria no se ha modificado"}},
        {MemoryText::DayFormat, {"YYYY-MM-DD", "AAAA-MM-JJ", "JJJJ-MM-TT", "AAAA-MM-DD"}},
        {MemoryText::EditUnit, {"Edit unit", "Modifier l'unité", "Einheit bearbeiten", "Editar unidad"}},
        {MemoryText::Legend,
         {"<u style='color:#0a6'>inserted</u> &nbsp; <s style='color:#c00'>deleted</s> &nbsp; <s "
          "style='color:#c00'>old</s><b style='color:#0a6'>new</b> = changed",
          "<u style='color:#0a6'>inséré</u> &nbsp; <s style='color:#c00'>supprimé</s> &nbsp; <s "
          "style='color:#c00'>ancien</s><b style='color:#0a6'>nouveau</b> = modifié",
          "<u style='color:#0a6'>eingefügt</u> &nbsp; <s style='color:#c00'>gelöscht</s> &nbsp; <s "
          "style='color:#c00'>alt</s><b style='color:#0a6'>neu</b> = geändert",
          "<u style='color:#0a6'>insertado</u> &nbsp; <s style='color:#c00'>eliminado</s> &nbsp; <s "
          "style='color:#c00'>antes</s><b style='color:#0a6'>ahora</b> = cambiado"}},
    };
    return table;
}

// Language codes are not positions: 4 stands for Spanish, but its string is at index 3, and using
// the code directly would read past the row's four entries. The result is 0 to 3 for every input,
// which the unchecked index in MemoryString relies on.
int Column(int language) {
    switch (language) {
    case 1: return 1;
    case 2: return 2;
    // Takes 0 together with codes that have no column, such as 3 or a negative number, so an
    // unknown language shows English instead of failing.
    case 4: return 3;
    default: return 0;
    }
}

}  // namespace

// With Find and language 4, Column gives 3 and the result is "&Buscar"; with language 3 it gives 0
// and the result is "&Find". The string is the caller's own copy, so a widget keeps its text until
// it is set again.
QString MemoryString(MemoryText text, int language) {
    // at() throws std::out_of_range for a text without a row, where operator[] would not compile
    // on the const map.
    return QString::fromUtf8(Table().at(text)[static_cast<std::size_t>(Column(language))]);
}

}  // namespace qtview

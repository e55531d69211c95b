// The memory application's window in the four interface languages.
#pragma once
#include <QString>

namespace qtview {

enum class MemoryText {
    Title,
    MatchesTab,
    ConcordanceTab,
    TermsTab,
    MemoryTab,
    Value,
    Source,
    Translation,
    Origin,
    Glossary,
    Yes,
    Insert,
    InsertSelection,
    Search,
    Phrase,
    Term,
    PartOfSpeech,
    Note,
    SourceContains,
    TargetContains,
    Creator,
    From,
    To,
    Find,
    Edit,
    Delete,
    Undo,
    Statistics,
    Created,
    Changed,
    NoSearch,
    NoMatches,
    NoConcordance,
    MoreUnits,
    CannotChange,
    EditUnit,
    Legend,
    MachineTranslation,
    DayFormat,
};

// `language` is the interface language code (0 English, 1 French, 2 German, 4 Spanish; any
// other value English).
QString MemoryString(MemoryText text, int language);

}  // namespace qtview

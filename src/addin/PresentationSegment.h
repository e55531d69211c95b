// One segment of a presentation as the whole-presentation work sees it: where it is, its
// source and its translation when it has one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "addin/SegmentCodes.h"

namespace addin {

struct PresentationSegment {
    int32_t section = 0;     // the translation-sequence section it was found in (0 slides … 5 handout master)
    std::string place;       // where it is, for people: "Slide 2, Title 1, paragraph 1"
    std::string location;    // where it is, for programs: the add-in's location key
    std::string sourceText;  // plain text; a line break within the paragraph is "\v"
    std::string sourceRtf;   // the source as the editing object receives it, for memory look-ups
    std::optional<std::string> targetText;  // the kept translation, when the segment has one
    std::string machineTranslation;  // the provider, when that translation is an unconfirmed machine translation
    // Translated by the translator: an unconfirmed machine translation still counts as untranslated.
    bool Confirmed() const { return targetText.has_value() && machineTranslation.empty(); }
    // For exchange files: an id naming the place that stays the same while the deck does
    // (UnitIds.h), the place as a translator reads it ("Slide 3 · Title 1"), the source's runs
    // with inline codes and the kept translation coded with the source's codes.
    std::string unitId;
    std::string note;
    SegmentCodes codes;
    std::optional<corvane::CodedText> target;
    // For the quality checks: the kept translation coded by itself (so that formatting it added
    // shows), and the language its text is marked with ("de-DE"; empty when not marked).
    std::optional<SegmentCodes> targetCodes;
    std::string targetLanguage;
};

}  // namespace addin

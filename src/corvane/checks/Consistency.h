// The consistency checks across a deck: the same source translated in two ways, a translation
// that differs from the memory's exact match, and two different sources given one translation.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "corvane/checks/Finding.h"

namespace corvane::checks {

struct TranslatedText {
    std::string source;  // plain text
    std::string target;  // plain text; empty when not translated (such entries are passed over)
    std::optional<std::string> memoryTarget;  // the memory's exact match, when it has one
};

// The findings of each entry, by its index. Texts are compared with their spaces collapsed. The
// first translation of a source is taken as the one meant; later ones that differ are reported.
std::vector<std::vector<Finding>> CheckConsistency(const std::vector<TranslatedText>& texts);

}  // namespace corvane::checks

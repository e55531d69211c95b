// Consistency across a deck, keyed by texts with their spaces collapsed.
#include "corvane/checks/Consistency.h"

#include <unordered_map>

namespace corvane::checks {
namespace {

// Walks the texts once, in order, and compares each with the first entry that had the same
// collapsed source and the first that had the same collapsed target. Two maps, local to the call,
// hold the indexes of those first entries, so these two findings land on the later entry.
// Collapsed makes the map keys and both sides of each comparison, while the findings quote the
// texts as they were written.
bool IsSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\n' || c == '\r'; }

// Runs of spaces as one, none at the ends; the no-break space (C2 A0) counts as a space.
std::string Collapsed(const std::string& text) {
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool nbsp = static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
                          static_cast<unsigned char>(text[i + 1]) == 0xA0;
        if (IsSpaceByte(text[i]) || nbsp) {
            space = true;
            // Steps over the A0 byte too; left in place, it would be copied into the result as a
            // stray byte.
            if (nbsp) ++i;
            continue;
        }
        // A space is written only once a further character follows, so " a \t b " gives "a b".
        if (space && !out.empty()) out += ' ';
        space = false;
        out += text[i];
    }
    return out;
}

}  // namespace

std::vector<std::vector<Finding>> CheckConsistency(const std::vector<TranslatedText>& texts) {
    std::vector<std::vector<Finding>> findings(texts.size());
    std::unordered_map<std::string, std::size_t> firstOfSource, firstOfTarget;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string source = Collapsed(texts[i].source);
        const std::string target = Collapsed(texts[i].target);
        // Comes before both emplace calls, so an untranslated entry is never the first one that
        // later entries are measured against.
        if (source.empty() || target.empty()) continue;
        if (texts[i].memoryTarget && Collapsed(*texts[i].memoryTarget) != target) {
            findings[i].push_back({Check::Consistency, Severity::Warning, Problem::MemoryTranslatesDifferently,
                                   {*texts[i].memoryTarget}});
        }
        // emplace keeps an index already stored: with targets A, B, B for one source, the second
        // and third entries are both reported against the first.
        const auto [sameSource, newSource] = firstOfSource.emplace(source, i);
        if (!newSource && Collapsed(texts[sameSource->second].target) != target) {
            findings[i].push_back({Check::Consistency, Severity::Warning, Problem::TranslatedDifferently,
                                   {texts[sameSource->second].target}});
        }
        const auto [sameTarget, newTarget] = firstOfTarget.emplace(target, i);
        if (!newTarget && Collapsed(texts[sameTarget->second].source) != source) {
            findings[i].push_back({Check::Consistency, Severity::Warning, Problem::SharedTranslation,
                                   {texts[sameTarget->second].source}});
        }
    }
    return findings;
}

}  // namespace corvane::checks

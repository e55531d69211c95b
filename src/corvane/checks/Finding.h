// A finding of the quality checks: which check found it, how grave it is, what is wrong and the
// values the message names (a number, a code, a term). The message itself is written in the
// interface language by Messages.h, so a finding can be kept, compared and shown in any language.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::checks {

enum class Check { Untranslated, Numbers, Codes, Placeables, Terms, Consistency, Punctuation, Overflow };
inline constexpr Check kAllChecks[] = {Check::Untranslated, Check::Numbers,     Check::Codes,       Check::Placeables,
                                       Check::Terms,        Check::Consistency, Check::Punctuation, Check::Overflow};

// "untranslated", "numbers", "codes", "placeables", "terms", "consistency", "punctuation", "overflow".
const char* CheckName(Check check);
std::optional<Check> CheckNamed(std::string_view name);

enum class Severity { Error, Warning };
const char* SeverityName(Severity severity);  // "error", "warning"

enum class Problem {
    TargetEmpty,                  // no translation
    TargetSameAsSource,           // the source given back as it was
    MachineTranslationUnedited,   // %1 the provider: a machine translation nobody confirmed
    NumberMissing,                // %1 the source's number
    NumberAdded,                  // %1 the target's number
    CodeMissing,                  // %1 the code ("bold", "line break", "field")
    CodeAdded,                    // %1
    PlaceableMissing,             // %1 the URL, address or placeholder
    PlaceableAdded,               // %1
    TermMissing,                  // %1 source term, %2 target term
    TranslatedDifferently,        // %1 the other translation
    MemoryTranslatesDifferently,  // %1 the memory's translation
    SharedTranslation,            // %1 the other source
    LeadingSpaceDiffers,
    TrailingSpaceDiffers,
    DoubledSpace,
    EndPunctuationDiffers,        // %1 source's end, %2 target's end
    UnpairedBracket,              // %1 the bracket or quote
    TextOverflows,                // %1 lines needed, %2 lines that fit, %3 percent over
    ShrinkNeeded,                 // %1 lines needed, %2 lines that fit, %3 font scale needed (percent)
    FontSubstituted,              // %1 the font asked for, %2 the font used
};

struct Finding {
    Check check = Check::Untranslated;
    Severity severity = Severity::Error;
    Problem problem = Problem::TargetEmpty;
    std::vector<std::string> values;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// The checks a run makes; all of them unless a list names fewer.
class CheckSet {
public:
    CheckSet();  // every check
    // A comma-separated list of check names ("numbers,codes"); std::nullopt names the first
    // name that is no check in `unknown`.
    static std::optional<CheckSet> Parse(std::string_view list, std::string& unknown);
    bool Has(Check check) const { return (bits_ & Bit(check)) != 0; }

private:
    static unsigned Bit(Check check) { return 1u << static_cast<unsigned>(check); }
    unsigned bits_ = 0;
};

}  // namespace corvane::checks

// Names of checks and severities, and the set of checks a run makes.
#include "corvane/checks/Finding.h"

namespace corvane::checks {

// Turns checks into names and back, and reads a list of names into a set of bits. CheckNamed runs
// through kAllChecks and compares with CheckName, so both directions share the names in this
// switch. A check absent from kAllChecks could not be found by name, nor would it be in the
// default set.
const char* CheckName(Check check) {
    switch (check) {
    case Check::Untranslated: return "untranslated";
    case Check::Numbers: return "numbers";
    case Check::Codes: return "codes";
    case Check::Placeables: return "placeables";
    case Check::Terms: return "terms";
    case Check::Consistency: return "consistency";
    case Check::Punctuation: return "punctuation";
    case Check::Overflow: break;
    }
    return "overflow";
}

std::optional<Check> CheckNamed(std::string_view name) {
    for (Check check : kAllChecks) {
        if (name == CheckName(check)) return check;
    }
    return std::nullopt;
}

const char* SeverityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

CheckSet::CheckSet() {
    for (Check check : kAllChecks) bits_ |= Bit(check);
}

std::optional<CheckSet> CheckSet::Parse(std::string_view list, std::string& unknown) {
    CheckSet set;
    // The constructor has set the bit of every check; without this reset a list could not narrow
    // the set.
    set.bits_ = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // Empty names are passed over, so "numbers,,codes" is accepted, and an empty list gives a
        // set with no checks, not std::nullopt.
        if (!name.empty()) {
            const std::optional<Check> check = CheckNamed(name);
            if (!check) {
                unknown = std::string(name);
                return std::nullopt;
            }
            set.bits_ |= Bit(*check);
        }
        // The test for npos is needed: npos + 1 wraps to 0, and the last name would be read again
        // without end.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return set;
}

}  // namespace corvane::checks

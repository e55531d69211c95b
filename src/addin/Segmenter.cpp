// The SRX reader and the rule engine, on ICU regular expressions (the flavour SRX names).
#include "addin/Segmenter.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace addin {

namespace {

// How far back a before-break expression may look, in UTF-16 units. Abbreviations and the
// punctuation around a break are short; the bound keeps a long paragraph linear.
constexpr int32_t kBeforeWindow = 120;
// A rule that backtracks without end (a translator's expression gone wrong) gives up after this
// many of ICU's time steps (about a millisecond each) and counts as not matching.
constexpr int32_t kMatchTimeLimit = 200;

// The matcher refers to the pattern and the text without copying them, so both must outlive it;
// that is why callers pass named strings and never a temporary. It can be null when status reports
// a failure, so status is tested before the matcher is used.
std::unique_ptr<icu::RegexMatcher> MatcherOf(const icu::RegexPattern& pattern, const icu::UnicodeString& text,
                                             UErrorCode& status) {
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_SUCCESS(status)) matcher->setTimeLimit(kMatchTimeLimit, status);
    return matcher;
}

// One SRX rule in three compiled forms. The combined form scans a whole text for places worth
// testing; the two halves then test one given position, which is how a no-break rule is asked
// about a break that another rule proposed.
struct Rule {
    bool isBreak = true;
    std::unique_ptr<icu::RegexPattern> before;  // matches text ending at the break position
    std::unique_ptr<icu::RegexPattern> after;   // matches text starting there
    std::unique_ptr<icu::RegexPattern> both;    // before followed by after: finds candidates
};

struct LanguageMap {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::string ruleName;
};

// Every expression of the rules file is compiled here while loading, so a bad one stops the load
// with its place named instead of failing later in the middle of a text. The message quotes the
// expression with the groups added around it, and the offset counts in that form.
std::unique_ptr<icu::RegexPattern> Compile(const std::string& expression, const std::string& where) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(expression), parseError, status));
    if (U_FAILURE(status)) {
        throw SegmentationError(where + ": the expression \"" + expression + "\" does not compile (" + u_errorName(status) +
                                " at offset " + std::to_string(parseError.offset) + ")");
    }
    return pattern;
}

// White space from the layout of the XML would otherwise be matched literally. An expression that
// needs a blank at its edge therefore has to spell it, for instance as \s. A missing element gives
// an empty string.
std::string TrimmedText(const pugi::xml_node& node) {
    std::string text = node.child_value();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

struct Segmenter::Rules {
    bool cascade = true;
    std::map<std::string, std::vector<Rule>> languageRules;
    // In file order, which sets the order of the rules and, without cascading, which single map is
    // used.
    std::vector<LanguageMap> maps;

    // The rules of a language, matched against the maps once per language: a deck asks for the
    // same one or two languages for every paragraph.
    const std::vector<const Rule*>& RulesFor(const std::string& language) const;

private:
    std::vector<const Rule*> MatchRulesFor(const std::string& language) const;
    mutable std::mutex cacheLock;
    mutable std::map<std::string, std::vector<const Rule*>, std::less<>> rulesByLanguage;
};

const std::vector<const Rule*>& Segmenter::Rules::RulesFor(const std::string& language) const {
    const std::lock_guard<std::mutex> lock(cacheLock);
    auto found = rulesByLanguage.find(language);
    if (found == rulesByLanguage.end()) found = rulesByLanguage.emplace(language, MatchRulesFor(language)).first;
    return found->second;  // map nodes stay put, and entries are never removed
}

std::vector<const Rule*> Segmenter::Rules::MatchRulesFor(const std::string& language) const {
    std::vector<const Rule*> rules;
    const icu::UnicodeString code = icu::UnicodeString::fromUTF8(language);
    for (const LanguageMap& map : maps) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(map.pattern->matcher(code, status));
        if (U_FAILURE(status) || !matcher->matches(status)) continue;
        for (const Rule& rule : languageRules.at(map.ruleName)) rules.push_back(&rule);
        if (!cascade) break;
    }
    return rules;
}

Segmenter::Segmenter(std::unique_ptr<Rules> rules) : rules_(std::move(rules)) {}
// The destructor and the moves are defined here because Rules is an incomplete type in the header,
// and unique_ptr needs the full type to delete it. A moved-from segmenter has no rules and may
// only be assigned to or destroyed.
Segmenter::~Segmenter() = default;
Segmenter::Segmenter(Segmenter&&) noexcept = default;
Segmenter& Segmenter::operator=(Segmenter&&) noexcept = default;

Segmenter Segmenter::FromSrx(std::string_view srx, const std::string& sourceName) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(srx.data(), srx.size());
    if (!parsed) {
        throw SegmentationError(sourceName + ": not readable as XML (" + parsed.description() + " at offset " +
                                std::to_string(parsed.offset) + ")");
    }
    const pugi::xml_node root = document.child("srx");
    if (!root) throw SegmentationError(sourceName + ": no <srx> element");
    auto rules = std::make_unique<Rules>();
    // Only the exact value "no" turns cascading off; a missing header or attribute leaves it on.
    rules->cascade = std::string(root.child("header").attribute("cascade").as_string("yes")) != "no";
    const pugi::xml_node body = root.child("body");
    for (const pugi::xml_node& languageRule : body.child("languagerules").children("languagerule")) {
        const std::string name = languageRule.attribute("languagerulename").as_string();
        // Two languagerule elements of the same name add to one list, in file order. An element
        // without rules still creates its list, so a map may name it.
        std::vector<Rule>& list = rules->languageRules[name];
        int number = 0;
        for (const pugi::xml_node& node : languageRule.children("rule")) {
            const std::string where = sourceName + ", rule " + std::to_string(++number) + " of \"" + name + "\"";
            Rule rule;
            rule.isBreak = std::string(node.attribute("break").as_string("yes")) != "no";
            const std::string before = TrimmedText(node.child("beforebreak"));
            const std::string after = TrimmedText(node.child("afterbreak"));
            // The group keeps alternatives together: without it, "Mr\.|Dr\." would tie only the
            // second one to the end of the region.
            rule.before = Compile("(?:" + before + ")\\z", where);
            rule.after = Compile(after, where);
            // The lookahead leaves the after part out of the match, so the end of a match is the
            // break position itself.
            rule.both = Compile("(?:" + before + ")(?=" + after + ")", where);
            list.push_back(std::move(rule));
        }
    }
    for (const pugi::xml_node& node : body.child("maprules").children("languagemap")) {
        LanguageMap map;
        map.ruleName = node.attribute("languagerulename").as_string();
        if (!rules->languageRules.contains(map.ruleName)) {
            throw SegmentationError(sourceName + ": the language map names \"" + map.ruleName + "\", which has no rules");
        }
        map.pattern = Compile(node.attribute("languagepattern").as_string(), sourceName + ", language map");
        rules->maps.push_back(std::move(map));
    }
    return Segmenter(std::move(rules));
}

Segmenter Segmenter::FromFile(const std::string& path) {
    // Binary mode hands the bytes over unchanged, so that the XML parser can detect the encoding
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SegmentationError(path + ": the segmentation rules cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromSrx(text.str(), path);
}

namespace {

// The matchers of one call's rules, each made on first use and reset for every position after
// that: making an ICU matcher allocates its state, which cost more than most matches.
class RuleMatchers {
public:
    RuleMatchers(const std::vector<const Rule*>& rules, const icu::UnicodeString& text)
        : text_(text), before_(rules.size()), after_(rules.size()), both_(rules.size()) {}

    bool BeforeMatches(std::size_t index, const Rule& rule, int32_t position) {
        UErrorCode status = U_ZERO_ERROR;
        icu::RegexMatcher* m = Reset(before_[index], *rule.before, status);
        if (m == nullptr) return false;
        m->region(std::max(0, position - kBeforeWindow), position, status);
        return U_SUCCESS(status) && m->find(status);
    }

    bool AfterMatches(std::size_t index, const Rule& rule, int32_t position) {
        UErrorCode status = U_ZERO_ERROR;
        icu::RegexMatcher* m = Reset(after_[index], *rule.after, status);
        if (m == nullptr) return false;
        m->region(position, text_.length(), status);
        return U_SUCCESS(status) && m->lookingAt(status);
    }

    // Every position where a break rule's expressions meet.
    std::set<int32_t> Candidates(const std::vector<const Rule*>& rules) {
        std::set<int32_t> candidates;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const Rule* rule = rules[i];
            if (!rule->isBreak) continue;
            UErrorCode status = U_ZERO_ERROR;
            icu::RegexMatcher* m = Reset(both_[i], *rule->both, status);
            if (m == nullptr) continue;
            int32_t from = 0;
            while (U_SUCCESS(status) && from <= text_.length() && m->find(from, status)) {
                const int32_t end = m->end(status);
                if (end > 0 && end < text_.length()) candidates.insert(end);
                from = m->start(status) + 1;
            }
        }
        return candidates;
    }

private:
    // The matcher on the whole text with transparent bounds, as a fresh one would be.
    icu::RegexMatcher* Reset(std::unique_ptr<icu::RegexMatcher>& slot, const icu::RegexPattern& pattern, UErrorCode& status) {
        if (!slot) {
            slot = MatcherOf(pattern, text_, status);
            if (U_FAILURE(status)) {
                slot.reset();
                return nullptr;
            }
        } else {
            slot->reset();
        }
        slot->useTransparentBounds(true);
        return slot.get();
    }

    const icu::UnicodeString& text_;
    std::vector<std::unique_ptr<icu::RegexMatcher>> before_, after_, both_;
};

bool IsSpace(UChar32 c) { return u_isUWhiteSpace(c) || c == 0x0B; }

}  // namespace

std::vector<TextSpan> Segmenter::Sentences(std::string_view utf8, const std::string& language) const {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // White space alone is no sentence (every piece would be trimmed to nothing): the gaps
    // between translated segments are mostly that.
    bool blank = true;
    for (int32_t i = 0; i < text.length() && blank; i = text.moveIndex32(i, 1)) blank = IsSpace(text.char32At(i));
    if (blank) return {};
    const std::vector<const Rule*>& rules = rules_->RulesFor(language);
    RuleMatchers matchers(rules, text);
    std::vector<int32_t> breaks;
    for (int32_t position : matchers.Candidates(rules)) {
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (matchers.BeforeMatches(i, *rules[i], position) && matchers.AfterMatches(i, *rules[i], position)) {
                if (rules[i]->isBreak) breaks.push_back(position);
                break;
            }
        }
    }
    breaks.push_back(text.length());
    std::vector<TextSpan> sentences;
    int32_t start = 0;
    for (int32_t end : breaks) {
        int32_t from = start, to = end;
        while (from < to && IsSpace(text.char32At(from))) from = text.moveIndex32(from, 1);
        while (to > from && IsSpace(text.char32At(text.moveIndex32(to, -1)))) to = text.moveIndex32(to, -1);
        if (to > from) {
            const auto startPoint = static_cast<std::size_t>(text.countChar32(0, from));
            sentences.push_back({startPoint, static_cast<std::size_t>(text.countChar32(from, to - from))});
        }
        start = end;
    }
    return sentences;
}

}  // namespace addin

// The quality checks over a presentation's segments.
#include "addin/QualityCheck.h"

#include <cstdio>
#include <stdexcept>

#include "addin/AddInTexts.h"
#include "addin/IgnoreList.h"
#include "addin/OpenMemory.h"
#include "addin/OverflowCheck.h"
#include "addin/PresentationSegments.h"
#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneTypeLib.h"
#include "corvane/checks/Consistency.h"

namespace addin {
namespace {

namespace checks = corvane::checks;
namespace tm = corvane::typelib;

// FNV-1a, 32 bits: a short, stable digest of what a finding says.
uint32_t Digest(const std::string& text) {
    // The digest ends up in finding ids, and ignored ids are kept in the presentation's tags.
    // Another hash or other constants would make the ids stored so far match nothing.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string IdOf(const PresentationSegment& segment, const checks::Finding& finding) {
    // The separator keeps the parts apart: the values "ab", "c" and "a", "bc" give different
    // digests. Since the source text is included, an edited source gives the finding a new id, and
    // an earlier ignore no longer covers it.
    std::string said = std::to_string(static_cast<int>(finding.problem)) + '\x1f' + segment.sourceText;
    for (const std::string& value : finding.values) said += '\x1f' + value;
    // Eight hex digits and the closing zero.
    char digest[9];
    std::snprintf(digest, sizeof digest, "%08x", Digest(said));
    return std::string(checks::CheckName(finding.check)) + "-" + segment.unitId + "-" + digest;
}

// "slide3-sh2-p1-s1" and "notes3-…" are on slide 3; masters on none.
int SlideOf(const std::string& unitId) {
    for (const char* word : {"slide", "notes"}) {
        const std::string prefix = word;
        if (unitId.compare(0, prefix.size(), prefix) != 0) continue;
        // "slide12-sh2" gives 1, then 1 * 10 + 2 = 12, and stops at the hyphen. A prefix with no
        // digit after it gives 0, as do ids with neither prefix.
        int number = 0;
        for (std::size_t i = prefix.size(); i < unitId.size() && unitId[i] >= '0' && unitId[i] <= '9'; ++i) {
            number = number * 10 + (unitId[i] - '0');
        }
        return number;
    }
    return 0;
}

checks::SegmentPair PairOf(const PresentationSegment& segment, const QaOptions& options, std::vector<checks::TermPair> terms) {
    checks::SegmentPair pair;
    // Stands for a segment without a translation, whose target stays empty.
    pair.source = segment.codes.source;
    if (segment.targetCodes) {
        // Both texts coded against the target's main format: a format that most of the source had
        // and the target lost is then a code of the source that the target lacks.
        pair.source = CodeRunsAround(RunsOfCodes(segment.codes.source, segment.codes), segment.targetCodes->base.format).source;
        pair.target = segment.targetCodes->source;
    }
    const std::string& sourceLanguage =
        !options.sourceLanguage.empty() ? options.sourceLanguage : segment.codes.base.format.language;
    // The first language that is not empty wins: the one asked for, then the one the translation
    // is marked with, then the fallback. With none asked for, text marked "de-DE" is checked by
    // German number style whatever the fallback says.
    std::string targetLanguage = options.targetLanguage;
    if (targetLanguage.empty()) targetLanguage = segment.targetLanguage;
    if (targetLanguage.empty()) targetLanguage = options.fallbackTargetLanguage;
    pair.sourceNumbers = corvane::NumberStyleOf(sourceLanguage);
    pair.targetNumbers = corvane::NumberStyleOf(targetLanguage);
    pair.terms = std::move(terms);
    return pair;
}

}  // namespace

std::vector<DeckFinding> CheckSegments(const std::vector<PresentationSegment>& segments, const std::set<std::string>& ignored,
                                       const QaOptions& options, const QaMemory& memory) {
    // Both vectors hold one slot per segment under the segment's own index. A skipped segment
    // leaves its slots empty instead of shifting the others, which the consistency check and the
    // final loop rely on.
    std::vector<std::vector<checks::Finding>> perSegment(segments.size());
    std::vector<checks::TranslatedText> texts(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PresentationSegment& segment = segments[i];
        // A segment of nothing but fields and breaks has nothing to check; nor has one whose
        // translation is nothing but fields (a date or slide number kept as the program's own).
        if (!segment.codes.source.Empty() && !segment.codes.source.HasWords()) continue;
        // The test for codes matters: a translation with neither words nor codes, such as an empty
        // one, goes on to the checks.
        if (segment.targetCodes && segment.targetCodes->source.HasCodes() && !segment.targetCodes->source.HasWords()) continue;
        // The memory is asked only about segments with a translation; otherwise the facts stay
        // empty. Their terms are moved out on the next line, their exact translation further down.
        MemoryFacts facts = memory && segment.target ? memory(segment) : MemoryFacts();
        perSegment[i] = checks::CheckSegment(PairOf(segment, options, std::move(facts.terms)), options.checks);
        // A machine translation that reached the deck and was never saved by a translator stands
        // as not yet translated; its text is checked as any other.
        if (segment.targetText && !segment.machineTranslation.empty() && options.checks.Has(checks::Check::Untranslated)) {
            // Put at the front, so that it is listed before what the checks found in the same
            // text.
            perSegment[i].insert(perSegment[i].begin(), checks::Finding{checks::Check::Untranslated, checks::Severity::Warning,
                                                                        checks::Problem::MachineTranslationUnedited,
                                                                        {segment.machineTranslation}});
        }
        texts[i] = {segment.codes.source.PlainText(), segment.targetCodes ? segment.targetCodes->source.PlainText() : std::string(),
                    std::move(facts.exactTranslation)};
    }
    // Compares segments with each other, so it has to wait until the loop above has filled in all
    // the texts. Its findings go behind each segment's own.
    if (options.checks.Has(checks::Check::Consistency)) {
        std::vector<std::vector<checks::Finding>> consistency = checks::CheckConsistency(texts);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            for (checks::Finding& finding : consistency[i]) perSegment[i].push_back(std::move(finding));
        }
    }
    std::vector<DeckFinding> findings;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PresentationSegment& segment = segments[i];
        for (checks::Finding& finding : perSegment[i]) {
            DeckFinding deck;
            // The id and the message are made from the finding, so both must be ready before it is
            // moved into the entry below. The ignore look-up in turn needs the id.
            deck.id = IdOf(segment, finding);
            deck.unitId = segment.unitId;
            deck.place = segment.place;
            deck.location = segment.location;
            deck.slide = SlideOf(segment.unitId);
            deck.source = texts[i].source;
            deck.target = texts[i].target;
            deck.message = checks::MessageOf(finding, options.messageLanguage);
            deck.finding = std::move(finding);
            deck.ignored = ignored.count(deck.id) > 0;
            findings.push_back(std::move(deck));
        }
    }
    return findings;
}

namespace {

std::string FrameText(const powerpoint::Shape& shape) { return shape.Text() ? shape.Text()->Text() : std::string(); }

DeckFinding FindingOf(const BoxOverflow& overflow, const QaOptions& options, const std::set<std::string>& ignored) {
    DeckFinding deck;
    // Decides severity, problem and the meaning of the third value. A box that shrinks its text
    // gives a warning with the scale it needs; any other gives an error with the percentage it is
    // over.
    const bool shrinks = overflow.scaleNeededPercent.has_value();
    deck.finding = {checks::Check::Overflow, shrinks ? checks::Severity::Warning : checks::Severity::Error,
                    shrinks ? checks::Problem::ShrinkNeeded : checks::Problem::TextOverflows,
                    {std::to_string(overflow.linesNeeded), std::to_string(overflow.linesThatFit),
                     std::to_string(shrinks ? *overflow.scaleNeededPercent : overflow.percentOver)}};
    deck.message = checks::MessageOf(deck.finding, options.messageLanguage);
    // A replaced font is no finding of its own: it is added to the overflow's message and values,
    // because the measurement was made with the other font.
    for (const platform::FontSubstitution& substitution : overflow.substitutions) {
        const checks::Finding note{checks::Check::Overflow, checks::Severity::Warning, checks::Problem::FontSubstituted,
                                   {substitution.asked, substitution.used}};
        deck.message += " " + checks::MessageOf(note, options.messageLanguage);
        deck.finding.values.push_back(substitution.asked + " -> " + substitution.used);
    }
    // A cell brings its own frame; without one the shape's text is used, and without a shape the
    // text is empty.
    const std::string text = overflow.frame ? overflow.frame->Text() : overflow.shape ? FrameText(*overflow.shape) : std::string();
    char digest[9];
    // Unlike in IdOf, the values stay out: other line counts, percentages or fonts keep the id, so
    // an ignored overflow stays ignored when only the measurement changes. Editing the text, or a
    // change between shrinking and overflowing, gives a new id.
    std::snprintf(digest, sizeof digest, "%08x", Digest(std::to_string(static_cast<int>(deck.finding.problem)) + '\x1f' + text));
    deck.id = std::string("overflow-") + overflow.boxId + "-" + digest;
    deck.unitId = overflow.boxId;
    deck.place = overflow.place;
    deck.slide = overflow.slide;
    deck.target = text;
    deck.box = overflow.bounds;
    deck.ignored = ignored.count(deck.id) > 0;
    return deck;
}

}  // namespace

std::vector<DeckFinding> CheckPresentation(powerpoint::Presentation& presentation, const Segmenter& segmenter,
                                           const QaOptions& options, const QaMemory& memory) {
    // Read once, so segment and overflow findings are judged by the same list.
    const std::set<std::string> ignored = IgnoredFindings(presentation);
    std::vector<DeckFinding> findings = CheckSegments(CollectSegments(presentation, segmenter), ignored, options, memory);
    // Overflow needs a measurer as well as its check switched on; without one it is left out
    // silently. These findings come after those of all segments.
    if (options.measurer && options.checks.Has(checks::Check::Overflow)) {
        for (const BoxOverflow& overflow : FindOverflows(presentation, *options.measurer)) {
            findings.push_back(FindingOf(overflow, options, ignored));
        }
    }
    return findings;
}

std::size_t OpenFindings(const std::vector<DeckFinding>& findings) {
    std::size_t open = 0;
    // Ignored findings stay in the list and are only left out of this count.
    for (const DeckFinding& finding : findings) open += finding.ignored ? 0 : 1;
    return open;
}

std::set<std::string> IgnoredFindings(const powerpoint::Presentation& presentation) {
    const std::optional<std::string> value = presentation.GetTags().Find(kIgnoredFindingsTag);
    if (!value) return {};
    try {
        const std::vector<std::string> ids = ParseIgnoreList(*value);
        return {ids.begin(), ids.end()};
    } catch (const std::invalid_argument&) {
        return {};  // a tag that is not ours to read ignores nothing; it is replaced on the next ignore
    }
}

void IgnoreFindings(powerpoint::Presentation& presentation, const std::vector<std::string>& ids) {
    // Starts from the stored ids, so this only ever adds. The set drops duplicates and sorts, so
    // the same ids give the same tag text in whatever order they were ignored.
    std::set<std::string> all = IgnoredFindings(presentation);
    for (const std::string& id : ids) all.insert(id);
    std::string value;
    for (const std::string& id : all) value += (value.empty() ? "" : " ") + id;
    presentation.GetTags().Add(kIgnoredFindingsTag, value);
    // Set even when all the ids were already there.
    presentation.SetSaved(false);
}

QaMemory OpenMemoryChecks() {
    tm::CorvaneMemory memory = OpenMemory();
    if (!memory) return {};  // checked without a memory: no terms, no memory consistency
    // The function keeps its own handle to the memory, which therefore outlives this call. It is
    // mutable because searching works on that captured handle.
    return [memory](const PresentationSegment& segment) mutable {
        MemoryFacts facts;
        // The search comes first: the count and the result read next are those of this segment.
        memory.SearchSegment(segment.sourceRtf);
        const int32_t found = memory.MatchCount();
        tm::CorvaneResult result = memory.SearchResult();
        if (!result) return facts;
        // Only a score of 100 or more counts as exact; at 99 the exact translation stays unset,
        // though the terms are still collected.
        if (found > 0 && result.Score() >= 100) {
            facts.exactTranslation = automation::GetProperty(*result.object(), "TranslationText").ToString();
        }
        const int32_t termCount = result.TermCount();
        if (termCount <= 0) return facts;
        tm::CorvaneTerms terms = result.Terms();
        for (int32_t i = 0; i < termCount; ++i) {
            // The terms object already stands on its first entry, so the first round must not
            // move: three terms take two moves.
            if (i > 0) terms.MoveNext();
            facts.terms.push_back({automation::GetProperty(*terms.object(), "SourceTerm").ToString(), terms.TermText()});
        }
        return facts;
    };
}

checks::MessageLanguage StoredMessageLanguage() {
    // English breaks out to the last return, which also answers for a language with no case here.
    switch (StoredLanguage()) {
    case Language::French: return checks::MessageLanguage::French;
    case Language::German: return checks::MessageLanguage::German;
    case Language::Spanish: return checks::MessageLanguage::Spanish;
    case Language::English: break;
    }
    return checks::MessageLanguage::English;
}

}  // namespace addin

// TMX reading: a handler that follows tmx/header/body/tu/tuv/seg and hands each finished
// unit to the sink.
#include <algorithm>
#include <cctype>
#include <limits>

#include "automation/Conversions.h"
#include "automation/Utf8.h"
#include "corvane/Dates.h"
#include "corvane/SegmentBound.h"
#include "corvane/SegmentMarkup.h"
#include "corvane/Tmx.h"
#include "corvane/Tokenizer.h"
#include "corvane/XmlParser.h"

namespace corvane {
namespace {

// Our own properties: the RTF a segment came from and its formatting signature, so that an
// export re-imports to the same memory.
constexpr char kRtfProperty[] = "x-corvane-rtf";
constexpr char kFormatProperty[] = "x-corvane-format";

// A count beyond what the store holds is read as the most it holds, a negative one as none.
int32_t UsageCount(const std::string& attribute) {
    const double count = automation::LeadingNumber(attribute);
    // Written as a negated comparison so that a NaN also counts as none.
    if (!(count > 0)) return 0;
    // The limit is tested while the value is still a double, since casting one outside the int32_t
    // range is undefined. A count of 3000000000 becomes 2147483647, and 2.7 becomes 2.
    return count >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(count);
}

// One variant of the current unit. It joins variants_ when its <tuv> starts, and the ends of its
// <prop> and <seg> elements then fill it in through variants_.back().
struct LanguageVariant {
    std::string language;
    Segment segment;
    std::string rtf;
    std::string format;
    std::string createdAt, createdBy, changedAt, changedBy;
};

// Keeps one unit at a time: the start of a <tu> clears the state, its variants gather in
// variants_, and its end picks two of them and puts the unit into the sink. Units put before a
// later error have already reached the sink, so undoing them is the caller's task. Result is to be
// asked once parsing has ended.
class TmxHandler : public XmlHandler {
public:
    TmxHandler(std::string sourceLanguage, std::string targetLanguage, UnitSink& sink)
        : sourceLanguage_(std::move(sourceLanguage)), targetLanguage_(std::move(targetLanguage)), sink_(sink) {}

    void StartElement(const std::string& name, const XmlAttributes& attributes) override {
        // Inside a segment path_ stays as it was at the <seg>. Only segDepth_ follows the nesting,
        // and the markup goes to the builder unchecked.
        if (inSeg_) {
            ++segDepth_;
            builder_.StartElement(name, attributes);
            return;
        }
        if (path_.empty() && name != "tmx") throw std::runtime_error("not a TMX file: the root element is <" + name + ">");
        const std::string parent = path_.empty() ? std::string() : path_.back();
        path_.push_back(name);
        if (name == "header" && parent == "tmx") {
            std::string srclang = AttributeOf(attributes, "srclang");
            if (automation::EqualsNoCase(srclang, "*all*")) srclang.clear();
            result_.sourceLanguage = srclang;
        } else if (name == "tu") {
            if (parent != "body") throw std::runtime_error("<tu> outside <body>");
            // A fresh record, since the last one was moved into the sink or left half filled when
            // its unit was skipped.
            unit_ = UnitRecord{};
            unit_.createdAt = Date(attributes, "creationdate");
            unit_.createdBy = AttributeOf(attributes, "creationid");
            unit_.changedAt = Date(attributes, "changedate");
            unit_.changedBy = AttributeOf(attributes, "changeid");
            unit_.lastUsedAt = Date(attributes, "lastusagedate");
            unit_.usageCount = UsageCount(AttributeOf(attributes, "usagecount"));
            variants_.clear();
        } else if (name == "tuv") {
            if (parent != "tu") throw std::runtime_error("<tuv> outside <tu>");
            LanguageVariant v;
            v.language = AttributeOf(attributes, "xml:lang");
            if (v.language.empty()) v.language = AttributeOf(attributes, "lang");  // TMX 1.1, as OmegaT writes it
            if (v.language.empty()) throw std::runtime_error("<tuv> without xml:lang");
            // Noted before it is known whether the unit will be used, because the message in
            // Result is about units that were skipped.
            NoteLanguage(v.language);
            v.createdAt = Date(attributes, "creationdate");
            v.createdBy = AttributeOf(attributes, "creationid");
            v.changedAt = Date(attributes, "changedate");
            v.changedBy = AttributeOf(attributes, "changeid");
            variants_.push_back(std::move(v));
        } else if (name == "seg") {
            if (parent != "tuv") throw std::runtime_error("<seg> outside <tuv>");
            inSeg_ = true;
            // Whatever the builder still holds is taken and dropped before the new segment begins.
            builder_.Take();
        } else if (name == "prop" && parent == "tuv") {
            // A type that is not empty is what makes Characters collect text. Properties directly
            // under <tu> never set it, so their text is passed over.
            propertyType_ = AttributeOf(attributes, "type");
            propertyText_.clear();
        }
    }

    void EndElement(const std::string& name) override {
        // Elements inside a segment, a nested <seg> or <tu> included, belong to the segment:
        // only the end of the <seg> that opened it ends it.
        if (inSeg_ && segDepth_ > 0) {
            // In <seg>a<ph>b</ph></seg> the <ph> raises the depth to 1 and its end lowers it to 0,
            // so the next end is that of the <seg> itself.
            --segDepth_;
            builder_.EndElement(name);
            return;
        }
        if (inSeg_) {
            inSeg_ = false;
            // There is a variant to fill, as a <seg> is accepted only directly under a <tuv>,
            // whose start added one.
            variants_.back().segment = builder_.Take();
        } else if (name == "prop" && !variants_.empty() && path_.size() >= 2 && path_[path_.size() - 2] == "tuv") {
            // When a variant repeats one of these properties, the last one read wins.
            if (propertyType_ == kRtfProperty) variants_.back().rtf = propertyText_;
            if (propertyType_ == kFormatProperty) variants_.back().format = propertyText_;
            // Stops Characters from collecting until the next property of a variant starts.
            propertyType_.clear();
        } else if (name == "tu") {
            // The unit can be judged only here, when all its variants and their properties have
            // been read.
            FinishUnit();
        }
        // Matches the push in StartElement. Elements inside a segment return earlier in both
        // methods, so the two stay in step.
        path_.pop_back();
    }

    void Characters(std::string_view text) override {
        // Text is appended, so a run delivered in several pieces is gathered whole. Text outside
        // segments and typed variant properties is dropped.
        if (inSeg_) builder_.Characters(text);
        else if (!propertyType_.empty()) propertyText_ += text;
    }

    // The result; TmxLanguageError when units came but none in the memory's two languages.
    TmxReadResult Result() const {
        // A file without any units passes with zero counts, and one usable unit is enough to
        // accept a file however many were skipped.
        if (result_.units == 0 && result_.skipped > 0) {
            throw TmxLanguageError("the TMX file holds " + FileLanguages() + ", the memory " + sourceLanguage_ + " -> " +
                                   targetLanguage_ + ": none of its " + std::to_string(result_.skipped) +
                                   (result_.skipped == 1 ? " unit" : " units") + " has" +
                                   " a variant in both of the memory's languages");
        }
        return result_;
    }

private:
    // A few of the languages the file's variants are in, for the message when none fits.
    static constexpr std::size_t kLanguagesNamed = 8;
    void NoteLanguage(const std::string& language) {
        // The cap bounds both the length of the message and the scan below, which runs for every
        // variant in the file.
        if (languagesSeen_.size() >= kLanguagesNamed) return;
        for (const std::string& seen : languagesSeen_)
            if (LanguageAffinity(seen, language) == 2) return;
        // Codes that differ only in case or in "_" against "-" are one language here, while "de"
        // and "de-AT" are listed separately.
        languagesSeen_.push_back(language);
    }

    // "en-US -> fr-FR": the header's source language first, when it names one.
    std::string FileLanguages() const {
        // With srclang "en-US" and variants in "en-us", "fr-FR" and "de-DE" this gives "en-US ->
        // fr-FR, de-DE". Without a srclang no variant language is left out and the result is the
        // plain list.
        std::string others;
        for (const std::string& language : languagesSeen_) {
            if (LanguageAffinity(language, result_.sourceLanguage) == 2) continue;
            others += (others.empty() ? "" : ", ") + language;
        }
        if (result_.sourceLanguage.empty()) return others;
        return result_.sourceLanguage + " -> " + (others.empty() ? "nothing else" : others);
    }

    // A date that is not in TMX form reads as absent, so FinishUnit can fall back to another one.
    static std::string Date(const XmlAttributes& attributes, const char* name) {
        std::string date = AttributeOf(attributes, name);
        return IsTmxDate(date) ? date : std::string();
    }

    // The variant closest to the language, or null when none shares even the primary language. The
    // pointer is into variants_ and holds only until that changes.
    const LanguageVariant* Pick(const std::string& language) const {
        const LanguageVariant* best = nullptr;
        int bestAffinity = 0;
        for (const LanguageVariant& v : variants_) {
            const int affinity = LanguageAffinity(v.language, language);
            // Strictly greater, so the first of equals stays. For "de-DE" among "de", "de-AT" and
            // "de-DE", the first is taken with 1, the second does not replace it, and the third
            // does with 2.
            if (affinity > bestAffinity) {
                best = &v;
                bestAffinity = affinity;
            }
        }
        return best;
    }

    void FinishUnit() {
        // Both picks can land on the same variant when the memory's languages share a primary
        // language: for en-US -> en-GB, a unit whose only English variant is "en" gives it for
        // both sides. Such a unit is skipped, as it holds no pair.
        const LanguageVariant* source = Pick(sourceLanguage_);
        const LanguageVariant* target = Pick(targetLanguage_);
        // Units with a blank side are the memory's import to judge: it counts them by reason.
        if (!source || !target || source == target) {
            ++result_.skipped;
            return;
        }
        // A unit too long to be searched refuses the import where it stands.
        RequireWithinSegmentBound(TokenCount(source->segment.Text()));
        // A copy, because Pick gives a const variant. The signature has to be set before RecordOf
        // turns the segment into the stored form.
        Segment sourceSegment = source->segment;
        sourceSegment.SetFormatSignature(source->format);
        Segment targetSegment = target->segment;
        targetSegment.SetFormatSignature(target->format);
        unit_.source = RecordOf(sourceSegment, source->rtf);
        unit_.target = RecordOf(targetSegment, target->rtf);
        // The unit's own attributes come first, then the target variant's, then the source
        // variant's.
        if (unit_.createdAt.empty()) unit_.createdAt = target->createdAt.empty() ? source->createdAt : target->createdAt;
        if (unit_.createdBy.empty()) unit_.createdBy = target->createdBy.empty() ? source->createdBy : target->createdBy;
        // Only the target variant stands in for a missing change date or author; a change recorded
        // on the source variant alone is not carried over.
        if (unit_.changedAt.empty()) unit_.changedAt = target->changedAt;
        if (unit_.changedBy.empty()) unit_.changedBy = target->changedBy;
        sink_.Put(std::move(unit_));
        // Counted after the sink has taken the unit, so one that the sink refuses by throwing is
        // not counted.
        ++result_.units;
    }

    std::string sourceLanguage_, targetLanguage_;
    // Held by reference: the sink must outlive the handler.
    UnitSink& sink_;
    // The open elements from the root inwards, without those inside a segment; the parent checks
    // read its last entry.
    std::vector<std::string> path_;
    bool inSeg_ = false;
    std::size_t segDepth_ = 0;  // elements open inside the current <seg>
    SegmentBuilder builder_;
    UnitRecord unit_;
    std::vector<LanguageVariant> variants_;
    std::string propertyType_, propertyText_;
    std::vector<std::string> languagesSeen_;
    TmxReadResult result_;
};

}  // namespace

std::string NormalizeLanguage(std::string_view code) {
    std::string out;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be.
    for (char c : code) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int LanguageAffinity(std::string_view a, std::string_view b) {
    const std::string x = NormalizeLanguage(a), y = NormalizeLanguage(b);
    // An empty code matches nothing, not even another empty one. FileLanguages relies on this when
    // the header names no source language.
    if (x.empty() || y.empty()) return 0;
    if (x == y) return 2;
    // Without a hyphen find gives npos and substr keeps the whole code, so "de" and "de-AT" both
    // reduce to "de" and give 1.
    return x.substr(0, x.find('-')) == y.substr(0, y.find('-')) ? 1 : 0;
}

TmxReadResult ReadTmx(const std::string& path, const std::string& sourceLanguage, const std::string& targetLanguage,
                      UnitSink& sink, const ByteProgress& progress) {
    TmxHandler handler(sourceLanguage, targetLanguage, sink);
    XmlParser parser(handler);
    parser.ParseFile(path, progress);
    // Asked only after the whole file has been parsed, since the language error depends on the
    // final counts.
    return handler.Result();
}

TmxReadResult ReadTmxText(std::string_view text, const std::string& sourceLanguage, const std::string& targetLanguage,
                          UnitSink& sink) {
    TmxHandler handler(sourceLanguage, targetLanguage, sink);
    XmlParser parser(handler);
    parser.Feed(text, true);
    return handler.Result();
}

}  // namespace corvane

// TBX and CSV/TSV termbase readers.
#include "corvane/TermImport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "automation/Utf8.h"
#include "corvane/Tmx.h"
#include "corvane/XmlParser.h"

namespace corvane {
namespace {

// Turns termbase files into lists of term records by two routes. For TBX, an XmlParser drives a
// handler that sorts the terms of one entry by language, pairs them when the entry closes and
// hands over all pairs in a final Take. For delimited text, the input is first cut into rows, then
// each row that is neither blank nor a header becomes one record. Both routes match languages
// through LanguageAffinity, and both report trouble by throwing, so a caller gets the complete
// list or none of it.
struct TbxTerm {
    std::string text;
    std::string partOfSpeech;
};

// The term lists and notes live for one entry, language_ for one language set, and records_ for
// the whole file. capture_ decides which string incoming text is added to.
class TbxHandler : public XmlHandler {
public:
    TbxHandler(std::string source, std::string target) : source_(std::move(source)), target_(std::move(target)) {}

    void StartElement(const std::string& name, const XmlAttributes& attributes) override {
        // The post-increment lets the test see the depth before this element, so just the root is
        // checked, before anything has been collected.
        if (depth_++ == 0 && name != "martif" && name != "tbx")
            throw std::runtime_error("not a TBX file: the root element is <" + name + ">");
        if (name == "termEntry" || name == "conceptEntry") {
            sourceTerms_.clear();
            targetTerms_.clear();
            otherTerms_.clear();
            notes_.clear();
            capture_ = Capture::None;
        } else if (name == "langSet" || name == "langSec") {
            // With neither attribute present language_ stays empty. It then has affinity 0 to both
            // memory languages, and the set's terms are dropped with the entry.
            language_ = AttributeOf(attributes, "xml:lang");
            if (language_.empty()) language_ = AttributeOf(attributes, "lang");
            NoteLanguage();
        } else if (name == "tig" || name == "ntig" || name == "termSec") {
            // Opens a new slot, so that a term and its part of speech meet in it in either order.
            // A group without a term leaves an empty slot, which NonEmpty filters out later.
            terms().push_back({});
        } else if (name == "term") {
            // Called for its side effect: it creates a slot when the list has none.
            Current();
            capture_ = Capture::Term;
        } else if (name == "termNote" && AttributeOf(attributes, "type") == "partOfSpeech") {
            Current();
            capture_ = Capture::PartOfSpeech;
        } else if (name == "descrip" || name == "note") {
            // Notes are kept per entry, whatever level they stand at, and end up on every pair of
            // that entry. Those read before the first entry are cleared when it starts.
            notes_.emplace_back();
            capture_ = Capture::Note;
        }
    }
    void EndElement(const std::string& name) override {
        --depth_;
        // Stopping here keeps the white space between elements out of the strings. Markup nested
        // in a term does not touch capture_, so its text still joins the term.
        if (name == "term" || name == "termNote" || name == "descrip" || name == "note") capture_ = Capture::None;
        if (name == "langSet" || name == "langSec") language_.clear();
        if (name == "termEntry" || name == "conceptEntry") FinishEntry();
    }
    void Characters(std::string_view text) override {
        // Looked up afresh each time: the lists may have grown (and moved) since the element began.
        switch (capture_) {
        case Capture::None: break;
        case Capture::Term: Current().text += text; break;
        case Capture::PartOfSpeech: Current().partOfSpeech += text; break;
        case Capture::Note:
            if (!notes_.empty()) notes_.back() += text;
            break;
        }
    }
    // To be called once, after parsing, since the language check needs every language set seen. A
    // de/fr memory given a file with en and es sets gets an error naming "en, es"; a file that
    // names no language at all gives an empty result instead.
    TbxReadResult Take() {
        if (!languages_.empty() && !memoryLanguageSeen_) {
            std::string found;
            for (const std::string& language : languages_) found += (found.empty() ? "" : ", ") + language;
            throw TermLanguageError("the termbase holds terms in " + found + ", neither " + source_ + " nor " + target_ +
                                    " (the memory's languages)");
        }
        return {std::move(records_), boundedEntries_};
    }

private:
    // The list the current language set's terms go to; terms of other languages are collected
    // and dropped with their entry.
    std::vector<TbxTerm>& terms() {
        // The closer language wins. For an en-US to en-GB memory, "en-GB" scores 1 against the
        // source and 2 against the target, so it goes to the target. A tie above zero, such as
        // plain "en" here, goes to the target too.
        if (LanguageAffinity(language_, source_) > LanguageAffinity(language_, target_)) return sourceTerms_;
        if (LanguageAffinity(language_, target_) > 0) return targetTerms_;
        return otherTerms_;
    }
    TbxTerm& Current() {
        std::vector<TbxTerm>& list = terms();
        if (list.empty()) list.push_back({});  // a <term> straight inside its langSet
        return list.back();
    }
    static constexpr std::size_t kMaxLanguagesNamed = 10;  // in the message of a mismatch
    static constexpr std::size_t kMaxLanguageLength = 35;  // the longest BCP 47 tag worth naming

    // Once a memory language has turned up no mismatch can be reported, so the list is emptied and
    // stays empty. Cutting the tag before the search makes tags that differ only past the limit
    // count as one.
    void NoteLanguage() {
        if (LanguageAffinity(language_, source_) > 0 || LanguageAffinity(language_, target_) > 0) {
            memoryLanguageSeen_ = true;
        } else if (!language_.empty() && languages_.size() < kMaxLanguagesNamed) {
            const std::string named = language_.substr(0, kMaxLanguageLength);
            if (std::find(languages_.begin(), languages_.end(), named) == languages_.end()) languages_.push_back(named);
        }
        if (memoryLanguageSeen_) languages_.clear();
    }
    // The pointers refer into the list passed in and hold only while that list is unchanged.
    static std::vector<const TbxTerm*> NonEmpty(const std::vector<TbxTerm>& terms) {
        std::vector<const TbxTerm*> kept;
        for (const TbxTerm& term : terms)
            if (!term.text.empty()) kept.push_back(&term);
        return kept;
    }
    void Pair(const TbxTerm& s, const TbxTerm& t, const std::string& note) {
        // The source term's part of speech takes precedence; the target's is used only when that
        // is empty.
        records_.push_back({0, s.text, t.text, s.partOfSpeech.empty() ? t.partOfSpeech : s.partOfSpeech, note});
    }
    void FinishEntry() {
        std::string note;
        for (const std::string& n : notes_) {
            if (n.empty()) continue;
            if (!note.empty()) note += "; ";
            note += n;
        }
        const std::vector<const TbxTerm*> sources = NonEmpty(sourceTerms_), targets = NonEmpty(targetTerms_);
        // An entry with terms on one side only yields nothing and is not counted.
        if (sources.empty() || targets.empty()) return;
        // 30 source and 30 target terms make 900 pairs and are all combined. 40 and 30 would make
        // 1200, over the limit of 1000, and give 40 + 29 = 69 pairs below.
        if (sources.size() * targets.size() <= kMaxTermPairsPerEntry) {
            for (const TbxTerm* s : sources)
                for (const TbxTerm* t : targets) Pair(*s, *t, note);
            return;
        }
        // Every term still reaches the glossary, beside the first (preferred) term opposite.
        ++boundedEntries_;
        for (const TbxTerm* s : sources) Pair(*s, *targets.front(), note);
        // Starts at 1 because the loop above has already paired the two first terms.
        for (std::size_t i = 1; i < targets.size(); ++i) Pair(*sources.front(), *targets[i], note);
    }

    std::string source_, target_;
    int depth_ = 0;
    std::string language_;
    std::vector<TbxTerm> sourceTerms_, targetTerms_, otherTerms_;
    std::vector<std::string> notes_;
    enum class Capture { None, Term, PartOfSpeech, Note };
    Capture capture_ = Capture::None;
    std::vector<TermRecord> records_;
    std::size_t boundedEntries_ = 0;
    bool memoryLanguageSeen_ = false;
    std::vector<std::string> languages_;  // other languages seen, while no memory language was
};

// Strips ASCII blanks only, so a non-breaking space stays. Text of nothing but blanks gives an
// empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The column names are accepted in either column. A language code must match in full: "de_DE" is a
// header for a de-DE memory, plain "de" is not.
bool IsHeaderCell(const std::string& cell, const std::string& language) {
    static const char* const kNames[] = {"source", "target", "term", "source term", "target term", "src", "tgt"};
    for (const char* name : kNames)
        if (automation::EqualsNoCase(cell, name)) return true;
    return LanguageAffinity(cell, language) == 2;
}

// RFC 4180 rows; a quoted cell may hold delimiters, doubled quotes and line breaks.
std::vector<std::pair<std::size_t, std::vector<std::string>>> Rows(std::string_view text, char delimiter) {
    std::vector<std::pair<std::size_t, std::vector<std::string>>> rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t line = 1, rowLine = 1;
    bool quoted = false, cellStarted = false;
    // Left in place, the mark would become part of the first cell, which would then match no
    // header name and could not open with a quote.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a ""b""" in quotes reads as a "b".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell only as its first character, so 5" pipe keeps its quote as
        // text.
        if (c == '"' && !cellStarted) {
            quoted = cellStarted = true;
        } else if (c == delimiter) {
            row.push_back(std::move(cell));
            cell.clear();
            cellStarted = false;
        } else if (c == '\n' || c == '\r') {
            // CR LF is consumed as one break; otherwise it would produce an extra row and throw
            // the line count off.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // An empty line becomes a row with one empty cell, which ReadDelimitedTerms passes
            // over.
            row.push_back(std::move(cell));
            cell.clear();
            cellStarted = false;
            rows.emplace_back(rowLine, std::move(row));
            row.clear();
            rowLine = ++line;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) throw CsvError("a quoted cell is not closed", rowLine);
    // Picks up a last row without a line break. After a final break both conditions are false, so
    // no empty row is added.
    if (cellStarted || !row.empty()) {
        row.push_back(std::move(cell));
        rows.emplace_back(rowLine, std::move(row));
    }
    return rows;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode leaves line ends as they are in the file; Rows handles each form.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

TbxReadResult ReadTbx(const std::string& path, const std::string& sourceLanguage, const std::string& targetLanguage) {
    TbxHandler handler(sourceLanguage, targetLanguage);
    XmlParser parser(handler);
    parser.ParseFile(path);
    return handler.Take();
}

TbxReadResult ReadTbxText(std::string_view text, const std::string& sourceLanguage,
                          const std::string& targetLanguage) {
    TbxHandler handler(sourceLanguage, targetLanguage);
    XmlParser parser(handler);
    parser.Feed(text, true);
    return handler.Take();
}

std::vector<TermRecord> ReadDelimitedTerms(std::string_view text, char delimiter, const std::string& sourceLanguage,
                                           const std::string& targetLanguage) {
    std::vector<TermRecord> terms;
    bool first = true;
    for (auto& [line, cells] : Rows(text, delimiter)) {
        // Rows of bare delimiters count as blank too. They leave `first` untouched, so a header
        // may follow blank lines.
        const bool blank = std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return Trim(c).empty(); });
        if (blank) continue;
        for (std::string& cell : cells) cell = Trim(cell);
        // Both cells must look like headings, so a real pair whose source term happens to be
        // "term" is still imported.
        if (first && cells.size() >= 2 && IsHeaderCell(cells[0], sourceLanguage) && IsHeaderCell(cells[1], targetLanguage)) {
            first = false;
            continue;
        }
        first = false;
        // One incomplete row refuses the whole text. Cells beyond the fourth are ignored.
        if (cells.size() < 2 || cells[0].empty() || cells[1].empty())
            throw CsvError("expected a source term and a target term", line);
        terms.push_back({0, cells[0], cells[1], cells.size() > 2 ? cells[2] : "", cells.size() > 3 ? cells[3] : ""});
    }
    return terms;
}

std::vector<TermRecord> ReadDelimitedTermFile(const std::string& path, const std::string& sourceLanguage,
                                              const std::string& targetLanguage) {
    const std::string lower = automation::ToLowerAscii(path);
    // The size test comes first because substr would throw on a path shorter than four characters.
    const bool commaSeparated = lower.size() >= 4 && lower.substr(lower.size() - 4) == ".csv";
    return ReadDelimitedTermFile(path, sourceLanguage, targetLanguage, commaSeparated);
}

std::vector<TermRecord> ReadDelimitedTermFile(const std::string& path, const std::string& sourceLanguage,
                                              const std::string& targetLanguage, bool commaSeparated) {
    const std::string text = ReadWholeFile(path);
    char delimiter = '\t';
    if (commaSeparated) {
        const std::string firstLine = text.substr(0, text.find('\n'));
        // Only the first line decides: "a;b,c;d" has two semicolons to one comma and is split at
        // semicolons. A tie, or neither character, gives a comma.
        delimiter = std::count(firstLine.begin(), firstLine.end(), ';') > std::count(firstLine.begin(), firstLine.end(), ',')
                        ? ';'
                        : ',';
    }
    return ReadDelimitedTerms(text, delimiter, sourceLanguage, targetLanguage);
}

}  // namespace corvane

// The commands that look things up in a memory: search, concordance, terms. Each answers the
// one query on its command line, or every line of --queries, as plain lines or as JSON.
#include <fstream>
#include <iostream>

#include "Commands.h"
#include "automation/Json.h"
#include "corvane/CorvaneSettings.h"
#include "corvane/MatchDifferences.h"
#include "corvane/RtfSegments.h"

namespace corvanetool {
namespace {

using namespace corvane;

// Answers queries against a memory and prints the results as tab-separated lines or JSON arrays.
// Each command opens its memory once inside Guard, then gives ForEachQuery a callback that builds
// the Answer to one query. ForEachQuery takes the texts from Queries, calls back in their order,
// picks the form to print and derives the exit status from the state of the output stream. The
// registrations at the end tie each function to its name, operand counts and options.
constexpr std::size_t kConcordanceLimit = 50;
// Bounds --max as given on the command line; the value from the settings is not compared with it
// here.
constexpr int64_t kMaxMatchesLimit = 1000;

// The number comes first and unquoted, the fields follow as strings in their given order: a field
// source "a" with score 90 gives {"score":90,"source":"a"}.
std::string Json(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& numberField = {},
                 int number = 0) {
    std::string out = "{";
    if (!numberField.empty()) out += automation::JsonQuote(numberField) + ":" + std::to_string(number);
    for (const auto& [key, value] : fields) {
        // Anything longer than the opening brace means a member is already there, be it the number
        // or an earlier field.
        if (out.size() > 1) out += ",";
        out += automation::JsonQuote(key) + ":" + automation::JsonQuote(value);
    }
    return out + "}";
}

// No objects give "[]", so a query without results still fills its line of the output.
std::string JsonArray(const std::vector<std::string>& objects) {
    std::string out = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) out += (i ? "," : "") + objects[i];
    return out + "]";
}

// Keeps a text from breaking the line and tab layout of plain output. Each character is replaced
// by one space, so "\r\n" becomes two.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\v' || c == '\t') c = ' ';
    return text;
}

// What one query gives: JSON objects and plain lines.
struct Answer {
    // Both lists are filled for every result, in the same order, because the callback does not
    // know which of them will be printed.
    std::vector<std::string> json;
    std::vector<std::string> lines;
};

// Relies on the registrations allowing one or two operands, the memory being the first.
std::vector<std::string> Queries(const cli::Arguments& arguments) {
    const bool listed = arguments.Has("--queries");
    // Equal means both or neither: --queries with a second operand gives the query twice, no
    // --queries with FILE alone gives none.
    if (listed == (arguments.operands.size() == 2))
        throw cli::UsageError(listed ? "give the query on the command line or in --queries, not both"
                                     : "the query is missing: give it after FILE or in --queries LIST");
    if (!listed) return {arguments.operands[1]};
    const std::string list = arguments.Text("--queries");
    std::ifstream in(cli::InputPath(list));
    if (!in) throw std::runtime_error("cannot read " + cli::DisplayName(list));
    std::vector<std::string> queries;
    for (std::string query; std::getline(in, query);) {
        // getline removes only the line feed, so a list with Windows line ends would leave a
        // carriage return in each query.
        if (!query.empty() && query.back() == '\r') query.pop_back();
        // Blank lines stay in as empty queries, so that line n of the output answers line n of the
        // list.
        queries.push_back(query);
    }
    // The loop ends at the end of the list and on a read error alike; bad() tells them apart. The
    // whole list is read before the first answer is printed.
    if (in.bad()) throw std::runtime_error("cannot read " + cli::DisplayName(list));
    return queries;
}

int ForEachQuery(const cli::Arguments& arguments, const std::function<Answer(const std::string&)>& answer) {
    // --queries implies JSON, where one line per query keeps the answers apart.
    const bool json = arguments.Has("--json") || arguments.Has("--queries");
    for (const std::string& query : Queries(arguments)) {
        const Answer a = answer(query);
        if (json) {
            std::cout << JsonArray(a.json) << '\n';
        } else if (a.lines.empty()) {
            std::cout << "no match\n";
        } else {
            for (const std::string& l : a.lines) std::cout << l << '\n';
        }
    }
    // Flushed before the stream is tested, so that a failed write of the last buffered output
    // still changes the exit status.
    std::cout.flush();
    return std::cout ? cli::kOk : Fail("cannot write the output");
}

int Search(const cli::Arguments& arguments) {
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        SearchSettings settings = CorvaneSettings::Load().search;
        // An option overrides the stored setting for this run; without it the setting stands.
        settings.minimumScore = static_cast<int>(arguments.Number("--min", settings.minimumScore));
        settings.maxMatches = static_cast<std::size_t>(arguments.Number("--max", static_cast<int64_t>(settings.maxMatches)));
        const bool differences = arguments.Has("--differences");
        return ForEachQuery(arguments, [&](const std::string& query) {
            Answer a;
            const Segment segment = ReadRtfSegment(query).segment;
            for (const Match& m : memory->Search(segment, settings)) {
                // The translation as offered, with the segment's numbers where they were put in.
                const std::string target = OfferedText(m.unit.target.text, m.numbers);
                const std::string note = m.numbers.Note();
                std::vector<std::pair<std::string, std::string>> fields{{"source", m.unit.source.text}, {"target", target}};
                if (!note.empty()) fields.emplace_back("numbers", note);
                // The number note is a column only when there is one, so the differences below are
                // the fourth column without a note and the fifth with it.
                std::string line = std::to_string(m.score) + "\t" + OneLine(m.unit.source.text) + "\t" + OneLine(target) +
                                   (note.empty() ? "" : "\t" + note);
                if (differences) {
                    // Compares the query with the unit's source, not with the translation offered.
                    const std::string marked = DifferencesAsText(MatchDifferences(segment.Text(), m.unit.source.text));
                    fields.push_back({"differences", marked});
                    line += "\t" + OneLine(marked);
                }
                a.json.push_back(Json(fields, "score", m.score));
                a.lines.push_back(line);
            }
            return a;
        });
    });
}

int Concordance(const cli::Arguments& arguments) {
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        return ForEachQuery(arguments, [&](const std::string& phrase) {
            Answer a;
            // The phrase is searched as typed, without the RTF reading that the other two commands
            // do.
            for (const ConcordanceHit& hit : memory->Concordance(phrase, kConcordanceLimit)) {
                a.json.push_back(Json({{"source", hit.unit.source.text}, {"target", hit.unit.target.text}}));
                a.lines.push_back(OneLine(hit.unit.source.text) + "\t" + OneLine(hit.unit.target.text));
            }
            return a;
        });
    });
}

int Terms(const cli::Arguments& arguments) {
    return Guard([&] {
        auto memory = OpenMemory(arguments.operands[0]);
        return ForEachQuery(arguments, [&](const std::string& text) {
            Answer a;
            // Read as RTF first, so that the terms are looked up in the text and not in its
            // markup.
            for (const FoundTerm& t : memory->FindTerms(ReadRtfSegment(text).segment.Text())) {
                a.json.push_back(Json({{"source", t.term.source}, {"target", t.term.target}}));
                a.lines.push_back(t.term.source + "\t" + t.term.target +
                                  (t.term.partOfSpeech.empty() ? "" : "\t" + t.term.partOfSpeech));
            }
            return a;
        });
    });
}

// Shared by all three commands, since ForEachQuery and Queries ask for these two options whichever
// command runs.
std::vector<cli::Option> QueryOptions() {
    return {cli::Flag("--json", "print one JSON array"),
            cli::TextOption("--queries", "LIST", "one query per line of LIST (- for standard input), one JSON array per line")};
}

std::vector<cli::Option> SearchOptions() {
    std::vector<cli::Option> options = QueryOptions();
    options.push_back(cli::NumberOption("--min", "lowest value kept (1-100; default the setting)", 1, 100));
    options.push_back(cli::Flag("--differences", "add each match's differences from the text: [+inserted] [-deleted] [old=>new]"));
    options.push_back(cli::NumberOption("--max", "matches kept (1-1000; default the setting)", 1, kMaxMatchesLimit));
    return options;
}

// The second operand is optional here because --queries can stand in for it; Queries settles which
// of the two was given.
const cli::Registration kSearch({"search", "FILE [TEXT]", "ranked matches with their values", 1, 2, SearchOptions(),
                                 Search, "TEXT may be RTF or plain text. Plain output is one line per match:\n"
                                         "VALUE<tab>SOURCE<tab>TARGET, or \"no match\". A match that differs from\n"
                                         "TEXT only in numbers offers TEXT's numbers in its TARGET and says so in a\n"
                                         "fourth field (\"numbers replaced: 8 % → 15 %\"; JSON: \"numbers\").\n"});
const cli::Registration kConcordance({"concordance", "FILE [PHRASE]", "units whose source or target holds the phrase", 1,
                                      2, QueryOptions(), Concordance, ""});
const cli::Registration kTerms({"terms", "FILE [TEXT]", "terms of the glossary found in the text", 1, 2, QueryOptions(),
                                Terms, ""});

}  // namespace
}  // namespace corvanetool

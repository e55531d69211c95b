// The command line of every Pelorin tool, one way: subcommands registered in a table, each with
// its operands and options; --help on the program and on every subcommand (standard output,
// exit 0); usage errors on standard error with exit 2; unknown options refused; numbers and
// language codes checked before a command runs; "-" names standard input.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Front.h"  // the exit statuses

namespace cli {

// What an option's value must be.
enum class Value {
    None,      // a flag
    Text,      // any text
    Number,    // a whole decimal number within [min, max]
    Language,  // a BCP 47 language tag ("en", "de-CH", "zh-Hant-TW")
};

struct Option {
    std::string name;  // "--max"
    Value value = Value::None;
    std::string valueName;  // "N", "LANG", "LIST" in the help
    std::string help;
    int64_t min = 1, max = INT32_MAX;  // Value::Number only
    bool required = false;
};

inline Option Flag(std::string name, std::string help) {
    return {std::move(name), Value::None, "", std::move(help), 1, INT32_MAX, false};
}
inline Option TextOption(std::string name, std::string valueName, std::string help) {
    return {std::move(name), Value::Text, std::move(valueName), std::move(help), 1, INT32_MAX, false};
}
inline Option NumberOption(std::string name, std::string help, int64_t min, int64_t max) {
    return {std::move(name), Value::Number, "N", std::move(help), min, max, false};
}
inline Option LanguageOption(std::string name, std::string help, bool required) {
    return {std::move(name), Value::Language, "LANG", std::move(help), 1, INT32_MAX, required};
}

// A wrong command line found by a command itself (operands that do not go together): thrown
// from a command's run, it is reported as a usage error with exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string> options;  // "--source" -> "de"; flags map to ""

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    std::string Text(const std::string& option, const std::string& fallback = {}) const;
    // An option checked as Value::Number.
    int64_t Number(const std::string& option, int64_t fallback) const;
};

struct Command {
    std::string name;
    std::string operands;  // "FILE TEXT" in the usage line
    std::string summary;   // one line
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
    std::vector<Option> options;
    std::function<int(const Arguments&)> run;
    std::string details;  // more lines for the command's --help
};

struct Program {
    std::string name;     // "corvane"
    std::string summary;  // one line for --help
    std::string footer;   // more lines after the command list, may be empty
};

// The table of the program's commands. Each file of a tool registers its own commands with a
// Registration at namespace scope, in the program's own sources (the linker would drop an
// unreferenced file of a static library); the help lists them in the order they were
// registered within a file, files in link order.
struct Registration {
    explicit Registration(Command command);
};

// Parses argv against the registered commands and runs the one named; returns the exit code.
int Run(const Program& program, int argc, const char* const* argv);

// What `PROGRAM --help` prints: the usage line, the registered commands with their summaries,
// the footer.
std::string ProgramHelpText(const Program& program);

// "-" stands for standard input wherever a file is read.
bool IsStandardInput(const std::string& path);
// The path to open for reading: "/dev/stdin" for "-".
std::string InputPath(const std::string& path);
// How a path is named in messages: "standard input" for "-".
std::string DisplayName(const std::string& path);

// True for a well-formed BCP 47 (RFC 5646) language tag.
bool IsLanguageTag(std::string_view tag);

// "1 unit", "2 units".
std::string Counted(std::size_t count, const std::string& singular, const std::string& plural);

// One progress line on standard error: rewritten in place on a terminal, one plain line per
// update otherwise. Done() ends the line on a terminal.
class Progress {
public:
    Progress();
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Show(const std::string& line);
    // "WHAT: N%": on a terminal at each new percent, otherwise once per kPlainStepPercent.
    void Percent(const std::string& what, int percent);
    void Done();

    static constexpr int kPlainStepPercent = 10;

private:
    bool terminal_;
    bool open_ = false;
    std::size_t lastLength_ = 0;
    int lastPercent_ = -1;
};

}  // namespace cli

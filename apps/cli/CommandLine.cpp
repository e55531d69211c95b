// Parsing, checking and help for the tools' command lines.
#include "cli/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>

#include "cli/Manual.h"

namespace cli {
namespace {

// A static inside a function is built on first use. Registration objects in different files run in
// whatever order those files are initialized, and a plain global table might not be built yet when
// the first one adds to it.
std::vector<Command>& Table() {
    static std::vector<Command> commands;
    return commands;
}

// Required options come first, then the operands, then [OPTIONS] if at least one option may be
// left out. A command "cut" of "tool" with a required "--to LANG", an optional "--max N" and the
// operand FILE gives "tool cut --to LANG FILE [OPTIONS]".
std::string UsageLine(const Program& program, const Command& command) {
    std::string line = program.name + " " + command.name;
    for (const Option& option : command.options) {
        if (!option.required) continue;
        line += " " + option.name + (option.value == Value::None ? "" : " " + option.valueName);
    }
    if (!command.operands.empty()) line += " " + command.operands;
    if (std::any_of(command.options.begin(), command.options.end(), [](const Option& o) { return !o.required; }))
        line += " [OPTIONS]";
    return line;
}

void PrintProgramHelp(const Program& program, std::FILE* out) { std::fputs(ProgramHelpText(program).c_str(), out); }

// Parse answers --help itself and no command lists it, so its line is added by hand. The details
// are printed as they stand, so their text has to bring its own final newline.
void PrintCommandHelp(const Program& program, const Command& command) {
    std::printf("usage: %s\n%s\n", UsageLine(program, command).c_str(), command.summary.c_str());
    std::printf("\noptions:\n");
    for (const Option& option : command.options) {
        const std::string left = option.name + (option.value == Value::None ? "" : " " + option.valueName);
        std::printf("  %-18s %s\n", left.c_str(), option.help.c_str());
    }
    std::printf("  %-18s %s\n", "--help", "show this help");
    if (!command.details.empty()) std::printf("\n%s", command.details.c_str());
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Throws UsageError when the value does not fit the option's kind. Arguments::Number relies on
// this having run.
void Check(const Option& option, const std::string& value) {
    switch (option.value) {
    case Value::None:
    case Value::Text: return;
    case Value::Number: {
        int64_t number = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars accepts a leading minus, so IsDecimal has to refuse it; overflow shows in ec.
        // Both bounds are inclusive: with 1 to 100, "100" and "007" pass, while "0", "-5", "12x"
        // and an empty value throw.
        if (!IsDecimal(value) || ec != std::errc() || end != value.data() + value.size() || number < option.min ||
            number > option.max) {
            throw UsageError(option.name + " takes a whole number from " + std::to_string(option.min) + " to " +
                             std::to_string(option.max) + ", not '" + value + "'");
        }
        return;
    }
    case Value::Language:
        if (!IsLanguageTag(value))
            throw UsageError(option.name + " takes a BCP 47 language tag such as en, de-CH or zh-Hant, not '" + value +
                             "'");
        return;
    }
}

const Option* FindOption(const Command& command, std::string_view name) {
    for (const Option& option : command.options)
        if (option.name == name) return &option;
    return nullptr;
}

// Fills `arguments` from argv[first...]; true when --help was asked for.
bool Parse(const Command& command, int argc, const char* const* argv, int first, Arguments& arguments) {
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" counts as an operand because it names standard input, and so does an empty
        // word. After "--" even "--max" is an operand.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            arguments.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returning here skips the checks for required options and operand counts, so help works
        // on an incomplete line. A mistake earlier in the line still throws first.
        if (arg == "--help" || arg == "-h") return true;
        const auto equals = arg.find('=');
        // The split is at the first "=", so "--a=b=c" has the value "b=c". Without one, equals is
        // npos and substr keeps the whole word.
        const std::string name = arg.substr(0, equals);
        const Option* option = FindOption(command, name);
        if (!option) throw UsageError("unknown option '" + name + "'");
        std::string value;
        if (option->value == Value::None) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next word is the value whatever it looks like: "--max --help" passes "--help" to
            // Check. Advancing i keeps the loop from reading that word again.
            value = argv[++i];
        } else {
            throw UsageError(name + " needs a value (" + option->valueName + ")");
        }
        // A repeated option is refused instead of letting the last one win. This covers flags too,
        // as they are stored with an empty value.
        if (arguments.Has(name)) throw UsageError(name + " is given twice");
        Check(*option, value);
        arguments.options[name] = value;
    }
    // Options and operands may be mixed in any order, so what is lacking is known only once the
    // whole line is read.
    for (const Option& option : command.options)
        if (option.required && !arguments.Has(option.name)) throw UsageError(option.name + " is needed");
    const std::size_t count = arguments.operands.size();
    if (count < command.minOperands || count > command.maxOperands) {
        const std::string wanted = command.operands.empty() ? "no operands" : command.operands;
        throw UsageError(count < command.minOperands ? "too few operands: expected " + wanted
                                                     : "too many operands: expected " + wanted);
    }
    return false;
}

// `where` is either the program or "program command", which makes the hint name the help of the
// same level. The status is returned so that a caller can return the call itself.
int Usage(const Program& program, const std::string& where, const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", where.c_str(), message.c_str(),
                 (where == program.name ? program.name : where).c_str());
    return kUsage;
}

// The pointer leads into the table's vector, so registering another command could leave it
// dangling. Of two commands with one name, the first registered is found.
const Command* FindCommand(std::string_view name) {
    for (const Command& command : Table())
        if (command.name == name) return &command;
    return nullptr;
}

// True for empty text, so callers rule that out first. The cast is needed because isalpha is
// undefined for a negative char.
bool IsAlpha(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
bool IsAlnum(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string Arguments::Text(const std::string& option, const std::string& fallback) const {
    auto it = options.find(option);
    return it == options.end() ? fallback : it->second;
}

// Parse has already run Check on a Value::Number option, so the conversion succeeds. The fallback
// is returned as given, without a test against min and max.
int64_t Arguments::Number(const std::string& option, int64_t fallback) const {
    auto it = options.find(option);
    if (it == options.end()) return fallback;
    int64_t number = fallback;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), number);
    return number;
}

Registration::Registration(Command command) { Table().push_back(std::move(command)); }

std::string ProgramHelpText(const Program& program) {
    std::string text = "usage: " + program.name + " COMMAND [ARGUMENTS]\n" + program.summary + "\n\ncommands:\n";
    std::size_t width = 0;
    // The longest name sets the column: with "cut" and "convert" the width is 7, and "cut" gets 4
    // blanks before the 2 that separate it from its summary.
    for (const Command& command : Table()) width = std::max(width, command.name.size());
    for (const Command& command : Table())
        text += "  " + command.name + std::string(width - command.name.size(), ' ') + "  " + command.summary + "\n";
    text += "\n'" + program.name + " COMMAND --help' describes a command.\n";
    return text + program.footer;
}

const std::vector<Command>& Commands() { return Table(); }

int Run(const Program& program, int argc, const char* const* argv) {
    // Past this switch argv[1] exists, and a bare "help" has been answered, so the "help" branch
    // below can read argv[2].
    switch (ProgramHelpRequested(argc, argv)) {
    case ProgramHelpRequest::NoCommand: PrintProgramHelp(program, stderr); return kUsage;
    case ProgramHelpRequest::Asked: PrintProgramHelp(program, stdout); return kOk;
    case ProgramHelpRequest::None: break;
    }
    // This has to come before the command lookup, which would refuse --help-man and --completion
    // as unknown options.
    if (int status = kOk; WriteManualOrCompletion(program, Table(), argc, argv, status)) return status;
    const std::string name = argv[1];
    if (name == "help") {
        const Command* command = FindCommand(argv[2]);
        if (!command || argc > 3) return Usage(program, program.name, "help takes one command name");
        PrintCommandHelp(program, *command);
        return kOk;
    }
    const Command* command = FindCommand(name);
    if (!command) {
        if (!name.empty() && name[0] == '-') return Usage(program, program.name, "unknown option '" + name + "'");
        return Usage(program, program.name, "unknown command '" + name + "'");
    }
    const std::string where = program.name + " " + command->name;
    Arguments arguments;
    try {
        if (Parse(*command, argc, argv, 2, arguments)) {
            PrintCommandHelp(program, *command);
            return kOk;
        }
    } catch (const UsageError& e) {
        return Usage(program, where, e.what());
    }
    // A command may find a usage error only while running. UsageError is caught before its base
    // std::exception; the other way round it would exit with 1 instead of 2.
    try {
        return command->run(arguments);
    } catch (const UsageError& e) {
        return Usage(program, where, e.what());
    } catch (const std::exception& e) {  // never an abort: the failure is said and the exit is 1
        std::fprintf(stderr, "%s: %s\n", where.c_str(), e.what());
        return kFailed;
    }
}

// Only the exact text "-" matches, so a file of that name can still be given as "./-".
bool IsStandardInput(const std::string& path) { return path == "-"; }
std::string InputPath(const std::string& path) { return IsStandardInput(path) ? "/dev/stdin" : path; }
std::string DisplayName(const std::string& path) { return IsStandardInput(path) ? "standard input" : path; }

// Checks the form alone, not whether the subtags are registered. The tag is cut at its dashes,
// then i moves over the parts in their fixed order: language, script, region, variants,
// extensions, private use. The tag is good if nothing is left over. "zh-Hant-TW" moves i to 1, 2
// and 3, the number of parts.
bool IsLanguageTag(std::string_view tag) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dash = tag.find('-', start);
        parts.push_back(tag.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    // An empty part comes from an empty tag, a doubled dash or one at either end. Refusing it here
    // lets the later steps rely on parts of 1 to 8 letters or digits.
    for (std::string_view part : parts)
        if (part.empty() || part.size() > 8 || !IsAlnum(part)) return false;
    std::size_t i = 0;
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    if (lower(parts[0]) == "x") return parts.size() > 1;  // a private-use tag
    // language: 2-3 letters with up to three extended subtags, or 4-8 letters
    if (!IsAlpha(parts[0]) || parts[0].size() < 2) return false;
    const bool shortLanguage = parts[0].size() <= 3;
    ++i;
    for (int extlang = 0; shortLanguage && extlang < 3 && i < parts.size() && parts[i].size() == 3 && IsAlpha(parts[i]);
         ++extlang)
        ++i;
    if (i < parts.size() && parts[i].size() == 4 && IsAlpha(parts[i])) ++i;  // script
    // For "es-419", the part "419" is no extended subtag because it has no letters, so it is still
    // there to be taken as the region.
    if (i < parts.size() && ((parts[i].size() == 2 && IsAlpha(parts[i])) || (parts[i].size() == 3 && IsDecimal(parts[i]))))
        ++i;  // region
    // A four-character variant has to start with a digit, which tells it from a script: "1996" in
    // "de-1996" is a variant.
    while (i < parts.size() && ((parts[i].size() >= 5) ||
                                (parts[i].size() == 4 && std::isdigit(static_cast<unsigned char>(parts[i][0])))))
        ++i;  // variants
    while (i < parts.size() && parts[i].size() == 1 && lower(parts[i]) != "x") {  // extensions
        const std::size_t singleton = i++;
        while (i < parts.size() && parts[i].size() >= 2) ++i;
        // A singleton needs at least one subtag after it: "en-u-ca" passes and "en-u" does not.
        if (i == singleton + 1) return false;
    }
    if (i < parts.size() && lower(parts[i]) == "x") return i + 1 < parts.size();  // private use runs to the end
    return i == parts.size();
}

std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// Decided once, so all updates of one object take the same form.
Progress::Progress() : terminal_(::isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() { Done(); }

void Progress::Show(const std::string& line) {
    if (terminal_) {
        // Blanks clear what a longer line before left behind.
        const std::string padding(lastLength_ > line.size() ? lastLength_ - line.size() : 0, ' ');
        std::fprintf(stderr, "\r%s%s", line.c_str(), padding.c_str());
        // The length is kept without the padding, since those blanks have already wiped the rest
        // of the longer line.
        lastLength_ = line.size();
        open_ = true;
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
}

void Progress::Percent(const std::string& what, int percent) {
    const int step = terminal_ ? 1 : kPlainStepPercent;
    // Percentages are compared by step. Off a terminal, 10 and 19 both divide to 1, so 19 is
    // dropped and 20 is shown. The first call passes because lastPercent_ starts at -1.
    if (lastPercent_ >= 0 && percent / step == lastPercent_ / step) return;
    lastPercent_ = percent;
    Show(what + ": " + std::to_string(percent) + "%");
}

// Resets the state so that the object can show another run of percentages. A second call, such as
// the destructor's after an explicit one, prints nothing.
void Progress::Done() {
    if (open_) std::fputc('\n', stderr);
    open_ = false;
    lastLength_ = 0;
    lastPercent_ = -1;
}

}  // namespace cli

// Manual pages and shell completions from the tools' command tables.
#include "cli/Manual.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace cli {
namespace {

// Text for roff: backslashes escaped, and a line that would start with a control character
// protected.
std::string Roff(const std::string& text) {
    std::string out;
    // Starts true because the text may be put at the beginning of a roff line, where a leading dot
    // or quote would be read as a request. The mark added before it has no width, so it does no
    // harm elsewhere.
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare "-" may be typeset as a hyphen; the escaped form stays a minus sign, which
            // matters for option names that readers copy or search for.
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

// Lines of free text as roff paragraphs: an empty line starts a new paragraph, an indented
// line is kept as it is. Split by hand: a string stream here would bring the C++ streams and
// their start-up into rtfdump, which otherwise has no use for them.
std::string RoffParagraphs(const std::string& text) {
    std::string out;
    bool verbatim = false;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further newline, find gives npos and min turns it into the text's end, so an
        // unfinished last line is kept. A final newline adds no empty line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const bool indented = !line.empty() && line[0] == ' ';
        // Filling is switched only where indented and plain lines meet. An empty line counts as
        // plain and so ends an indented block: "a", "  b", "", "c" become a, .nf, b with its
        // indent, .fi, .PP, c.
        if (indented != verbatim) {
            out += indented ? ".nf\n" : ".fi\n";
            verbatim = indented;
        }
        out += line.empty() ? ".PP\n" : Roff(line) + "\n";
    }
    // Text that ends in an indented block would otherwise leave filling off for the rest of the
    // page.
    if (verbatim) out += ".fi\n";
    return out;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Each piece goes on its own source line, and roff fills them into one. Options that may be left
// out stand in brackets. An empty command name means a tool without subcommands, so only the
// program is named.
std::string Synopsis(const Program& program, const Command& command) {
    std::string line = ".B " + Roff(program.name) + (command.name.empty() ? "" : " " + Roff(command.name)) + "\n";
    for (const Option& option : command.options) {
        const std::string text = "\\fB" + Roff(option.name) + "\\fR" +
                                 (option.value == Value::None ? "" : " \\fI" + Roff(option.valueName) + "\\fR");
        line += option.required ? text + "\n" : "[" + text + "]\n";
    }
    if (!command.operands.empty()) line += Roff(command.operands) + "\n";
    return line;
}

// .TP takes the next line as the tag and what follows as its indented text, so the option and its
// help must be on separate lines. --help is added by hand because the table does not hold it.
std::string OptionList(const Command& command) {
    std::string out;
    for (const Option& option : command.options) {
        out += ".TP\n\\fB" + Roff(option.name) + "\\fR" +
               (option.value == Value::None ? "" : " \\fI" + Roff(option.valueName) + "\\fR") + "\n";
        out += Roff(option.help) + "\n";
    }
    out += ".TP\n\\fB\\-\\-help\\fR\nshow this help\n";
    return out;
}

// A description for zsh's _arguments and _describe: no brackets, colons escaped, no quotes.
std::string ZshText(const std::string& text) {
    // The result is meant for the inside of a single-quoted shell word. A quote therefore closes
    // the word, adds an escaped quote and opens it again, so "don't" becomes don'\''t.
    std::string out;
    for (char c : text) {
        if (c == '[') c = '(';
        if (c == ']') c = ')';
        if (c == '\'') {
            out += "'\\''";
            continue;
        }
        if (c == ':') out += '\\';
        out += c;
    }
    return out;
}

// Each entry begins with the backslash and newline that continue the line before it, so the last
// entry leaves no open continuation.
std::string ZshArguments(const Command& command, const std::string& indent) {
    std::string out = indent + "_arguments -s";
    for (const Option& option : command.options) {
        // The "=" tells _arguments that the value may follow in the same word or in the next one,
        // as Parse accepts both.
        out += " \\\n" + indent + "  '" + option.name + (option.value == Value::None ? "" : "=") + "[" +
               ZshText(option.help) + "]";
        if (option.value == Value::Text) out += ":" + ZshText(option.valueName) + ":_files";
        // A number or language has nothing to complete from. The single blank as its action makes
        // zsh show the value's name without offering matches.
        if (option.value == Value::Number || option.value == Value::Language)
            out += ":" + ZshText(option.valueName) + ": ";
        out += "'";
    }
    out += " \\\n" + indent + "  '--help[show this help]'";
    if (command.maxOperands > 0) out += " \\\n" + indent + "  '*:file:_files'";
    return out + "\n";
}

// Bash names a function after the program: letters, digits and underscores only.
std::string ShellName(const std::string& program) {
    // "pelorin-desktop" becomes "pelorin_desktop". The zsh script uses the same name for its
    // function.
    std::string out;
    for (char c : program) out += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

// Gives either the options that take a value or the flags, never a mix, since the bash script
// treats the word after each kind differently. --help goes with the flags. With a flag --quiet and
// a valued --max, the lists are "--quiet --help" and "--max".
std::string BashWords(const Command& command, bool valued) {
    std::string words;
    for (const Option& option : command.options) {
        if ((option.value != Value::None) != valued) continue;
        words += (words.empty() ? "" : " ") + option.name;
    }
    if (!valued) words += (words.empty() ? "" : " ") + std::string("--help");
    return words;
}

}  // namespace

std::string ManualPage(const Program& program, const std::vector<Command>& commands) {
    // A lone command with an empty name stands for a tool without subcommands. Its options and
    // details then belong to the program itself, with no COMMANDS section.
    const bool single = commands.size() == 1 && commands.front().name.empty();
    std::string page = ".\\\" The manual page of " + program.name + ", made from its command table.\n";
    page += ".TH " + Upper(Roff(program.name)) + " 1 \"\" \"Pelorin " + PELORIN_VERSION + "\" \"User Commands\"\n";
    // The "name \- summary" form on one line is what whatis and apropos index, so the summary must
    // not contain a newline.
    page += ".SH NAME\n" + Roff(program.name) + " \\- " + Roff(program.summary) + "\n";
    page += ".SH SYNOPSIS\n";
    if (single) {
        page += Synopsis(program, commands.front());
    } else {
        page += ".B " + Roff(program.name) + "\n.I COMMAND\n[\\fIARGUMENTS\\fR]\n.br\n.B " + Roff(program.name) +
                "\n.I COMMAND\n\\fB\\-\\-help\\fR\n";
    }
    page += ".SH DESCRIPTION\n" + Roff(program.summary) + "\n";
    if (single) {
        page += ".SH OPTIONS\n" + OptionList(commands.front());
        if (!commands.front().details.empty()) page += ".PP\n" + RoffParagraphs(commands.front().details);
    } else {
        page += ".SH COMMANDS\n";
        for (const Command& command : commands) {
            page += ".SS " + Roff(command.name) + "\n" + Synopsis(program, command) + ".PP\n" + Roff(command.summary) +
                    "\n";
            if (!command.options.empty()) page += ".RS\n" + OptionList(command) + ".RE\n";
            if (!command.details.empty()) page += ".PP\n" + RoffParagraphs(command.details);
        }
    }
    if (!program.footer.empty()) page += ".SH NOTES\n" + RoffParagraphs(program.footer);
    page += ".SH SEE ALSO\n";
    bool first = true;
    for (const char* other : {"pelorin", "pelorin-desktop", "corvane", "rtfdump"}) {
        if (program.name == other) continue;
        // The separator is written before an entry, not after it, so leaving out the program's own
        // name cannot leave a stray comma. .BR joins its arguments, which prints as "corvane(1)".
        page += std::string(first ? "" : ",\n") + ".BR " + Roff(other) + " (1)";
        first = false;
    }
    return page + "\n";
}

std::string BashCompletion(const Program& program, const std::vector<Command>& commands) {
    const std::string function = "_" + ShellName(program.name);
    const bool single = commands.size() == 1 && commands.front().name.empty();
    std::string script = "# bash completion for " + program.name + ", made from its command table.\n";
    script += function + "() {\n";
    script += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} flags valued\n";
    if (single) {
        script += "    flags='" + BashWords(commands.front(), false) + "'\n";
        script += "    valued='" + BashWords(commands.front(), true) + "'\n";
    } else {
        std::string names;
        // The blank after each name also separates the last one from the "help --help" added
        // below.
        for (const Command& command : commands) names += command.name + " ";
        script += "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n";
        script += "        COMPREPLY=($(compgen -W '" + names + "help --help' -- \"$cur\"))\n";
        script += "        return\n    fi\n";
        script += "    case ${COMP_WORDS[1]} in\n";
        for (const Command& command : commands) {
            // Names go into the case pattern unquoted, so a command's name has to be a plain word
            // without shell characters.
            script += "        " + command.name + ") flags='" + BashWords(command, false) + "' valued='" +
                      BashWords(command, true) + "' ;;\n";
        }
        script += "        help) COMPREPLY=($(compgen -W '" + names + "' -- \"$cur\")); return ;;\n";
        script += "        *) return ;;\n    esac\n";
    }
    script += "    # An option that takes a value: most values are files.\n";
    // The blanks around both sides make this a whole-word match, so "--max" is not found inside
    // "--maximum". It comes before the test for a leading dash because Parse takes the word after
    // such an option as its value even if it starts with one.
    script += "    case \" $valued \" in *\" $prev \"*) COMPREPLY=($(compgen -f -- \"$cur\")); return ;; esac\n";
    script += "    if [[ $cur == -* ]]; then\n";
    script += "        COMPREPLY=($(compgen -W \"$flags $valued\" -- \"$cur\"))\n";
    script += "    else\n        COMPREPLY=($(compgen -f -- \"$cur\"))\n    fi\n}\n";
    script += "complete -o filenames -F " + function + " " + program.name + "\n";
    return script;
}

std::string ZshCompletion(const Program& program, const std::vector<Command>& commands) {
    const std::string function = "_" + ShellName(program.name);
    const bool single = commands.size() == 1 && commands.front().name.empty();
    // compinit looks for the #compdef tag on the first line of the file, so nothing may be written
    // ahead of it.
    std::string script = "#compdef " + program.name + "\n# zsh completion for " + program.name +
                         ", made from its command table.\n";
    script += function + "() {\n";
    if (single) {
        script += ZshArguments(commands.front(), "  ");
    } else {
        script += "  local -a commands\n  commands=(\n";
        // _describe splits each entry at its first unescaped colon. ZshText escapes those inside
        // the name and the summary, leaving the one between them.
        for (const Command& command : commands)
            script += "    '" + ZshText(command.name) + ":" + ZshText(command.summary) + "'\n";
        script += "    'help:describe a command'\n  )\n";
        script += "  if (( CURRENT == 2 )); then\n    _describe command commands\n    return\n  fi\n";
        // The command is saved before the shift removes the program's name. CURRENT goes down with
        // it so that it still points at the word being completed, and _arguments then sees the
        // command as the first word.
        script += "  local command=$words[2]\n  shift words\n  (( CURRENT-- ))\n  case $command in\n";
        for (const Command& command : commands) script += "  " + command.name + ")\n" + ZshArguments(command, "    ") + "    ;;\n";
        script += "  help)\n    _describe command commands\n    ;;\n  esac\n";
    }
    // When zsh autoloads the file, its text runs as the first completion. Defining the function
    // alone would offer nothing that time, so it is called as well.
    script += "}\n" + function + " \"$@\"\n";
    return script;
}

// True means the command line was dealt with and status holds the exit code; on false, status is
// untouched and Run goes on to the commands. The word counts are exact, so "--completion bash
// extra" gets the usage message.
bool WriteManualOrCompletion(const Program& program, const std::vector<Command>& commands, int argc,
                             const char* const* argv, int& status) {
    if (argc < 2) return false;
    const std::string first = argv[1];
    std::string text;
    if (first == "--help-man" && argc == 2) {
        text = ManualPage(program, commands);
    } else if (first == "--completion" && argc == 3 && std::string(argv[2]) == "bash") {
        text = BashCompletion(program, commands);
    } else if (first == "--completion" && argc == 3 && std::string(argv[2]) == "zsh") {
        text = ZshCompletion(program, commands);
    } else if (first == "--help-man" || first == "--completion") {
        std::fprintf(stderr, "%s: use --help-man, --completion bash or --completion zsh\n", program.name.c_str());
        status = kUsage;
        return true;
    } else {
        return false;
    }
    std::fputs(text.c_str(), stdout);
    // Output is buffered, so a full disk may show only at the flush. Flushing here turns that into
    // a failing exit status.
    status = std::fflush(stdout) == 0 ? kOk : kFailed;
    return true;
}

}  // namespace cli

// The manual page and the shell completions of a tool, written from the same command table its
// --help is printed from, so that neither can say anything the command line does not do.
#pragma once
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace cli {

// The commands registered so far, in the order the help lists them.
const std::vector<Command>& Commands();

// A program without subcommands describes itself as one command with an empty name: its
// operands, options and details are the program's own.

// The page in man(7) format, section 1.
std::string ManualPage(const Program& program, const std::vector<Command>& commands);
// A bash completion script (for bash-completion's completions/ folder).
std::string BashCompletion(const Program& program, const std::vector<Command>& commands);
// A zsh completion function (for a folder on $fpath, file name "_" + program).
std::string ZshCompletion(const Program& program, const std::vector<Command>& commands);

// Answers `PROGRAM --help-man`, `PROGRAM --completion bash` and `PROGRAM --completion zsh`
// (the build makes the installed pages and scripts this way); true when argv asked for one of
// them, with `status` the exit status.
bool WriteManualOrCompletion(const Program& program, const std::vector<Command>& commands, int argc,
                             const char* const* argv, int& status);

}  // namespace cli

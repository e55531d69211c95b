// What a tool's front (Front.cpp) and its command library agree on: the exit statuses, which
// command lines ask for the program's own help, and the entry points the library exports.
// Written with the C library alone: the front links no C++ library of its own, so that a tool's
// --help costs the C library's start-up, and a command loads the C++ library once, with the
// command library that needs it.
#pragma once
#include <cstring>

namespace cli {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // bad input, a file that cannot be read or written
inline constexpr int kUsage = 2;   // the command line itself is wrong

enum class ProgramHelpRequest {
    None,       // a command (or a wrong first word): the command line runs
    Asked,      // "--help", "-h" or a bare "help": the help on standard output, exit status 0
    NoCommand,  // nothing after the program's name: the help on standard error, exit status 2
};

// Decided from argv alone, the same way by the front and by cli::Run.
inline ProgramHelpRequest ProgramHelpRequested(int argc, const char* const* argv) {
    if (argc < 2) return ProgramHelpRequest::NoCommand;
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0) return ProgramHelpRequest::Asked;
    if (argc == 2 && std::strcmp(first, "help") == 0) return ProgramHelpRequest::Asked;
    return ProgramHelpRequest::None;
}

// The names a command library exports its entry points under (CommandLibrary.h declares them).
inline constexpr char kRunCommandLineSymbol[] = "cli_run_command_line";
inline constexpr char kProgramHelpSymbol[] = "cli_program_help";
inline constexpr char kCommandNamesSymbol[] = "cli_command_names";
using RunCommandLineEntry = int (*)(int argc, char** argv);
using ProgramHelpEntry = const char* (*)();
using CommandNamesEntry = const char* (*)();

}  // namespace cli

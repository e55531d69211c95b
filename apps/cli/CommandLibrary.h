// A tool's commands built as a shared library of their own, which the tool's front loads only
// when a command runs (Front.cpp). One file of the library defines the first two entry points
// with the bodies below and the library's cli::Program; CommandLibrary.cpp defines the third.
#pragma once
#include "cli/CommandLine.h"
#include "cli/Front.h"

extern "C" {
// Runs argv against the library's commands as cli::Run does; no exception leaves it.
__attribute__((visibility("default"))) int cli_run_command_line(int argc, char** argv);
// The program's help as `--help` prints it, for the build to give to the front.
__attribute__((visibility("default"))) const char* cli_program_help();
// The names of the library's commands, one a line, for the build to give to the front.
__attribute__((visibility("default"))) const char* cli_command_names();
}

namespace cli {
// The entry points' bodies.
int RunCommandLine(const Program& program, int argc, char** argv);
const char* ProgramHelpOf(const Program& program);
}  // namespace cli


// corvane's command library: the command-line tool for translation memories. The commands
// register themselves (Commands.cpp and its siblings); this file describes the program and
// exports the entry points its front (cli/Front.cpp) calls.
#include "Commands.h"
#include "cli/CommandLibrary.h"

namespace {

const cli::Program& Corvane() {
    static const cli::Program program{
        corvanetool::kProgram, "Create, fill, export, inspect and search translation memories.",
        "FILE, SRC and DST are memory files or server memories (postgresql://... or host=... dbname=...).\n"
        "A data file or query list that is read may be - for standard input.\n"
        "Exit status: 0 done, 1 bad input or a file that cannot be read or written, 2 a wrong command line.\n"};
    return program;
}

}  // namespace

extern "C" int cli_run_command_line(int argc, char** argv) { return cli::RunCommandLine(Corvane(), argc, argv); }
extern "C" const char* cli_program_help() { return cli::ProgramHelpOf(Corvane()); }

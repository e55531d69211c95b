// pelorin's command libraries: the program and the entry points its front (cli/Front.cpp) calls.
// Every library has it: the component's commands (ComponentCommands.cpp) alone, the commands on
// presentation files (PresentationCommands.cpp) alone, and every command.
#include "cli/CommandLibrary.h"

namespace {

const cli::Program& Pelorin() {
    static const cli::Program program{
        "pelorin", "The Pelorin component for automation clients, and presentations from the shell.", ""};
    return program;
}

}  // namespace

extern "C" int cli_run_command_line(int argc, char** argv) { return cli::RunCommandLine(Pelorin(), argc, argv); }
extern "C" const char* cli_program_help() { return cli::ProgramHelpOf(Pelorin()); }

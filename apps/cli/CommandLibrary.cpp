// The entry points' bodies of a tool's command library.
#include "cli/CommandLibrary.h"

#include <cstdio>
#include <string>

#include "cli/Manual.h"  // Commands()

namespace cli {

int RunCommandLine(const Program& program, int argc, char** argv) {
    try {
        return Run(program, argc, argv);
    } catch (...) {  // Run answers every std::exception; anything else must not reach the front's C frames
        std::fprintf(stderr, "%s: failed\n", program.name.c_str());
        return kFailed;
    }
}

// One program to a library: its help is written once, on the first question.
const char* ProgramHelpOf(const Program& program) {
    static const std::string text = ProgramHelpText(program);
    return text.c_str();
}

}  // namespace cli

extern "C" const char* cli_command_names() {
    static const std::string names = [] {
        std::string text;
        for (const cli::Command& command : cli::Commands()) text += command.name + "\n";
        return text;
    }();
    return names.c_str();
}

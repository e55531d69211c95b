// The entry points' bodies of a tool's command library.
#include "cli/CommandLibrary.h"

#include <cstdio>
#include <string>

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

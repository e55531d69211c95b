// The program a tool's users run. It answers the program's --help with the text its command
// library wrote at build time (PELORIN_FRONT_HELP), and for every other command line loads the
// command library (PELORIN_COMMAND_LIBRARY: the commands and, with them, the C++ library and the
// engines they use) and hands it argv. It links the C library alone, so that a --help does not
// map and relocate the dozens of libraries a command needs.
//
// The library is found as the program's own libraries would be: by its name, through
// LD_LIBRARY_PATH and then the program's RUNPATH ($ORIGIN/../lib/pelorin installed, the build's
// lib/ in the build tree). RTLD_GLOBAL puts it and what it needs in the global scope, where the
// libraries it loads in turn (font services, server store, add-ins) find them as they would in
// a program that linked them.
#include <dlfcn.h>

#include <cstdio>

#include "cli/Front.h"
#include PELORIN_FRONT_HELP  // kProgramHelp, kProgramName

namespace {

template <typename Entry>
Entry EntryOf(void* library, const char* symbol) {
    return reinterpret_cast<Entry>(::dlsym(library, symbol));
}

}  // namespace

int main(int argc, char** argv) {
    switch (cli::ProgramHelpRequested(argc, argv)) {
    case cli::ProgramHelpRequest::NoCommand: std::fputs(kProgramHelp, stderr); return cli::kUsage;
    case cli::ProgramHelpRequest::Asked: std::fputs(kProgramHelp, stdout); return cli::kOk;
    case cli::ProgramHelpRequest::None: break;
    }
    void* library = ::dlopen(PELORIN_COMMAND_LIBRARY, RTLD_LAZY | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "%s: its commands cannot be loaded (%s)\n", kProgramName, ::dlerror());
        return cli::kFailed;
    }
    const auto run = EntryOf<cli::RunCommandLineEntry>(library, cli::kRunCommandLineSymbol);
    if (!run) {
        std::fprintf(stderr, "%s: %s has no %s\n", kProgramName, PELORIN_COMMAND_LIBRARY, cli::kRunCommandLineSymbol);
        return cli::kFailed;
    }
    return run(argc, argv);
}

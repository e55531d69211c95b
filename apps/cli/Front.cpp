// The program a tool's users run. It answers the program's --help with the text its command
// library wrote at build time (PELORIN_FRONT_HELP), and for every other command line loads the
// command library (kCommandLibrary: the commands and, with them, the C++ library and the engines
// they use) and hands it argv; a command the tool also has in a lighter library (kLightCommands,
// such as pelorin's type library and registration, which need the component alone) is run from
// that one. It links the C library alone, so that a --help does not map and relocate the dozens
// of libraries a command needs.
//
// The library is found as the program's own libraries would be: in the first of the directories
// the loader searches for the program (LD_LIBRARY_PATH, then the RUNPATH with $ORIGIN expanded:
// $ORIGIN/../lib/pelorin installed, the build's lib/ in the build tree, then the system's) that
// holds it. The front asks the loader for that list and opens the library by its full path,
// because a bare name would be searched with the RUNPATH of whoever calls dlopen, and under the
// sanitizers that is their run-time library, which has none. RTLD_GLOBAL puts the library and
// what it needs in the global scope, where the libraries it loads in turn (font services, server
// store, add-ins) find them as they would in a program that linked them.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/Front.h"
#include PELORIN_FRONT_HELP  // kProgramName, kProgramHelp, kCommandLibrary, kLightCommands

namespace {

template <typename Entry>
Entry EntryOf(void* library, const char* symbol) {
    return reinterpret_cast<Entry>(::dlsym(library, symbol));
}

// The library that runs `command` (argv[1]).
const char* CommandLibraryFor(const char* command) {
    for (const LightCommand* light = kLightCommands; light->name; ++light)
        if (std::strcmp(command, light->name) == 0) return light->library;
    return kCommandLibrary;
}

// The first directory of the program's library search path that holds `name`, in `path`; false
// when none does (or the loader cannot say).
bool FindCommandLibrary(const char* name, char (&path)[PATH_MAX]) {
    void* self = ::dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!self || ::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0) return false;
    auto* directories = static_cast<Dl_serinfo*>(std::malloc(size.dls_size));
    if (!directories) return false;
    *directories = size;
    bool found = false;
    if (::dlinfo(self, RTLD_DI_SERINFO, directories) == 0) {
        for (unsigned int i = 0; i < directories->dls_cnt && !found; ++i) {
            const int length = std::snprintf(path, sizeof path, "%s/%s", directories->dls_serpath[i].dls_name, name);
            found = length > 0 && static_cast<std::size_t>(length) < sizeof path && ::access(path, F_OK) == 0;
        }
    }
    std::free(directories);
    return found;
}

// nullptr on failure, with dlerror() saying why.
void* OpenCommandLibrary(const char* name) {
    char path[PATH_MAX];
    // Not found on the search path: the loader's own search (its cache) has the last word.
    return ::dlopen(FindCommandLibrary(name, path) ? path : name, RTLD_LAZY | RTLD_GLOBAL);
}

}  // namespace

int main(int argc, char** argv) {
    switch (cli::ProgramHelpRequested(argc, argv)) {
    case cli::ProgramHelpRequest::NoCommand: std::fputs(kProgramHelp, stderr); return cli::kUsage;
    case cli::ProgramHelpRequest::Asked: std::fputs(kProgramHelp, stdout); return cli::kOk;
    case cli::ProgramHelpRequest::None: break;
    }
    const char* name = CommandLibraryFor(argv[1]);
    void* library = OpenCommandLibrary(name);
    if (!library) {
        std::fprintf(stderr, "%s: its commands cannot be loaded (%s)\n", kProgramName, ::dlerror());
        return cli::kFailed;
    }
    const auto run = EntryOf<cli::RunCommandLineEntry>(library, cli::kRunCommandLineSymbol);
    if (!run) {
        std::fprintf(stderr, "%s: %s has no %s\n", kProgramName, name, cli::kRunCommandLineSymbol);
        return cli::kFailed;
    }
    return run(argc, argv);
}

// The automation client's view of the component: its type library and its registration. They
// need the component alone, so the front runs them from a library that links nothing else.
#include <cstdio>

#include "cli/CommandLine.h"
#include "host/PelorinPServer.h"

namespace {

int Report(const char* what, int32_t result) {
    if (result == 0) {
        std::printf("%s: done\n", what);
        return cli::kOk;
    }
    std::fprintf(stderr, "pelorin %s: failed (0x%08X)\n", what, static_cast<unsigned>(result));
    return cli::kFailed;
}

int TypeLibrary(const cli::Arguments& arguments) {
    const auto& library = host::PelorinPLibrary();
    std::fputs((arguments.Has("--json") ? library.ToJson() + "\n" : library.ToText()).c_str(), stdout);
    return std::fflush(stdout) == 0 ? cli::kOk : cli::kFailed;
}

const cli::Registration kTypeLibrary({"typelib", "", "print the component's type library", 0, 0,
                                      {cli::Flag("--json", "as JSON")}, TypeLibrary, ""});
const cli::Registration kRegister({"register", "", "register the component's classes for this user", 0, 0, {},
                                   [](const cli::Arguments&) { return Report("register", DllRegisterServer()); }, ""});
const cli::Registration kUnregister({"unregister", "", "remove them again", 0, 0, {},
                                     [](const cli::Arguments&) { return Report("unregister", DllUnregisterServer()); },
                                     ""});

}  // namespace

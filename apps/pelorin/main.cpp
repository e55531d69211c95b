// pelorin: the automation client's view of the component — its type library, registration.
#include <cstdio>
#include <cstring>
#include <string>

#include "PresentationCommands.h"
#include "WholePresentationCommands.h"
#include "host/PelorinPServer.h"

namespace {

// Returns the exit code as well as printing, so a caller can write `return Usage()`; the text goes
// to stderr, which keeps it out of redirected typelib output.
int Usage() {
    std::fputs(
        "usage: pelorin typelib [--json]   print the component's type library\n"
        "       pelorin register           register the component's classes for this user\n"
        "       pelorin unregister         remove them again\n"
        "       pelorin text|pseudo|restore ...   presentation files (pelorin text for details)\n"
        "       pelorin extract|cleanup|stats|analyse FILE.pptx [--memory FILE]\n"
        "       pelorin batch extract|cleanup|stats JOBFILE\n",
        stderr);
    return 2;
}

// Only zero counts as success, so a positive status is reported as a failure too. The cast gives
// %08X the unsigned value it expects: -2147467259 prints as 0x80004005.
int Report(const char* what, int32_t result) {
    if (result == 0) {
        std::printf("%s: done\n", what);
        return 0;
    }
    std::fprintf(stderr, "%s failed (0x%08X)\n", what, static_cast<unsigned>(result));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Shifted by one, the command word becomes the callee's argv[0]: `pelorin text a.pptx` arrives
    // as two arguments, "text" first.
    if (pelorin_tool::IsPresentationCommand(argv[1])) return pelorin_tool::RunPresentationCommand(argc - 1, argv + 1);
    if (pelorin_tool::IsWholePresentationCommand(argv[1])) return pelorin_tool::RunWholePresentationCommand(argc - 1, argv + 1);
    if (command == "typelib") {
        const bool json = argc > 2 && std::strcmp(argv[2], "--json") == 0;
        if (argc > 2 && !json) return Usage();
        const auto& library = host::PelorinPLibrary();
        // The temporary string lives until fputs returns, so its c_str() stays valid.
        std::fputs((json ? library.ToJson() + "\n" : library.ToText()).c_str(), stdout);
        return 0;
    }
    // An extra argument falls through to the usage text, and nothing is registered.
    if (command == "register" && argc == 2) return Report("register", DllRegisterServer());
    if (command == "unregister" && argc == 2) return Report("unregister", DllUnregisterServer());
    return Usage();
}

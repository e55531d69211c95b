// The commands about Corvane as an automation server: register, unregister, typelib.
#include <cstdio>
#include <iostream>

#include "Commands.h"
#include "corvane/CorvaneServer.h"

// The names carry no namespace, so the linker decides whose pair of entry points these two
// declarations reach.
extern "C" int32_t DllRegisterServer();
extern "C" int32_t DllUnregisterServer();

namespace corvanetool {
namespace {

// Zero from the entry point means success. Any other result goes to Fail, and the message leaves
// the number out.
int Registering(bool add) {
    const int32_t result = add ? DllRegisterServer() : DllUnregisterServer();
    if (result != 0) return Fail(std::string("cannot ") + (add ? "register" : "unregister") + " the segment-lookup control");
    std::printf("%s PPCorvaneLib.PPCorvane\n", add ? "registered" : "unregistered");
    return cli::kOk;
}

int TypeLibrary(const cli::Arguments& arguments) {
    const bool json = arguments.Has("--json");
    // Both libraries are printed one after the other, so --json yields two documents, each ended
    // by a newline, and not one array.
    for (const automation::TypeLibrary* library : {&corvane::CorvaneTypeLibrary(), &corvane::LookupControlTypeLibrary()})
        std::cout << (json ? library->ToJson() : library->ToText()) << '\n';
    // Buffered text may fail only when it is written out, so the flush has to come before the
    // stream state is tested.
    std::cout.flush();
    return std::cout ? cli::kOk : Fail("cannot write the output");
}

const cli::Registration kRegister({"register", "", "register the segment-lookup control in the class store", 0, 0, {},
                                   [](const cli::Arguments&) { return Registering(true); }, ""});
const cli::Registration kUnregister({"unregister", "", "remove it from the class store again", 0, 0, {},
                                     [](const cli::Arguments&) { return Registering(false); }, ""});
const cli::Registration kTypeLibrary({"typelib", "", "print Corvane's interfaces", 0, 0,
                                      {cli::Flag("--json", "as JSON")}, TypeLibrary, ""});

}  // namespace
}  // namespace corvanetool

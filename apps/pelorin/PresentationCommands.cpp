// pelorin text: opens a presentation in the presentation program, read-only and without a
// window, and lists its paragraphs.
#include "PresentationCommands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "PresentationText.h"
#include "automation/Error.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

int Usage() {
    std::fputs("usage: pelorin text FILE.pptx [--json]   list every paragraph with its place\n", stderr);
    return 2;
}

int Text(int argc, char** argv) {
    const bool json = argc == 3 && std::strcmp(argv[2], "--json") == 0;
    if (argc != 2 && !json) return Usage();
    auto app = powerpoint::Application::Start();
    int status = 0;
    try {
        const powerpoint::Presentation& presentation = app->GetPresentations().Open(argv[1], true, false, false);
        const auto paragraphs = ParagraphsInSequence(presentation);
        const std::string listing = json ? JsonListing(paragraphs, presentation) : TextListing(paragraphs);
        if (std::fputs(listing.c_str(), stdout) < 0 || std::fflush(stdout) != 0) status = 1;
    } catch (const automation::Error& e) {
        std::fprintf(stderr, "pelorin text: %s\n", e.description().c_str());
        status = 1;
    }
    app->Quit();
    return status;
}

}  // namespace

bool IsPresentationCommand(const char* command) { return std::strcmp(command, "text") == 0; }

int RunPresentationCommand(int argc, char** argv) {
    if (std::strcmp(argv[0], "text") == 0) return Text(argc, argv);
    return Usage();
}

}  // namespace pelorin_tool

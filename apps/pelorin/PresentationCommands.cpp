// pelorin text, pseudo and restore: each opens a presentation in the presentation program,
// read-only and without a window; pseudo and restore work through the add-in and save a copy.
#include "PresentationCommands.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "PresentationText.h"
#include "addin/PseudoTranslation.h"
#include "addin/PelorinProject.h"
#include "addin/TranslationSequence.h"
#include "automation/Error.h"
#include "platform/FileSystem.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

int Usage() {
    std::fputs(
        "usage: pelorin text FILE.pptx [--json]            list every paragraph with its place\n"
        "       pelorin pseudo IN.pptx OUT.pptx [--skip-hidden]   pseudo-translate every segment, sources kept\n"
        "       pelorin restore IN.pptx OUT.pptx           put the kept sources back\n",
        stderr);
    return 2;
}

// Runs `work` on the presentation opened from `path`, in a program started for it.
int WithPresentation(const char* command, const char* path, const std::function<int(powerpoint::Presentation&)>& work) {
    auto app = powerpoint::Application::Start();
    int status = 1;
    try {
        status = work(app->GetPresentations().Open(path, true, false, false));
    } catch (const automation::Error& e) {
        std::fprintf(stderr, "pelorin %s: %s\n", command, e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelorin %s: %s\n", command, e.what());
    }
    app->Quit();
    return status;
}

int Text(int argc, char** argv) {
    const bool json = argc == 3 && std::strcmp(argv[2], "--json") == 0;
    if (argc != 2 && !json) return Usage();
    return WithPresentation("text", argv[1], [&](powerpoint::Presentation& presentation) {
        const auto paragraphs = ParagraphsInSequence(presentation);
        const std::string listing = json ? JsonListing(paragraphs, presentation) : TextListing(paragraphs);
        return std::fputs(listing.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    });
}

// The add-in's segmentation rules, as the add-in file below the component's directory names them.
addin::Segmenter AddInSegmenter() {
    const std::string addInFile =
        platform::ModuleDirectoryOf(reinterpret_cast<const void*>(&addin::PseudoTranslate)) + "/Templates/Pelorin.ppa";
    return addin::Segmenter::FromFile(addin::SegmentationRulesPath(addInFile));
}

int Pseudo(int argc, char** argv) {
    const bool skipHidden = argc == 4 && std::strcmp(argv[3], "--skip-hidden") == 0;
    if (argc != 3 && !skipHidden) return Usage();
    return WithPresentation("pseudo", argv[1], [&](powerpoint::Presentation& presentation) {
        const int count = addin::PseudoTranslate(presentation, AddInSegmenter(), addin::StoredTranslationSequence(),
                                                 skipHidden ? addin::HiddenSlides::LeftOut : addin::HiddenSlides::Last);
        presentation.SaveAs(argv[2]);
        std::printf("%d segment%s pseudo-translated into %s\n", count, count == 1 ? "" : "s", argv[2]);
        return 0;
    });
}

int Restore(int argc, char** argv) {
    if (argc != 3) return Usage();
    return WithPresentation("restore", argv[1], [&](powerpoint::Presentation& presentation) {
        const int count = addin::RestoreSources(presentation, AddInSegmenter(), addin::StoredTranslationSequence());
        presentation.SaveAs(argv[2]);
        std::printf("%d source%s put back into %s\n", count, count == 1 ? "" : "s", argv[2]);
        return 0;
    });
}

}  // namespace

bool IsPresentationCommand(const char* command) {
    return std::strcmp(command, "text") == 0 || std::strcmp(command, "pseudo") == 0 || std::strcmp(command, "restore") == 0;
}

int RunPresentationCommand(int argc, char** argv) {
    if (std::strcmp(argv[0], "text") == 0) return Text(argc, argv);
    if (std::strcmp(argv[0], "pseudo") == 0) return Pseudo(argc, argv);
    if (std::strcmp(argv[0], "restore") == 0) return Restore(argc, argv);
    return Usage();
}

}  // namespace pelorin_tool

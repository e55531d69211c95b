// pelorin text, pseudo and restore: each opens a presentation in the presentation program,
// read-only and without a window; pseudo and restore work through the add-in and save a copy.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "Coverage.h"
#include "PresentationText.h"
#include "addin/PelorinProject.h"
#include "addin/PseudoTranslation.h"
#include "addin/TranslationSequence.h"
#include "automation/Error.h"
#include "cli/CommandLine.h"
#include "host/AddInMacros.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

// A presentation given on standard input, copied into a temporary file for the presentation
// program to open (a .pptx is a zip archive, read by seeking); the file goes with the object.
class StandardInputCopy {
public:
    StandardInputCopy() {
        const char* directory = std::getenv("TMPDIR");
        // An empty TMPDIR is treated like an unset one and gives /tmp; otherwise the file would
        // land in the root directory.
        path_ = std::string(directory && *directory ? directory : "/tmp") + "/pelorin-stdin-XXXXXX.pptx";
        // mkstemps replaces the six X characters inside path_ itself, so afterwards path_ holds
        // the real name. The 5 is the length of the ".pptx" suffix it must leave alone; change
        // both together.
        const int fd = ::mkstemps(path_.data(), 5);
        if (fd < 0) throw std::runtime_error("cannot write " + path_ + " for standard input: " + std::strerror(errno));
        char buffer[1 << 16];
        int writeError = 0;
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
            // Only the first failure is kept. Later blocks are still read but no longer written,
            // so the program feeding the pipe can finish. A short write counts as a failure too,
            // and ENOSPC stands in when errno is 0.
            if (writeError == 0 && ::write(fd, buffer, got) != static_cast<ssize_t>(got)) writeError = errno ? errno : ENOSPC;
        }
        // fread returns 0 at the end of input as well as on an error; only ferror tells the two
        // apart.
        const bool readFailed = std::ferror(stdin);
        ::close(fd);
        // A constructor that throws gets no destructor call, so the temporary file has to be
        // removed here.
        if (readFailed || writeError) {
            ::unlink(path_.c_str());
            throw std::runtime_error(readFailed ? std::string("cannot read standard input")
                                                : "cannot write " + path_ + " for standard input: " + std::strerror(writeError));
        }
    }
    ~StandardInputCopy() { ::unlink(path_.c_str()); }
    // Not copyable, because two objects with one path would both delete the file, the first while
    // the second still needs it.
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int Text(const cli::Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    // Declared before the program is started and outside the try block, so the temporary file is
    // still there until after Quit.
    std::unique_ptr<StandardInputCopy> copy;
    if (cli::IsStandardInput(file)) copy = std::make_unique<StandardInputCopy>();
    auto app = powerpoint::Application::Start();
    int status = cli::kOk;
    try {
        const powerpoint::Presentation& presentation =
            app->GetPresentations().Open(copy ? copy->path() : file, true, false, false);
        // The list points into the presentation's own paragraphs, so the listing must be built
        // before the program quits.
        const auto paragraphs = ParagraphsInSequence(presentation);
        // --coverage wins when both flags are given.
        const std::string listing = arguments.Has("--coverage") ? CoverageListing(LeftOutTexts(presentation))
                                    : arguments.Has("--json")   ? JsonListing(paragraphs, presentation)
                                                                : TextListing(paragraphs);
        // fputs may only fill the buffer, so the flush is what shows whether the listing really
        // got out.
        if (std::fputs(listing.c_str(), stdout) < 0 || std::fflush(stdout) != 0) status = cli::kFailed;
    } catch (const automation::Error& e) {
        std::fprintf(stderr, "pelorin text: %s\n", e.description().c_str());
        status = cli::kFailed;
    }
    app->Quit();
    return status;
}

const cli::Registration kText({"text", "FILE.pptx", "list every paragraph with its place", 1, 1,
                               {cli::Flag("--json", "a JSON array with the runs' formatting"),
                                cli::Flag("--coverage", "what is not offered for translation, and why")},
                               Text,
                               "FILE.pptx may be - for standard input.\n"});


// Runs `work` on the presentation opened from `path`, in a program started for it.
int WithPresentation(const char* command, const std::string& path,
                     const std::function<int(powerpoint::Presentation&)>& work) {
    // Pseudo and Restore share this frame. Whatever automation or standard exception comes from
    // opening the deck or from `work` becomes a message naming the command, the status stays
    // failed, and the program is still told to quit.
    auto app = powerpoint::Application::Start();
    int status = cli::kFailed;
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

// The add-in's segmentation rules, as the add-in file below the component's directory names them.
addin::Segmenter AddInSegmenter() {
    return addin::Segmenter::FromFile(addin::SegmentationRulesPath(host::AddInFilePath()));
}

int Pseudo(const cli::Arguments& arguments) {
    // A reference into the arguments, captured by reference below; this holds because
    // WithPresentation runs the work before it returns.
    const std::string& out = arguments.operands[1];
    const bool skipHidden = arguments.Has("--skip-hidden");
    return WithPresentation("pseudo", arguments.operands[0], [&](powerpoint::Presentation& presentation) {
        // The segmenter is made inside the work, so an exception from loading its rules is
        // reported by WithPresentation. Without --skip-hidden, hidden slides are still translated,
        // after the others.
        const int count = addin::PseudoTranslate(presentation, AddInSegmenter(), addin::StoredTranslationSequence(),
                                                 skipHidden ? addin::HiddenSlides::LeftOut : addin::HiddenSlides::Last);
        presentation.SaveAs(out);
        std::printf("%s pseudo-translated into %s\n", cli::Counted(static_cast<std::size_t>(count), "segment", "segments").c_str(),
                    out.c_str());
        return cli::kOk;
    });
}

int Restore(const cli::Arguments& arguments) {
    const std::string& out = arguments.operands[1];
    return WithPresentation("restore", arguments.operands[0], [&](powerpoint::Presentation& presentation) {
        // Uses the same segmenter and stored sequence as Pseudo, but offers no choice about hidden
        // slides. The count it returns is the number of sources reported below.
        const int count = addin::RestoreSources(presentation, AddInSegmenter(), addin::StoredTranslationSequence());
        presentation.SaveAs(out);
        std::printf("%s put back into %s\n", cli::Counted(static_cast<std::size_t>(count), "source", "sources").c_str(),
                    out.c_str());
        return cli::kOk;
    });
}

// Pseudo and Restore both read the deck as operand 0 and the copy as operand 1 without checking,
// which the pair 2, 2 here and below matches.
const cli::Registration kPseudo({"pseudo", "IN.pptx OUT.pptx", "pseudo-translate every segment, sources kept", 2, 2,
                                 {cli::Flag("--skip-hidden", "leave hidden slides out")}, Pseudo, ""});
const cli::Registration kRestore({"restore", "IN.pptx OUT.pptx", "put the kept sources back", 2, 2, {}, Restore, ""});

}  // namespace
}  // namespace pelorin_tool

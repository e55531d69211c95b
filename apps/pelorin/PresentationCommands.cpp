// pelorin text: opens a presentation in the presentation program, read-only and without a
// window, and lists its paragraphs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "PresentationText.h"
#include "automation/Error.h"
#include "cli/CommandLine.h"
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
        path_ = std::string(directory && *directory ? directory : "/tmp") + "/pelorin-stdin-XXXXXX.pptx";
        const int fd = ::mkstemps(path_.data(), 5);
        if (fd < 0) throw std::runtime_error("cannot make a temporary file for standard input");
        char buffer[1 << 16];
        bool failed = false;
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
            failed = failed || ::write(fd, buffer, got) != static_cast<ssize_t>(got);
        failed = failed || std::ferror(stdin);
        ::close(fd);
        if (failed) {
            ::unlink(path_.c_str());
            throw std::runtime_error("cannot read standard input");
        }
    }
    ~StandardInputCopy() { ::unlink(path_.c_str()); }
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int Text(const cli::Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    std::unique_ptr<StandardInputCopy> copy;
    if (cli::IsStandardInput(file)) copy = std::make_unique<StandardInputCopy>();
    auto app = powerpoint::Application::Start();
    int status = cli::kOk;
    try {
        const powerpoint::Presentation& presentation =
            app->GetPresentations().Open(copy ? copy->path() : file, true, false, false);
        const auto paragraphs = ParagraphsInSequence(presentation);
        const std::string listing =
            arguments.Has("--json") ? JsonListing(paragraphs, presentation) : TextListing(paragraphs);
        if (std::fputs(listing.c_str(), stdout) < 0 || std::fflush(stdout) != 0) status = cli::kFailed;
    } catch (const automation::Error& e) {
        std::fprintf(stderr, "pelorin text: %s\n", e.description().c_str());
        status = cli::kFailed;
    }
    app->Quit();
    return status;
}

const cli::Registration kText({"text", "FILE.pptx", "list every paragraph with its place", 1, 1,
                               {cli::Flag("--json", "a JSON array with the runs' formatting")}, Text,
                               "FILE.pptx may be - for standard input.\n"});

}  // namespace
}  // namespace pelorin_tool

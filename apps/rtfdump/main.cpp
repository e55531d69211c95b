// rtfdump: the RTF reader from the command line — the text of a file, its runs of equal format
// as JSON lines, or the file rewritten as the box writes RTF.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "cli/CommandLine.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"
#include "rtfbox/Runs.h"

namespace {

// The whole input, read with the C library so that a directory or an unreadable file is a
// message and not an exception from a stream.
std::string ReadInput(const std::string& path) {
    // Messages use this name in place of the raw path, which may stand for standard input.
    const std::string name = cli::DisplayName(path);
    std::FILE* file = cli::IsStandardInput(path) ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot read " + name + ": " + std::strerror(errno));
    struct stat info {};
    // On POSIX systems a directory can be opened for reading and fails only at the first read, so
    // it is recognised here and reported with the matching system message.
    if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        // Standard input was not opened here, so it is left open on this path and after reading.
        if (file != stdin) std::fclose(file);
        throw std::runtime_error("cannot read " + name + ": " + std::strerror(EISDIR));
    }
    std::string content;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    const bool failed = std::ferror(file);
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    if (file != stdin) std::fclose(file);
    // EIO stands in when errno is zero, so that the message does not report success as the cause.
    if (failed) throw std::runtime_error("cannot read " + name + ": " + std::strerror(error ? error : EIO));
    return content;
}

// With the C library's stdio: the program has no use for the C++ streams, whose set-up would be
// most of its start-up.
int Write(const std::string& output) {
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0)
        throw std::runtime_error("cannot write the output");
    return cli::kOk;
}

// Builds a command from a rendering function: the operand goes through ReadInput, ReadRtf,
// `render` and Write. `render` is a plain function pointer, so lambdas passed for it must capture
// nothing. The command's own lambda copies the pointer, as it runs after this call has returned.
cli::Command Dump(std::string name, std::string summary, std::string (*render)(const rtfbox::Document&)) {
    return {std::move(name), "FILE", std::move(summary), 1, 1, {},
            [render](const cli::Arguments& arguments) {
                return Write(render(rtfbox::ReadRtf(ReadInput(arguments.operands[0]))));
            },
            {}};
}

const cli::Registration kText(Dump("text", "the plain text (UTF-8, paragraph ends and line breaks as newlines)",
                                   [](const rtfbox::Document& d) { return rtfbox::PlainTextOf(d); }));
const cli::Registration kRuns(Dump("runs", "one JSON object per line for each run of equal format",
                                   [](const rtfbox::Document& d) {
                                       std::string out;
                                       // Each object ends with its own newline, so a document
                                       // without runs prints nothing.
                                       for (const auto& run : rtfbox::RunsOf(d)) out += rtfbox::RunAsJson(run) + '\n';
                                       return out;
                                   }));
const cli::Registration kRewrite(Dump("rewrite", "the file read and written again as the box writes RTF",
                                      [](const rtfbox::Document& d) {
                                          return rtfbox::WriteRtf(d, {.exchangeMode = true});
                                      }));

}  // namespace

int main(int argc, char** argv) {
    return cli::Run({"rtfdump", "What the RTF reader makes of a file.",
                     "FILE may be - for standard input. Exit status: 0 done, 1 a file that cannot be read, 2 a wrong\n"
                     "command line.\n"},
                    argc, argv);
}

// rtfdump: the RTF reader from the command line — the text of a file, its runs of equal format
// as JSON lines, or the file rewritten as the box writes RTF.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"
#include "rtfbox/Runs.h"

namespace {

int Usage() {
    std::fputs(
        "usage: rtfdump text FILE      the plain text (UTF-8, paragraph ends as newlines)\n"
        "       rtfdump runs FILE      one JSON line per run of equal format\n"
        "       rtfdump rewrite FILE   the file rewritten as RTF of the box's own dialect\n"
        "FILE may be - for standard input.\n",
        stderr);
    return 2;
}

std::optional<std::string> ReadInput(const std::string& path) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        return buffer.str();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return content;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string command = argv[1];
    if (command != "text" && command != "runs" && command != "rewrite") return Usage();
    errno = 0;
    const auto input = ReadInput(argv[2]);
    if (!input) {
        std::fprintf(stderr, "rtfdump: cannot read %s: %s\n", argv[2], std::strerror(errno ? errno : EIO));
        return 1;
    }
    const rtfbox::Document document = rtfbox::ReadRtf(*input);
    if (command == "text") {
        std::cout << rtfbox::PlainTextOf(document);
    } else if (command == "runs") {
        for (const auto& run : rtfbox::RunsOf(document)) std::cout << rtfbox::RunAsJson(run) << '\n';
    } else {
        std::cout << rtfbox::WriteRtf(document, {.exchangeMode = true});
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

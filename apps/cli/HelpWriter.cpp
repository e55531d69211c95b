// Build step: loads a tool's command library and writes the header its front prints --help from
// (Front.cpp), so that the front's help is the one the library's command table gives.
// Usage: cli_help_writer LIBRARY PROGRAM HEADER
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/Front.h"

namespace {

// `text` as a C++ string literal, one source line per line of text.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += i + 1 < text.size() ? "\\n\"\n    \"" : "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: cli_help_writer LIBRARY PROGRAM HEADER\n");
        return cli::kUsage;
    }
    void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cli_help_writer: %s\n", ::dlerror());
        return cli::kFailed;
    }
    const auto help = reinterpret_cast<cli::ProgramHelpEntry>(::dlsym(library, cli::kProgramHelpSymbol));
    if (!help) {
        std::fprintf(stderr, "cli_help_writer: %s has no %s\n", argv[1], cli::kProgramHelpSymbol);
        return cli::kFailed;
    }
    const std::string part = std::string(argv[3]) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << "// Written by cli_help_writer from " << argv[2] << "'s command library: the program's --help.\n"
            << "#pragma once\n"
            << "inline constexpr char kProgramName[] = " << Literal(argv[2]) << ";\n"
            << "inline constexpr char kProgramHelp[] =\n    " << Literal(help()) << ";\n";
        if (!out.flush()) {
            std::fprintf(stderr, "cli_help_writer: cannot write %s\n", part.c_str());
            return cli::kFailed;
        }
    }
    if (std::rename(part.c_str(), argv[3]) != 0) {
        std::perror("cli_help_writer");
        return cli::kFailed;
    }
    return cli::kOk;
}

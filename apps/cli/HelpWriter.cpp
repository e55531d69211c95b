// Build step: loads a tool's command library and writes the header its front works from
// (Front.cpp): the program's help from the library's own command table, the library's file name,
// and, for each lighter library the tool has for some of its commands, the commands it answers
// with that library's file name.
// Usage: cli_help_writer HEADER PROGRAM LIBRARY [LIGHT_LIBRARY...]
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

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

void* Open(const std::string& path) {
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(::dlerror());
    return library;
}

template <typename Entry>
Entry EntryOf(void* library, const std::string& path, const char* symbol) {
    auto entry = reinterpret_cast<Entry>(::dlsym(library, symbol));
    if (!entry) throw std::runtime_error(path + " has no " + symbol);
    return entry;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Header(const std::string& program, const std::string& libraryPath, const std::vector<std::string>& lightPaths) {
    void* library = Open(libraryPath);
    const std::string help = EntryOf<cli::ProgramHelpEntry>(library, libraryPath, cli::kProgramHelpSymbol)();
    const std::vector<std::string> commands =
        Lines(EntryOf<cli::CommandNamesEntry>(library, libraryPath, cli::kCommandNamesSymbol)());
    std::vector<std::string> lightNames;
    std::string lightCommands;
    for (const std::string& lightPath : lightPaths) {
        void* light = Open(lightPath);
        for (const std::string& name : Lines(EntryOf<cli::CommandNamesEntry>(light, lightPath, cli::kCommandNamesSymbol)())) {
            // The help, the manual and every other command line come from the whole library.
            if (std::find(commands.begin(), commands.end(), name) == commands.end())
                throw std::runtime_error(lightPath + " has " + name + ", which " + libraryPath + " lacks");
            // Each command has one library to run it; two light ones would leave it to chance.
            if (std::find(lightNames.begin(), lightNames.end(), name) != lightNames.end())
                throw std::runtime_error(lightPath + " has " + name + ", which another light library has too");
            lightNames.push_back(name);
            lightCommands += "{" + Literal(name) + ", " + Literal(FileName(lightPath)) + "}, ";
        }
    }
    return "// Written by cli_help_writer from " + program + "'s command library: the program's --help.\n"
           "#pragma once\n"
           "inline constexpr char kProgramName[] = " + Literal(program) + ";\n"
           "inline constexpr char kCommandLibrary[] = " + Literal(FileName(libraryPath)) + ";\n"
           "// The commands run from a lighter library, which links less than the whole one.\n"
           "struct LightCommand {\n"
           "    const char* name;\n"
           "    const char* library;\n"
           "};\n"
           "inline constexpr LightCommand kLightCommands[] = {" + lightCommands + "{nullptr, nullptr}};\n"
           "inline constexpr char kProgramHelp[] =\n    " + Literal(help) + ";\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: cli_help_writer HEADER PROGRAM LIBRARY [LIGHT_LIBRARY...]\n");
        return cli::kUsage;
    }
    const std::string header = argv[1];
    std::string text;
    try {
        text = Header(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cli_help_writer: %s\n", e.what());
        return cli::kFailed;
    }
    const std::string part = header + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "cli_help_writer: cannot write %s\n", part.c_str());
            return cli::kFailed;
        }
    }
    if (std::rename(part.c_str(), header.c_str()) != 0) {
        std::perror("cli_help_writer");
        return cli::kFailed;
    }
    return cli::kOk;
}

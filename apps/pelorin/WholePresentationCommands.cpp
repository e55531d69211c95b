// The whole-presentation commands' arguments and dispatch.
#include "WholePresentationCommands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace pelorin_tool {
namespace {

constexpr const char* kUsage =
    "usage: pelorin extract FILE.pptx [--memory FILE]   the text as XLIFF 1.2 beside the deck\n"
    "       pelorin cleanup FILE.pptx [--memory FILE]   remove the kept sources, save the deck\n"
    "       pelorin stats FILE.pptx [--memory FILE]     add the deck's statistics to its report file\n"
    "       pelorin analyse FILE.pptx [--memory FILE]   match analysis against the memory\n"
    "       pelorin batch extract|cleanup|stats JOBFILE  the same over the decks of a job file\n";

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "pelorin: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

struct DeckCommand {
    const char* name;
    int (*run)(const DeckArguments&);
};
constexpr DeckCommand kDeckCommands[] = {
    {"extract", &ExtractCommand}, {"cleanup", &CleanupCommand}, {"stats", &StatsCommand}, {"analyse", &AnalyseCommand}};

// FILE [--memory FILE], in either order; both files must exist.
int ParseDeckArguments(int argc, char** argv, DeckArguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--memory") == 0) {
            if (++i == argc) return Usage("--memory needs a memory file");
            arguments.memoryFile = argv[i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return Usage((std::string("unknown option ") + argv[i]).c_str());
        } else if (arguments.deck.empty()) {
            arguments.deck = argv[i];
        } else {
            return Usage("one presentation at a time; use batch for more");
        }
    }
    if (arguments.deck.empty()) return Usage("no presentation named");
    std::error_code ignored;
    for (const std::string& file : {arguments.deck, arguments.memoryFile}) {
        if (!file.empty() && !std::filesystem::is_regular_file(file, ignored)) {
            std::fprintf(stderr, "pelorin %s: there is no file %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    // The program compares full names: give it absolute paths.
    arguments.deck = std::filesystem::absolute(arguments.deck).lexically_normal().string();
    if (!arguments.memoryFile.empty()) {
        arguments.memoryFile = std::filesystem::absolute(arguments.memoryFile).lexically_normal().string();
    }
    return 0;
}

}  // namespace

bool IsWholePresentationCommand(const char* command) {
    for (const DeckCommand& deck : kDeckCommands) {
        if (std::strcmp(command, deck.name) == 0) return true;
    }
    return std::strcmp(command, "batch") == 0;
}

int RunWholePresentationCommand(int argc, char** argv) {
    if (std::strcmp(argv[0], "batch") == 0) {
        if (argc != 3) return Usage("batch needs an operation and a job file");
        const std::string operation = argv[1];
        if (operation != "extract" && operation != "cleanup" && operation != "stats") {
            return Usage(("batch runs extract, cleanup or stats, not " + operation).c_str());
        }
        return BatchCommand(operation, argv[2]);
    }
    for (const DeckCommand& deck : kDeckCommands) {
        if (std::strcmp(argv[0], deck.name) != 0) continue;
        DeckArguments arguments;
        if (const int problem = ParseDeckArguments(argc, argv, arguments)) return problem;
        return deck.run(arguments);
    }
    return Usage(nullptr);
}

}  // namespace pelorin_tool

// The whole-presentation commands of the pelorin tool, each a thin call of the component's entry
// object: extract, cleanup, stats and analyse on one deck, and batch over a job file.
#pragma once
#include <string>

namespace pelorin_tool {

struct DeckArguments {
    std::string deck;        // the presentation file
    std::string memoryFile;  // --memory: a memory to open in the translation-memory application
};

// Whether `command` is one of them.
bool IsWholePresentationCommand(const char* command);
// Runs one; `argv[0]` is the command's name. Answers the exit code: 0 done, 1 failed, 2 usage.
int RunWholePresentationCommand(int argc, char** argv);

int ExtractCommand(const DeckArguments& arguments);
int CleanupCommand(const DeckArguments& arguments);
int StatsCommand(const DeckArguments& arguments);
int AnalyseCommand(const DeckArguments& arguments);
// `operation`: extract, cleanup or stats.
int BatchCommand(const std::string& operation, const std::string& jobFile);

}  // namespace pelorin_tool

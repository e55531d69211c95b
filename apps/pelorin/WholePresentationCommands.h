// What the whole-presentation commands of the pelorin tool share: the deck and the memory a
// command line names, checked, and the command's run in a session with the component.
#pragma once
#include <functional>
#include <string>

#include "HostSession.h"
#include "cli/CommandLine.h"

namespace pelorin_tool {

struct DeckArguments {
    std::string deck;        // the presentation file, as an absolute path
    std::string memoryFile;  // --memory: a memory to open in the translation-memory application
};

// The option every deck command takes.
cli::Option MemoryOption();
// Checks the files the command line names and runs `work` with them in a session; the exit
// code: 0 done, 1 a file missing or the work failed.
int RunDeckCommand(const char* command, const cli::Arguments& arguments,
                   const std::function<void(HostSession&, const DeckArguments&)>& work);

}  // namespace pelorin_tool

// The whole-presentation commands' arguments.
#include "WholePresentationCommands.h"

#include <cstdio>
#include <filesystem>

namespace pelorin_tool {

// Gives the deck commands their common memory option and their common way of running.
// RunDeckCommand checks the named files first, so a missing one is reported before any session
// starts, then makes the paths absolute and passes them to the command's work inside RunInSession.
cli::Option MemoryOption() {
    return cli::TextOption("--memory", "FILE", "open this memory in the translation-memory application");
}

int RunDeckCommand(const char* command, const cli::Arguments& arguments,
                   const std::function<void(HostSession&, const DeckArguments&)>& work) {
    DeckArguments deck{arguments.operands.at(0), arguments.Text("--memory")};
    std::error_code ignored;
    for (const std::string& file : {deck.deck, deck.memoryFile}) {
        // An empty name is passed over, which is how a command without --memory gets through. With
        // the error code overload, a path that cannot be examined counts as missing instead of
        // throwing.
        if (!file.empty() && !std::filesystem::is_regular_file(file, ignored)) {
            std::fprintf(stderr, "pelorin %s: there is no file %s\n", command, file.c_str());
            return cli::kFailed;
        }
    }
    // The program compares full names: it is given absolute paths.
    deck.deck = std::filesystem::absolute(deck.deck).lexically_normal().string();
    // Without a memory the name stays empty and is not turned into a path.
    if (!deck.memoryFile.empty()) deck.memoryFile = std::filesystem::absolute(deck.memoryFile).lexically_normal().string();
    return RunInSession(std::string("pelorin ") + command, deck.memoryFile,
                        [&](HostSession& session) { work(session, deck); });
}

}  // namespace pelorin_tool

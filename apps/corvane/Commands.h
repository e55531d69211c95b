// What the corvane tool's commands share: opening a memory, turning the engine's failures into
// one line and exit status 1, and writing a file so that a failure leaves none behind. Each
// command registers itself with the shared command line (cli/CommandLine.h) in its own file.
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "cli/CommandLine.h"
#include "corvane/Memory.h"

namespace corvanetool {

inline constexpr const char* kProgram = "corvane";

// Prints "corvane: MESSAGE" on standard error; returns cli::kFailed.
int Fail(const std::string& message);
// Runs a command body, turning the engine's failures into one line and exit status 1.
int Guard(const std::function<int()>& body);
std::unique_ptr<corvane::Memory> OpenMemory(const std::string& path);
// The lower-case extension of a path ("tmx"), empty when it has none.
std::string Extension(const std::string& path);
// Writes `path` through a temporary file renamed into place: a write that fails, or throws,
// leaves neither the file nor the temporary one.
void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);
// A TMX date (20240131T120000Z) as "2024-01-31 12:00:00 UTC"; other text as it is.
std::string ReadableDate(const std::string& tmxDate);

}  // namespace corvanetool

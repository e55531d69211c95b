// The presentation commands of the pelorin tool: text, pseudo and restore on .pptx files.
#pragma once

namespace pelorin_tool {

// Whether `command` is one of them.
bool IsPresentationCommand(const char* command);
// Runs one; `argv[0]` is the command's name. Answers the process's exit code.
int RunPresentationCommand(int argc, char** argv);

}  // namespace pelorin_tool

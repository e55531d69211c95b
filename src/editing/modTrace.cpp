// The trace log.
#include "editing/modTrace.h"

#include <cerrno>
#include <cstring>

#include "automation/Error.h"
#include "editing/ComponentDirectory.h"
#include "editing/EditingState.h"
#include "editing/modSettings.h"

namespace editing {

// Writes an optional trace log beside the component; the switch is read from the settings at each
// call, with "False" as the default.
bool TraceSwitchOn() { return ReadBooleanSetting("VADirazo", "Log", "Log", "False"); }

std::string TraceFilePath() { return ComponentDirectory() + "/LogFile.txt"; }

void Trace() { Trace(std::string_view{}); }

void Trace(std::string_view text) {
    auto& log = Editing().traceLog;
    if (!log || !TraceSwitchOn()) return;
    // The length is passed because a string_view need not end in a null character.
    std::fwrite(text.data(), 1, text.size(), log.get());
    std::fputs("\r\n", log.get());
    // Flushing after each line hands it to the system at once, so it survives a crash of the
    // process.
    std::fflush(log.get());
}

void TraceRecord(std::string_view label, std::string_view value) {
    Trace();
    Trace(label);
    Trace(value);
    Trace();
}

void OpenTrace() {
    if (!TraceSwitchOn()) return;
    const std::string path = TraceFilePath();
    auto file = platform::CreatePrivateFile(path);
    if (!file) throw automation::Error(75, {}, "Path/File access error: " + path + ": " + std::strerror(errno));
    Editing().traceLog = std::move(file);
}

void CloseTrace() {
    if (!TraceSwitchOn()) return;
    Editing().traceLog.reset();
}

}  // namespace editing

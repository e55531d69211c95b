// The trace log.
#include "component/modTrace.h"

#include <cerrno>
#include <cstring>

#include "automation/Error.h"
#include "component/ComponentDirectory.h"
#include "component/ComponentState.h"
#include "component/modSettings.h"

namespace component {

bool TraceSwitchOn() { return ReadBooleanSetting("VADirazo", "Log", "Log", "False"); }

std::string TraceFilePath() { return TraceDirectory() + "/LogFile.txt"; }

namespace {

// An empty view may hold no pointer at all, which fwrite must not be given even for no bytes.
void WriteLine(std::FILE* log, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), log);
    std::fputs("\r\n", log);
    std::fflush(log);
}

}  // namespace

void Trace() { Trace(std::string_view{}); }

void Trace(std::string_view text) {
    auto& log = State().traceLog;
    if (!log || !TraceSwitchOn()) return;
    WriteLine(log.get(), text);
}

// The switch is read once for the whole record: each read parses the settings file, and a
// record is either written whole or not at all.
void TraceRecord(std::string_view label, std::string_view value) {
    auto& log = State().traceLog;
    if (!log || !TraceSwitchOn()) return;
    for (std::string_view line : {std::string_view{}, label, value, std::string_view{}}) WriteLine(log.get(), line);
}

void OpenTrace() {
    if (!TraceSwitchOn()) return;
    const std::string path = TraceFilePath();
    auto file = platform::CreatePrivateFile(path);
    if (!file) throw automation::Error(75, {}, "Path/File access error: " + path + ": " + std::strerror(errno));
    State().traceLog = std::move(file);
}

void CloseTrace() {
    if (!TraceSwitchOn()) return;
    State().traceLog.reset();
}

}  // namespace component

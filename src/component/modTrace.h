// The trace log: "LogFile.txt" beside the component, switched by the setting VADirazo/Log/Log.
// A record is four lines (empty, label, value, empty), each ended by CR LF.
#pragma once
#include <string>
#include <string_view>

namespace component {

// Writes one line (an empty one without argument) while the log is open and the switch reads
// true at the moment of the call.
void Trace();
void Trace(std::string_view text);
// The four lines of one traced event; `label` ends in " : ".
void TraceRecord(std::string_view label, std::string_view value);

// Each acts only when the switch reads true at that moment. OpenTrace creates or truncates the
// file (readable by the user only) and fails with automation error 75 when it cannot.
void OpenTrace();
void CloseTrace();
bool TraceSwitchOn();
std::string TraceFilePath();

}  // namespace component

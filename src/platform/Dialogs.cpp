// Names of message-box buttons, icons and answers, for logs and diagnostics.
#include "platform/Dialogs.h"

namespace platform {

// Turns message-box enum values into fixed names. Each function switches over its enum without a
// default, so compilers can warn about an enumerator left out, and a value outside the enum falls
// through to "?". The results are string literals, which the caller must not free.
const char* ButtonsName(MsgBoxButtons buttons) {
    switch (buttons) {
    case MsgBoxButtons::OK: return "OK";
    case MsgBoxButtons::OKCancel: return "OKCancel";
    case MsgBoxButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    case MsgBoxButtons::YesNoCancel: return "YesNoCancel";
    case MsgBoxButtons::YesNo: return "YesNo";
    case MsgBoxButtons::RetryCancel: return "RetryCancel";
    }
    return "?";
}

// The icon values lie 16 apart, so they could not index a plain table of names.
const char* IconName(MsgBoxIcon icon) {
    switch (icon) {
    case MsgBoxIcon::None: return "None";
    case MsgBoxIcon::Critical: return "Critical";
    case MsgBoxIcon::Question: return "Question";
    case MsgBoxIcon::Exclamation: return "Exclamation";
    case MsgBoxIcon::Information: return "Information";
    }
    return "?";
}

// Answers start at 1, so a zero gives "?".
const char* ResultName(MsgBoxResult result) {
    switch (result) {
    case MsgBoxResult::OK: return "OK";
    case MsgBoxResult::Cancel: return "Cancel";
    case MsgBoxResult::Abort: return "Abort";
    case MsgBoxResult::Retry: return "Retry";
    case MsgBoxResult::Ignore: return "Ignore";
    case MsgBoxResult::Yes: return "Yes";
    case MsgBoxResult::No: return "No";
    }
    return "?";
}

}  // namespace platform

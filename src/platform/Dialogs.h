// Message boxes: modal questions with a fixed set of buttons and icons.
#pragma once
#include <string>

namespace platform {

enum class MsgBoxButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgBoxIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
// The answers carry the values automation clients know them by.
enum class MsgBoxResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    MsgBoxButtons buttons = MsgBoxButtons::OK;
    MsgBoxIcon icon = MsgBoxIcon::None;
    bool foreground = false;  // bring the box in front of every window
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgBoxResult MessageBox(const MessageBoxRequest& request) = 0;
};

}  // namespace platform

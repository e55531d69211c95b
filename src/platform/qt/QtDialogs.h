// Message boxes as Qt message boxes, parented to the active window.
#pragma once
#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
public:
    MsgBoxResult MessageBox(const MessageBoxRequest& request) override;
};

}  // namespace platform

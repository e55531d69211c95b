// The question before a close that the program did not ask for: a filled target is offered for
// saving (Yes stores it and saves the segment, No closes, Cancel keeps the window and the
// selection as it was). The program's own unload is never questioned.
#pragma once
#include "forms/Form.h"

namespace window {

class frmVADirazo;

class ClosePrompt {
public:
    explicit ClosePrompt(frmVADirazo& form);
    void QueryUnload(bool& cancel, forms::UnloadMode mode);

private:
    frmVADirazo& form_;
};

}  // namespace window

// The desktop clipboard in the three formats the system exchanges.
#pragma once
#include "platform/Clipboard.h"

namespace platform {

class QtClipboard : public Clipboard {
public:
    void Clear() override;
    // Keeps the formats already there, as the Windows clipboard does between one open and close.
    void SetData(ClipboardFormat format, std::string data) override;
    std::optional<std::string> GetData(ClipboardFormat format) const override;
};

}  // namespace platform

// The system clipboard with the three formats the system exchanges.
#pragma once
#include <optional>
#include <string>

namespace platform {

enum class ClipboardFormat { Text = 1, Picture = 2, RichText = 0xBF01 };

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    // Adds data in one format; other formats already on the clipboard stay.
    virtual void SetData(ClipboardFormat format, std::string data) = 0;
    virtual std::optional<std::string> GetData(ClipboardFormat format) const = 0;
};

}  // namespace platform

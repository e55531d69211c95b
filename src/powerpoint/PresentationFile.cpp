// The process's presentation file formats.
#include "powerpoint/PresentationFile.h"

#include <algorithm>

namespace powerpoint {

// Keeps one process-wide list of file formats and picks the first whose CanRead or CanWrite
// accepts a path, or null if none does. The list is created on first use, so formats can register
// during static initialisation.
std::vector<std::shared_ptr<PresentationFile>>& PresentationFileFormats::Formats() {
    static std::vector<std::shared_ptr<PresentationFile>> formats;
    return formats;
}

void PresentationFileFormats::Register(std::shared_ptr<PresentationFile> format) {
    Formats().insert(Formats().begin(), std::move(format));
}

void PresentationFileFormats::Unregister(const PresentationFile& format) {
    // Matches by address, so another instance of the same class stays registered. A caller still
    // holding the shared pointer from a lookup can finish using the format.
    std::erase_if(Formats(), [&](const auto& f) { return f.get() == &format; });
}

std::shared_ptr<PresentationFile> PresentationFileFormats::ForReading(const std::string& path) {
    for (const auto& format : Formats()) {
        if (format->CanRead(path)) return format;
    }
    return nullptr;
}

std::shared_ptr<PresentationFile> PresentationFileFormats::ForWriting(const std::string& path) {
    for (const auto& format : Formats()) {
        if (format->CanWrite(path)) return format;
    }
    return nullptr;
}

}  // namespace powerpoint

// The job-file reader: one private-profile read per value, with a buffer that grows until the
// value fits.
#include "host/modINIFiles.h"

#include <cstddef>
#include <vector>

#include "platform/ProfileReader.h"

namespace host {
namespace {

constexpr std::size_t kFirstBufferSize = 500;  // characters, terminator included
constexpr std::size_t kBufferGrowth = 10;

}  // namespace

std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key) {
    std::size_t size = kFirstBufferSize;
    for (;;) {
        std::vector<char> buffer(size, '\0');
        const std::size_t copied = platform::GetPrivateProfileString(section, key, "", buffer.data(), size, fileName);
        // The reader answers size - 1 when it had to cut the value; size - 2 may be a value
        // that only just fitted, which one more read settles.
        if (copied < size - 2) return std::string(buffer.data(), copied);
        size += kBufferGrowth;
    }
}

}  // namespace host

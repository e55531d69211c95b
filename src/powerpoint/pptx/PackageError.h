// The one exception the presentation-file layer throws: a file that cannot be read or written,
// with a message that names the part and the reason.
#pragma once
#include <stdexcept>
#include <string>

namespace powerpoint::pptx {

class PackageError : public std::runtime_error {
public:
    explicit PackageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace powerpoint::pptx

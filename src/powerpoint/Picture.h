// The image a picture shape shows, as its file holds it (PNG, JPEG, GIF …). It is read only
// when a view first asks for it, so that opening a presentation reads no image.
#pragma once
#include <memory>
#include <string>

namespace powerpoint {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The image file's bytes; empty when the file no longer holds the image.
    virtual std::string Bytes() const = 0;
};

using PicturePtr = std::shared_ptr<const PictureSource>;

}  // namespace powerpoint

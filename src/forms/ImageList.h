// An image list: pictures by key for toolbars. A picture is kept as its description or resource
// name; a view loads the picture itself.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"

namespace forms {

struct ListImage {
    int index;  // 1-based position in the list
    std::string key;
    std::string picture;
};

class ImageList : public Control {
public:
    explicit ImageList(const ControlSite& site);
    std::string_view TypeName() const override { return "ImageList"; }

    // Size of every image, in pixels (16 × 16 unless set).
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    void SetImageSize(int widthPixels, int heightPixels);

    // Adds an image at the end. Keys compare without regard to case. Error 35602 for a key
    // already in the list, 380 for an empty key.
    const ListImage& Add(std::string key, std::string picture);
    // Error 35601 (element not found) for an unknown key.
    const ListImage& ListImages(std::string_view key) const;
    bool Contains(std::string_view key) const;
    std::size_t Count() const { return images_.size(); }
    const std::vector<ListImage>& Images() const { return images_; }
    void Remove(std::string_view key);
    void Clear();

protected:
    bool InTabOrder() const override { return false; }

private:
    std::vector<ListImage> images_;
    int imageWidth_ = 16, imageHeight_ = 16;
};

}  // namespace forms

// Image lists.
#include "forms/ImageList.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "forms/Errors.h"

namespace forms {
namespace {

// Keeps images in adding order and finds them by linear search with the predicate made here, so
// keys match alike in Add, ListImages, Contains and Remove. An image's index is its vector
// position plus 1, set by Add and renewed by Remove. The predicate holds only a view of the key,
// whose characters must outlive it.
auto KeyIs(std::string_view key) {
    return [key](const ListImage& image) { return automation::EqualsNoCase(image.key, key); };
}

}  // namespace

ImageList::ImageList(const ControlSite& site) : Control(site) {}

void ImageList::SetImageSize(int widthPixels, int heightPixels) {
    // Both sizes are checked before either is stored, so a refused call changes nothing.
    if (widthPixels <= 0 || heightPixels <= 0) ThrowError(error::InvalidPropertyValue, "Images need a size");
    imageWidth_ = widthPixels;
    imageHeight_ = heightPixels;
    Changed();
}

const ListImage& ImageList::Add(std::string key, std::string picture) {
    if (key.empty()) ThrowError(error::InvalidPropertyValue, "An image needs a key");
    if (Contains(key)) ThrowError(error::KeyNotUnique, "Key is not unique in collection: " + key);
    images_.push_back({static_cast<int>(images_.size()) + 1, std::move(key), std::move(picture)});
    Changed();
    // The reference points into the vector: a later Add, Remove or Clear can invalidate it.
    return images_.back();
}

const ListImage& ImageList::ListImages(std::string_view key) const {
    auto it = std::find_if(images_.begin(), images_.end(), KeyIs(key));
    if (it == images_.end()) ThrowError(error::ElementNotFound, "Element not found: image " + std::string(key));
    return *it;
}

bool ImageList::Contains(std::string_view key) const {
    return std::any_of(images_.begin(), images_.end(), KeyIs(key));
}

void ImageList::Remove(std::string_view key) {
    auto it = std::find_if(images_.begin(), images_.end(), KeyIs(key));
    if (it == images_.end()) ThrowError(error::ElementNotFound, "Element not found: image " + std::string(key));
    images_.erase(it);
    // Closes the gap: after removing the second of three images, the third gets index 2.
    for (std::size_t i = 0; i < images_.size(); ++i) images_[i].index = static_cast<int>(i) + 1;
    Changed();
}

void ImageList::Clear() {
    images_.clear();
    Changed();
}

}  // namespace forms

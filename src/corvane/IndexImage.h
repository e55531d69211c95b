// The byte image of a memory's index, kept with the memory so that opening it need not build the
// index again. An image comes from a file that anyone may have written: reading it checks every
// length against what is left, and the index checks every slot and token it names, so a damaged
// image is refused (the index is then built from the units) and never read out of bounds.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane {

class ImageWriter {
public:
    explicit ImageWriter(std::string& out) : out_(out) {}
    template <class T>
    void Value(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Element types without padding only: their bytes are all value.
    template <class T>
    void Array(const std::vector<T>& values) {
        static_assert(std::has_unique_object_representations_v<T>);
        Value<uint64_t>(values.size());
        out_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    void Text(const std::u32string& text) {
        Value<uint64_t>(text.size());
        out_.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t));
    }

private:
    std::string& out_;
};

// Every read returns false, and reads nothing more, once the image has run out.
class ImageReader {
public:
    explicit ImageReader(std::string_view in) : in_(in) {}
    template <class T>
    bool Value(T& value) {
        if (!ok_ || in_.size() < sizeof value) return ok_ = false;
        std::memcpy(&value, in_.data(), sizeof value);
        in_.remove_prefix(sizeof value);
        return true;
    }
    template <class T>
    bool Array(std::vector<T>& values) {
        uint64_t count = 0;
        if (!Value(count) || count > in_.size() / sizeof(T)) return ok_ = false;
        values.resize(count);
        std::memcpy(values.data(), in_.data(), count * sizeof(T));
        in_.remove_prefix(count * sizeof(T));
        return true;
    }
    bool Text(std::u32string& text) {
        uint64_t count = 0;
        if (!Value(count) || count > in_.size() / sizeof(char32_t)) return ok_ = false;
        text.resize(count);
        std::memcpy(text.data(), in_.data(), count * sizeof(char32_t));
        in_.remove_prefix(count * sizeof(char32_t));
        return true;
    }
    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && in_.empty(); }

private:
    std::string_view in_;
    bool ok_ = true;
};

}  // namespace corvane

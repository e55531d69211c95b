// The byte image of a memory's index, kept with the memory so that opening it need not build the
// index again. An image comes from a file that anyone may have written: reading it checks every
// length against what is left, and the index checks every slot and token it names, so a damaged
// image is refused (the index is then built from the units) and never read out of bounds.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "corvane/LargePages.h"

namespace corvane {

// Appends to `out`, or without one only counts the bytes (to size the image before writing it:
// hundreds of megabytes are not grown by doubling).
class ImageWriter {
public:
    explicit ImageWriter(std::string* out) : out_(out) {}
    template <class T>
    void Value(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Element types without padding only: their bytes are all value.
    template <class T>
    void Array(const std::vector<T>& values) {
        static_assert(std::has_unique_object_representations_v<T>);
        Value<uint64_t>(values.size());
        Put(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    void Text(const std::u32string& text) {
        Value<uint64_t>(text.size());
        Put(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t));
    }
    std::size_t written() const { return written_; }

private:
    void Put(const char* bytes, std::size_t count) {
        if (out_) out_->append(bytes, count);
        written_ += count;
    }
    std::string* out_;
    std::size_t written_ = 0;
};

// Reads an image of `size` bytes from `source` (which fills a buffer with the next bytes, false
// when it cannot), straight into the index's own arrays. Every read returns false, and reads
// nothing more, once the image has run out or the source failed.
class ImageReader {
public:
    using Source = std::function<bool(char* into, std::size_t bytes)>;
    ImageReader(Source source, uint64_t size) : source_(std::move(source)), left_(size), unread_(size) {}
    // Over bytes in memory.
    explicit ImageReader(std::string_view in)
        : ImageReader([in](char* into, std::size_t bytes) mutable {
              std::memcpy(into, in.data(), bytes);
              in.remove_prefix(bytes);
              return true;
          }, in.size()) {}
    template <class T>
    bool Value(T& value) {
        return Take(reinterpret_cast<char*>(&value), sizeof value);
    }
    template <class T>
    bool Array(std::vector<T>& values) {
        uint64_t count = 0;
        if (!Value(count) || count > left_ / sizeof(T)) return ok_ = false;
        values.clear();
        ReserveOnLargePages(values, count);
        values.resize(count);
        return Take(reinterpret_cast<char*>(values.data()), count * sizeof(T));
    }
    bool Text(std::u32string& text) {
        uint64_t count = 0;
        if (!Value(count) || count > left_ / sizeof(char32_t)) return ok_ = false;
        text.resize(count);
        return Take(reinterpret_cast<char*>(text.data()), count * sizeof(char32_t));
    }
    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && left_ == 0; }

private:
    // Small reads (the lengths, the many short lists) are served from a buffer filled a block at
    // a time, large ones go straight into their arrays.
    static constexpr std::size_t kBlock = std::size_t{64} << 10;
    bool Take(char* into, std::size_t bytes) {
        if (!ok_ || left_ < bytes) return ok_ = false;
        left_ -= bytes;
        const std::size_t buffered = std::min(bytes, filled_ - at_);
        // An empty array's data and a buffer not yet filled may both be null: copy nothing then.
        if (buffered != 0) std::memcpy(into, buffer_.data() + at_, buffered);
        at_ += buffered;
        into += buffered;
        bytes -= buffered;
        if (bytes == 0) return true;
        if (bytes >= kBlock) {
            unread_ -= bytes;
            return source_(into, bytes) || (ok_ = false);
        }
        // The buffer is empty and the image holds at least `bytes` more (left_ counted them).
        const auto block = static_cast<std::size_t>(std::min<uint64_t>(kBlock, unread_));
        buffer_.resize(kBlock);
        if (!source_(buffer_.data(), block)) return ok_ = false;
        unread_ -= block;
        filled_ = block;
        std::memcpy(into, buffer_.data(), bytes);
        at_ = bytes;
        return true;
    }
    Source source_;
    uint64_t left_;    // of the image, not yet taken by a read
    uint64_t unread_;  // of the image, not yet asked of the source
    std::vector<char> buffer_;
    std::size_t at_ = 0, filled_ = 0;  // the buffer's bytes not yet taken are [at_, filled_)
    bool ok_ = true;
};

}  // namespace corvane

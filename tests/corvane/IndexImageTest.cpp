// The image's reader and writer: what is written reads back the same through a source that
// hands out its bytes in pieces, whatever the mix of small values and large arrays, and a source
// that fails or runs out ends the reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/IndexImage.h"

using namespace corvane;

namespace {

// Arrays of these lengths around the reader's block (64 KiB), between small values.
const std::vector<std::size_t> kLengths = {0, 1, 3, 1000, 16383, 16384, 16385, 40000, 70000, 2, 5};

std::string Written() {
    std::string image;
    ImageWriter out(&image);
    for (std::size_t length : kLengths) {
        out.Value<uint32_t>(static_cast<uint32_t>(length));
        std::vector<uint32_t> values(length);
        for (std::size_t i = 0; i < length; ++i) values[i] = static_cast<uint32_t>(length * 7 + i);
        out.Array(values);
    }
    return image;
}

TEST(IndexImageTest, WhatIsWrittenReadsBackThroughASourceOfPieces) {
    const std::string image = Written();
    std::size_t at = 0, calls = 0;
    ImageReader in(
        [&](char* into, std::size_t bytes) {
            ++calls;
            image.copy(into, bytes, at);
            at += bytes;
            return true;
        },
        image.size());
    for (std::size_t length : kLengths) {
        SCOPED_TRACE(length);
        uint32_t header = 0;
        std::vector<uint32_t> values;
        ASSERT_TRUE(in.Value(header));
        EXPECT_EQ(header, length);
        ASSERT_TRUE(in.Array(values));
        ASSERT_EQ(values.size(), length);
        for (std::size_t i = 0; i < length; ++i) ASSERT_EQ(values[i], length * 7 + i);
    }
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(at, image.size());
    // The small values came a block at a time, not one call each.
    EXPECT_LT(calls, 2 * kLengths.size());
}

TEST(IndexImageTest, ASourceThatFailsOrAnImageCutShortEndsTheReading) {
    const std::string image = Written();
    for (const std::size_t failAt : {std::size_t{0}, std::size_t{100}, image.size() / 2, image.size() - 1}) {
        SCOPED_TRACE(failAt);
        std::size_t at = 0;
        ImageReader in(
            [&](char* into, std::size_t bytes) {
                if (at + bytes > failAt) return false;
                image.copy(into, bytes, at);
                at += bytes;
                return true;
            },
            image.size());
        bool ok = true;
        for (std::size_t k = 0; k < kLengths.size(); ++k) {
            uint32_t header = 0;
            std::vector<uint32_t> values;
            ok = ok && in.Value(header) && in.Array(values);
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(in.ok());
    }
    ImageReader cut(std::string_view(image).substr(0, image.size() - 3));
    uint32_t header = 0;
    std::vector<uint32_t> values;
    bool ok = true;
    for (std::size_t k = 0; k < kLengths.size(); ++k) ok = ok && cut.Value(header) && cut.Array(values);
    EXPECT_FALSE(ok);
}

}  // namespace

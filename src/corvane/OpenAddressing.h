// Sizing and home slots of the index's small open-addressed tables: a power of two at most half
// full, probed linearly from a multiplicative hash of the token id.
#pragma once
#include <cstddef>
#include <cstdint>

namespace corvane {

inline std::size_t HalfFullCapacity(std::size_t entries) {
    std::size_t capacity = 16;
    while (capacity < entries * 2) capacity *= 2;
    return capacity;
}

// `size` is a power of two.
inline std::size_t TokenHome(uint32_t token, std::size_t size) { return (token * 0x9E3779B1u) & (size - 1); }

}  // namespace corvane

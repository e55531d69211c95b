// The index's big arrays on large pages where the system offers them: an index of a million
// units is hundreds of megabytes, and with 4 KiB pages much of building or opening it goes to
// page faults and its searches to address-translation misses.
#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace corvane {

// From this size an array is worth large pages.
inline constexpr std::size_t kLargeArrayBytes = std::size_t{4} << 20;

// Asks for the whole large pages within [at, at + bytes) to be backed by large pages; only a
// hint, which changes no content.
void AdviseLargePages(void* at, std::size_t bytes);

// values.reserve(count), with the new memory advised before anything is written to it.
template <class T>
void ReserveOnLargePages(std::vector<T>& values, std::size_t count) {
    if (values.capacity() >= count) return;
    std::vector<T> grown;
    grown.reserve(count);
    if (count * sizeof(T) >= kLargeArrayBytes) AdviseLargePages(grown.data(), count * sizeof(T));
    grown.insert(grown.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    values.swap(grown);
}

}  // namespace corvane

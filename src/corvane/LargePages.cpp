// Large-page advice for the index's arrays.
#include "corvane/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace corvane {

void AdviseLargePages(void* at, std::size_t bytes) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(at) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~(kLargePage - 1);
#ifdef MADV_HUGEPAGE
    // A system without large pages, or with them switched off, refuses: the array is as good.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace corvane

// Reading the index's image: what needs the system.
#include "corvane/IndexImage.h"

#include <sys/mman.h>

namespace corvane {

void ImageReader::AdviseLargePages(void* at, std::size_t bytes) {
    // Only whole large pages inside the allocation; the advice is a hint, and a system without
    // large pages (or with them switched off) reads the array all the same.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(at) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~(kLargePage - 1);
#ifdef MADV_HUGEPAGE
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace corvane

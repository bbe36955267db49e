#include "platform/engine/texture/PixelBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace g2d {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
}  // namespace

void adviseHugePages(void* block, size_t bytes) {
#if defined(__linux__)
    if (!block || bytes < 2 * kHugePage) return;
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    // Only advice: where it is refused the pages come as usual.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

std::vector<uint8_t> newPixelBuffer(size_t bytes) {
    std::vector<uint8_t> buffer;
    buffer.reserve(bytes);  // not touched yet, so the advice still decides how its pages come
    adviseHugePages(buffer.data(), bytes);
    buffer.resize(bytes);
    return buffer;
}

}  // namespace g2d

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace g2d {

// A zeroed buffer for a decoded picture. A big one is asked to come in huge pages where the system
// has them: a 50 MB atlas otherwise pays for its memory with some twelve thousand page faults,
// which cost more than inflating it.
std::vector<uint8_t> newPixelBuffer(size_t bytes);
// The same advice for a block not yet touched.
void adviseHugePages(void* block, size_t bytes);

}  // namespace g2d

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace g2d {

// The quick road for the pictures this game ships: 8-bit RGB or RGBA, not interlaced, with no
// chunk but IHDR, IDAT and IEND. Such a picture is inflated in one piece, which is several times
// quicker than the general decoder's row by row. Anything else (or anything damaged) is refused,
// and the caller decodes it the general way, which also names what is wrong.
struct PlainPng {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;

    // False, with nothing kept, when the picture is not of that kind or does not decode cleanly.
    bool decode(const uint8_t* data, size_t size, int maxSide);
};

}  // namespace g2d

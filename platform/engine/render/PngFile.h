#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render/FrameImage.h"

namespace g2d {

// PNG reading and writing for frames: RGBA8, no gamma or time chunks, so the same frame always
// gives the same bytes.
class PngFile {
  public:
    // Empty on failure (an empty image has no PNG form).
    static std::vector<uint8_t> encode(const FrameImage& image);
    // False when the image is empty or the file cannot be written.
    static bool save(const FrameImage& image, const std::string& path);
    // The pixels as stored (alpha not premultiplied); nothing when the file is missing or not a PNG.
    static std::optional<FrameImage> load(const std::string& path);
};

inline bool savePng(const FrameImage& image, const std::string& path) {
    return PngFile::save(image, path);
}

}  // namespace g2d

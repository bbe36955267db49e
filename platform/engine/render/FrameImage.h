#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Types.h"

namespace g2d {

// The renderer's target: RGBA8 pixels, rows from the top, always fully allocated so every byte is
// defined (a frame's bytes depend only on the scene).
class FrameImage {
  public:
    // Sides are clamped to 0..kMaxSide, so a bad frame size cannot allocate without bound.
    static constexpr int kMaxSide = 8192;

    FrameImage() = default;
    FrameImage(int width, int height, const Color4B& fill = Color4B(0, 0, 0, 255));

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    void fill(const Color4B& color);

    // Out-of-range reads give transparent black; out-of-range writes are dropped.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    uint8_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * rowBytes(); }
    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * rowBytes(); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    size_t rowBytes() const { return static_cast<size_t>(width_) * 4; }

    bool operator==(const FrameImage& other) const;
    bool operator!=(const FrameImage& other) const { return !(*this == other); }
    // Pixels that differ from the other image's (every pixel when the sizes differ).
    size_t countDifferingPixels(const FrameImage& other) const;

  private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace g2d

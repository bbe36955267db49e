/*
 * Keeps a frame as one packed byte vector, four bytes per pixel in r, g, b, a order, row after
 * row. The constructor sizes it from the clamped sides, then fills it. Pixel access checks its
 * bounds before forming an address, because row() does no check of its own.
 */
#include "platform/engine/render/FrameImage.h"

#include <algorithm>
#include <cstring>

namespace g2d {

FrameImage::FrameImage(int width, int height, const Color4B& fill)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    this->fill(fill);
}

void FrameImage::fill(const Color4B& color) {
    const uint8_t value[4] = {color.r, color.g, color.b, color.a};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], value, 4);
}

Color4B FrameImage::getPixel(int x, int y) const {
    if (!contains(x, y)) return Color4B(0, 0, 0, 0);
    const uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void FrameImage::setPixel(int x, int y, const Color4B& color) {
    if (!contains(x, y)) return;
    uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool FrameImage::operator==(const FrameImage& other) const {
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

size_t FrameImage::countDifferingPixels(const FrameImage& other) const {
    // The loop below uses one offset for both vectors, so the sizes must match first. A 2x2 image
    // against a 3x3 one gives 36 / 4 = 9.
    if (width_ != other.width_ || height_ != other.height_)
        return std::max(pixels_.size(), other.pixels_.size()) / 4;
    size_t differing = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4)
        if (std::memcmp(&pixels_[i], &other.pixels_[i], 4) != 0) ++differing;
    return differing;
}

}  // namespace g2d

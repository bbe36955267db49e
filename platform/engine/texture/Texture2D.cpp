#include "platform/engine/texture/Texture2D.h"

#include <bit>
#include <cstring>

#include "platform/engine/base/Log.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/texture/ContentScale.h"
#include "platform/engine/texture/Image.h"

namespace g2d {

Texture2D::PixelFormat Texture2D::defaultFormat_ = Texture2D::PixelFormat::RGBA8888;

Texture2D* Texture2D::createWithImage(const Image& image, PixelFormat format) {
    if (image.isEmpty()) return nullptr;
    return createWithPixels(image.getWidth(), image.getHeight(), image.getPixels(), format);
}

Texture2D* Texture2D::createWithImage(Image&& image, PixelFormat format) {
    if (image.isEmpty()) return nullptr;
    const int width = image.getWidth(), height = image.getHeight();
    return createWithPixels(width, height, image.takePixels(), format);
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                       PixelFormat format) {
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    prepare(pixels, format);
    *texture->pixels_ = std::move(pixels);
    return texture;
}

Texture2D* Texture2D::createWithPremultipliedPixels(int width, int height, std::vector<uint8_t> pixels,
                                                    PixelFormat format) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    if (format == PixelFormat::RGBA4444) quantizeTo4444(pixels);
    *texture->pixels_ = std::move(pixels);
    return texture;
}

void Texture2D::prepare(std::vector<uint8_t>& pixels, PixelFormat format) {
    premultiply(pixels);
    if (format == PixelFormat::RGBA4444) quantizeTo4444(pixels);
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (unloaded_) reloadPixels();
    return *pixels_;
}

std::shared_ptr<const std::vector<uint8_t>> Texture2D::sharePixels() const {
    if (unloaded_) reloadPixels();
    return pixels_;
}

void Texture2D::unloadPixels() {
    if (!canUnloadPixels()) return;
    // A new buffer, not a cleared one: a recorded frame may still share the old pixels.
    pixels_ = std::make_shared<std::vector<uint8_t>>();
    unloaded_ = true;
}

void Texture2D::reloadPixels() const {
    unloaded_ = false;
    Image image;
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(sourceFile_);
    if (data.empty() || !image.initWithImageData(data.data(), data.size())) {
        log("Texture2D: cannot read \"" + sourceFile_ + "\" again: " + image.getError());
        return;
    }
    if (image.getWidth() != width_ || image.getHeight() != height_) {
        log("Texture2D: \"" + sourceFile_ + "\" changed size; it draws as nothing");
        return;
    }
    // Prepared the same way as at first, so it draws the same.
    auto pixels = std::make_shared<std::vector<uint8_t>>(image.takePixels());
    prepare(*pixels, format_);
    pixels_ = std::move(pixels);
}

void Texture2D::premultiply(std::vector<uint8_t>& pixels) {
    // Each channel becomes (c * a + 127) / 255, which equals (t + (t >> 8)) >> 8 for t = c * a + 128.
    // A pixel is one little-endian word, red and blue side by side in its two halves, without a
    // branch: the loop then runs several times faster over a big atlas.
    static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
    uint8_t* data = pixels.data();
    const size_t count = pixels.size() / 4;
    for (size_t i = 0; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, data + i * 4, sizeof pixel);
        const uint32_t alpha = pixel >> 24;
        uint32_t redBlue = (pixel & 0x00FF00FFu) * alpha + 0x00800080u;
        redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t green = ((pixel >> 8) & 0xFFu) * alpha + 0x80u;
        green = ((green + (green >> 8)) >> 8) & 0xFFu;
        pixel = redBlue | (green << 8) | (alpha << 24);
        std::memcpy(data + i * 4, &pixel, sizeof pixel);
    }
}

void Texture2D::quantizeTo4444(std::vector<uint8_t>& pixels) {
    for (uint8_t& channel : pixels) channel = quantize4(channel);
}

Size Texture2D::getContentSize() const {
    float scale = contentScaleFactor();
    return Size(width_ / scale, height_ / scale);
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    const std::vector<uint8_t>& pixels = getPixels();
    if (pixels.size() < i + 4) return Color4B(0, 0, 0, 0);
    return Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}

}  // namespace g2d

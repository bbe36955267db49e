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
    return createWithRows(rowsOf(image), format);
}

Texture2D* Texture2D::createWithImage(Image&& image, PixelFormat format) {
    if (image.isEmpty()) return nullptr;
    return createWithRows(takeRows(image), format);
}

Texture2D::Rows Texture2D::takeRows(Image& image) {
    Rows rows{image.getWidth(), image.getHeight(), image.hasAlpha(), {}};
    rows.bytes = image.takePixels();
    return rows;
}

Texture2D* Texture2D::createWithRows(Rows rows, PixelFormat format) {
    TiledPixels pixels = prepare(std::move(rows), format);
    if (pixels.empty()) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = pixels.width();
    texture->height_ = pixels.height();
    texture->format_ = format;
    texture->pixels_ = std::make_shared<const TiledPixels>(std::move(pixels));
    return texture;
}

Texture2D* Texture2D::createWithPremultipliedPixels(TiledPixels pixels, PixelFormat format) {
    if (pixels.empty()) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = pixels.width();
    texture->height_ = pixels.height();
    texture->format_ = format;
    if (format == PixelFormat::RGBA4444) quantizeTo4444(pixels);
    texture->pixels_ = std::make_shared<const TiledPixels>(std::move(pixels));
    return texture;
}

TiledPixels Texture2D::prepare(Rows rows, PixelFormat format) {
    TiledPixels pixels = premultipliedTiles(rows.width, rows.height, std::move(rows.bytes), rows.hasAlpha);
    if (format == PixelFormat::RGBA4444) quantizeTo4444(pixels);
    return pixels;
}

const TiledPixels& Texture2D::getPixels() const {
    if (unloaded_) reloadPixels();
    return *pixels_;
}

std::shared_ptr<const TiledPixels> Texture2D::sharePixels() const {
    if (unloaded_) reloadPixels();
    return pixels_;
}

void Texture2D::unloadPixels() {
    if (!canUnloadPixels()) return;
    // A new holder, not a cleared one: a recorded frame may still share the old pixels.
    pixels_ = std::make_shared<const TiledPixels>();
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
    data = {};
    // Prepared the same way as at first, so it draws the same.
    pixels_ = std::make_shared<const TiledPixels>(prepare(takeRows(image), format_));
}

void Texture2D::premultiply(uint8_t* data, size_t count) {
    // Each channel becomes (c * a + 127) / 255, which equals (t + (t >> 8)) >> 8 for t = c * a + 128.
    // A pixel is one little-endian word, red and blue side by side in its two halves, without a
    // branch: the loop then runs several times faster over a big atlas.
    static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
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

void Texture2D::quantizeTo4444(TiledPixels& pixels) {
    pixels.changeEveryByte(quantize4);
}

Size Texture2D::getContentSize() const {
    float scale = contentScaleFactor();
    return Size(width_ / scale, height_ / scale);
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const TiledPixels& pixels = getPixels();
    // Pixels read again may be missing (a file gone or changed): they read as clear.
    if (x >= pixels.width() || y >= pixels.height()) return Color4B(0, 0, 0, 0);
    const uint8_t* texel = pixels.texel(x, y);
    return Color4B(texel[0], texel[1], texel[2], texel[3]);
}

}  // namespace g2d

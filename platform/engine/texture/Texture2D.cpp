#include "platform/engine/texture/Texture2D.h"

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

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels, PixelFormat format) {
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    *texture->pixels_ = std::move(pixels);
    texture->premultiply();
    if (format == PixelFormat::RGBA4444) texture->quantizeTo4444();
    return texture;
}

void Texture2D::premultiply() {
    std::vector<uint8_t>& pixels = *pixels_;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
    premultiplied_ = true;
}

void Texture2D::quantizeTo4444() {
    for (uint8_t& channel : *pixels_) channel = quantize4(channel);
}

Size Texture2D::getContentSize() const {
    float scale = contentScaleFactor();
    return Size(width_ / scale, height_ / scale);
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    const std::vector<uint8_t>& pixels = *pixels_;
    return Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}

}  // namespace g2d

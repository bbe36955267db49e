#include "platform/engine/texture/Texture2D.h"

#include "platform/engine/texture/ContentScale.h"
#include "platform/engine/texture/Image.h"

namespace g2d {

Texture2D::PixelFormat Texture2D::defaultFormat_ = Texture2D::PixelFormat::RGBA8888;

Texture2D* Texture2D::createWithImage(const Image& image, PixelFormat format) {
    if (image.isEmpty()) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    texture->format_ = format;
    texture->pixels_ = image.getPixels();
    texture->premultiply();
    if (format == PixelFormat::RGBA4444) texture->quantizeTo4444();
    return texture;
}

void Texture2D::premultiply() {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned alpha = pixels_[i + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * alpha + 127) / 255);
    }
    premultiplied_ = true;
}

void Texture2D::quantizeTo4444() {
    for (uint8_t& channel : pixels_) channel = quantize4(channel);
}

Size Texture2D::getContentSize() const {
    float scale = contentScaleFactor();
    return Size(width_ / scale, height_ / scale);
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

}  // namespace g2d

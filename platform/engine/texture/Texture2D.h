#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/TiledPixels.h"

namespace g2d {

// A picture ready for drawing: premultiplied RGBA8 pixels (already reduced to the precision of the
// pixel format it was made with) kept as distinct tiles, its size and how it is sampled.
class Texture2D : public Ref {
  public:
    enum class PixelFormat { RGBA8888, RGBA4444 };

    // Made with one reference owned by the caller (the texture cache keeps it).
    static Texture2D* createWithImage(const Image& image, PixelFormat format);
    static Texture2D* createWithImage(const Image& image) { return createWithImage(image, defaultFormat_); }
    // The same, taking the image's pixels instead of copying them (a big atlas is not held twice).
    static Texture2D* createWithImage(Image&& image, PixelFormat format);
    static Texture2D* createWithImage(Image&& image) {
        return createWithImage(std::move(image), defaultFormat_);
    }

    // From pixels already premultiplied and tiled (a picture decoded ahead), taken over.
    static Texture2D* createWithPremultipliedPixels(TiledPixels pixels, PixelFormat format);
    static Texture2D* createWithPremultipliedPixels(TiledPixels pixels) {
        return createWithPremultipliedPixels(std::move(pixels), defaultFormat_);
    }
    // Straight alpha to premultiplied, in place, rounded as every texture is.
    static void premultiply(std::vector<uint8_t>& pixels) { premultiply(pixels.data(), pixels.size() / 4); }
    static void premultiply(uint8_t* pixels, size_t count);
    // The rows of a decoded picture, its size and whether it has alpha.
    struct Rows {
        int width, height;
        bool hasAlpha;
        std::vector<uint8_t> bytes;
    };
    // The image is left empty.
    static Rows takeRows(Image& image);
    // Straight-alpha rows to the premultiplied tiles a texture keeps (a picture with no alpha is
    // its own premultiplied form).
    static TiledPixels premultipliedTiles(int width, int height, std::vector<uint8_t> rows, bool hasAlpha = true) {
        const TiledPixels::PixelChange change = &Texture2D::premultiply;
        return TiledPixels::fromRows(width, height, std::move(rows), hasAlpha ? change : nullptr);
    }

    // Format of the textures created from now on.
    static void setDefaultAlphaPixelFormat(PixelFormat format) { defaultFormat_ = format; }
    static PixelFormat getDefaultAlphaPixelFormat() { return defaultFormat_; }
    static void resetDefaults() { defaultFormat_ = PixelFormat::RGBA8888; }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points: pixels over the content scale factor.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // A texture whose pixels were let go reads its picture file again here.
    const TiledPixels& getPixels() const;
    // The same pixels, shared: they outlive the texture while a recorded frame still samples them.
    std::shared_ptr<const TiledPixels> sharePixels() const;

    // The memory its pixels take now (0 while let go).
    size_t getPixelBytes() const { return pixels_->byteSize(); }
    // A texture made from a picture file may let its pixels go while nothing draws it and read the
    // file again when something does; the file should then still hold a picture of the same size.
    void setSourceFile(const std::string& path) { sourceFile_ = path; }
    bool canUnloadPixels() const { return !sourceFile_.empty() && !pixels_->empty(); }
    void unloadPixels();
    bool isUnloaded() const { return unloaded_; }
    Color4B getPixel(int x, int y) const;

    // Smooth (bilinear) or nearest-pixel sampling; smooth by default.
    void setAntiAliasTexParameters() { smooth_ = true; }
    void setAliasTexParameters() { smooth_ = false; }
    bool isAntiAlias() const { return smooth_; }

    // The cache key the texture was filed under (empty for a loose texture).
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // One channel reduced to 4 bits and widened again, as an RGBA4444 texture shows it.
    static uint8_t quantize4(uint8_t value) { return static_cast<uint8_t>((value >> 4) * 17); }

  private:
    Texture2D() = default;
    static Rows rowsOf(const Image& image) {
        return {image.getWidth(), image.getHeight(), image.hasAlpha(), image.getPixels()};
    }
    static Texture2D* createWithRows(Rows rows, PixelFormat format);
    static TiledPixels prepare(Rows rows, PixelFormat format);
    static void quantizeTo4444(TiledPixels& pixels);
    void reloadPixels() const;

    static PixelFormat defaultFormat_;

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultiplied_ = true;
    bool smooth_ = true;
    std::string key_;
    std::string sourceFile_;
    // Mutable: a let-go texture reads its pixels again on the first look at them.
    mutable bool unloaded_ = false;
    mutable std::shared_ptr<const TiledPixels> pixels_ = std::make_shared<const TiledPixels>();
};

}  // namespace g2d

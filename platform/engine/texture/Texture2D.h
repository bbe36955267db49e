#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

namespace g2d {

class Image;

// A picture ready for drawing: premultiplied RGBA8 pixels (already reduced to the precision of the
// pixel format it was made with), its size and how it is sampled.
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

    // From pixels already premultiplied (a picture decoded ahead), taken over.
    static Texture2D* createWithPremultipliedPixels(int width, int height, std::vector<uint8_t> pixels,
                                                    PixelFormat format);
    static Texture2D* createWithPremultipliedPixels(int width, int height, std::vector<uint8_t> pixels) {
        return createWithPremultipliedPixels(width, height, std::move(pixels), defaultFormat_);
    }
    // Straight alpha to premultiplied, in place, rounded as every texture is.
    static void premultiply(std::vector<uint8_t>& pixels);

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
    // Row-major from the top, 4 bytes per pixel. A texture whose pixels were let go reads its
    // picture file again here.
    const std::vector<uint8_t>& getPixels() const;
    // The same pixels, shared: they outlive the texture while a recorded frame still samples them.
    std::shared_ptr<const std::vector<uint8_t>> sharePixels() const;

    // The memory its pixels take now (0 while let go).
    size_t getPixelBytes() const { return pixels_->size(); }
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
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                       PixelFormat format);
    static void prepare(std::vector<uint8_t>& pixels, PixelFormat format);
    static void quantizeTo4444(std::vector<uint8_t>& pixels);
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
    mutable std::shared_ptr<std::vector<uint8_t>> pixels_ = std::make_shared<std::vector<uint8_t>>();
};

}  // namespace g2d

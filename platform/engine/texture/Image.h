#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace g2d {

// A decoded picture: RGBA8 pixels, rows from the top, straight (not premultiplied) alpha.
class Image {
  public:
    enum class Format { Unknown, Png, Jpeg };

    // Pictures larger than this on either side are refused rather than allocated.
    static constexpr int kMaxSide = 4096;

    // Decodes PNG or JPEG data, told apart by their signatures. On failure the image stays empty
    // and getError() says why.
    bool initWithImageData(const uint8_t* data, size_t size);
    static Format detectFormat(const uint8_t* data, size_t size);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    bool isEmpty() const { return pixels_.empty(); }
    // Hands the pixels over; the image is empty afterwards.
    std::vector<uint8_t> takePixels();
    bool hasAlpha() const { return hasAlpha_; }
    const std::string& getError() const { return error_; }

  private:
    bool decodePng(const uint8_t* data, size_t size);
    bool decodeJpeg(const uint8_t* data, size_t size);
    bool fail(const std::string& why);

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::vector<uint8_t> pixels_;
    std::string error_;
};

}  // namespace g2d

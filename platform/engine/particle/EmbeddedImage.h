#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace g2d {

class Image;

// Pictures carried inside particle files: base64 text of a gzip (or zlib) compressed PNG.
class EmbeddedImage {
  public:
    static constexpr size_t kMaxEncodedSize = 8u << 20;
    static constexpr size_t kMaxDecodedSize = 16u << 20;

    static bool decode(const std::string& base64, Image* image, std::string* error);
    // Exposed for tests: whitespace is skipped; any other character outside the alphabet fails.
    static bool decodeBase64(const std::string& text, std::vector<uint8_t>* out);
    static bool inflate(const std::vector<uint8_t>& compressed, size_t limit, std::vector<uint8_t>* out);
};

}  // namespace g2d

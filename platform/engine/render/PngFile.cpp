/*
 * Turns frames into PNG bytes with libpng's simplified API, and reads them back through the
 * engine's Image decoder. save() is encode() plus a file write, so an empty result from encode()
 * also makes save() fail.
 */
#include "platform/engine/render/PngFile.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/texture/Image.h"

namespace g2d {

namespace {

png_image describe(const FrameImage& image) {
    png_image description;
    // libpng needs the opaque pointer null and the unused fields zero before the struct is used.
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.getWidth());
    description.height = static_cast<png_uint_32>(image.getHeight());
    description.format = PNG_FORMAT_RGBA;
    return description;
}

}  // namespace

std::vector<uint8_t> PngFile::encode(const FrameImage& image) {
    if (image.isEmpty()) return {};
    png_image description = describe(image);
    // One pass into a buffer of the format's worst-case size: asking for the size first would
    // compress the frame twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(description);
    // Not zeroed: only the pages the compressed picture is written to are ever touched.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    const void* pixels = image.getPixels().data();
    // size goes in as the buffer's capacity and comes back as the bytes written, which the copy
    // below relies on. The second 0, the row stride, means tightly packed rows, as FrameImage
    // keeps them.
    if (!png_image_write_to_memory(&description, buffer.get(), &size, 0, pixels, 0, nullptr)) return {};
    return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

bool PngFile::save(const FrameImage& image, const std::string& path) {
    std::vector<uint8_t> bytes = encode(image);
    // Checked before the stream opens, since trunc would wipe an existing file.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<FrameImage> PngFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image decoded;
    if (Image::detectFormat(bytes.data(), bytes.size()) != Image::Format::Png ||
        !decoded.initWithImageData(bytes.data(), bytes.size()))
        return std::nullopt;
    FrameImage image(decoded.getWidth(), decoded.getHeight());
    const std::vector<uint8_t>& pixels = decoded.getPixels();
    // The constructor clamps sides to 8192, so a larger picture fails here: 10000 by 10 in RGBA
    // has 400000 bytes against the frame's 327680.
    if (pixels.size() != image.getPixels().size()) return std::nullopt;
    for (int y = 0; y < image.getHeight(); ++y)
        std::memcpy(image.row(y), pixels.data() + static_cast<size_t>(y) * image.rowBytes(),
                    image.rowBytes());
    return image;
}

}  // namespace g2d

/*
 * Decodes simple PNGs in whole-buffer steps. Chunks::read checks the chunks and joins the IDAT
 * bodies, inflateExactly unpacks them into one buffer of filtered rows, and unfilterRows restores
 * the rows inside that same buffer. RGBA pixels are then moved out without a copy, while RGB ones
 * are widened by rgbToRgba. A false from any step ends the decode before the result fields are
 * written.
 */
#include "platform/engine/texture/PlainPng.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/engine/texture/PixelBuffer.h"

namespace g2d {

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkOverhead = 12;  // length, type, CRC
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kColourRgba = 6;

// PNG stores numbers with the high byte first: 00 00 01 00 is 256. Widening before the shift keeps
// a high first byte out of the sign bit of an int.
uint32_t bigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

struct Header {
    uint32_t width = 0;
    // 3 or 4 once read. At 8 bits a channel this is also the bytes per pixel.
    uint32_t height = 0;
    int channels = 0;
};

// The chunks in order: IHDR, the IDATs, IEND last, each with a good CRC.
struct Chunks {
    Header header;
    // The IDAT bodies are pieces of a single zlib stream, cut at arbitrary places, so they are
    // joined before inflating.
    std::vector<uint8_t> compressed;

    bool read(const uint8_t* data, size_t size) {
        size_t at = kSignatureSize;
        bool headerSeen = false;
        // The subtraction cannot wrap: decode() has checked for the 8 signature bytes, and at
        // moves past a chunk only after its length was found to fit.
        while (size - at >= kChunkOverhead) {
            const uint32_t length = bigEndian32(data + at);
            if (length > size - at - kChunkOverhead) return false;
            const uint8_t* type = data + at + 4;
            const uint8_t* body = type + 4;
            // The CRC covers the type and the body but not the length field, hence length + 4 from
            // type.
            if (libdeflate_crc32(0, type, length + 4) != bigEndian32(body + length)) return false;
            const std::string_view name(reinterpret_cast<const char*>(type), 4);
            at += kChunkOverhead + length;
            if (name == "IHDR") {
                if (headerSeen || !readHeader(body, length)) return false;
                headerSeen = true;
            } else if (name == "IDAT") {
                if (!headerSeen) return false;
                compressed.insert(compressed.end(), body, body + length);
            } else if (name == "IEND") {
                // at already lies past IEND here, so bytes trailing after it make the picture
                // refused.
                return headerSeen && !compressed.empty() && at == size;
            } else {
                return false;  // palette, transparency, gamma, text...: the general decoder's work
            }
        }
        return false;
    }

    bool readHeader(const uint8_t* body, uint32_t length) {
        if (length != 13) return false;
        header.width = bigEndian32(body);
        header.height = bigEndian32(body + 4);
        const uint8_t depth = body[8], colour = body[9];
        // Compression, filter and interlace method, in that order; an interlaced picture has a
        // nonzero last byte and is refused.
        const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;
        if (depth != 8 || !plain || (colour != kColourRgb && colour != kColourRgba)) return false;
        header.channels = colour == kColourRgba ? 4 : 3;
        return true;
    }
};

// Picks the neighbour nearest to left + up - upLeft; ties go to left, then up, as PNG requires.
// With left 10, up 20 and upLeft 12 the estimate is 18, the distances are 8, 2 and 6, and up wins.
uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes one row's filter. out may lie at or before in (rows packed down in place): each byte is
// read before anything at or after it is written. prev is the row above, unfiltered, or null.
bool unfilterRow(uint8_t filter, const uint8_t* in, uint8_t* out, const uint8_t* prev, size_t length,
                 size_t bpp) {
    switch (filter) {
        case 0:
            std::memmove(out, in, length);
            return true;
        case 1:
            // The left neighbour is the same channel one pixel back, already restored in out; the
            // first pixel has none and counts it as 0. Sums wrap at 256, so 250 + 10 gives 4.
            for (size_t i = 0; i < length; ++i)
                out[i] = static_cast<uint8_t>(in[i] + (i >= bpp ? out[i - bpp] : 0));
            return true;
        case 2:
            for (size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(in[i] + (prev ? prev[i] : 0));
            return true;
        case 3:
            for (size_t i = 0; i < length; ++i) {
                // Held as int so that the average uses the full sum: 200 and 100 give 150, and
                // only the final byte wraps.
                const int left = i >= bpp ? out[i - bpp] : 0, up = prev ? prev[i] : 0;
                out[i] = static_cast<uint8_t>(in[i] + (left + up) / 2);
            }
            return true;
        case 4:
            for (size_t i = 0; i < length; ++i) {
                const int left = i >= bpp ? out[i - bpp] : 0, up = prev ? prev[i] : 0;
                const int upLeft = prev && i >= bpp ? prev[i - bpp] : 0;
                out[i] = static_cast<uint8_t>(in[i] + paeth(left, up, upLeft));
            }
            return true;
        default:
            return false;
    }
}

// Unfilters every row, packing them down so row r starts at r * stride.
bool unfilterRows(std::vector<uint8_t>& raw, size_t rows, size_t stride, size_t bpp) {
    // Rows must go from the top, since each needs the restored row above. With a stride of 6, row
    // 2 has its filter byte at 14 and its data at 15, and is written to 12 to 17, short of row 3
    // at 21.
    for (size_t row = 0; row < rows; ++row) {
        const uint8_t* in = raw.data() + row * (stride + 1);
        uint8_t* out = raw.data() + row * stride;
        const uint8_t* prev = row > 0 ? out - stride : nullptr;
        if (!unfilterRow(in[0], in + 1, out, prev, stride, bpp)) return false;
    }
    // Cuts off the tail left by packing, one byte per row.
    raw.resize(rows * stride);
    return true;
}

std::vector<uint8_t> rgbToRgba(const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> rgba = newPixelBuffer(rgb.size() / 3 * 4);
    // Needs a separate buffer: the output is a third larger than the input, and alpha is filled in
    // as opaque.
    for (size_t from = 0, to = 0; from + 2 < rgb.size(); from += 3, to += 4) {
        rgba[to] = rgb[from];
        rgba[to + 1] = rgb[from + 1];
        rgba[to + 2] = rgb[from + 2];
        rgba[to + 3] = 255;
    }
    return rgba;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

bool inflateExactly(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& raw) {
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    size_t produced = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(
        decompressor.get(), compressed.data(), compressed.size(), raw.data(), raw.size(), &produced);
    // A stream too long for raw makes libdeflate fail; one too short succeeds with fewer bytes,
    // which the second test catches.
    return result == LIBDEFLATE_SUCCESS && produced == raw.size();
}

}  // namespace

bool PlainPng::decode(const uint8_t* data, size_t size, int maxSide) {
    if (!data || size < kSignatureSize) return false;
    Chunks chunks;
    if (!chunks.read(data, size)) return false;
    const Header& header = chunks.header;
    const auto side = static_cast<uint32_t>(maxSide);
    // Tested before the buffer is made, so a header cannot ask for more than maxSide allows.
    if (header.width == 0 || header.height == 0 || header.width > side || header.height > side) return false;
    const size_t bpp = static_cast<size_t>(header.channels);
    const size_t stride = header.width * bpp;
    // One filter byte precedes each row: an RGB picture 2 wide and 3 high has a stride of 6 and
    // needs 3 * 7 = 21 bytes.
    std::vector<uint8_t> raw = newPixelBuffer(header.height * (stride + 1));
    if (!inflateExactly(chunks.compressed, raw) || !unfilterRows(raw, header.height, stride, bpp))
        return false;
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    hasAlpha = header.channels == 4;
    rgba = header.channels == 4 ? std::move(raw) : rgbToRgba(raw);
    return true;
}

}  // namespace g2d

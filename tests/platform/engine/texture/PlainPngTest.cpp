/*
 * Compares PlainPng, a decoder for a narrow set of PNGs, with the general decoder behind Image.
 * HandMadePng assembles pictures byte by byte, because a normal encoder picks its own filters and
 * does not write broken files. The same rows go down both routes, with an added text chunk forcing
 * the general one, and the pixels must match. Damaged pictures must be refused by PlainPng and
 * then by Image as well.
 */
#include "platform/engine/texture/PlainPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/texture/Image.h"

namespace g2d {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first, as PNG requires: 5 becomes 0, 0, 0, 5. shift is signed so that the loop
    // can end by going below zero.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const std::string& type, const std::vector<uint8_t>& body) {
    // The length counts the body alone, while the checksum covers type and body, which is why
    // those two are joined first.
    put32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type.begin(), type.end());
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG made by hand from rows already filtered (a filter byte, then the row), so every filter
// type can be put in one small picture. extraChunk goes between IHDR and the IDATs.
struct HandMadePng {
    uint32_t width = 5, height = 6;
    uint8_t colour = 6;  // 6 RGBA, 2 RGB
    std::vector<uint8_t> filtered;
    std::string extraChunk;
    // The most IDAT chunks to write. It must be at least 1, since bytes() divides by it.
    int idatPieces = 1;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<uint8_t> header;
        put32(header, width);
        put32(header, height);
        // Eight bits per channel, then the colour type; the zeros are the compression method, the
        // filter method and no interlacing.
        header.insert(header.end(), {8, colour, 0, 0, 0});
        putChunk(out, "IHDR", header);
        if (!extraChunk.empty()) putChunk(out, extraChunk, {'k', 0, 'v'});
        // size goes into compress as the room in packed and comes back as the bytes used, so the
        // buffer is trimmed to it afterwards.
        uLongf size = compressBound(static_cast<uLong>(filtered.size()));
        std::vector<uint8_t> packed(size);
        compress(packed.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()));
        packed.resize(size);
        // The + 1 keeps the count from exceeding idatPieces: 100 bytes in 3 pieces give 34, 34 and
        // 32. They are slices of one zlib stream, so a reader has to join them before unpacking.
        const size_t piece = packed.size() / idatPieces + 1;
        for (size_t at = 0; at < packed.size(); at += piece)
            putChunk(out, "IDAT",
                     std::vector<uint8_t>(packed.begin() + at,
                                          packed.begin() + std::min(packed.size(), at + piece)));
        putChunk(out, "IEND", {});
        return out;
    }
};

// Rows of made-up bytes under filters 0..4 in turn (any bytes are a valid filtered picture).
HandMadePng everyFilter(uint8_t colour) {
    HandMadePng png;
    png.colour = colour;
    const size_t stride = png.width * (colour == 6 ? 4 : 3);
    uint32_t seed = 12345;
    for (uint32_t row = 0; row < png.height; ++row) {
        // The six rows get filters 0, 1, 2, 3, 4, 0, so those that use the row above have a real
        // one to look at.
        png.filtered.push_back(static_cast<uint8_t>(row % 5));
        for (size_t i = 0; i < stride; ++i) {
            // A fixed seed and wrapping unsigned arithmetic give the same bytes on each run. Bits
            // 16 to 23 are taken because the low bits of such a generator repeat quickly.
            seed = seed * 1103515245u + 12345u;
            png.filtered.push_back(static_cast<uint8_t>(seed >> 16));
        }
    }
    return png;
}

Image decoded(const std::vector<uint8_t>& bytes) {
    Image image;
    EXPECT_TRUE(image.initWithImageData(bytes.data(), bytes.size())) << image.getError();
    return image;
}

TEST(PlainPngTest, GivesThePixelsOfTheGeneralDecoderForEveryFilter) {
    for (uint8_t colour : {uint8_t{6}, uint8_t{2}}) {
        SCOPED_TRACE(colour == 6 ? "RGBA" : "RGB");
        HandMadePng png = everyFilter(colour);
        png.idatPieces = 3;
        const std::vector<uint8_t> plainBytes = png.bytes();
        PlainPng plain;
        ASSERT_TRUE(plain.decode(plainBytes.data(), plainBytes.size(), Image::kMaxSide));
        // A text chunk sends the same picture down the general decoder.
        png.extraChunk = "tEXt";
        const std::vector<uint8_t> generalBytes = png.bytes();
        // Without this refusal the comparison below could be PlainPng against itself.
        ASSERT_FALSE(PlainPng().decode(generalBytes.data(), generalBytes.size(), Image::kMaxSide));
        const Image general = decoded(generalBytes);

        EXPECT_EQ(plain.width, general.getWidth());
        EXPECT_EQ(plain.height, general.getHeight());
        EXPECT_EQ(plain.hasAlpha, general.hasAlpha());
        // An RGB picture must match too, so PlainPng has to widen three channels to four.
        EXPECT_EQ(plain.rgba, general.getPixels());
        EXPECT_EQ(decoded(plainBytes).getPixels(), general.getPixels());
    }
}

TEST(PlainPngTest, LeavesOddOrDamagedPicturesToTheGeneralDecoder) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool generalDecodes;
    };
    HandMadePng badFilter = everyFilter(6);
    badFilter.filtered[0] = 5;
    HandMadePng shortRows = everyFilter(6);
    // The rows take 6 x (1 + 20) = 126 bytes; with 123 the stream still unpacks, but the last row
    // lacks 3 bytes.
    shortRows.filtered.resize(shortRows.filtered.size() - 3);
    HandMadePng palette = everyFilter(6);
    palette.colour = 3;
    HandMadePng tooWide = everyFilter(6);
    // This changes just the header; the rows keep the width they were made with.
    tooWide.width = Image::kMaxSide + 1;
    std::vector<uint8_t> badCrc = everyFilter(6).bytes();
    // 8 bytes of signature, 12 of length, type and CRC, and 13 of body put the last CRC byte at
    // index 32. The header fields themselves stay correct.
    badCrc[8 + 12 + 13 - 1] ^= 1;  // IHDR's CRC
    std::vector<uint8_t> cut = everyFilter(6).bytes();
    // Takes off the 12 bytes of IEND, the 4 of the IDAT checksum and the last 4 of the zlib
    // stream.
    cut.resize(cut.size() - 20);
    const std::vector<Case> cases = {
        {"filter type 5", badFilter.bytes(), false},
        {"rows cut short", shortRows.bytes(), false},
        {"palette picture without a palette", palette.bytes(), false},
        {"wider than the largest side", tooWide.bytes(), false},
        {"bad CRC", badCrc, false},
        {"file cut short", cut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainPng plain;
        EXPECT_FALSE(plain.decode(c.bytes.data(), c.bytes.size(), Image::kMaxSide));
        EXPECT_TRUE(plain.rgba.empty());
        Image image;
        // Image tries the same bytes as a whole, so a refusal by PlainPng must not turn into a
        // picture from the general decoder.
        EXPECT_EQ(image.initWithImageData(c.bytes.data(), c.bytes.size()), c.generalDecodes);
        if (!c.generalDecodes) {
            EXPECT_FALSE(image.getError().empty());
        }
    }
}

}  // namespace
}  // namespace g2d

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TiledPixels.h"

namespace g2d {
namespace {

// Pixels that differ everywhere, so any misplaced texel shows.
std::vector<uint8_t> patterned(int width, int height) {
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rows[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 13 + (x >> 3));
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>(255 - ((x + y) & 63));
        }
    return rows;
}

TEST(TiledPixelsTest, EveryTexelReadsBackWhereverTheTileEdgesFall) {
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {8, 8}, {9, 7}, {17, 33}, {300, 20}, {5, 130}};
    for (const auto& size : sizes) {
        const std::vector<uint8_t> rows = patterned(size.width, size.height);
        const TiledPixels pixels = TiledPixels::fromRows(size.width, size.height, rows);
        ASSERT_FALSE(pixels.empty()) << size.width << "x" << size.height;
        EXPECT_EQ(pixels.toRows(), rows) << size.width << "x" << size.height;
        const int x = size.width - 1, y = size.height - 1;
        EXPECT_EQ(std::memcmp(pixels.texel(x, y), &rows[(static_cast<size_t>(y) * size.width + x) * 4], 4), 0);
    }
}

TEST(TiledPixelsTest, RepeatedTilesAreStoredOnce) {
    // Two 8x8 patterns in a checkerboard, with a flat border row of tiles.
    const int width = 64, height = 72;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < width; ++x) {
            const bool odd = ((x >> 3) + (y >> 3)) & 1;
            uint8_t* p = &rows[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(odd ? x & 7 : 200);
            p[1] = static_cast<uint8_t>(odd ? y & 7 : 100 + (x & 7));
            p[3] = 255;
        }
    const TiledPixels pixels = TiledPixels::fromRows(width, height, rows);
    EXPECT_EQ(pixels.distinctTiles(), 3u);
    EXPECT_EQ(pixels.toRows(), rows);
    EXPECT_EQ(pixels.byteSize(), 3 * TiledPixels::kTileBytes + 8 * 9 * sizeof(uint32_t));
}

TEST(TiledPixelsTest, PremultipliedTilesEqualPremultipliedRows) {
    // Clear pixels of different colours premultiply alike; a tile changed once per distinct tile
    // must still give every pixel its own result.
    std::vector<uint8_t> rows = patterned(37, 19);
    for (size_t i = 0; i < rows.size(); i += 4 * 5) rows[i + 3] = 0;
    std::vector<uint8_t> premultiplied = rows;
    Texture2D::premultiply(premultiplied);
    EXPECT_EQ(Texture2D::premultipliedTiles(37, 19, rows).toRows(), premultiplied);
}

TEST(TiledPixelsTest, ABigPictureCutInBandsReadsBackWhole) {
    // Big enough to be cut by several threads; flat halves and a patterned stripe across the bands.
    const int width = 2048, height = 2048;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rows[(static_cast<size_t>(y) * width + x) * 4];
            if (x < 40) {
                p[0] = static_cast<uint8_t>(y);
                p[1] = static_cast<uint8_t>(y >> 8);
                p[2] = static_cast<uint8_t>(x);
                p[3] = 255;
            } else if (x >= width / 2) {
                p[0] = p[3] = 255;
            }
        }
    const TiledPixels pixels = TiledPixels::fromRows(width, height, rows);
    EXPECT_EQ(pixels.toRows(), rows);
    // The stripe's tiles are all distinct; the two flat colours come once per band at most.
    EXPECT_LE(pixels.distinctTiles(), 5u * 256u + 2u * 4u);
}

TEST(TiledPixelsTest, RowsOfTheWrongSizeGiveNothing) {
    EXPECT_TRUE(TiledPixels::fromRows(4, 4, std::vector<uint8_t>(4 * 4 * 4 - 1)).empty());
    EXPECT_TRUE(TiledPixels::fromRows(0, 4, std::vector<uint8_t>()).empty());
    EXPECT_TRUE(TiledPixels::fromRows(-2, -2, std::vector<uint8_t>(16)).empty());
}

}  // namespace
}  // namespace g2d

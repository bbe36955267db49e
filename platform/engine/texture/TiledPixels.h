#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace g2d {

class TileCutter;

// A picture's RGBA8 pixels kept as 8x8 tiles, each distinct tile stored once. An atlas's clear
// margins, flat panels and repeated patterns then cost one tile each, not their area: pictures are
// held decoded for as long as they are shown, and this is what keeps that affordable. Reading a
// texel costs one lookup in the tile table more than reading rows would.
class TiledPixels {
  public:
    static constexpr int kTileShift = 3;
    static constexpr int kTileSide = 1 << kTileShift;
    static constexpr size_t kTileBytes = size_t{kTileSide} * kTileSide * 4;

    // A change of every pixel on its own (premultiplying): made once to each distinct tile, after
    // tiles are compared as they came.
    using PixelChange = void (*)(uint8_t* pixels, size_t count);

    TiledPixels() = default;
    // From width x height pixels in rows from the top, 4 bytes each, which it lets go of before
    // it returns; empty when the sizes disagree.
    static TiledPixels fromRows(int width, int height, std::vector<uint8_t> rows, PixelChange change = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Memory the pixels take: the distinct tiles and the table of which tile goes where.
    size_t byteSize() const { return tileCount_ * kTileBytes + places_.size() * sizeof(uint32_t); }
    size_t distinctTiles() const { return tileCount_; }

    // The 4 bytes of pixel (x, y), which must lie in the picture.
    const uint8_t* texel(int x, int y) const { return texelIn(tiles_.get(), places_.data(), tilesWide_, x, y); }
    // The same from the parts a sampler keeps as plain values.
    static const uint8_t* texelIn(const uint8_t* tiles, const uint32_t* places, int tilesWide, int x, int y) {
        const size_t place = static_cast<size_t>(y >> kTileShift) * static_cast<size_t>(tilesWide) +
                             static_cast<size_t>(x >> kTileShift);
        const auto within = static_cast<size_t>(((y & (kTileSide - 1)) << kTileShift) | (x & (kTileSide - 1)));
        return tiles + static_cast<size_t>(places[place]) * kTileBytes + within * 4;
    }
    // The four texels bilinear sampling reads: (x0, y0), (x1, y0), (x0, y1), (x1, y1), with x1 and
    // y1 at most one past x0 and y0. Most such squares lie within one tile and cost one lookup.
    static void squareIn(const uint8_t* tiles, const uint32_t* places, int tilesWide, int x0, int y0, int x1, int y1,
                         const uint8_t* (&square)[4]) {
        constexpr int last = kTileSide - 1;
        const bool acrossEdge = (x0 & last) == last, downEdge = (y0 & last) == last;
        const auto right = static_cast<size_t>(x1 - x0) * 4;
        const auto down = static_cast<size_t>(y1 - y0) * kTileSide * 4;
        square[0] = texelIn(tiles, places, tilesWide, x0, y0);
        square[1] = acrossEdge ? texelIn(tiles, places, tilesWide, x1, y0) : square[0] + right;
        square[2] = downEdge ? texelIn(tiles, places, tilesWide, x0, y1) : square[0] + down;
        square[3] = downEdge ? (acrossEdge ? texelIn(tiles, places, tilesWide, x1, y1) : square[2] + right)
                             : square[1] + down;
    }

    // Back to rows from the top (tests, and pictures written out).
    std::vector<uint8_t> toRows() const;

    // What a sampler needs, as plain values.
    const uint8_t* tileBytes() const { return tiles_.get(); }
    const uint32_t* tilePlaces() const { return places_.data(); }
    int tilesWide() const { return tilesWide_; }

    // Applies a change of every byte on its own (a coarser pixel format) to every pixel.
    template <typename ByteChange>
    void changeEveryByte(ByteChange change) {
        for (size_t i = 0; i < tileCount_ * kTileBytes; ++i) tiles_.get()[i] = change(tiles_.get()[i]);
    }

    bool operator==(const TiledPixels& other) const { return toRows() == other.toRows(); }

  private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    // Moves each band's tiles down after the ones before and numbers them so.
    void joinBands(const std::vector<std::unique_ptr<TileCutter>>& cutters, int across, int down,
                   std::vector<uint32_t>& numbers);

    int width_ = 0;
    int height_ = 0;
    int tilesWide_ = 0;
    std::vector<uint32_t> places_;          // the tile at each place, row by row
    std::unique_ptr<uint8_t, Free> tiles_;  // kTileBytes per distinct tile, its rows from the top
    size_t tileCount_ = 0;
};

}  // namespace g2d

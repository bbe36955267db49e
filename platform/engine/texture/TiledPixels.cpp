#include "platform/engine/texture/TiledPixels.h"

#include "platform/engine/texture/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <future>
#include <thread>
#include <optional>
#include <unordered_map>
#include <utility>

namespace g2d {

namespace {

using Tile = std::array<uint8_t, TiledPixels::kTileBytes>;

uint64_t wordAt(const Tile& tile, size_t offset) {
    uint64_t word;
    std::memcpy(&word, tile.data() + offset, sizeof word);
    return word;
}

// Four independent chains, so the multiplies overlap.
uint64_t hashOf(const Tile& tile) {
    uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    for (size_t i = 0; i < tile.size(); i += 32) {
        for (size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = (lanes[lane] ^ wordAt(tile, i + lane * 8)) * 0xFF51AFD7ED558CCDull;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    return (lanes[0] ^ std::rotl(lanes[1], 17)) + (lanes[2] ^ std::rotl(lanes[3], 41));
}

// The one colour of a tile all of one colour (most tiles of an atlas: its clear margins, its
// flat panels), found without hashing.
std::optional<uint32_t> flatColourOf(const Tile& tile) {
    uint32_t first;
    std::memcpy(&first, tile.data(), sizeof first);
    const uint64_t pair = (uint64_t{first} << 32) | first;
    uint64_t differs = 0;
    for (size_t i = 0; i < tile.size(); i += 8) differs |= wordAt(tile, i) ^ pair;
    if (differs != 0) return std::nullopt;
    return first;
}

}  // namespace

// Cuts a band of a picture's tile rows into tiles and keeps each distinct one once: flat tiles
// found by their colour, the others by open addressing over their hashes. Bands are cut on their
// own (on threads of their own for a big picture) and joined.
class TileCutter {
  public:
    struct Picture {
        int width, height, across;
        const uint8_t* rows;
        TiledPixels::PixelChange change;
    };

    // store: room for every tile of the band being distinct.
    TileCutter(const Picture& picture, int firstRow, int endRow, uint8_t* store)
        : picture_(picture), firstRow_(firstRow), endRow_(endRow), store_(store) {}
    TileCutter(const TileCutter&) = delete;
    TileCutter& operator=(const TileCutter&) = delete;

    // Fills numbers (one per place of the band) with the band's own tile numbers.
    void cut(uint32_t* numbers) {
        const size_t places = static_cast<size_t>(endRow_ - firstRow_) * static_cast<size_t>(picture_.across);
        slots_.assign(std::bit_ceil(places * 2 + 2), 0);
        mask_ = slots_.size() - 1;
        Tile tile;
        for (int row = firstRow_; row < endRow_; ++row) {
            for (int column = 0; column < picture_.across; ++column) {
                cutTile(column, row, tile);
                place_ = placeOf(column, row);
                *numbers++ = numberOf(tile);
            }
        }
    }

    size_t tileCount() const { return hashes_.size(); }
    const uint8_t* tiles() const { return store_; }

  private:
    uint32_t placeOf(int column, int row) const {
        return static_cast<uint32_t>(row) * static_cast<uint32_t>(picture_.across) + static_cast<uint32_t>(column);
    }

    // Pixels past the picture's edge are clear, and never sampled.
    void cutTile(int column, int row, Tile& tile) const {
        const int x0 = column * TiledPixels::kTileSide, y0 = row * TiledPixels::kTileSide;
        const int across = std::min(TiledPixels::kTileSide, picture_.width - x0);
        const int down = std::min(TiledPixels::kTileSide, picture_.height - y0);
        constexpr size_t kTileRow = TiledPixels::kTileSide * 4;
        if (across == TiledPixels::kTileSide && down == TiledPixels::kTileSide) {
            const uint8_t* from = picture_.rows + (static_cast<size_t>(y0) * static_cast<size_t>(picture_.width) + x0) * 4;
            for (size_t y = 0; y < TiledPixels::kTileSide; ++y)
                std::memcpy(tile.data() + y * kTileRow, from + y * static_cast<size_t>(picture_.width) * 4, kTileRow);
            return;
        }
        tile.fill(0);
        for (int y = 0; y < down; ++y) {
            const uint8_t* from =
                picture_.rows + (static_cast<size_t>(y0 + y) * static_cast<size_t>(picture_.width) + x0) * 4;
            std::memcpy(tile.data() + static_cast<size_t>(y) * kTileRow, from, static_cast<size_t>(across) * 4);
        }
    }

    uint32_t numberOf(const Tile& tile) {
        if (const std::optional<uint32_t> colour = flatColourOf(tile)) return flatNumberOf(*colour, tile);
        const uint64_t hash = hashOf(tile);
        for (size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const uint32_t entry = slots_[slot];
            if (entry == 0) {
                const uint32_t number = add(tile, hash);
                slots_[slot] = number + 1;
                return number;
            }
            const uint32_t number = entry - 1;
            if (hashes_[number] == hash && sameAsFirstCut(number, tile)) return number;
        }
    }

    uint32_t flatNumberOf(uint32_t colour, const Tile& tile) {
        // A run of margin brings the same colour back tile after tile.
        if (lastFlat_ && lastFlat_->first == colour) return lastFlat_->second;
        auto [found, added] = flat_.try_emplace(colour, 0);
        if (added) found->second = add(tile, 0);
        lastFlat_ = *found;
        return found->second;
    }

    uint32_t add(const Tile& tile, uint64_t hash) {
        const auto number = static_cast<uint32_t>(hashes_.size());
        hashes_.push_back(hash);
        firstPlaces_.push_back(place_);
        uint8_t* stored = store_ + static_cast<size_t>(number) * TiledPixels::kTileBytes;
        std::memcpy(stored, tile.data(), tile.size());
        // Tiles equal before the change are equal after it, so each distinct one is changed once.
        if (picture_.change) picture_.change(stored, tile.size() / 4);
        return number;
    }

    // Stored tiles may have been changed, so a tile is compared with the first cut of its number.
    bool sameAsFirstCut(uint32_t number, const Tile& tile) {
        const uint32_t place = firstPlaces_[number];
        const auto across = static_cast<uint32_t>(picture_.across);
        cutTile(static_cast<int>(place % across), static_cast<int>(place / across), scratch_);
        return scratch_ == tile;
    }

    Picture picture_;
    int firstRow_, endRow_;
    uint8_t* store_;
    uint32_t place_ = 0;  // the place being cut
    Tile scratch_{};
    std::vector<uint64_t> hashes_;       // of each distinct tile, by number
    std::vector<uint32_t> firstPlaces_;  // where each distinct tile was first cut
    std::vector<uint32_t> slots_;        // a tile's number plus one; 0 for a free slot
    size_t mask_ = 0;
    std::unordered_map<uint32_t, uint32_t> flat_;  // colour to tile number
    std::optional<std::pair<uint32_t, uint32_t>> lastFlat_;
};

namespace {

// A picture this big is cut in bands side by side: its first frame on screen waits for it.
constexpr size_t kPlacesPerBand = size_t{1} << 15;
constexpr int kMaxBands = 4;

int bandCountFor(size_t places, int rows) {
    const auto wanted = static_cast<int>(std::min<size_t>(kMaxBands, places / kPlacesPerBand));
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min({wanted, threads, rows}));
}

// The first tile row of a band, and of the one after the last.
int bandStart(int down, int band, int bands) {
    return static_cast<int>(static_cast<int64_t>(down) * band / bands);
}

}  // namespace

TiledPixels TiledPixels::fromRows(int width, int height, std::vector<uint8_t> rows, PixelChange change) {
    TiledPixels pixels;
    if (width <= 0 || height <= 0 || rows.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return pixels;
    const TileCutter::Picture picture{width, height, (width + kTileSide - 1) >> kTileShift, rows.data(), change};
    const int down = (height + kTileSide - 1) >> kTileShift;
    const size_t places = static_cast<size_t>(picture.across) * static_cast<size_t>(down);
    // Room for every tile being distinct, each band cutting into the part its places would take:
    // only what is written takes memory, and the block shrinks in place once the bands are joined.
    pixels.tiles_.reset(static_cast<uint8_t*>(std::malloc(places * kTileBytes)));
    if (!pixels.tiles_) return TiledPixels();
    adviseHugePages(pixels.tiles_.get(), places * kTileBytes);
    std::vector<uint32_t> numbers(places);
    const int bands = bandCountFor(places, down);
    std::vector<std::unique_ptr<TileCutter>> cutters;
    std::vector<std::future<void>> cuts;
    for (int band = 0; band < bands; ++band) {
        const size_t firstPlace = static_cast<size_t>(bandStart(down, band, bands)) * picture.across;
        cutters.push_back(std::make_unique<TileCutter>(picture, bandStart(down, band, bands),
                                                       bandStart(down, band + 1, bands),
                                                       pixels.tiles_.get() + firstPlace * kTileBytes));
        TileCutter* cutter = cutters.back().get();
        uint32_t* bandNumbers = numbers.data() + firstPlace;
        if (band > 0) cuts.push_back(std::async(std::launch::async, [cutter, bandNumbers] { cutter->cut(bandNumbers); }));
    }
    cutters[0]->cut(numbers.data());
    for (std::future<void>& cut : cuts) cut.get();
    rows = {};  // the rows go before the tiles are joined
    pixels.joinBands(cutters, picture.across, down, numbers);
    pixels.places_ = std::move(numbers);
    pixels.width_ = width;
    pixels.height_ = height;
    pixels.tilesWide_ = picture.across;
    return pixels;
}

void TiledPixels::joinBands(const std::vector<std::unique_ptr<TileCutter>>& cutters, int across, int down,
                            std::vector<uint32_t>& numbers) {
    const auto bands = static_cast<int>(cutters.size());
    size_t base = 0;
    for (int band = 0; band < bands; ++band) {
        const TileCutter& cutter = *cutters[static_cast<size_t>(band)];
        // Down into the room the bands before left unused.
        std::memmove(tiles_.get() + base * kTileBytes, cutter.tiles(), cutter.tileCount() * kTileBytes);
        const size_t first = static_cast<size_t>(bandStart(down, band, bands)) * static_cast<size_t>(across);
        const size_t end = static_cast<size_t>(bandStart(down, band + 1, bands)) * static_cast<size_t>(across);
        for (size_t place = first; place < end; ++place) numbers[place] += static_cast<uint32_t>(base);
        base += cutter.tileCount();
    }
    tileCount_ = base;
    if (auto* used = static_cast<uint8_t*>(std::realloc(tiles_.get(), tileCount_ * kTileBytes))) {
        (void)tiles_.release();
        tiles_.reset(used);
    }
}

std::vector<uint8_t> TiledPixels::toRows() const {
    std::vector<uint8_t> rows(static_cast<size_t>(std::max(0, width_)) * static_cast<size_t>(std::max(0, height_)) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            std::memcpy(rows.data() + (static_cast<size_t>(y) * width_ + x) * 4, texel(x, y), 4);
    return rows;
}

}  // namespace g2d

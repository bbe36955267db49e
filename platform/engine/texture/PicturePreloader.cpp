/*
 * Runs each decode as a std::async task and keeps its future in a map by path until it is taken,
 * outlives its screens or is cleared. The worker gets a copy of the path and touches no member, so
 * the map needs no lock while one thread calls the methods. Removing an entry waits for its
 * decode.
 */
#include "platform/engine/texture/PicturePreloader.h"

#include <utility>
#include <vector>

#include "platform/engine/system/FileUtils.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

PicturePreloader::~PicturePreloader() {
    clear();
}

std::optional<PicturePreloader::Decoded> PicturePreloader::decode(const std::string& path) {
    // Stamped before reading: a file replaced during the read then no longer matches at take().
    std::optional<FileStamp> stamp = FileStamp::of(path);
    if (!stamp) return std::nullopt;
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(path);
    Image image;
    if (data.empty() || !image.initWithImageData(data.data(), data.size())) return std::nullopt;
    // Frees the encoded bytes before the tiles are built, to lower the peak memory.
    data = {};
    Texture2D::Rows rows = Texture2D::takeRows(image);
    return Decoded{*stamp, {Texture2D::premultipliedTiles(rows.width, rows.height, std::move(rows.bytes), rows.hasAlpha)}};
}

void PicturePreloader::start(const std::string& path) {
    if (path.empty() || isPending(path) || pictures_.size() >= kMaxPictures) return;
    Entry& entry = pictures_[path];
    entry.generation = generation_;
    entry.decoding = std::async(std::launch::async, [path] { return decode(path); });
}

std::optional<PicturePreloader::Picture> PicturePreloader::take(const std::string& path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) return std::nullopt;
    std::optional<Decoded> decoded = found->second.decoding.get();
    pictures_.erase(found);
    // A file that has vanished gives no stamp, which also counts as different.
    if (!decoded || FileStamp::of(path) != decoded->stamp) return std::nullopt;
    return std::move(decoded->picture);
}

void PicturePreloader::screenSwitched() {
    ++generation_;
    // A picture started in generation 5 survives the switch to 6 and goes at 7, as 5 < 7 - 1.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.generation < generation_ - 1 ? pictures_.erase(it) : std::next(it);
}

void PicturePreloader::clear() {
    // A future from std::async waits for its decode as it goes.
    pictures_.clear();
}

}  // namespace g2d

#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/texture/FileStamp.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/TiledPixels.h"

namespace g2d {

// Decodes pictures ahead on worker threads, so the frame that first shows a big picture does not
// decode it itself; the pixels come premultiplied and tiled, the texture's first steps done there too. What take() hands
// back is what decoding then would give: a picture whose file changed after its preload started is refused,
// and the caller decodes the file as it now is. Bounded: at most kMaxPictures at a time, and a picture nobody
// takes is dropped after the screen that follows the one that asked for it.
class PicturePreloader {
  public:
    static constexpr size_t kMaxPictures = 8;

    struct Picture {
        TiledPixels premultiplied;
    };

    PicturePreloader() = default;
    ~PicturePreloader();
    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    // Starts decoding the file (a full path); nothing when it is already under way or the limit is
    // reached.
    void start(const std::string& path);
    bool isPending(const std::string& path) const { return pictures_.count(path) > 0; }
    size_t pendingCount() const { return pictures_.size(); }
    // The decoded picture when one was preloaded from the file as it still is; it is then no
    // longer pending. Waits for a decode still under way.
    std::optional<Picture> take(const std::string& path);
    // A screen has gone: pictures asked for before the previous switch and still not taken go.
    void screenSwitched();
    void clear();

  private:
    struct Decoded {
        FileStamp stamp;
        Picture picture;
    };
    struct Entry {
        std::future<std::optional<Decoded>> decoding;
        int generation = 0;
    };

    static std::optional<Decoded> decode(const std::string& path);

    std::map<std::string, Entry> pictures_;
    int generation_ = 0;
};

}  // namespace g2d

#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/texture/FileStamp.h"
#include "platform/engine/texture/PicturePreloader.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

// Process-wide cache of textures by the full path of their picture (or a caller's key).
// Memory is bounded by a budget on the pixels it holds: past it, textures nothing holds go (least
// recently used first), then the pixels of pictures only other caches hold (an atlas's frames
// nobody shows) are let go, to be read again when drawn. Within it, pictures stay decoded across
// screens, so a screen shown again does not decode them again. A picture whose file changed is
// read anew.
class TextureCache {
  public:
    static constexpr size_t kDefaultBudgetBytes = size_t{40} << 20;
    // How many references on each texture belong to other caches (sprite frames nobody shows).
    using CachedHolds = std::map<const Texture2D*, int>;

    static TextureCache* getInstance();
    // Drops every texture and the instance itself (tests).
    static void purge();

    // Loads a picture through the file search path; the same file comes back as the same texture.
    // Null (with a log line) when the file is missing or is not a picture.
    Texture2D* addImage(const std::string& path);
    // Starts decoding a picture on a worker, for a screen about to come: its addImage then takes
    // the pixels instead of decoding them in its first frame. Nothing when it is already loaded.
    void preloadImage(const std::string& path);
    const PicturePreloader& getPreloader() const { return preloader_; }
    // Files a decoded picture under a key of the caller's choosing (embedded pictures).
    Texture2D* addImage(const Image& image, const std::string& key);
    // By file name (resolved through the search path; the texture of the current pixel format
    // first) or by the key given to addImage.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // A screen has gone: brings the cache within its budget (and drops preloads a switch ago).
    void removeUnusedTextures();
    // Drops every texture that nothing but the cache holds, whatever the budget.
    void removeAllUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    void setBudgetBytes(size_t bytes) { budgetBytes_ = bytes; }
    size_t getBudgetBytes() const { return budgetBytes_; }
    // Pixel memory of the textures filed here.
    size_t getTotalBytes() const;
    // Another cache that holds textures says which holds are its own (one source; null for none).
    void setCachedHoldsSource(std::function<CachedHolds()> source) { cachedHolds_ = std::move(source); }

    ~TextureCache();

  private:
    TextureCache() = default;
    static std::string resolveKey(const std::string& name);
    // A picture asked for in another pixel format is another texture, so what is drawn does not
    // depend on which screen read the file first.
    static std::string fileKey(const std::string& fullPath, Texture2D::PixelFormat format);
    struct Entry {
        Texture2D* texture = nullptr;
        std::string path;                // the file it was read from; empty for a caller's picture
        std::optional<FileStamp> stamp;  // of that file
        unsigned long lastUse = 0;
    };

    Texture2D* takePreloaded(const std::string& key);
    static std::optional<Image> decodeFile(const std::string& name, const std::string& key);
    void file(const std::string& key, const std::string& path, Texture2D* texture, std::optional<FileStamp> stamp);
    Texture2D* freshTexture(const std::string& key);
    CachedHolds cachedHoldsNow() const;
    static bool isHeldOutside(const Texture2D* texture, const CachedHolds& holds);
    // Drops least recently used textures nothing holds, then lets go of the pixels of pictures
    // only caches hold, until `incoming` more bytes fit.
    void makeRoomFor(size_t incoming);
    bool dropLeastRecentlyUsed();
    // Lets go of the pixels of the least recently used picture that only caches hold, among those
    // last used before the given time of the use clock.
    bool unloadLeastRecentlyUsed(const CachedHolds& holds, unsigned long usedBefore);

    std::map<std::string, Entry> textures_;
    PicturePreloader preloader_;
    size_t budgetBytes_ = kDefaultBudgetBytes;
    std::function<CachedHolds()> cachedHolds_;
    unsigned long useClock_ = 0;
    unsigned long screenStart_ = 0;          // the use clock when the current screen came
    unsigned long previousScreenStart_ = 0;  // and when the one before it came
};

}  // namespace g2d

#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/texture/PicturePreloader.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

// Process-wide cache of textures by the full path of their picture (or a caller's key).
class TextureCache {
  public:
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
    // By file name (resolved through the search path) or by the key given to addImage.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that nothing but the cache holds (and preloads a screen switch ago).
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    ~TextureCache();

  private:
    TextureCache() = default;
    static std::string resolveKey(const std::string& name);
    static std::optional<Image> decodeFile(const std::string& name, const std::string& key);
    void file(const std::string& key, Texture2D* texture);

    std::map<std::string, Texture2D*> textures_;
    PicturePreloader preloader_;
};

}  // namespace g2d

#include "platform/engine/texture/TextureCache.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/texture/Image.h"

namespace g2d {

namespace {
std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::purge() {
    instanceSlot().reset();
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::resolveKey(const std::string& name) {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

void TextureCache::file(const std::string& key, Texture2D* texture) {
    texture->setKey(key);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_[key] = texture;
    }
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty picture name");
        return nullptr;
    }
    std::string key = resolveKey(path);
    if (Texture2D* cached = textureForKey(key)) return cached;
    std::optional<Image> image = preloader_.take(key);
    if (!image) image = decodeFile(path, key);
    if (!image) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(*image));
    file(key, texture);
    return texture;
}

std::optional<Image> TextureCache::decodeFile(const std::string& name, const std::string& key) {
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(key);
    if (data.empty()) {
        log("TextureCache: cannot read picture \"" + name + "\"");
        return std::nullopt;
    }
    Image image;
    if (!image.initWithImageData(data.data(), data.size())) {
        log("TextureCache: cannot decode \"" + name + "\": " + image.getError());
        return std::nullopt;
    }
    return image;
}

void TextureCache::preloadImage(const std::string& path) {
    if (path.empty()) return;
    std::string key = resolveKey(path);
    if (!textureForKey(key)) preloader_.start(key);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    auto existing = textures_.find(key);
    if (existing != textures_.end()) return existing->second;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        log("TextureCache: empty picture for \"" + key + "\"");
        return nullptr;
    }
    file(key, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(resolveKey(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture2D* texture = textureForKey(key)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    preloader_.screenSwitched();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    preloader_.clear();
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

}  // namespace g2d

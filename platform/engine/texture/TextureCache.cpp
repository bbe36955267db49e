/*
 * Hands out textures from a map in which each entry owns one reference, so a texture at count one
 * is held by the cache alone and may be dropped. A request for a file resolves its path, looks for
 * a filed texture whose file stamp still matches, and otherwise takes preloaded pixels or decodes
 * the file, makes room and files the result. A use clock, advanced by filing, by file hits and by
 * screen switches, ranks entries for eviction. Callers get a plain pointer with no reference
 * added, so they must retain it before a later load can evict it.
 */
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

// Entries hold raw pointers, so destroying the map alone would leave the cache's references
// unreleased.
TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::resolveKey(const std::string& name) {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

// "/a.png" gives "/a.png" for RGBA8888 and "/a.png|RGBA4444" for RGBA4444.
std::string TextureCache::fileKey(const std::string& fullPath, Texture2D::PixelFormat format) {
    return format == Texture2D::PixelFormat::RGBA8888 ? fullPath : fullPath + "|RGBA4444";
}

// Takes over the reference the texture was created with, hence no retain; a texture already under
// the key loses the cache's reference. Without a stamp no source file is set, so canUnloadPixels
// is false and making room can only drop the texture whole.
void TextureCache::file(const std::string& key, const std::string& path, Texture2D* texture,
                        std::optional<FileStamp> stamp) {
    texture->setKey(key);
    if (stamp) texture->setSourceFile(path);
    Entry& entry = textures_[key];
    if (entry.texture) entry.texture->release();
    entry = Entry{texture, path, stamp, ++useClock_};
}

Texture2D* TextureCache::freshTexture(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) return nullptr;
    Entry& entry = found->second;
    // Entries without a stamp skip this check, since a caller's picture has no file to compare.
    // The entry refers into the map, so nothing may read it after the erase.
    if (entry.stamp && FileStamp::of(entry.path) != entry.stamp) {
        // Replaced on disk (a resource update): whoever still shows the old picture keeps it.
        entry.texture->release();
        textures_.erase(found);
        return nullptr;
    }
    entry.lastUse = ++useClock_;
    return entry.texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty picture name");
        return nullptr;
    }
    const std::string fullPath = resolveKey(path);
    const std::string key = fileKey(fullPath, Texture2D::getDefaultAlphaPixelFormat());
    if (Texture2D* cached = freshTexture(key)) return cached;
    // Stamped before reading, so a file replaced meanwhile is read again next time.
    std::optional<FileStamp> stamp = FileStamp::of(fullPath);
    Texture2D* texture = takePreloaded(fullPath);
    if (!texture) {
        std::optional<Image> image = decodeFile(path, fullPath);
        if (!image) return nullptr;
        texture = Texture2D::createWithImage(std::move(*image));
        // Room is made for what the tiles take, which may be far less than the decoded rows.
        if (texture) makeRoomFor(texture->getPixelBytes());
    }
    if (!texture) return nullptr;
    // Filed only after room was made: until then the texture is outside the map, so its bytes are
    // counted as incoming and it cannot be evicted itself, though its count is one.
    file(key, fullPath, texture, stamp);
    return texture;
}

// The key here is the plain full path without a format suffix, as preloadImage passed it; the
// pixel format is applied when the texture is created.
Texture2D* TextureCache::takePreloaded(const std::string& key) {
    std::optional<PicturePreloader::Picture> picture = preloader_.take(key);
    if (!picture) return nullptr;
    makeRoomFor(picture->premultiplied.byteSize());
    return Texture2D::createWithPremultipliedPixels(std::move(picture->premultiplied));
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
    const std::string fullPath = resolveKey(path);
    if (!textures_.count(fileKey(fullPath, Texture2D::getDefaultAlphaPixelFormat()))) preloader_.start(fullPath);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    // The first picture filed under a key wins: a later image is ignored until that key is
    // removed.
    auto existing = textures_.find(key);
    if (existing != textures_.end()) return existing->second.texture;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        log("TextureCache: empty picture for \"" + key + "\"");
        return nullptr;
    }
    makeRoomFor(texture->getPixelBytes());
    file(key, std::string(), texture, std::nullopt);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    const Texture2D::PixelFormat format = Texture2D::getDefaultAlphaPixelFormat();
    auto it = textures_.end();
    if (format != Texture2D::PixelFormat::RGBA8888) it = textures_.find(fileKey(resolveKey(key), format));
    if (it == textures_.end()) it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(resolveKey(key));
    return it == textures_.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture == texture) {
            it->second.texture->release();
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
    // What the screens still show counts as just used, so it is the last to go once let go of.
    const CachedHolds holds = cachedHoldsNow();
    const unsigned long now = ++useClock_;
    for (auto& [key, entry] : textures_)
        if (isHeldOutside(entry.texture, holds)) entry.lastUse = now;
    // Pixels used after previousScreenStart_ are spared. With the clock at 10 and screenStart_ at
    // 4, held entries get 11, previousScreenStart_ becomes 4 and screenStart_ 12. Both start at 0
    // while filed entries count from 1, so no pixels are let go before the second switch. The
    // marks must move before room is made.
    previousScreenStart_ = screenStart_;
    screenStart_ = ++useClock_;
    makeRoomFor(0);
}

void TextureCache::removeAllUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // References of other caches count as holders here, unlike in isHeldOutside.
        if (it->second.texture->getReferenceCount() == 1) {
            it->second.texture->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    preloader_.clear();
    for (auto& entry : textures_) entry.second.texture->release();
    textures_.clear();
}

size_t TextureCache::getTotalBytes() const {
    size_t total = 0;
    for (const auto& entry : textures_) total += entry.second.texture->getPixelBytes();
    return total;
}

TextureCache::CachedHolds TextureCache::cachedHoldsNow() const {
    return cachedHolds_ ? cachedHolds_() : CachedHolds{};
}

// One reference is the cache's own and the rest are compared with the reported holds: with 3
// cached frames a count of 4 is not held outside, and a sprite raising it to 5 makes it so.
bool TextureCache::isHeldOutside(const Texture2D* texture, const CachedHolds& holds) {
    auto held = holds.find(texture);
    return texture->getReferenceCount() > 1u + static_cast<unsigned>(held == holds.end() ? 0 : held->second);
}

// Best effort: when nothing more qualifies, the cache stays over budget and the load still goes
// ahead. With a budget of 40 MB, 36 held and 8 incoming, at least 4 must go.
void TextureCache::makeRoomFor(size_t incoming) {
    if (getTotalBytes() + incoming <= budgetBytes_) return;
    while (getTotalBytes() + incoming > budgetBytes_ && dropLeastRecentlyUsed()) {
    }
    // A screen may ask for its pictures before the one it follows leaves, so what was used since
    // the screen before the current one came keeps its pixels, though no sprite shows it yet.
    const CachedHolds holds = cachedHoldsNow();
    // This ends because a texture whose pixels were let go no longer passes canUnloadPixels, so
    // each pass picks another one.
    while (getTotalBytes() + incoming > budgetBytes_ &&
           unloadLeastRecentlyUsed(holds, previousScreenStart_)) {
    }
}

bool TextureCache::dropLeastRecentlyUsed() {
    auto oldest = textures_.end();
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture->getReferenceCount() == 1 &&
            (oldest == textures_.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    }
    if (oldest == textures_.end()) return false;
    oldest->second.texture->release();
    textures_.erase(oldest);
    return true;
}

bool TextureCache::unloadLeastRecentlyUsed(const CachedHolds& holds, unsigned long usedBefore) {
    Entry* oldest = nullptr;
    for (auto& [key, entry] : textures_) {
        if (entry.lastUse > usedBefore || !entry.texture->canUnloadPixels() ||
            isHeldOutside(entry.texture, holds))
            continue;
        if (!oldest || entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    if (!oldest) return false;
    // The entry and the texture object stay, so pointers held by other caches remain valid and
    // getPixels reads the file again.
    oldest->texture->unloadPixels();
    return true;
}

}  // namespace g2d

/*
 * Loads atlases into a map of named frames and answers lookups by name or alias. A file goes
 * through loadAtlas, which checks it and finds its texture, then through
 * addSpriteFramesWithDictionary, which checks the frames against the texture and passes them to
 * store. The cache holds one reference per entry, so the removal paths release a frame as they
 * drop its entry. Aliases point to frames by name and have to go with them, and a file marked as
 * loaded is not read again.
 */
#include "platform/engine/sprite/SpriteFrameCache.h"

#include <memory>

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/AtlasReader.h"
#include "platform/engine/texture/PropertyList.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

namespace {
// One slot shared by getInstance, existingInstance and purge, so after a purge the next
// getInstance makes a new cache.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new SpriteFrameCache());
    return slot.get();
}

SpriteFrameCache* SpriteFrameCache::existingInstance() {
    return instanceSlot().get();
}

std::map<const Texture2D*, int> SpriteFrameCache::holdsOnTextures() const {
    std::map<const Texture2D*, int> holds;
    for (const auto& [name, entry] : frames_) {
        // A count of 1 means the cache's own reference is the last one. A frame stored under two
        // names is retained twice and so is not counted here.
        if (entry.frame->getReferenceCount() == 1 && entry.frame->getTexture())
            ++holds[entry.frame->getTexture()];
    }
    return holds;
}

void SpriteFrameCache::purge() {
    instanceSlot().reset();
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadAtlas(plist, nullptr, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadAtlas(plist, &textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: no texture for \"" + plist + "\"");
        return false;
    }
    return loadAtlas(plist, nullptr, texture);
}

// A name that starts with a slash is used as it is; others are relative to the atlas, so
// "ui/menu.plist" with "a.png" gives "ui/a.png". Without a name the extension is swapped. In
// "pack.v2/menu" the dot comes before the slash and belongs to the folder, so the result is
// "pack.v2/menu.png".
std::string SpriteFrameCache::textureNameFor(const std::string& plist, const std::string& named) {
    if (!named.empty()) return named.front() == '/' ? named : folderOf(plist) + named;
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? plist
                           : plist.substr(0, dot);
    return stem + ".png";
}

bool SpriteFrameCache::loadAtlas(const std::string& plist, const std::string* textureFile,
                                 Texture2D* texture) {
    // A loaded atlas returns here even when the caller passes another texture; the one it was
    // loaded with stays in use.
    if (isLoaded(plist)) return true;
    std::string error;
    std::optional<PlistValue> root = PropertyList::parseFile(plist, &error);
    std::optional<AtlasReader::Atlas> atlas;
    // A parse failure leaves atlas empty too, so the check below covers both errors, and a
    // malformed file is refused before its texture is loaded.
    if (root) atlas = AtlasReader::read(*root, &error);
    if (!atlas) {
        log("SpriteFrameCache: rejected atlas \"" + plist + "\": " + error);
        return false;
    }
    if (!texture) {
        std::string name = textureFile ? *textureFile : textureNameFor(plist, atlas->textureFileName);
        texture = TextureCache::getInstance()->addImage(name);
        if (!texture) {
            log("SpriteFrameCache: atlas \"" + plist + "\" has no texture \"" + name + "\"");
            return false;
        }
    }
    return addSpriteFramesWithDictionary(*root, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& root, Texture2D* texture,
                                                     const std::string& source) {
    std::string error;
    std::optional<AtlasReader::Atlas> atlas = AtlasReader::read(root, &error);
    // Needs a non-null texture, whose pixel size is read here. Both checks finish before the first
    // frame is stored, so a rejected atlas leaves the cache as it was.
    if (atlas &&
        !AtlasReader::fitsTexture(*atlas, texture->getPixelsWide(), texture->getPixelsHigh(), &error))
        atlas.reset();
    if (!atlas) {
        log("SpriteFrameCache: rejected atlas \"" + source + "\": " + error);
        return false;
    }
    for (const AtlasReader::Frame& entry : atlas->frames) {
        SpriteFrame* frame = SpriteFrame::createWithPixels(texture, entry.rect, entry.rotated, entry.offset,
                                                           entry.originalSize);
        store(entry.name, frame, source);
        for (const std::string& alias : entry.aliases) aliases_[alias] = entry.name;
    }
    loadedFiles_.insert(source);
    // The texture cache may then let go of the pixels of atlases whose frames nobody shows.
    TextureCache::getInstance()->setCachedHoldsSource([] {
        // Uses existingInstance so that a question asked after a purge gets an empty answer
        // instead of making a new cache.
        const SpriteFrameCache* frames = existingInstance();
        return frames ? frames->holdsOnTextures() : TextureCache::CachedHolds{};
    });
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) store(name, frame, "");
}

void SpriteFrameCache::store(const std::string& name, SpriteFrame* frame, const std::string& source) {
    // Retains before releasing, since the same frame may be stored again under its name with the
    // cache as its last holder. The new source takes over the entry, so removing the earlier atlas
    // leaves it in place.
    frame->retain();
    Entry& entry = frames_[name];
    if (entry.frame) entry.frame->release();
    entry.frame = frame;
    entry.source = source;
}

// Frame names win over aliases, and an alias is followed one step. The result is not retained for
// the caller, who must do so to keep it past a removal.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        auto alias = aliases_.find(name);
        if (alias != aliases_.end()) it = frames_.find(alias->second);
    }
    return it == frames_.end() ? nullptr : it->second.frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) log("SpriteFrameCache: frame \"" + name + "\" not found");
    return frame;
}

void SpriteFrameCache::dropAliasesOf(const std::string& name) {
    for (auto it = aliases_.begin(); it != aliases_.end();)
        it = it->second == name ? aliases_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        auto alias = aliases_.find(name);
        if (alias == aliases_.end()) return;
        it = frames_.find(alias->second);
        if (it == frames_.end()) return;
    }
    // Copied because erasing the entry destroys the key, which dropAliasesOf still needs; it
    // differs from name when an alias was given.
    std::string key = it->first;
    it->second.frame->release();
    frames_.erase(it);
    dropAliasesOf(key);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second.source == plist) {
            it->second.frame->release();
            std::string key = it->first;
            it = frames_.erase(it);
            dropAliasesOf(key);
        } else {
            ++it;
        }
    }
    loadedFiles_.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Frames still in use stay, but reading their atlas again replaces the entries with new
    // objects; sprites showing the old ones keep them through their own references.
    std::set<std::string> sourcesTouched;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second.frame->getReferenceCount() == 1) {
            sourcesTouched.insert(it->second.source);
            it->second.frame->release();
            std::string key = it->first;
            it = frames_.erase(it);
            dropAliasesOf(key);
        } else {
            ++it;
        }
    }
    // An atlas with frames gone must be read again the next time it is asked for.
    for (const std::string& source : sourcesTouched) loadedFiles_.erase(source);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : frames_) entry.second.frame->release();
    frames_.clear();
    aliases_.clear();
    loadedFiles_.clear();
}

}  // namespace g2d

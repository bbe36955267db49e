#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/engine/sprite/SpriteFrame.h"

namespace g2d {

class PlistValue;
class Texture2D;

// Process-wide cache of named sprite frames, fed by property-list atlases.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    // Null when there is none (it is not made by asking).
    static SpriteFrameCache* existingInstance();
    // Drops every frame and the instance itself (tests).
    static void purge();
    ~SpriteFrameCache();

    // Adds the frames of an atlas; its texture is the metadata's "textureFileName" next to the
    // atlas, else the atlas name with ".png". A malformed atlas, a frame outside its texture or a
    // missing texture adds nothing and returns false. An atlas already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The same from a parsed document; source names the set for removeSpriteFramesFromFile.
    bool addSpriteFramesWithDictionary(const PlistValue& root, Texture2D* texture, const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isLoaded(const std::string& plist) const { return loadedFiles_.count(plist) > 0; }

    // Null, with a log line, when no frame or alias has that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // Null without a log line.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that this atlas added (and that no later atlas replaced).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }
    // For each texture, how many of its references are frames nothing but this cache holds.
    std::map<const Texture2D*, int> holdsOnTextures() const;

  private:
    struct Entry {
        SpriteFrame* frame = nullptr;
        std::string source;
    };

    SpriteFrameCache() = default;
    bool loadAtlas(const std::string& plist, const std::string* textureFile, Texture2D* texture);
    static std::string textureNameFor(const std::string& plist, const std::string& named);
    void store(const std::string& name, SpriteFrame* frame, const std::string& source);
    void dropAliasesOf(const std::string& name);

    std::map<std::string, Entry> frames_;
    std::map<std::string, std::string> aliases_;
    std::set<std::string> loadedFiles_;
};

}  // namespace g2d

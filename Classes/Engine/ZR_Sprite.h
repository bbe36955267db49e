#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Engine/ZR_SpriteData.h"
#include "platform/engine/base/Forward.h"

namespace ZR_ENGINE {

class ZR_Animation;
class ZR_Frame;
class ZR_Module;

// One loaded ".sdt" sprite sheet: the prototypes from which module, frame and animation nodes are
// built. Nodes keep their own sprites, so a sheet may go away while its nodes live.
class ZR_Sprite {
  public:
    // Reads the file through the engine's search path; null (logged) when it cannot be read or is
    // not a valid sheet.
    static std::unique_ptr<ZR_Sprite> loadSprite(const std::string& fileName);
    // The same from bytes already in memory; the name is used in log lines only.
    static std::unique_ptr<ZR_Sprite> loadSpriteFromData(std::span<const std::uint8_t> bytes,
                                                         const std::string& name);

    // Frees every prototype; the sheet is then empty. The object itself goes with its owner.
    void remove();

    const std::string& getFileName() const { return fileName_; }
    const ZR_SpriteData& getData() const { return data_; }

    int getImageCount() const { return static_cast<int>(data_.images.size()); }
    int getModuleCount() const { return static_cast<int>(data_.modules.size()); }
    int getFrameCount() const { return static_cast<int>(data_.frames.size()); }
    int getAnimationCount() const { return static_cast<int>(data_.animations.size()); }
    int getModuleMapSetCount() const { return static_cast<int>(data_.moduleMapSets.size()); }

    // Lookups by index; null (or empty text) outside the table, so factories never read past it.
    std::string getImageName(int index) const;
    const ZR_SpriteData::Module* getModule(int index) const;
    const ZR_SpriteData::Frame* getFrame(int index) const;
    const ZR_SpriteData::Animation* getAnimation(int index) const;
    const ZR_SpriteData::ModuleMapSet* getModuleMapSet(int index) const;
    // The image file of a module, as texture loading needs it; empty for a bad index.
    std::string getModuleImageName(int moduleIndex) const;

    // Node factories (ZR_SpriteNodes.cpp); null for an index outside the sheet's tables.
    // A plain engine sprite of one module, not a sheet node.
    g2d::Sprite* createGxSprite(int moduleIndex) const;
    ZR_Module* createModule(int moduleIndex, int depth = 0) const;
    ZR_Frame* createFrame(int frameIndex, int depth = 0) const;
    // Registered in update group 0, stopped on frame 0.
    ZR_Animation* createAnimation(int animationIndex, int depth = 0) const;

  private:
    ZR_Sprite(std::string fileName, ZR_SpriteData data);

    std::string fileName_;
    ZR_SpriteData data_;
};

}  // namespace ZR_ENGINE

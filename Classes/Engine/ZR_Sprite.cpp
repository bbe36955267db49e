/*
 * Loads a sheet and answers index lookups on it. Loading runs from file name to bytes to parsed
 * tables, and a failure at either step is logged and ends in null. Each lookup goes through one
 * bounds-checked helper, so a bad index gives null or empty text.
 */
#include "Engine/ZR_Sprite.h"

#include <vector>

#include "platform/engine/system/FileUtils.h"
#include "ui/ZRLog.h"

namespace ZR_ENGINE {

namespace {

template <class T>
const T* itemAt(const std::vector<T>& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    // Points into the vector itself, so the result lasts only as long as the sheet's tables.
    return &items[static_cast<std::size_t>(index)];
}

}  // namespace

ZR_Sprite::ZR_Sprite(std::string fileName, ZR_SpriteData data)
    : fileName_(std::move(fileName)), data_(std::move(data)) {}

std::unique_ptr<ZR_Sprite> ZR_Sprite::loadSprite(const std::string& fileName) {
    const std::vector<std::uint8_t> bytes = g2d::FileUtils::getInstance()->getDataFromFile(fileName);
    // An existing but empty file ends here too, with the same log line.
    if (bytes.empty()) {
        ZRLog::log("ZR_Sprite::loadSprite %s: cannot read the file", fileName.c_str());
        return nullptr;
    }
    return loadSpriteFromData(bytes, fileName);
}

std::unique_ptr<ZR_Sprite> ZR_Sprite::loadSpriteFromData(std::span<const std::uint8_t> bytes,
                                                         const std::string& name) {
    std::string error;
    std::optional<ZR_SpriteData> data = ZR_SpriteData::parse(bytes, &error);
    if (!data) {
        ZRLog::log("ZR_Sprite::loadSprite %s: not a valid sheet: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ZR_Sprite>(new ZR_Sprite(name, std::move(*data)));
}

void ZR_Sprite::remove() {
    // Pointers handed out earlier by the lookups dangle after this; the file name stays.
    data_ = ZR_SpriteData();
}

std::string ZR_Sprite::getImageName(int index) const {
    const std::string* name = itemAt(data_.images, index);
    return name != nullptr ? *name : std::string();
}

const ZR_SpriteData::Module* ZR_Sprite::getModule(int index) const {
    return itemAt(data_.modules, index);
}

const ZR_SpriteData::Frame* ZR_Sprite::getFrame(int index) const {
    return itemAt(data_.frames, index);
}

const ZR_SpriteData::Animation* ZR_Sprite::getAnimation(int index) const {
    return itemAt(data_.animations, index);
}

const ZR_SpriteData::ModuleMapSet* ZR_Sprite::getModuleMapSet(int index) const {
    return itemAt(data_.moduleMapSets, index);
}

std::string ZR_Sprite::getModuleImageName(int moduleIndex) const {
    const ZR_SpriteData::Module* module = getModule(moduleIndex);
    // Two checked steps, module then image, so a failure in either gives empty text.
    return module != nullptr ? getImageName(module->imageIndex) : std::string();
}

}  // namespace ZR_ENGINE

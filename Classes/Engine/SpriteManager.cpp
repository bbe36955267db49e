/*
 * Keeps the game's sprite sheets in one registry, built on first use, and hands them out by
 * position. loadAll walks the file table and setSprite appends one slot per name, so a sheet's
 * place in the table becomes its index. That holds only while the list is empty beforehand: a
 * sheet added through setSprite earlier moves the table's sheets to higher indices.
 */
#include "Engine/SpriteManager.h"

#include "Engine/ZR_Sprite.h"
#include "ui/ZRLog.h"

namespace KRV {

// "ui.sdt" gets index 0 and "face_battle.sdt" index 16; a name inserted in the middle would
// renumber those after it.
const std::array<const char*, SpriteManager::kSheetCount> SpriteManager::kSheetFiles = {
    "ui.sdt",      "unit.sdt",      "map.sdt",     "equip.sdt", "board.sdt",       "title.sdt",
    "block.sdt",   "fx_block.sdt",  "main_ui.sdt", "news.sdt",  "monster.sdt",     "fx_event.sdt",
    "ui_tuto.sdt", "fx_attack.sdt", "facecut.sdt", "face.sdt",  "face_battle.sdt",
};

namespace {
std::unique_ptr<SpriteManager>& slot() {
    static std::unique_ptr<SpriteManager> registry;
    return registry;
}
}  // namespace

SpriteManager* SpriteManager::instance() {
    if (!slot()) slot().reset(new SpriteManager());
    return slot().get();
}

void SpriteManager::resetInstance() {
    slot().reset();
}

SpriteManager::~SpriteManager() {
    clear();
}

void SpriteManager::setSprite(const std::string& fileName) {
    std::unique_ptr<ZR_ENGINE::ZR_Sprite> sheet = ZR_ENGINE::ZR_Sprite::loadSprite(fileName);
    if (!sheet) ZRLog::log("SpriteManager::setSprite() no sheet for " + fileName);
    sheets_.push_back(std::move(sheet));
}

void SpriteManager::loadAll() {
    if (loaded_) return;
    // Set whatever the loading yields, so failed sheets are tried again only after clear.
    loaded_ = true;
    for (const char* file : kSheetFiles) setSprite(file);
}

ZR_ENGINE::ZR_Sprite* SpriteManager::getSpriteAtIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= sheets_.size()) return nullptr;
    return sheets_[static_cast<std::size_t>(index)].get();
}

void SpriteManager::clear() {
    for (auto& sheet : sheets_) {
        if (sheet) sheet->remove();
        sheet.reset();
    }
    sheets_.clear();
    loaded_ = false;
}

}  // namespace KRV

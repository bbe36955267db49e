#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ZR_ENGINE {
class ZR_Sprite;
}

namespace KRV {

// The sheets the game loads once after the resource download, handed out by their fixed index.
class SpriteManager {
  public:
    static constexpr std::size_t kSheetCount = 17;
    // The loading order fixes every sheet's index.
    static const std::array<const char*, kSheetCount> kSheetFiles;

    static SpriteManager* instance();
    // Drops the registry and every sheet (tests).
    static void resetInstance();

    ~SpriteManager();

    // Loads and appends a sheet. A sheet that fails to load still takes its index (empty), so the
    // sheets after it keep theirs.
    void setSprite(const std::string& fileName);
    // The seventeen sheets in order, once per process; later calls do nothing.
    void loadAll();
    bool isLoaded() const { return loaded_; }

    // Null for an index without a sheet.
    ZR_ENGINE::ZR_Sprite* operator[](int index) const { return getSpriteAtIndex(index); }
    ZR_ENGINE::ZR_Sprite* getSpriteAtIndex(int index) const;
    std::size_t size() const { return sheets_.size(); }

    // Frees every sheet, first to last, and empties the list.
    void clear();

  private:
    SpriteManager() = default;

    std::vector<std::unique_ptr<ZR_ENGINE::ZR_Sprite>> sheets_;
    bool loaded_ = false;
};

}  // namespace KRV

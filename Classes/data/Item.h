#pragma once

#include <string>

#include "data/BaseItem.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// One equipment item as the client shows it: its master record plus what belongs to this copy.
// Engine-counted: the holder releases it.
class Item : public BaseItem {
  public:
    static constexpr int kItemSheet = 3;

    // Copies the master record of id; an id the table lacks leaves the values at 0 (logged).
    explicit Item(int id);
    ~Item() override = default;

    // Module (item id) of sheet 3; an empty sprite when the sheet lacks it. The caller adds it.
    g2d::Sprite* createItemView() const;

    int itemId = 0;
    std::string key;  // empty for worn and bare items
    int seq = 0;
    bool selected = false;
    bool worn = false;
};

}  // namespace KRV

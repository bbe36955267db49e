#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "ui/Forward.h"

namespace KRV {

// What differs between the card list's and the item list's sell-mode header rows.
struct SaleBarLayout {
    // The count's caption, by group and key.
    const char* countTitleGroup;
    const char* countTitleKey;
    // The caption is shrunk to this width; 0 leaves it as it is drawn.
    float countTitleWidth;
    float countX;
    // The row is the backdrop's height plus 5, and at least this.
    float minimumHeight;
    // The marked count's caption, by group and key.
    const char* markedGroup;
    const char* markedKey;
};

// The marked things of a sale and what they fetch.
struct SaleTotals {
    int marked = 0;
    int money = 0;
};

// The sell-mode header row of the card and item lists: browsing shows the count of held things and
// SELL MODE; selling shows the marked count and money, SELL (on only with a mark) and LOOK MODE.
struct SaleBar {
    g2d::Node* browseHalf = nullptr;
    g2d::Node* sellHalf = nullptr;
    g2d::LabelTTF* countLabel = nullptr;
    g2d::LabelTTF* sellCountLabel = nullptr;
    g2d::LabelTTF* sellMoneyLabel = nullptr;
    vu::Button* sellButton = nullptr;

    // Both halves on a new row; SELL MODE and LOOK MODE call onMode, SELL calls onSell.
    vu::TableNode* build(const SaleBarLayout& layout, g2d::Ref* target, g2d::SEL_MenuHandler onMode,
                         g2d::SEL_MenuHandler onSell);
    void showHalves(bool selling);
    // "held/most" on the browsing half.
    void drawCount(int held, int most);
    void drawTotals(const SaleBarLayout& layout, const SaleTotals& totals);
};

// The count and summed price of the marked things among count, reached by index (null is skipped).
template <class Thing, class At>
SaleTotals markedTotals(int count, At at) {
    SaleTotals totals;
    for (int i = 0; i < count; ++i) {
        const Thing* thing = at(i);
        if (!thing || !thing->selected) continue;
        ++totals.marked;
        totals.money += thing->price;
    }
    return totals;
}

// The marked things' keys in the held order.
template <class Thing, class At>
std::vector<std::string> markedKeysOf(int count, At at) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        if (const Thing* thing = at(i); thing && thing->selected) keys.push_back(thing->key);
    return keys;
}

}  // namespace KRV

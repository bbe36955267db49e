// What the card list and the item list show, read from their rows, for the screen tests and the
// end-to-end roads alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace krvtest {

// The stat numbers of the card list's page, top to bottom, left to right.
inline std::vector<std::int64_t> shownStats(const KRV::SceneMyPageCardList* list) {
    std::vector<std::int64_t> stats;
    for (int r = 0; r < list->getList()->childrenCount(); ++r)
        for (g2d::Node* child : list->getList()->childAtIndex(r)->getChildren())
            if (auto* number = dynamic_cast<KRV::GxLabelNumber*>(child);
                number && number->getName() == "stat")
                stats.push_back(number->getNumber());
    return stats;
}

// The card list page's card button for the card shown at position i of the page.
inline vu::Button* cardButton(const KRV::SceneMyPageCardList* list, int indexOnPage) {
    for (int r = 0; r < list->getList()->childrenCount(); ++r)
        for (g2d::Node* child : list->getList()->childAtIndex(r)->getChildren())
            if (auto* button = dynamic_cast<vu::Button*>(child);
                button && button->getTag() == indexOnPage + KRV::SceneMyPageCardList::kCardButtonTagBase)
                return button;
    return nullptr;
}

// The item list page's button for the item shown at position i of the page.
inline vu::Button* itemButton(const KRV::SceneMyPageItemList* list, int indexOnPage) {
    for (int r = 0; r < list->getList()->childrenCount(); ++r)
        if (g2d::Node* found =
                list->getList()->childAtIndex(r)->getChildByName("item" + std::to_string(indexOnPage)))
            return dynamic_cast<vu::Button*>(found);
    return nullptr;
}

}  // namespace krvtest

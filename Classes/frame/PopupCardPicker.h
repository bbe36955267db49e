#pragma once

#include <vector>

#include "frame/Popup.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

class Card;
class TableNodeCardSelect;

// What the two card pickers share: a list of the owned cards that may be chosen, in the holdings'
// order, under a black title bar; a text instead of the list when no card may be.
class PopupCardPicker : public Popup {
  public:
    static constexpr float kListWidth = 320;
    static constexpr float kRowGap = 5;

    void onEnter() override;

    // Null when no card was offered.
    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getEmptyText() const { return emptyText_; }
    // The keys of the offered cards, top to bottom.
    std::vector<std::string> offeredKeys() const;

    // A card of the quest party is never offered.
    static bool inQuestParty(const Card* card);

  protected:
    PopupCardPicker() = default;

    virtual float listHeight() const = 0;
    virtual bool offers(const Card* card) const = 0;
    virtual TableNodeCardSelect* rowFor(Card* card) const = 0;

  private:
    void build();
    void addTitleBar();

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* emptyText_ = nullptr;
    bool built_ = false;
};

}  // namespace KRV

#pragma once

#include "ui/TableNode.h"

namespace KRV {

class Card;
class Item;
class Model;
class UserInfo;

// A list row that shows one record of the game's data (a card, an item or a player). The row does
// not own the record; rows whose record may go while they are shown (sold or fused cards) keep its
// key as well and look it up again when they act.
class TableNodeBase : public vu::TableNode {
  public:
    static TableNodeBase* create();

    virtual Model* getModelInfo() const { return model_; }
    virtual void setModelInfo(Model* model) { model_ = model; }

    Card* getModelAsCardInfo() const;
    Item* getModelAsItemInfo() const;
    UserInfo* getModelAsUserInfo() const;

    // The row builds its content as the current layer, so helper-built nodes land in it.
    void onEnter() override;

  protected:
    TableNodeBase() = default;
    // The row's content; runs while the row is the current layer.
    virtual void buildContent() {}

  private:
    Model* model_ = nullptr;
};

}  // namespace KRV

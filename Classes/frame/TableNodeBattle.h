#pragma once

#include "frame/TableNodeBase.h"

namespace KRV {

// One opponent of a battle list, bound to a player record: the player's leader card, nickname and
// level.
class TableNodeBattle : public TableNodeBase {
  public:
    static constexpr float kRowWidth = 300;
    static constexpr float kRowHeight = 90;

    static TableNodeBattle* create();
    static TableNodeBattle* nodeWithUserInfo(UserInfo* user);

  protected:
    TableNodeBattle() = default;
    void buildContent() override;

  private:
    bool built_ = false;
};

}  // namespace KRV

#pragma once

#include <array>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/MonsterModel.h"
#include "data/model/Singletone.h"

// One hell-gate stage.
class HellgateInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int questId = 0;
    int state = 0;
    MonsterModel boss;  // kept when the reply has no "boss"
    int stamina = 0;
    int card = 0;
    int item = 0;
    int money = 0;
    int gem = 0;
    int medal = 0;
    int wine = 0;
    int fare = 0;
    int lvLimit = 0;
    bool cleared = false;
};

// The item a hell-gate group hands out.
struct HellgateGroupItem {
    int itemType = 0;
    int itemId = 0;
};

// The hell-gate stages in their three groups.
class HellgateListModel : public ModelBase, public Singletone<HellgateListModel> {
  public:
    static constexpr int kGroupCount = 3;

    // value is an array of up to three arrays of stages; a missing group is left empty.
    void parse(const Json::Value& value) override;

    std::array<std::vector<HellgateInfoModel>, kGroupCount> groups;
    // Filled by the hell-gate list reply handler from "itemInfo".
    std::array<HellgateGroupItem, kGroupCount> itemInfo{};
};

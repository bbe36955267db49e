#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/Singletone.h"

// The raids the player and friends have found, the boss catalogue and the raid reward pages.
class RaidListModel : public ModelBase, public Singletone<RaidListModel> {
  public:
    static constexpr int kInitialBossSlots = 6;
    static constexpr int kRewardRowsPerPage = 7;
    static constexpr int kUnknownBossGrade = 1;

    RaidListModel();
    RaidListModel(const RaidListModel&) = delete;
    RaidListModel& operator=(const RaidListModel&) = delete;
    ~RaidListModel() override = default;

    void parse(const Json::Value& value) override;
    // Drops every raid entry and the whole boss list.
    void clearList();

    std::string getBossName(int bossId) const;
    int getBossGrade(int bossId) const;

    // Each entry is a RaidListGameModel, or a RaidListResultModel for a finished raid (state 1).
    std::vector<std::unique_ptr<RaidListNodeModel>> raids;
    std::vector<RaidListGameModel> bossList;
    // Filled by the reward-list reply handler, kRewardRowsPerPage rows to a page.
    std::vector<std::vector<RaidRewardNodeModel>> rewardPages;
    std::vector<std::vector<RaidRewardNodeModel>> rewardPages2;
    bool isOpen = false;  // some raid is running (state 0 or 2)
    // Set by the reward table after a successful reward-list reply and never cleared, so later visits
    // draw from the stored pages without asking again.
    bool rewardListLoaded = false;
    std::string periodBegin;
    std::string periodEnd;

  private:
    static std::unique_ptr<RaidListNodeModel> makeRaidEntry(const Json::Value& element);
    const RaidListGameModel* findBoss(int bossId) const;
};

// The damage each player has dealt on the raid boss.
class RaidDamageInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int damage = 0;
    int seq = 0;
    std::string nick;
};

class RaidDamageListModel : public ModelBase, public Singletone<RaidDamageListModel> {
  public:
    RaidDamageListModel() = default;
    RaidDamageListModel(const RaidDamageListModel&) = default;
    RaidDamageListModel& operator=(const RaidDamageListModel&) = default;
    ~RaidDamageListModel() override = default;

    // Replaces the list from "damageList".
    void parse(const Json::Value& value) override;
    void clearList();

    std::vector<RaidDamageInfoModel> damageList;
};

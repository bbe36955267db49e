#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/RankingInfoModel.h"
#include "data/model/RewardEntry.h"
#include "data/model/Singletone.h"

// One band of a ranking reward table: the ranks it covers and what they win.
struct RankingRewardRow {
    std::vector<RewardEntry> rewards;
    int rankFrom = 0;
    int rankTo = 0;
    int lastreward = 0;
};

// A ranking reward table with its period.
class RankingRewardModel : public ModelBase {
  public:
    // Rows are appended; the reply handler starts a fresh table when it needs one.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<RankingRewardRow> rows;
    std::string begin;
    std::string end;
};

// Ranking rows and the weekly reward table.
class RankingListModel : public ModelBase, public Singletone<RankingListModel> {
  public:
    // value is one page of rows; it is appended so top-ranking pages add up (my-ranking replies
    // empty the rows first).
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<RankingInfoModel> rows;
    RankingRewardModel rewardTable;
};

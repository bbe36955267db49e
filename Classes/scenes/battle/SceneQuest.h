#pragma once

#include <json/json.h>

#include <optional>
#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class QuestModel;

namespace KRV {

// The stage list of one dungeon: up to six stages of the current world's quest list, newest on top,
// each with its stamina cost, experience, rewards (or the boss and its weak point) and ATTACK. ATTACK
// asks the server for a normal stage and opens the loading page; every sixth stage opens the boss
// stage screen. A refusal for stamina brings up the shared stamina offer on this screen.
class SceneQuest : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneQuest";
    static constexpr int kStagesPerDungeon = 6;
    static constexpr int kBossStage = 6;
    static constexpr int kBossBannerEvery = 18;
    static constexpr float kRowGap = 5;
    static constexpr const char* kStaminaRefused = "51";
    static constexpr const char* kNoSpace = "not enough space";
    static constexpr const char* kNoMoney = "not enough money";
    // Children of a stage row.
    static constexpr int kBoxTag = 1;
    static constexpr int kAttackTag = 2;
    static constexpr int kExpTag = 3;
    static constexpr int kStaminaTag = 4;
    static constexpr int kRewardTagBase = 10;

    // Set by ATTACK on the newest stage; cleared on every entry. The result routing reads it.
    static bool isLastQuest;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneQuest* create();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    void cbGoQuest(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbShowEmblemReward(g2d::Ref* sender);
    void ncbGoQuest(const std::string& error, const Json::Value& data);

    // --- rules ---------------------------------------------------------------------------------------
    // The list entries of dungeon d shown for a list of n stages: [first, end), empty when first >= end.
    struct RowRange {
        int first = 0;
        int end = 0;
    };
    static RowRange rowRange(int dungeon, int stageCount);
    // A cleared stage pays a fifth of its experience, rounded, at least 1.
    static int shownExp(int exp, int clearCount);
    // A reward code: one letter (either case, kept upper) and its number; none for an empty code.
    struct RewardCode {
        char letter = 0;
        int number = 0;
    };
    static std::optional<RewardCode> parseReward(const std::string& code);
    // The boss-card banner stands above list entry i of world 1 when (i + 1) is a multiple of 18.
    static bool hasBossBanner(int world, int index);
    static bool isBossStageId(int stageId) { return stageId % kStagesPerDungeon == 0; }

    vu::TableView* getList() const { return list_; }
    int getDungeon() const { return dungeon_; }

  protected:
    SceneQuest() = default;

  private:
    void addTitle();
    void addRows();
    void addTutorialBox();
    void announceEmblems();
    vu::TableNode* buildRow(const QuestModel& stage, bool newest);
    vu::TableNode* buildBossBanner(const QuestModel& stage);
    void addCosts(g2d::Node* row, const QuestModel& stage);
    void addNormalStage(g2d::Node* row, const QuestModel& stage, bool newest);
    void addBossStage(g2d::Node* row, const QuestModel& stage, bool newest);
    void addAttack(g2d::Node* row, const QuestModel& stage);
    static g2d::Node* rewardPicture(const std::string& code);
    bool startBattle();

    vu::TableView* list_ = nullptr;
    int dungeon_ = 0;
};

}  // namespace KRV

#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The chest of a closed gate in which the player finished among ranks 1 to 5, opened once per raid:
// a tap on it bursts it, the rewards of ranks 2 to 5 fly out and the player's own stays, then CLOSE
// leads to the gate's reward screen (SceneHellGateReward::indexHellGate). Without a chest to open,
// or when it was opened before, the screen passes straight on to the reward screen. It also holds the
// reward drawers and the ranking lookups the reward screens share.
class SceneHellGateItemBox : public SceneBase {
  public:
    static constexpr const char* kName = "SceneHellGateItemBox";
    static constexpr int kShuffleSwaps = 100;
    static constexpr int kShownRewards = 4;
    // GetChestKind's failures (besides kNoRaid).
    static constexpr int kNoChest = -3;
    static constexpr float kNameTextSize = 12;
    static constexpr float kCardScale = 0.3f;
    static constexpr float kItemScale = 0.9f;
    static constexpr int kCardViewType = 4;
    // GetItemByRanking's failures.
    static constexpr int kNoRaid = -1;
    static constexpr int kNoRow = -2;
    static constexpr int kNoReward = -3;

    static g2d::Scene* scene();
    static SceneHellGateItemBox* create();
    ~SceneHellGateItemBox() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

    void OpenBox_Phase1();
    void OpenBox_Phase2() {}
    void OpenBoxAnimation();
    void cbShowReward();
    void cbChangeTitle();
    void cbShowCloseBtn();
    void cbClose(g2d::Ref* sender);

    // The first result row from 1 whose nick is the player's; kNoRaid when none (the finder's row 0
    // never counts).
    static int GetMyRaidRanking(int raid);
    // 0 hell, 1 dragon, 2 goblin, 3 bat chest by the first count above 0; kNoRaid, kNoRow or kNoChest.
    static int GetChestKind(int raid, int row);
    // Rows 2 to 5 in the order 100 swaps of two positions drawn with ZR_Math leave them.
    static std::array<int, kShownRewards> shuffledRows();

    // The reward's name appended to text (nothing for kinds without one).
    static void GetRewardName(std::string& text, int kind, int value);
    // A new label of the game's font, size 12, with the reward's name.
    static g2d::LabelTTF* GetRewardNameLabel(int kind, int value);
    // The large picture: a card view for kind 1, the item sheet's module for kind 2, else a frame.
    static g2d::Node* GetRewardSprite(int kind, int value);
    // The small icon; the value is not used.
    static g2d::Sprite* GetRewardSprite_Mini(int kind, int value);
    // The reward of row `row` of raid `raid`'s result list, by the first count above 0; value is
    // written only on success. kNoRaid, kNoRow or kNoReward otherwise.
    static int GetItemByRanking(int raid, int row, int* value);

    bool isOpened() const { return opened_; }
    int getMyRow() const { return myRow_; }
    int getMyPosition() const { return myPosition_; }
    const std::array<g2d::Node*, kShownRewards>& getRewards() const { return rewards_; }
    g2d::Sprite* getLid() const { return lid_; }
    g2d::Sprite* getBase() const { return base_; }
    g2d::LabelTTF* getSubtitle() const { return subtitle_; }
    // The chest's picture of a kind (0 to 3): "hellgate_box_a_down.png" and the like.
    static std::string chestPicture(int kind, const char* part);

  protected:
    SceneHellGateItemBox() = default;

  private:
    void addTitles(const g2d::Point& centre);
    void addRewards(const g2d::Point& at);
    g2d::Node* addReward(int row, const g2d::Point& at, bool mine);
    void addChest(const g2d::Point& at);
    void addRules(const g2d::Point& centre);
    void flyOut(int position, const g2d::Point& at);

    bool opened_ = false;
    int myRow_ = -1;
    int chestKind_ = -1;
    int myPosition_ = 0;
    g2d::Sprite* lid_ = nullptr;
    g2d::Sprite* base_ = nullptr;
    g2d::Sprite* whiteLid_ = nullptr;
    g2d::Sprite* whiteBase_ = nullptr;
    std::array<g2d::Sprite*, 3> effects_{};
    std::array<g2d::Node*, kShownRewards> rewards_{};
    int rewardCount_ = 0;
    g2d::LabelTTF* title_ = nullptr;
    g2d::LabelTTF* subtitle_ = nullptr;
    g2d::LabelTTF* name_ = nullptr;
};

}  // namespace KRV

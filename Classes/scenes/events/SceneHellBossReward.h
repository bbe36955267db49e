#pragma once

#include <json/json.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class WorldBossRewardNodeModel;

namespace KRV {

// What a world-boss reward table pays per rank band: the first prize's card when it is one, then the
// bands grouped by ranking kind, each with its places, gems and reward (or a choice of two). Its tab
// leads to the hell-gate reward table.
class SceneHellBossReward : public SceneBase {
  public:
    static constexpr const char* kName = "SceneHellBossReward";
    static constexpr float kWidth = 320;
    static constexpr float kRowGap = 5;
    static constexpr float kLineStep = 18;
    static constexpr float kLineHeight = 13;
    static constexpr int kButtonTouchPriority = -129;
    static constexpr int kRowTouchPriority = -128;

    // The reward table the list shows (0: the default one).
    static int tableID;
    // "SceneHellGateOpen", "SceneHellBossResult", else the hub.
    static std::string m_preSceneStr;
    // The page on stage, for the deferred drawing; a late reply finds none once it has gone.
    static SceneHellBossReward* current;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneHellBossReward* create();
    ~SceneHellBossReward() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void ncbViewReward(const std::string& error, const Json::Value& data);
    // Draws the received table on the live page, if any.
    static void drawRewardPerfom();
    void showRewardList(vu::TableView* list);
    void cbHellMonster(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);

    // The long grade form.
    static std::string getRewardCard(int code);

    // One band group: the entries of one ranking kind, in list order.
    struct Group {
        int kind = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // A new group begins wherever the ranking kind changes, so a table that skips a kind still sizes
    // every group by its own entries.
    static std::vector<Group> groupBands(const std::vector<WorldBossRewardNodeModel>& entries);
    static float groupHeight(std::size_t count);
    // The place of the group's entry `at` (an index into entries), inside its type's text.
    static std::string placeText(const std::vector<WorldBossRewardNodeModel>& entries, const Group& group,
                                 std::size_t at);
    // Whether a reward slot shows at all.
    static bool slotShown(int kind, int value);
    // A slot's text: the reward text, items with their attack or health, grade cards in the long form.
    static std::string slotText(int kind, int value);
    // What follows the gems after "+": the reward, or the reward "or" the lucky reward; empty for none.
    static std::string rewardLine(const WorldBossRewardNodeModel& entry);

    vu::TableView* getList() const { return list_; }

  protected:
    SceneHellBossReward() = default;

  private:
    void addTabRow();
    void addCardPreview();
    void addCheckRow();
    void addGroupHeader(int kind);
    void addGroup(const Group& group);
    void addBandLine(g2d::Node* row, const Group& group, std::size_t at, float y);
    void addCloseRow();

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV

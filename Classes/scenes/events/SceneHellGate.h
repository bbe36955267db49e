#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class WorldBossListNodeModel;

namespace KRV {

class GxLabelNumber;

// The hell-gate hub: the world boss and the raid gates the player and friends have found, a banner
// cycling through this week's monsters, the two-hour countdown of every open gate and the world
// boss's rest, and the way to the gate screen, the reward tables, the boss result and a closed
// gate's chest. The first visit of a local calendar day opens the reward table instead.
//
// Sections, in this order, each in its own file:
//   set-up, entry, request chain, emblem notices   scenes/events/SceneHellGate.cpp
//   list rows, clear notices                       scenes/events/SceneHellGateList.cpp
//   banner, countdowns, chest-event keys           scenes/events/SceneHellGateBanner.cpp
//   row and header actions, tabs                   scenes/events/SceneHellGateActions.cpp
class SceneHellGate : public SceneTabMenuBase {
  public:
    // --- set-up, entry, request chain, emblem notices ----------------------------------------------
    static constexpr const char* kName = "SceneHellGate";
    static constexpr const char* kDailyKey = "hellgate_dailydesc";
    static constexpr int kChestKeySlots = 10;
    // Immediate re-sends of the boss list while a boss is up with its health still reading 0.
    static constexpr int kBossListResends = 3;
    static constexpr float kListWidth = 320;
    static constexpr float kRowGap = 5;
    static constexpr int kHeaderTouchPriority = -128;
    static constexpr int kRowTouchPriority = -129;

    // List tab: 0 opened gates, 1 closed gates.
    static int curViewTab;
    // The raid-list index of the row whose button was pressed (its tag - 1).
    static int selectedStage;
    // Difficulty index; the distribution request sends mode + 1.
    static int mode;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneHellGate* create();
    ~SceneHellGate() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // The day of the last redirect differs from today's (or none was stored): the reward table
    // shows first. Both are seconds since the epoch, read as local calendar days.
    static bool isNewDay(double stored, std::int64_t now);
    // Shared with the gate screen: a gate's level follows its name in languages 5 and 10; the class
    // text key of a weak point (null for none); the weak point's line in its coloured parts (white,
    // then yellow); a local time text in seconds (0 when unreadable).
    static bool nameBeforeLevel();
    static const char* weakClassKey(int weak);
    static std::vector<std::pair<std::string, g2d::Color3B>> weakPointParts(int weak);
    static std::int64_t localSeconds(const std::string& text);

    void ncbGetHellList(const std::string& error, const Json::Value& data);
    void ncbReload(const std::string& error, const Json::Value& data);
    void cbShowEmblemReward(g2d::Ref* sender);

    vu::TableView* getList() const { return list_; }
    int getBossListResends() const { return bossListResends_; }

    // --- list rows, clear notices --------------------------------------------------------------------
    static constexpr float kTabRowHeight = 35;
    static constexpr float kGateLifeSeconds = 7200;

    void showList(vu::TableView* list);
    void cbDistribute(g2d::Ref* sender);
    bool isSpecialBoss() const { return specialBoss_; }

    // --- banner, countdowns, chest-event keys -------------------------------------------------------
    static constexpr float kBannerSeconds = 10;
    static constexpr float kTickSeconds = 0.04f;
    static constexpr const char* kChestKeyFormat = "HellGateKey_%d";

    void showBossInfo(float dt);
    void tickCloseGateCounter(float dt);
    // 1 when the chest event of raid `index` was shown before; else remembers it and gives 0.
    static int ChestEven_CheckShowChestEvent(int index);
    // The two halves of it: whether raid `index`'s key is stored, and storing it in the first empty
    // slot (none: not stored).
    static bool ChestEven_WasShown(int index);
    static void ChestEven_Remember(int index);
    // Forgets the keys of gates no longer in the closed list.
    static void ChestEven_CompareAllSaveKeyAndCurKey();

    g2d::Sprite* getBossPanel() const { return bossPanel_; }
    int getBannerPage() const { return bannerPage_; }
    bool bannerShowsWorldBoss() const { return bannerShowsWorldBoss_; }
    GxLabelNumber* getRaidSeconds(int slot) const;
    GxLabelNumber* getRaidMinutes(int slot) const;
    GxLabelNumber* getRaidHours(int slot) const;
    GxLabelNumber* getRestSeconds() const { return rest_.seconds; }

    // --- row and header actions, tabs -----------------------------------------------------------------
    static constexpr int kHelpTopic = 3;
    static constexpr int kMinimumGateLevel = 5;

    void cbHelp(g2d::Ref* sender);
    void cbViewReward(g2d::Ref* sender);
    void cbGoHellBoss(g2d::Ref* sender);
    void cbGoHellBossResult(g2d::Ref* sender);
    void cbGoQuest(g2d::Ref* sender);
    void cbViewResult(g2d::Ref* sender);
    void cbTabOpendGate(g2d::Ref* sender);
    void cbTabClosedGate(g2d::Ref* sender);
    void cbReload(g2d::Ref* sender);
    // The closed tab's list, from the data already held.
    void rebuildList(float dt);

  protected:
    SceneHellGate() = default;

  private:
    // Digit labels of one countdown, and the time it counts to.
    struct Countdown {
        GxLabelNumber* hours = nullptr;
        GxLabelNumber* minutes = nullptr;
        GxLabelNumber* seconds = nullptr;
        std::int64_t remaining = 0;
        std::int64_t until = 0;  // begin time of a gate, restart time of the boss
        void clear() { hours = minutes = seconds = nullptr; }
        void show(std::int64_t left);
    };

    // set-up, entry, request chain, emblem notices
    bool redirectOnNewDay();
    void buildHeader();
    void requestList();
    void showEmblemNotices();
    bool bossListSettled() const;

    // list rows, clear notices
    void addBannerRow();
    void addTabRow();
    void addWorldBossRow();
    void addPreviousBossRow();
    void addRaidRows();
    void addRaidRow(int index);
    void showClearNotices();
    void addRestCountdown(g2d::Node* box);

    // banner, countdowns, chest-event keys
    const WorldBossListNodeModel* bannerBoss() const;
    void drawWorldBossPage();
    void drawRaidPage(int entry, int picture);
    void addBannerTexts(const std::string& title, const std::string& name, const std::string& reward);
    void addWeakPointLine(int weak);

    // row and header actions, tabs
    void recordPage();

    vu::TableView* list_ = nullptr;
    g2d::Sprite* bossPanel_ = nullptr;
    int bannerPage_ = 0;
    bool bannerShowsWorldBoss_ = false;
    bool specialBoss_ = false;
    int bossListResends_ = 0;
    // The restart time already reloaded for: a server that keeps calling a past restart "resting"
    // gets one reload, not one per reply.
    std::int64_t reloadedRestart_ = INT64_MIN;
    std::vector<Countdown> raids_;  // one per gate of the list, by its index
    Countdown rest_;
};

}  // namespace KRV

#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

class DayDungeonModel;

namespace KRV {

// The daily dungeon: today's dungeon by difficulty (chaos on some days), each with its level gate and
// prize, a countdown to the next dungeon day, and the start of a difficulty into its battle through
// the loading page. The reward texts here are shared with the other reward displays.
class SceneDailydungeon : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneDailydungeon";
    static constexpr float kTickSeconds = 0.04f;
    static constexpr int kTouchPriority = -128;
    // Difficulties by number: the row's tag, the level sent and the description key's suffix.
    static constexpr int kEasy = 1;
    static constexpr int kNormal = 2;
    static constexpr int kExpert = 3;
    static constexpr int kChaos = 4;

    static g2d::Scene* scene();
    static SceneDailydungeon* create();

    void onEnter() override;
    void onExit() override;

    void ncbShowlist(const std::string& error, const Json::Value& data);
    void showList();
    void tickClose(float dt);
    void cbShowRewardList(g2d::Ref* sender);
    void cdDialogDungeon(g2d::Ref* sender);
    void cdGoDungeon(g2d::Ref* sender);
    void ncbGoDungeon(const std::string& error, const Json::Value& data);

    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getCountdown() const { return countdown_; }
    int getChosen() const { return chosen_; }

    // A difficulty's row of the list model (easy for an unknown number).
    static const DayDungeonModel& levelOf(int difficulty);
    // "CHAOS", "EXPERT", "NORMAL" or "EASY".
    static const char* nameKey(int difficulty);
    static g2d::Color3B nameColour(int difficulty);

    static constexpr float kGemScale = 0.5f;
    static constexpr float kGemGap = 2;

    // The reward's text (kind 12 in the short grade form).
    static std::string getRewardString(int kind, int value);
    // The short grade text of a card-of-a-grade reward; empty outside 1 to 41.
    static std::string getRewardCard(int code);
    // A layer with one left-aligned label: the first reward, then " + " and the second when its kind is
    // not 0; a gem picture before it when the first is gems.
    static g2d::Layer* getRewardLayer(int firstKind, int firstValue, int secondKind, int secondValue,
                                      float fontSize, const g2d::Color3B& colour);

  protected:
    SceneDailydungeon() = default;

  private:
    void addCountdownRow();
    void addDayRow();
    void addLevelRow(int difficulty);
    void addDescriptionRow();
    void startBattle();

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* countdown_ = nullptr;
    std::int64_t deadline_ = 0;
    std::int64_t shown_ = -1;
    int chosen_ = 0;
};

}  // namespace KRV

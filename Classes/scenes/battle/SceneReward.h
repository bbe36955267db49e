#pragma once

#include <deque>

#include "data/model/CardModel.h"
#include "frame/SceneBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The reward reveal screen. It takes no arguments: whoever grants something appends it to the static
// queues below and switches here; the screen reveals the entries one by one, each queue first in,
// first out, and removes each one once it has been shown.
class SceneReward : public SceneBase {
  public:
    using Queue = std::deque<int>;

    static constexpr const char* kName = "SceneReward";

    static std::deque<CardModel> cardModels;          // each revealed as a new card
    static std::deque<CardModel> emblemRewardModels;  // cards completed with emblems
    static Queue cardIDs;                             // appended by some handlers, never revealed
    static Queue itemIDs;                             // master ids of the items granted
    static Queue medalIDs;                            // emblem ids 1 to 12
    static Queue goldValues;
    static Queue wineValues;
    static Queue safeValues;
    static Queue gemValues;
    static Queue randomBox;
    static Queue devilTickets;
    static Queue silverTickets;
    static Queue goldTickets;
    static Queue equipTickets;
    static Queue platinumTickets;
    static Queue battleWines;
    static Queue hellWines;
    static Queue mixStoneRed;
    static Queue mixStoneBlue;
    static Queue mixStoneGreen;
    static Queue mixStoneYellow;
    static Queue _mixStoneDeprecated;  // counted by isExist, never revealed
    static Queue superRandomBoxes;
    static Queue superRandomBoxKeys;  // key numbers 1 to 6
    static Queue AttendanceTickets;
    static Queue battleCoin;

    // The cleared quest opened a hell gate; the reveal goes there after the last entry.
    static bool isHellGateOpen;

    // Empties every queue; isHellGateOpen keeps its value.
    static void clearLists();
    // True while any queue holds an entry.
    static bool isExist();
    // Empties the queues and clears isHellGateOpen (tests).
    static void resetStatics();

    // A new scene holding a new reveal screen, made the current layer.
    static g2d::Scene* scene();
    static SceneReward* create();

  protected:
    SceneReward() = default;
};

}  // namespace KRV

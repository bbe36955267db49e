// The quest road as a player taps it, for the tests that play it: from home through the world map's
// newest land and the land's dungeon rows to a stage list, and the ATTACK of a stage on it.
#pragma once

#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneWorldMap.h"
#include "tests/support/HostHarness.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace krvtest {

// The home screen's quest button, in screen pixels.
constexpr float kQuestButtonX = 244;
constexpr float kQuestButtonY = 690;

// The first button among a list row's children.
inline vu::Button* rowButton(const g2d::Node* row) {
    if (!row) return nullptr;
    for (g2d::Node* child : row->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(child)) return button;
    return nullptr;
}

// From home to the stage list of the land map's row (0: the newest dungeon); null where the road stops.
inline KRV::SceneQuest* openStageList(HostHarness& game, int landRow) {
    game.tap(kQuestButtonX, kQuestButtonY);
    if (!game.runUntilScreen<KRV::SceneWorldMap>(60)) return nullptr;
    game.runFrames(10);
    auto* map = dynamic_cast<KRV::SceneWorldMap*>(game.runningScreen());
    if (!map->getBubble()) return nullptr;  // the newest land's bubble opens on entry
    game.tapNode(map->getBubble());
    if (!game.runUntilScreen<KRV::SceneLandMap>(60)) return nullptr;
    game.runFrames(20);  // the rows unfold
    auto* land = dynamic_cast<KRV::SceneLandMap*>(game.runningScreen());
    game.tapNode(rowButton(land->getList()->childAtIndex(landRow)));
    if (!game.runUntilScreen<KRV::SceneQuest>(60)) return nullptr;
    game.runFrames(5);
    return dynamic_cast<KRV::SceneQuest*>(game.runningScreen());
}

// The stage list's row for this stage id (its ATTACK carries the id as its tag), or null.
inline g2d::Node* stageRow(const KRV::SceneQuest* quest, int stageId) {
    for (int i = 0; i < quest->getList()->childrenCount(); ++i) {
        g2d::Node* row = quest->getList()->childAtIndex(i);
        if (vu::Button* button = rowButton(row); button && button->getTag() == stageId) return row;
    }
    return nullptr;
}

// The ATTACK of the stage list's row for this stage id.
inline vu::Button* attackOf(const KRV::SceneQuest* quest, int stageId) {
    return rowButton(stageRow(quest, stageId));
}

}  // namespace krvtest

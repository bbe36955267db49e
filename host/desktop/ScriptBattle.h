#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/server/DemoWorld.h"
#include "platform/engine/base/Types.h"

namespace g2d {
class Node;
}

namespace KRV {
class Block;
class ScenePuzzle;
class Unit;
}  // namespace KRV

namespace krvhost {

// The running battle as the input script plays it: where its cells are on the screen, when it waits
// for the player, which chain to trace, and how a battle on a demo-world stage is opened.
class ScriptBattle {
  public:
    // The longest chain play-battle looks for.
    static constexpr std::size_t kLongestChain = 7;

    // The battle, when it is the running screen.
    static KRV::ScenePuzzle* running();
    // The board is still and the battle waits for the player's chain.
    static bool waitsForChain(const KRV::ScenePuzzle* battle);
    // The board is still and takes touches: the player's turn or a tool waiting for its target.
    static bool takesTouches(const KRV::ScenePuzzle* battle);
    // The block in a cell given by its code, or null.
    static KRV::Block* blockAt(const KRV::ScenePuzzle* battle, int code);
    // A block's centre in screen pixels, top-left origin, as the phone reports touches.
    static g2d::Vec2 onScreen(const KRV::ScenePuzzle* battle, const KRV::Block* block);
    // The longest chain (up to kLongestChain blocks) a player could trace, searched in board order; the
    // first found wins a tie. Empty when the board offers none.
    static std::vector<KRV::Block*> findChain(const KRV::ScenePuzzle* battle,
                                              const KRV::Block* start = nullptr);
    // What the in-battle tutorial asks of the player now, as the scripted finger does it: the chain it
    // allows, the box that moves it on, the monster to aim, the fighter whose skill it teaches.
    struct TutorialMove {
        std::vector<int> chain;
        g2d::Node* node = nullptr;        // a box or button to tap
        const KRV::Unit* unit = nullptr;  // a fighter or monster to tap
    };
    static TutorialMove tutorialMove(const KRV::ScenePuzzle* battle);
    // A fighter's centre in screen pixels.
    static g2d::Vec2 onScreen(const KRV::ScenePuzzle* battle, const KRV::Unit* unit);
    static std::vector<int> codesOf(const std::vector<KRV::Block*>& blocks);
    // What a player taps to answer what holds the battle: the top dialog's first button (OK, CONTINUE,
    // RETRY), a combo tutorial's page, a dropped treasure, a new monster's card, a boss's entrance or
    // defeat, the friend's farewell. Null when
    // nothing waits for an answer.
    static g2d::Node* answerNode(const KRV::ScenePuzzle* battle);
    // A usable button on screen showing this localised caption, or null.
    static g2d::Node* buttonShowing(const char* group, const char* key);
    // Straight back to the home screen, for a player that does not answer the pages on its way.
    static void leaveForHome();

    // Asks the server for the stage, as the quest screen does; the reply fills the quest model.
    static void attackQuest(const krvserver::DemoWorld::Stage& stage);
    static bool hasQuestReply(const krvserver::DemoWorld::Stage& stage);
    // Fills the battle's inputs from the quest attack's reply, as the quest screen does, and switches to
    // the battle. False, with the reason, for a reply without areas.
    static bool startQuest(const krvserver::DemoWorld::Stage& stage, std::string& error);

    // The other modes a script starts ("daily", "devil", "raid", "worldboss", "pvp"), as their screens
    // do: the attack with the login key (a daily dungeon's level, the raid's first boss at level 1, the
    // world boss of the list taken before, the pre-battle and versus calls with the battle items), the
    // reply in the mode's model, then the battle.
    static void attackMode(const std::string& mode, int level, const std::vector<int>& items = {});
    static bool hasModeReply(const std::string& mode);
    // False, with the reason, for a reply the battle cannot start from.
    static bool startMode(const std::string& mode, std::string& error);
    // The hub's boss list, asked for as the hell-gate hub does; a world-boss attack needs it first.
    static void askWorldBossList();
    static bool hasWorldBossList();
};

}  // namespace krvhost

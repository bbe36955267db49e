#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/base/Director.h"
#include "tests/Classes/battle/BattleFixture.h"

namespace battletest {

// Every node under `root` with this name, depth first.
inline std::vector<g2d::Node*> named(g2d::Node* root, const std::string& name) {
    std::vector<g2d::Node*> found;
    std::function<void(g2d::Node*)> walk = [&](g2d::Node* node) {
        if (node->getName() == name) found.push_back(node);
        for (g2d::Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    return found;
}

// An opened battle held still: the loop's tick and the walk are stopped, so a test drives the
// clearing, gravity and field steps itself and only the actions run with the frames.
class OpenBattleFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        addCharMap("number_8.png");
        addCharMap("number_7.png");
        addCharMap("number_3.png");
        KRV::GameData::getInstance()->setStageIndex(1);
        // A player who has seen the combo tutorial: the first turn is the board's at once.
        g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", false);
    }

    KRV::ScenePuzzle* open(int mode = KRV::ScenePuzzle::MODE_QUEST) {
        KRV::ScenePuzzle::gameMode = mode;
        if (data->monsters.empty()) data->monsters = {{501, monster(501, 50, 400)}};
        if (KRV::ScenePuzzle::enemyCardID[0] == 0) KRV::ScenePuzzle::enemyCardID = {501, 501, 501, 501};
        g2d::Director::getInstance()->replaceScene(KRV::ScenePuzzle::scene());
        frames(1);
        battle = KRV::ScenePuzzle::getInstance();
        if (!battle) return nullptr;
        hold();
        return battle;
    }

    void hold() {
        battle->unschedule("ScenePuzzle::tick");
        battle->unschedule("ScenePuzzle::tickMoveEndField");
        battle->stopAllActions();
    }

    // Every real cell gets a block of the column's colour pattern, so no chain is there by accident
    // and no special block either.
    void layBoard(const std::vector<std::string>& columns) {
        for (int column = 0; column < KRV::BoardCell::kColumns; ++column)
            for (int row = 0; row < KRV::BoardCell::kRows; ++row) {
                if (!KRV::BoardCell::isOnBoard(column, row)) {
                    battle->putBlock(new KRV::Block(KRV::Block::TYPE_EMPTY, column, row, false, 0, 0));
                    continue;
                }
                const char code = column < static_cast<int>(columns.size()) ? columns[column][row] : 'b';
                battle->putBlock(new KRV::Block(typeOf(code), column, row, false, 0, 0));
            }
    }

    static int typeOf(char code) {
        switch (code) {
            case 'r':
                return KRV::Block::TYPE_RED;
            case 'g':
                return KRV::Block::TYPE_GREEN;
            case 'y':
                return KRV::Block::TYPE_YELLOW;
            case 's':
                return KRV::Block::TYPE_SWORD;
            case 'o':
                return KRV::Block::TYPE_BUBBLE;
            case 'H':
                return KRV::Block::TYPE_HOLYWATER;
            case 'I':
                return KRV::Block::TYPE_IRON;
            default:
                return KRV::Block::TYPE_BLUE;
        }
    }

    KRV::Block* at(int column, int row) const { return battle->board()[0][column][row]; }

    void chain(std::initializer_list<std::pair<int, int>> cells) {
        battle->chainBlocks().clear();
        for (auto [column, row] : cells) battle->chainBlocks().push_back(at(column, row));
    }

    static void seconds(float time) {
        for (int i = 0; i < static_cast<int>(time * 30 + 0.5f); ++i) frames(1);
    }

    KRV::ScenePuzzle* battle = nullptr;
};

}  // namespace battletest

/*
 * Builds a battle in a known state for gimmick tests and reads it back afterwards. SetUp fills the
 * two party slots before any battle exists; openWithBoard then opens the scene, lays the columns
 * and settles them, and put adds single blocks later. runState advances the game loop by ticks,
 * while the status and type helpers inspect the board. The board helpers work on the inherited
 * battle, so an open must have succeeded first.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace battletest {

// An opened quest battle, held still, with blocks standing in their cells (not falling in), so the
// obstacle routines can be run in their slots tick by tick and their effects frame by frame.
class GimmickFixture : public OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}};
    }

    KRV::ScenePuzzle* openWithBoard(const std::vector<std::string>& columns,
                                    int mode = KRV::ScenePuzzle::MODE_QUEST) {
        // A null result lets the calling test stop on its own assertion before it touches a battle
        // that did not open.
        if (!open(mode)) return nullptr;
        layBoard(columns);
        settle();
        return battle;
    }

    void settle() {
        for (const auto& column : battle->board()[0])
            for (KRV::Block* block : column)
                if (block && block->blockType != KRV::Block::TYPE_EMPTY) {
                    // The position comes from the block's own column and row, so both must be
                    // right before settling.
                    block->setPosition(KRV::Block::cellCentre(block->column, block->row));
                    block->isFalling = false;
                    block->setVisible(true);
                }
    }

    // The returned pointer lets a test pass the placed block straight on, for example to a routine
    // that removes it.
    KRV::Block* put(int type, int column, int row, int count = 0, int status = 0) {
        auto* block = new KRV::Block(type, column, row, false, count, status);
        battle->putBlock(block);
        block->setPosition(KRV::Block::cellCentre(column, row));
        block->isFalling = false;
        block->setVisible(true);
        return block;
    }

    // Enters a state and runs the loop's step until its handler has acted.
    void runState(int state, int ticks) {
        battle->setState(state);
        for (int i = 0; i < ticks; ++i) battle->timerPerformed();
    }

    // The -99 marks a cell without a block, so a comparison fails there instead of dereferencing
    // null.
    int statusAt(int column, int row) const { return at(column, row) ? at(column, row)->status : -99; }
    int typeAt(int column, int row) const { return at(column, row) ? at(column, row)->blockType : -99; }

    int countStatus(int status) const {
        int found = 0;
        for (const auto& column : battle->board()[0])
            for (const KRV::Block* block : column) found += block && block->status == status ? 1 : 0;
        return found;
    }
    int countType(int type) const {
        int found = 0;
        for (const auto& column : battle->board()[0])
            for (const KRV::Block* block : column) found += block && block->blockType == type ? 1 : 0;
        return found;
    }

    // Both ends are included: 0 to 6 registers seven names. The format must take exactly one int.
    static void addFrames(const std::string& format, int first, int last) {
        for (int i = first; i <= last; ++i) {
            char name[96];
            std::snprintf(name, sizeof name, format.c_str(), i);
            addFrame(name);
        }
    }

    static KRV::Unit* enemy(int slot) { return KRV::ScenePuzzle::enemyUnit[slot]; }
};

}  // namespace battletest

/*
 * Maps one block of a cleared chain to the action it undergoes, and holds the number rules for
 * soldering charge, score, combo debt and chain length. Nothing is stored or changed here: the
 * caller carries out the returned action. actionFor is the centre, and the order of its tests sets
 * which rule wins when several fit.
 */
#include "battle/ChainClear.h"

#include <algorithm>

#include "battle/Block.h"
#include "battle/BoardGrid.h"

namespace KRV {

namespace {

bool isSoldering(int type) {
    return type >= Block::TYPE_SOLDERING_RED && type <= Block::TYPE_SOLDERING_YELLOW;
}

// A black hole counts as spent only in the first pass; in the second it goes on to the later tests
// of actionFor.
bool isSpent(const ClearedBlock& block, bool secondPass) {
    return block.type == Block::TYPE_RAINBOW || block.skillTriggered ||
           (block.type == Block::TYPE_BLACKHOLE && !secondPass) || block.type == Block::TYPE_BLOODWATER;
}

}  // namespace

ClearAction ChainClear::colourAction(int status) {
    switch (status) {
        case Block::STATUS_LOCK:
            return ClearAction::LockDown;
        case Block::STATUS_IVY:
            return ClearAction::RemoveIvy;
        case Block::STATUS_BONE:
            return ClearAction::RemoveBone;
        case Block::STATUS_ICE:
            return ClearAction::IceDown;
        default:
            return ClearAction::Remove;
    }
}

// The count runs down: 2 gives the step and 1 the last action, while 0 or 3 gives Untouched.
// Lowering the count is left to the caller.
ClearAction ChainClear::countedAction(int count, ClearAction step, ClearAction last) {
    if (count == 2) return step;
    if (count == 1) return last;
    return ClearAction::Untouched;
}

ClearAction ChainClear::actionFor(const ClearedBlock& block, bool secondPass) {
    // Tested before everything else, so a skill that has gone off is not triggered a second time.
    if (isSpent(block, secondPass))
        return block.status == Block::STATUS_DOOR ? ClearAction::CloseDoorAgain : ClearAction::RemoveQuietly;
    if (block.type == Block::TYPE_BUBBLE) return ClearAction::PopBubble;
    if (block.type == Block::TYPE_SMOG) return ClearAction::ClearSmog;
    if (Block::isColour(block.type)) return colourAction(block.status);
    // Colour blocks had their ice handled in colourAction. For the types below, ice comes before
    // their own rule: a frozen skull loses ice and does not shatter.
    if (block.status == Block::STATUS_ICE) return ClearAction::IceDown;
    if (block.type == Block::TYPE_SKULL) return ClearAction::BreakSkull;
    if (block.type == Block::TYPE_WOOD) return ClearAction::BreakWood;
    // This must stay above the isUnBreakableBlock test, which also covers soldering blocks and
    // would turn the charge into Ignored.
    if (isSoldering(block.type)) return ClearAction::ChargeSoldering;
    if (block.type == Block::TYPE_POWERUP_FIRE)
        return countedAction(block.count, ClearAction::FireStep, ClearAction::FireRage);
    if (block.type == Block::TYPE_DEBUFF)
        return countedAction(block.count, ClearAction::DebuffStep, ClearAction::DebuffEnd);
    if (BlockRules::isUnBreakableBlock(block.type)) return ClearAction::Ignored;
    if (block.status == Block::STATUS_DOOR && block.doorClosed) return ClearAction::OpenDoor;
    return ClearAction::TriggerSkill;
}

bool ChainClear::popsNeighbourBubbles(ClearAction action) {
    return action == ClearAction::RemoveQuietly || action == ClearAction::CloseDoorAgain ||
           action == ClearAction::ClearSmog || action == ClearAction::Remove;
}

// Counts go 2, 4, 8 and then stay at 8; a count of 0 is raised to 2.
int ChainClear::chargedSoldering(int count) {
    return std::clamp(count * 2, kSolderingMin, kSolderingMax);
}

int ChainClear::blockScore(int type, const std::array<int, 4>& fightersByColour) {
    // The colour test also guards the index, as the array has only four entries.
    if (Block::isColour(type)) return fightersByColour[type];
    return 1;
}

// Combos between the thresholds keep the debt. Outside player battles, combo 3 sets 1, combo 4
// keeps it, combo 5 replaces it with 2 and combo 6 keeps that.
int ChainClear::owedAfterCombo(int combo, bool playerAgainstPlayer, int owed) {
    if (playerAgainstPlayer) return combo == 5 ? kOwedAdvanced : owed;
    if (combo == 3) return kOwedAdvanced;
    if (combo == 5) return kOwedHammer;
    return owed;
}

bool ChainClear::isLongEnough(int length, bool secondPass, bool toolState) {
    return length >= kMinimumChain || secondPass || toolState;
}

}  // namespace KRV

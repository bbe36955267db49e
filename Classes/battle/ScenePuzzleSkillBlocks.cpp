// The skill blocks of a cleared chain (sword, potion, bomb, arrow, ignition): each adds its targets
// to the next clearing pass; then the chain's blocks are credited to the fighters of their colour.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/SkillRules.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

namespace {

constexpr int kDepthBlast = 22;
// An ordinary arrow block takes up to this many targets and an advanced one up to the count below;
// a board with fewer free blocks ends the volley early.
constexpr std::size_t kArrowTargets = 6;
constexpr std::size_t kAdvancedArrowTargets = 12;
constexpr float kStoneBoostBase = 1.0f;
const g2d::Vec2 kPotionFlightEnd(100, 455);

g2d::ActionInterval* stretchThenFade(float stay, float fade) {
    return g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.0f, 1.0f), g2d::DelayTime::create(stay),
                                 g2d::FadeOut::create(fade));
}

// The slash sprites are reused, so a new run first stops the old actions and undoes the fade that
// left the sprite at zero opacity. Starting from a vertical scale of 0 is what makes the slash
// grow along its length. A null sprite is ignored, so callers pass lookups straight in.
void showStretch(g2d::Sprite* sprite, float stay, float fade) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setOpacity(255);
    sprite->setScaleY(0);
    sprite->setVisible(true);
    sprite->runAction(stretchThenFade(stay, fade));
}

}  // namespace

// Runs once per chain, after m_skillBlocks has been gathered. The handlers only extend
// m_chainBlocks; crediting waits until the loop is over, so the blocks they caught count for the
// fighters too.
void ScenePuzzle::useSkillBlocks() {
    // The loop walks a copy, so it stays valid whatever happens to m_skillBlocks while the
    // handlers run.
    const std::vector<Block*> fired = m_skillBlocks;
    for (Block* block : fired) {
        // The upgrade has to come before the switch, because the sword, potion, bomb and arrow
        // handlers read isAdvanced to choose their reach or strength.
        if (isDoubleDamageCell(block->column, block->row)) block->isAdvanced = true;
        switch (block->blockType) {
            case Block::TYPE_SWORD:
                useSkillBlock_Ambush(block);
                break;
            case Block::TYPE_POTION:
                useSkillBlock_Heal(block);
                break;
            case Block::TYPE_BOMB:
                useSkillBlock_Smash(block);
                break;
            case Block::TYPE_ARROW:
                useSkillBlock_Bow(block);
                break;
            case Block::TYPE_IGNITION:
                useSkillBlock_Ignite(block);
                break;
            default:
                break;
        }
        // Whatever it set off, the block itself goes in the next pass.
        joinChain(block);
    }
    highlightUnit();
    creditChainBlocks();
    m_skillBlocks.clear();
}

// Null and already chained blocks are dropped here, so handlers may pass a raw board lookup, and
// overlapping skills cannot make a block count twice in creditChainBlocks.
void ScenePuzzle::joinChain(Block* block) {
    if (block && !isInChain(block)) m_chainBlocks.push_back(block);
}

// Tallies plain colour blocks, two for one on a double-damage cell, then hands each total to the
// fighters of that colour on the moving side. Colour c belongs to job c + 1: with three blocks of
// colour 1, one of them on a double cell, a job 2 fighter gains 1 + 1 + 2 = 4. The array index
// relies on isColour accepting only 0 to 3.
void ScenePuzzle::creditChainBlocks() {
    std::array<int, 4> byColour{};
    for (const Block* block : m_chainBlocks) {
        if (!block || block->status != Block::STATUS_NONE || !Block::isColour(block->blockType)) continue;
        byColour[block->blockType] += isDoubleDamageCell(block->column, block->row) ? 2 : 1;
    }
    UnitSlots& side = movingSide();
    const int slots = std::min(m_opponentTurn ? m_enemyCount : m_userCount, UNIT_SLOTS);
    for (int slot = 0; slot < slots; ++slot) {
        Unit* fighter = side[slot];
        // Jobs outside 1 to 4 have no colour, and job - 1 would index outside the tally.
        if (!fighter || fighter->job < 1 || fighter->job > 4) continue;
        // The count adds to what earlier passes left, so the face cut also shows for a fighter who
        // gained nothing this time but already had a count.
        fighter->chainCount += byColour[fighter->job - 1];
        if (fighter->chainCount > 0) showFaceCut(fighter);
    }
}

// --- sword ---------------------------------------------------------------------------------------------

void ScenePuzzle::useSkillBlock_Ambush(Block* block) {
    playBattleSound("sword_sk.mp3");
    // Cells that are missing or empty are left out, so the two lines are compared by the blocks
    // they would really clear.
    const auto filled = [this](const std::vector<BoardCell>& line) {
        std::vector<BoardCell> kept;
        for (const BoardCell& cell : line) {
            const Block* target = blockAt(cell);
            if (target && target->blockType != Block::TYPE_EMPTY) kept.push_back(cell);
        }
        return kept;
    };
    const std::vector<BoardCell> lineA = filled(SkillRules::swordLine(block->column, block->row, false));
    const std::vector<BoardCell> lineB = filled(SkillRules::swordLine(block->column, block->row, true));
    // A tie goes to line A: with 4 and 4 blocks the test is false and line A is cut.
    const bool longerIsB = lineB.size() > lineA.size();
    slashLine(longerIsB ? lineB : lineA, longerIsB, block);
    // An advanced sword cuts the shorter line as well; blocks shared by both lines still join the
    // chain once.
    if (block->isAdvanced) slashLine(longerIsB ? lineA : lineB, !longerIsB, block);
    joinChain(block);
}

void ScenePuzzle::slashLine(const std::vector<BoardCell>& line, bool lineB, const Block* sword) {
    for (const BoardCell& cell : line) {
        joinChain(blockAt(cell));
        showStretch(swordSlash(cell.column, cell.row, !lineB), 0.2f, 0.4f);
    }
    // The sword's own cell gets a slash too, so the cut looks unbroken even when the line holds no
    // other block.
    showStretch(swordSlash(sword->column, sword->row, !lineB), 0.2f, 0.4f);
}

// --- potion --------------------------------------------------------------------------------------------

std::int64_t ScenePuzzle::potionHeal(bool advanced, bool opponent) const {
    const bool pvp = gameMode == MODE_PVP;
    const std::int64_t base =
        SkillRules::potionBaseHeal(opponent ? m_enemyHpMax : m_partyHpMax, advanced, pvp);
    // The opponent's potion uses its own stones with a neutral factor of 1; the player's stone
    // boost must not reach it.
    if (opponent) return SkillRules::potionWithStones(base, m_modifiers.opponentStones, kStoneBoostBase);
    // m_stoneBoost is a percentage on top of the base: 50 gives 1 + 50 / 100 = 1.5.
    const float factor = m_stoneBoostOn ? kStoneBoostBase + static_cast<float>(m_stoneBoost) / 100.0f : 1.0f;
    return SkillRules::potionWithStones(base, m_modifiers.playerStones, factor);
}

void ScenePuzzle::useSkillBlock_Heal(Block* block) {
    playBattleSound("potion_use.mp3");
    const bool opponent = gameMode == MODE_PVP && m_opponentTurn;
    // The amount is fixed now and captured by value, so a change of turn or the clearing of the
    // potion during the flight cannot alter who is healed or by how much.
    const std::int64_t amount = potionHeal(block->isAdvanced, opponent);
    if (block->sprEffect) {
        block->sprEffect->setVisible(true);
        block->sprEffect->runAction(g2d::MoveTo::create(0.3f, kPotionFlightEnd));
    }
    // The heal waits on the flight, on the battle: the potion itself is cleared meanwhile.
    runAction(g2d::Sequence::create(
        g2d::DelayTime::create(0.3f),
        g2d::CallFunc::create([this, amount, opponent] { cbUseSkillBlock_Heal(amount, opponent); })));
    joinChain(block);
}

void ScenePuzzle::cbUseSkillBlock_Heal(std::int64_t amount, bool opponent) {
    if (opponent)
        healParty_E(amount);
    else
        healParty(amount);
}

// --- bomb ----------------------------------------------------------------------------------------------

void ScenePuzzle::useSkillBlock_Smash(Block* block) {
    playBattleSound("bomb_sk.mp3");
    // An ordinary bomb takes its neighbours only and leaves here; the code below is for the
    // advanced one.
    if (!block->isAdvanced) {
        for (Block* neighbour : getNeighborBlock(block)) joinChain(neighbour);
        if (block->sprEffect) {
            block->sprEffect->setVisible(true);
            block->sprEffect->runAction(
                g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.5f), g2d::FadeOut::create(0.2f)));
        }
        joinChain(block);
        return;
    }
    // The advanced bomb clears its own column and the one on either side. At the edge the missing
    // column is skipped, so a bomb in column 0 clears columns 0 and 1.
    for (int column = block->column - 1; column <= block->column + 1; ++column) {
        if (column < 0 || column >= BoardCell::kColumns) continue;
        // The rows run over the full grid height, so isOnBoard has to filter out positions that
        // are not board cells.
        for (int row = 0; row < BoardCell::kRows; ++row)
            if (BoardCell::isOnBoard(column, row)) joinChain(blockAt({column, row}));
        g2d::Sprite* blast =
            BattleSprite::addTo(ZR_ENGINE::ZR_Engine::getCurrentLayer(), "fx_bomb_power.png", kDepthBlast);
        blast->setPosition(Block::cellCentre(column, 2));
        blast->setScaleY(0);
        // This sprite is created anew for each column, so it must remove itself at the end, unlike
        // the reused slashes and arrows.
        blast->runAction(g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.0f, 1.0f),
                                               g2d::FadeOut::create(0.2f), g2d::RemoveSelf::create()));
    }
    joinChain(block);
}

// --- arrow ---------------------------------------------------------------------------------------------

void ScenePuzzle::useSkillBlock_Bow(Block* block) {
    playBattleSound("bow_sk.mp3");
    // Blocks already in the chain are not candidates, so no arrow is spent on something that is
    // going anyway.
    std::vector<Block*> candidates;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            Block* target = BoardCell::isOnBoard(column, row) ? cellOf(column, row) : nullptr;
            if (target && target != block && target->blockType != Block::TYPE_EMPTY && !isInChain(target))
                candidates.push_back(target);
        }
    const std::size_t wanted = block->isAdvanced ? kAdvancedArrowTargets : kArrowTargets;
    for (std::size_t shot = 0; shot < wanted; ++shot) {
        // takeRandom removes its pick from the list, so no block is hit twice. With 4 candidates
        // and 6 shots wanted, the fifth draw returns null and the loop ends.
        Block* target = takeRandom(candidates);
        if (!target) break;
        joinChain(target);
        g2d::Sprite* arrow = arrowFx(target->column, target->row);
        // The target has joined the chain by now, so a missing sprite costs only the picture.
        if (!arrow) continue;
        const g2d::Vec2 from = block->getPosition();
        const g2d::Vec2 to = target->getPosition();
        // With x passed before y the angle is measured clockwise from straight up, as setRotation
        // expects: a target directly to the right gives 90 degrees, one directly below gives 180.
        const float degrees =
            static_cast<float>(std::atan2(to.x - from.x, to.y - from.y) * 180.0 / std::numbers::pi);
        arrow->stopAllActions();
        arrow->setPosition(from);
        arrow->setRotation(degrees);
        arrow->setVisible(true);
        arrow->setOpacity(255);
        arrow->runAction(g2d::Sequence::create(g2d::JumpTo::create(0.3f, to, 40, 1), g2d::Hide::create()));
    }
    joinChain(block);
}

// --- ignition ------------------------------------------------------------------------------------------

void ScenePuzzle::useSkillBlock_Ignite(Block* block) {
    playBattleSound("block_make_fire.mp3");
    for (const BoardCell& cell : m_igniteCells) {
        Block* target = blockAt(cell);
        // Blocks already chained or marked as triggered are passed over, so the fire does not
        // claim them again.
        if (target && !isInChain(target) && !target->isSkillTriggered) joinChain(target);
    }
    joinChain(block);
    // The burst plays on the whole chain gathered so far, including blocks caught by skill blocks
    // handled earlier in the same loop, not just on the ignited cells.
    for (Block* cleared : m_chainBlocks)
        playBreakEffect(cleared, "block_blast0.png", "block_blast%d.png", 5, 0.05f);
    // The cells are used up here, so a second ignition block in the same pass adds only itself.
    m_igniteCells.clear();
}

}  // namespace KRV

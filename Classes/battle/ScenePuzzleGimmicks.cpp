// Obstacles and special blocks over the turns: the gimmicks an area opens with, what ivy, bones,
// doors, cannons, pipes, eyes and soldering blocks do after a clear or at a turn's end, and the
// countdowns of holy water, shields, devils and skulls.

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/GimmickRules.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/VuLayout.h"

namespace KRV {

namespace {

constexpr int kDepthCellMarker = 23;
constexpr int kDepthPipeEffect = 23;
constexpr int kDepthDevilStrike = 22;
// Handed to changeBlock when bones become a skull, and put in place of a count of -1 in
// devilCountDown, so both kinds of skull run on the same number.
constexpr int kSkullCount = 3;
constexpr int kBonesForSkull = 5;
// Matches the flight of the bone halves in boneBlock: a 0.5 second wait plus a 1.0 second jump, so
// the skull appears as they land.
constexpr float kSkullDelay = 1.5f;
constexpr float kDevilAttackDelay = 0.5f;
constexpr float kBoardChangeDelay = 0.2f;
constexpr float kWorldBossRowDelay = 0.05f;
constexpr float kWorldBossOddColumnDelay = 0.025f;
constexpr int kWorldBossRecolourFromId = 10;
constexpr std::uint8_t kGrey = 128;
constexpr const char* kSkullKey = "ScenePuzzle::boneChangeSkullBlock";
constexpr const char* kDevilAttackKey = "ScenePuzzle::showDevilAttack";

// A block that ivy or bone may spread to: it carries no status and is a colour or rainbow block. A
// null neighbour is refused here, so callers need not test for it.
bool isPlainGrowthTarget(const Block* block) {
    return block && block->status == Block::STATUS_NONE && Block::isColourOrRainbow(block->blockType);
}

}  // namespace

// --- area start ----------------------------------------------------------------------------------------

bool ScenePuzzle::checkLockBlock() {
    // Slots of enemyUnit can be null, so the size of the list would not tell whether an enemy is
    // present.
    return std::any_of(enemyUnit.begin(), enemyUnit.end(),
                       [](const Unit* enemy) { return enemy != nullptr; });
}

// In quest, devil and daily modes the record is looked up by the enemy's own monster id, so enemy
// must not be null there. The other modes take the boss record and ignore the enemy, so several
// enemies would all yield the same gimmick. A failed lookup gives a default record.
GimmickRecord ScenePuzzle::enemyGimmick(const Unit* enemy) const {
    const PuzzleDataSource& source = PuzzleDataSource::current();
    switch (gameMode) {
        case MODE_QUEST:
        case MODE_DEVIL:
        case MODE_DAILY: {
            std::optional<MonsterRecord> record = source.monster(enemy->monsterId);
            return record ? record->gimmick : GimmickRecord{};
        }
        case MODE_WORLD_BOSS: {
            std::optional<BossRecord> boss = source.worldBoss();
            return boss ? boss->gimmick : GimmickRecord{};
        }
        default: {
            std::optional<BossRecord> raid = source.raidBoss();
            return raid ? raid->gimmick : GimmickRecord{};
        }
    }
}

// Kind 0 stands for no gimmick and lays nothing.
void ScenePuzzle::layGimmick(const GimmickRecord& gimmick) {
    if (gimmick.kind != 0) makeSpecialBlock(gimmick.kind, gimmick.count, gimmick.cells, true);
}

// Lays the gimmicks of the enemies present on each call, whatever the area. The stage's own
// gimmicks come after them and have to pass the further tests below.
void ScenePuzzle::lockBlock() {
    for (const Unit* enemy : enemyUnit)
        if (enemy) layGimmick(enemyGimmick(enemy));
    // A stage that drops its gimmicks while the fight goes lays none at the start.
    if (m_gimmickOn) return;
    // Stage gimmicks belong to the first area; later areas get those of their enemies alone.
    if (m_areaIndex != 0) return;
    if (gameMode != MODE_QUEST && gameMode != MODE_DEVIL && gameMode != MODE_DAILY) return;
    // The boss stage test is made for quests only; devil and daily modes pass false to
    // stageGimmicks.
    const bool bossStage = gameMode == MODE_QUEST && isBossStage(GameData::getInstance()->getStageIndex());
    for (const GimmickRecord& gimmick : PuzzleDataSource::current().stageGimmicks(gameMode, bossStage))
        layGimmick(gimmick);
}

// --- cell markings -----------------------------------------------------------------------------------

g2d::Sprite* ScenePuzzle::addCellMarker(const char* frameName, int column, int row) {
    // The marker starts at five times its size and fully transparent, then shrinks into its cell
    // while fading in over half a second.
    g2d::Sprite* marker = BattleSprite::addTo(this, frameName, kDepthCellMarker);
    marker->setPosition(Block::cellCentre(column, row));
    marker->setScale(5);
    marker->setOpacity(0);
    marker->runAction(g2d::Spawn::create(g2d::ScaleTo::create(0.5f, 1.0f), g2d::FadeIn::create(0.5f)));
    return marker;
}

// Both the count and the decoded cell list limit the number of pipes: a count of 3 with two listed
// cells makes two. The cells are appended to m_pipeCells, which activePipe walks at the end of a
// turn, so a second call adds to the earlier pipes.
void ScenePuzzle::createPipe(int count, std::int64_t cells) {
    const std::vector<BoardCell> listed = BoardCell::fromCodeList(cells);
    for (int i = 0; i < count && i < static_cast<int>(listed.size()); ++i) {
        const BoardCell& cell = listed[i];
        m_pipeCells.push_back(
            {cell.column, cell.row, addCellMarker("block_trance.png", cell.column, cell.row)});
    }
}

// Limited by count and list in the same way as createPipe. The effect is a child of the frame,
// starts hidden and carries a tag, so it can be found again through the frame kept in
// m_doubleDamageCells.
void ScenePuzzle::createDoubleDamageBlock(int count, std::int64_t cells) {
    const std::vector<BoardCell> listed = BoardCell::fromCodeList(cells);
    for (int i = 0; i < count && i < static_cast<int>(listed.size()); ++i) {
        const BoardCell& cell = listed[i];
        g2d::Sprite* frame = addCellMarker("dubble_frame.png", cell.column, cell.row);
        g2d::Sprite* effect = BattleSprite::addTo(frame, "dubble_effect.png", 1);
        effect->setPosition(vu::contentCentre(frame));
        effect->setTag(TAG_DOUBLE_DAMAGE_MARKER);
        effect->setVisible(false);
        m_doubleDamageCells.push_back({cell.column, cell.row, frame});
    }
}

// --- after every clear ---------------------------------------------------------------------------------

std::vector<Block*> ScenePuzzle::growthCandidates(int status) const {
    // A neighbour is listed once for each source block it touches, and that weights the later
    // draw. If one ivy touches X and Y and another touches X, the list is X, Y, X, and X fills two
    // of the three places.
    std::vector<Block*> candidates;
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            // Sources are matched by status, while isPlainGrowthTarget accepts blocks without one,
            // so growth does not land on a cell that is already covered.
            if (!block || block->status != status) continue;
            for (Block* neighbour : getNeighborBlock(block))
                if (isPlainGrowthTarget(neighbour)) candidates.push_back(neighbour);
        }
    return candidates;
}

// Spreads ivy to at most one block per call, however many ivy blocks there are. The empty test
// must come first, since there is no valid index to draw from an empty list.
void ScenePuzzle::ivyBlock() {
    const std::vector<Block*> candidates = growthCandidates(Block::STATUS_IVY);
    if (candidates.empty()) return;
    candidates[ZR_ENGINE::ZR_Math::randomBelow(static_cast<int>(candidates.size()))]->ivyBlock(true);
}

void ScenePuzzle::closeDoorBlock() {
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            if (BoardCell::isOnBoard(column, row)) closeDoorBlock(cellOf(column, row));
}

// Shuts one open door and ignores null, other blocks and doors already closed. The closed flag is
// set before the animation starts, so a second call while the door is still moving stops at this
// test.
void ScenePuzzle::closeDoorBlock(Block* block) {
    if (!block || block->status != Block::STATUS_DOOR || block->isDoorClosed) return;
    block->isDoorClosed = true;
    block->isSkillTriggered = false;
    // The overlay lives as long as the block, so a block gone before the door shuts calls nothing.
    g2d::Sprite* door = block->sprOverlay.get();
    // With no overlay or no animation frames the callback runs at once, so the door still gets its
    // new block picture.
    g2d::Animate* shutting = BattleSprite::animation("block_door_ani%d.png", 4, 0, 0.05f);
    if (!door || !shutting) {
        cbCloseDoorBlock(block);
        return;
    }
    door->runAction(
        g2d::Sequence::create(shutting, g2d::CallFunc::create([this, block] { cbCloseDoorBlock(block); })));
}

// Runs once the door is shut. The advanced flag is set before the reload, and the position is
// saved and put back around it, so the block stays where it stood whatever the reload does to it.
void ScenePuzzle::cbCloseDoorBlock(Block* block) {
    block->isAdvanced = true;
    const g2d::Vec2 standing = block->getPosition();
    block->reloadBlockSprite(ZR_ENGINE::ZR_Math::getRandom(Block::TYPE_SWORD, Block::TYPE_ARROW + 1));
    block->setPosition(standing);
}

// The cannons are gathered before the first one fires, because a shot acts on other blocks of the
// board and should not affect which cannons this round includes.
void ScenePuzzle::canonFireBlock() {
    std::vector<Block*> cannons;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            Block* block = BoardCell::isOnBoard(column, row) ? cellOf(column, row) : nullptr;
            if (block && block->blockType == Block::TYPE_CANNON) cannons.push_back(block);
        }
    for (Block* cannon : cannons) canonFireBlock(cannon);
}

void ScenePuzzle::canonFireBlock(Block* cannon) {
    if (!cannon || !cannon->sprBlock) return;
    playBattleSound("bomb_sk.mp3");
    // For a cannon, count holds the firing direction, not a countdown.
    const int direction = cannon->count;
    std::optional<BoardCell> aim = GimmickRules::cannonTarget(cannon->column, cannon->row, direction);
    // Aim and direction are captured by value: the shot may run from an action after this method
    // has returned, and rotateCannon changes count afterwards. The target block itself is looked
    // up when the shot runs, so it is whatever stands in the cell at that moment.
    auto shoot = [this, aim, direction] {
        Block* target = aim ? cellOf(aim->column, aim->row) : nullptr;
        if (target && target->blockType != Block::TYPE_EMPTY) target->canonLockBlock(direction);
    };
    g2d::Sprite* body = cannon->sprBlock.get();
    g2d::Node* ball = body->getChildByTag(Block::TAG_CANNON_BALL);
    // With no ball to animate, the shot and the turn happen immediately, and rotateCannon adds a
    // ball for the next shot.
    if (!ball) {
        shoot();
        rotateCannon(cannon);
        return;
    }
    // The ball is a child of the cannon's own picture, so a cannon gone mid-shot calls nothing more.
    const g2d::Vec2 centre = vu::contentCentre(body);
    // The shot lands first, then the ball recoils for 0.1 seconds, drifts back over 1 second and
    // tilts to 20 degrees. The cannon's turn comes before RemoveSelf, so the new ball is in place
    // when the old one goes.
    ball->runAction(g2d::Sequence::create(
        g2d::CallFunc::create(shoot),
        g2d::MoveTo::create(0.1f, centre + GimmickRules::cannonRecoil(direction)),
        g2d::MoveTo::create(1.0f, centre), g2d::RotateTo::create(0.1f, 20),
        g2d::CallFunc::create([this, cannon] { rotateCannon(cannon); }), g2d::RemoveSelf::create()));
}

// The direction advances even when the cannon has no picture; only the drawing of the new ball is
// skipped.
void ScenePuzzle::rotateCannon(Block* cannon) {
    cannon->count = GimmickRules::nextCannonDirection(cannon->count);
    if (!cannon->sprBlock) return;
    const std::string name = "block_canon_" + std::to_string(cannon->count) + ".png";
    g2d::Sprite* ball = BattleSprite::addTo(cannon->sprBlock.get(), name, 1);
    ball->setPosition(vu::contentCentre(cannon->sprBlock.get()));
    ball->setTag(Block::TAG_CANNON_BALL);
    // The new ball starts at -20 degrees and swings to 0, carrying on the motion of the old ball,
    // which ended at 20.
    ball->setRotation(-20);
    ball->runAction(g2d::RotateTo::create(0.1f, 0));
}

// --- after the enemy turn --------------------------------------------------------------------------------

void ScenePuzzle::boneBlock() {
    // Grows one bone, then, with at least five bones on the board and a free neighbour left, sends
    // them all to one site to become a skull.
    std::vector<Block*> candidates = growthCandidates(Block::STATUS_BONE);
    if (candidates.empty()) return;
    Block* grown = candidates[ZR_ENGINE::ZR_Math::randomBelow(static_cast<int>(candidates.size()))];
    grown->boneBlock(true);
    // Removes all entries of the grown block, which may be listed several times, so the skull site
    // cannot be the block that has just become bone.
    std::erase(candidates, grown);
    std::vector<Block*> bones;
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block && block->status == Block::STATUS_BONE) bones.push_back(block);
    // Five bones with no free neighbour left have nowhere to become a skull: they wait.
    if (static_cast<int>(bones.size()) < kBonesForSkull || candidates.empty()) return;
    // Kept in a member because the skull is made later; forgetGimmickBlock clears it if the block
    // goes before then.
    m_skullSite = candidates[ZR_ENGINE::ZR_Math::randomBelow(static_cast<int>(candidates.size()))];
    schedule([this](float) { boneChangeSkullBlock(); }, kSkullKey, 0, 0, kSkullDelay);
    const g2d::Vec2 site = m_skullSite->getPosition();
    for (Block* bone : bones) {
        // A bone's picture is two overlays. Each gets its own spin of one to two full turns and
        // its own jump height, but both land on the same site.
        for (g2d::RefPtr<g2d::Sprite>* half : {&bone->sprOverlay, &bone->sprOverlay2}) {
            if (!*half) continue;
            const float turn = static_cast<float>(ZR_ENGINE::ZR_Math::getRandom(360, 720));
            const float height = static_cast<float>(ZR_ENGINE::ZR_Math::getRandom(50, 150));
            (*half)->runAction(
                g2d::Sequence::create(g2d::DelayTime::create(0.5f),
                                      g2d::Spawn::create(g2d::RotateBy::create(1.0f, turn),
                                                         g2d::JumpTo::create(1.0f, site, height, 1)),
                                      g2d::ScaleTo::create(0.5f, 0), g2d::RemoveSelf::create()));
            half->reset();  // the half flies on its own; the block no longer holds it
        }
        // The status is cleared at once, not when the skull appears, so these blocks no longer
        // count as bones or as sources of growth during the flight.
        bone->status = Block::STATUS_NONE;
    }
}

void ScenePuzzle::boneChangeSkullBlock() {
    unschedule(kSkullKey);
    // The member is emptied before use, so a repeated call finds nothing to do. A null site means
    // the chosen block has gone: the bones are already spent and no skull is made.
    Block* site = m_skullSite;
    m_skullSite = nullptr;
    if (!site) return;
    playBattleSound("block_bone3.mp3");
    // The cell is read from the block now, so if it has moved since it was chosen, the skull goes
    // to its present place.
    const std::int64_t cell = BoardCell{site->column, site->row}.toCode();
    changeBlock(false, Block::TYPE_SKULL, 1, kSkullCount, cell, nullptr, false);
}

// --- the end of the player's turn ------------------------------------------------------------------------

void ScenePuzzle::activePipe() {
    // Tool turns do not work the pipes; the countdowns below are skipped in the same way.
    if (m_toolTurn) return;
    bool any = false;
    for (const PipeCell& pipe : m_pipeCells) {
        const Block* block = cellOf(pipe.column, pipe.row);
        // A pipe acts on a block without a status whose type has a flip; a negative result from
        // pipeFlip means there is none.
        if (!block || block->status != Block::STATUS_NONE || GimmickRules::pipeFlip(block->blockType) < 0)
            continue;
        any = true;
        g2d::Sprite* effect = BattleSprite::addTo(this, "block_trance.png", kDepthPipeEffect);
        effect->setPosition(Block::cellCentre(pipe.column, pipe.row));
        std::vector<g2d::FiniteTimeAction*> steps;
        // Missing frames leave out the animation step alone; the flip and the fade still run.
        if (g2d::Animate* turning = BattleSprite::animation("block_trance_%d.png", 0, 5, 0.1f))
            steps.push_back(turning);
        // Copied out because the callback runs after the loop has ended, when a reference into
        // m_pipeCells could no longer be relied on.
        const int column = pipe.column;
        const int row = pipe.row;
        steps.push_back(g2d::CallFunc::create([this, column, row] { flipPipeBlock(column, row); }));
        steps.push_back(g2d::FadeOut::create(0.5f));
        steps.push_back(g2d::RemoveSelf::create());
        effect->runAction(g2d::Sequence::createWithVector(steps));
    }
    if (any) playBattleSound("appr_wz.mp3");
}

// Runs after the pipe animation and repeats the tests of activePipe, since the cell may by now be
// empty or hold a block that cannot flip.
void ScenePuzzle::flipPipeBlock(int column, int row) {
    // Looked up again: the block that stood on the pipe may have gone meanwhile.
    Block* block = cellOf(column, row);
    if (!block || block->status != Block::STATUS_NONE) return;
    const int flipped = GimmickRules::pipeFlip(block->blockType);
    if (flipped < 0) return;
    // A block that turns into a colour loses its advanced state before the type change; other
    // results keep the flag.
    if (Block::isColour(flipped)) block->isAdvanced = false;
    block->changeBlockType(flipped, false, 0);
}

void ScenePuzzle::blinkEyeBlocks() {
    bool any = false;
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block || block->status != Block::STATUS_EYE) continue;
            any = true;
            block->blinkEyeBlock(true);
            // Each eye draws its own type from 0 to 3, unlike hellBustBlocks, which draws one for
            // the whole board. The change waits 0.2 seconds after the blink starts.
            block->changeBlockType(ZR_ENGINE::ZR_Math::randomBelow(4), false, kBoardChangeDelay);
        }
    if (any) playBattleSound("block_eyes.mp3");
}

// Puts the soldering factors back to 1, then greys the soldering blocks on the board, hides their
// ring and overlay and sets their count to 1. The blocks themselves stay.
void ScenePuzzle::resetSolderingBlock() {
    m_modifiers.solderingFactor.fill(1);
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            // The range test relies on the soldering types being numbered without a gap from red
            // to yellow; a type inserted between them would be reset too.
            if (!block || block->blockType < Block::TYPE_SOLDERING_RED ||
                block->blockType > Block::TYPE_SOLDERING_YELLOW)
                continue;
            block->setColor(kGrey, kGrey, kGrey);
            if (block->sprRing) block->sprRing->setVisible(false);
            if (block->sprOverlay) block->sprOverlay->setVisible(false);
            block->count = 1;
        }
}

// Remembers the cells of a chain of three or more that contains an ignition block. Cells are
// stored rather than blocks, so the list stays usable after the chain is cleared. A chain that
// does not qualify leaves the earlier list as it was.
void ScenePuzzle::setIgnite() {
    if (m_chainBlocks.size() < 3) return;
    const bool ignites = std::any_of(m_chainBlocks.begin(), m_chainBlocks.end(), [](const Block* block) {
        return block->blockType == Block::TYPE_IGNITION;
    });
    if (!ignites) return;
    m_igniteCells.clear();
    for (const Block* block : m_chainBlocks) m_igniteCells.push_back({block->column, block->row});
}

// --- countdowns at the turn's end ------------------------------------------------------------------------

bool ScenePuzzle::countDownBlocks(int type) {
    // Spent blocks are gathered first and removed after the scan, so removeBlock does not alter
    // the board while it is being walked. The result tells the caller whether there are gaps;
    // refilling is left to it.
    std::vector<Block*> spent;
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block || block->blockType != type) continue;
            block->lockCountDown(-1);
            if (block->count <= 0) spent.push_back(block);
        }
    for (Block* block : spent) removeBlock(block, false);
    return !spent.empty();
}

void ScenePuzzle::hollyCountDown() {
    if (m_toolTurn) return;
    // The board is refilled only when a countdown ran out and left a gap.
    if (countDownBlocks(Block::TYPE_HOLYWATER)) fillBoard();
}

void ScenePuzzle::shieldCountDown() {
    if (m_toolTurn) return;
    if (countDownBlocks(Block::TYPE_SHIELD)) fillBoard();
}

// Counts devils and skulls down together and returns true when at least one ran out, in which case
// an attack has been scheduled and the board refilled.
bool ScenePuzzle::devilCountDown() {
    if (m_toolTurn) return false;
    // Cleared before this turn's spent blocks are tallied through addDevilStrikes. A tool turn
    // returns earlier and leaves the old tallies alone.
    m_devilStrikes = m_skullStrikes = 0;
    std::vector<Block*> spent;
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block || (block->blockType != Block::TYPE_DEVIL && block->blockType != Block::TYPE_SKULL))
                continue;
            // A skull laid without a countdown shows, and so counts, its default.
            if (block->blockType == Block::TYPE_SKULL && block->count == -1) block->count = kSkullCount;
            block->lockCountDown(-1);
            if (block->count <= 0) spent.push_back(block);
        }
    // The effect and the tally read the block's position and type, so both must come before
    // removeBlock.
    for (Block* block : spent) {
        activeDevilBlock(block);
        const bool devil = block->blockType == Block::TYPE_DEVIL;
        addDevilStrikes(devil ? 1 : 0, devil ? 0 : 1);
        removeBlock(block, false);
    }
    if (spent.empty()) return false;
    schedule([this](float) { showDevilAttack(0); }, kDevilAttackKey, 0, 0, kDevilAttackDelay);
    fillBoard();
    return true;
}

// The effect is added to the scene rather than to the block, so it outlasts the block's removal.
// It grows for 0.4 seconds, holds for 1.0 and removes itself; the endless bobbing of the body ends
// with its parent.
void ScenePuzzle::activeDevilBlock(Block* block) {
    g2d::Sprite* devil = BattleSprite::addTo(this, "block_devil0.png", kDepthDevilStrike);
    devil->setPosition(block->getPosition());
    g2d::Sprite* body = BattleSprite::addTo(devil, "block_devil1.png", 1);
    body->setPosition(vu::contentCentre(devil) + g2d::Vec2(0, -4));
    body->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::MoveBy::create(0.25f, g2d::Vec2(0, -2)), g2d::MoveBy::create(0.25f, g2d::Vec2(0, 2)))));
    devil->runAction(g2d::Sequence::create(g2d::ScaleTo::create(0.4f, 2.0f), g2d::DelayTime::create(1.0f),
                                           g2d::RemoveSelf::create()));
}

// --- the world boss's stomp ------------------------------------------------------------------------------

void ScenePuzzle::hellBustBlocks() {
    // Recolours the board for a world boss whose monster id is 10 or more; with no boss or a lower
    // id nothing changes.
    std::optional<BossRecord> boss = PuzzleDataSource::current().worldBoss();
    if (!boss || boss->monsterId < kWorldBossRecolourFromId) return;
    // Drawn once outside the loops, so all the colour blocks end up the same. Blocks that are not
    // a plain colour are skipped.
    const int colour = ZR_ENGINE::ZR_Math::randomBelow(4);
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            Block* block = cellOf(column, row);
            if (!block || !Block::isColour(block->blockType)) continue;
            // The change runs across the board as a wave, with odd columns half a row step behind:
            // row 4 in column 3 waits 4 * 0.05 + 0.025 = 0.225 seconds.
            const float delay = static_cast<float>(row) * kWorldBossRowDelay +
                                (column % 2 != 0 ? kWorldBossOddColumnDelay : 0.0f);
            block->changeBlockType(colour, false, delay);
        }
}

// --- bookkeeping -----------------------------------------------------------------------------------------

void ScenePuzzle::forgetGimmickBlock(const Block* block) {
    // These members are plain pointers, so they must be dropped before the block is destroyed.
    // Clearing the skull site also makes a pending boneChangeSkullBlock do nothing.
    if (m_skullSite == block) m_skullSite = nullptr;
    if (m_toolBlock == block) m_toolBlock = nullptr;
    std::erase(m_toolTargets, block);
}

}  // namespace KRV

// Clearing a traced chain: the combo, the fighters' power, what each block turns into, and the
// advanced blocks a combo earns.

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/BoardGeometry.h"
#include "battle/ChainClear.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/model/WorldBossResult.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/VuLayout.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

// The combo caption and number are built by the set-up under these tags.
constexpr int kTagCombo = 290;
constexpr int kTagComboNumber = 291;
constexpr int kStatePlayerTurn = 5;
constexpr int kStateBlackHole = 10;
constexpr int kStateAfterClear = 12;
constexpr int kStateSkillBlocks = 13;
constexpr int kStateHammer = 7;
constexpr int kStateShift = 9;
constexpr int kDepthBreakEffect = 22;
constexpr int kDepthFireOverlay = 15;
constexpr int kDepthBlackHole = 14;
constexpr int kDepthSwallowed = 15;
constexpr int kTutorialLongChain = 5;
constexpr int kTutorialBombColumn = 2;
constexpr int kTutorialBombRow = 1;
constexpr int kGimmickHammer = 12;
constexpr float kPassPause = 0.4f;
constexpr float kScreenMargin = 5;
constexpr std::uint8_t kGrey = 128;

g2d::Node* battleLayer() {
    return ZR_ENGINE::ZR_Engine::getCurrentLayer();
}

// When no animation can be built the sprite simply keeps its present frame, since nothing is run
// on it.
void playOnce(g2d::Sprite* sprite, const char* format, int first, int last, float delay) {
    if (g2d::Animate* frames = BattleSprite::animation(format, first, last, delay)) sprite->runAction(frames);
}

// The node removes itself after one and a half seconds, so callers can start this and forget the
// node.
void riseFadeAndGo(g2d::Node* node) {
    node->runAction(g2d::Sequence::create(g2d::MoveBy::create(0.5f, g2d::Vec2(0, 20)),
                                          g2d::FadeOut::create(1.0f), g2d::RemoveSelf::create()));
}

void swell(g2d::Node* node, float scale, float up, float down) {
    node->runAction(g2d::Sequence::create(g2d::ScaleTo::create(up, scale), g2d::ScaleTo::create(down, 1.0f)));
}

// ChainClear judges a block from this small copy of its state, so the choice of action is kept
// apart from the Block object and its sprites.
ClearedBlock clearedBlockOf(const Block& block) {
    return {block.blockType, block.status, block.count, block.isSkillTriggered, block.isDoorClosed};
}

// Keeps a caption of this width wholly on the screen, moving its anchor to the edge it would cross.
void keepInsideScreen(g2d::Sprite* caption, float x, float y) {
    // The test assumes a centred anchor. A caption 100 wide at x 30 would start at -20, so it is
    // anchored by its left edge at 5 and covers 5 to 105.
    const float half = caption->getContentSize().width / 2;
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    if (x - half < kScreenMargin) {
        caption->setAnchorPoint(g2d::Vec2(0, 0.5f));
        x = kScreenMargin;
    } else if (x + half > width - kScreenMargin) {
        caption->setAnchorPoint(g2d::Vec2(1, 0.5f));
        x = width - kScreenMargin;
    }
    caption->setPosition(g2d::Vec2(x, y));
}

}  // namespace

// --- the board in play -------------------------------------------------------------------------------

void ScenePuzzle::putBlock(Block* block) {
    // The board takes ownership of the block. A refused one is deleted here, so the caller must
    // not use the pointer afterwards. Null also lands here, and deleting null does nothing.
    if (!block || !BoardCell::isOnBoard(block->column, block->row)) {
        // A placeholder of a short column may stand at row 4; anything else off the board is refused.
        const bool placeholder = block && block->blockType == Block::TYPE_EMPTY && block->row == 4 &&
                                 block->column >= 0 && block->column < BoardCell::kColumns;
        if (!placeholder) {
            delete block;
            return;
        }
    }
    // The cell is held by reference: destroyBlock sets it to null while deleting the old block,
    // and the new one is then stored. The comparison matters because laying a block on its own
    // cell would otherwise delete the very block being placed.
    Block*& cell = m_board[m_boardIndex][block->column][block->row];
    // Laying a block over another is no break: the old one goes without effects.
    if (cell != block) destroyBlock(cell);
    cell = block;
}

Block* ScenePuzzle::blockAt(const BoardCell& cell) const {
    // This checks the limits of the array, not the shape of the board, so a cell below a short
    // column can be asked for and may give a placeholder or null.
    if (cell.column < 0 || cell.column >= BoardCell::kColumns || cell.row < 0 || cell.row >= BoardCell::kRows)
        return nullptr;
    return m_board[m_boardIndex][cell.column][cell.row];
}

ScenePuzzle::UnitSlots& ScenePuzzle::movingSide() {
    return m_opponentTurn ? enemyUnit : userUnit;
}

// --- clearing ----------------------------------------------------------------------------------------

void ScenePuzzle::clearSelectedBlock() {
    // Ends one pass over the chain. The tutorial is asked first because it may drop the chain
    // itself, then black holes take their own path, and the length test comes before anything is
    // counted, so a refused chain costs no combo.
    if (!tutorialLetsClearGoOn()) return;
    hideDoubleDamageMarkers();
    if (m_blackHoleMode) {
        // A count other than zero means the chain has not yet taken in as many blocks as the black
        // hole demands.
        if (m_blackHoleLeft != 0)
            refuseBlackHoleChain();
        else
            swallowBlackHoleChain();
        return;
    }
    // The hammer and shift states are passed on so that the length rule can treat chains made in
    // them differently from a traced one.
    const bool toolState = m_state == kStateHammer || m_state == kStateShift;
    if (!ChainClear::isLongEnough(static_cast<int>(m_chainBlocks.size()), m_secondPass, toolState)) {
        dropShortChain();
        return;
    }
    showDamagePreview();
    playBattleSound("block_break.mp3");
    // The combo goes up before the owed block, the sound and the caption are worked out, as they
    // all read it. The second pass comes through here too, so skill blocks set off by one chain
    // add a further combo.
    curCombo += 1;
    countClearOnGauge();
    m_pendingAdvanced = ChainClear::owedAfterCombo(curCombo, gameMode == MODE_PVP, m_pendingAdvanced);
    showPowerOfChainedFighters();
    showComboCount();
    // The ring is hidden while the first block surely still exists; the loop below may delete it.
    if (!m_chainBlocks.empty() && m_chainBlocks.front()->sprRing)
        m_chainBlocks.front()->sprRing->setVisible(false);
    // Each fighter on the moving side takes its multiplier from the number of blocks chained for
    // it, before those blocks are cleared.
    for (int slot = 0; slot < m_userCount; ++slot)
        if (Unit* fighter = movingSide()[slot]) fighter->multiplier = fighter->chainCount;

    int counted = 0;
    // Removing a block also takes it out of the chain list, so walk a copy.
    const std::vector<Block*> chain = m_chainBlocks;
    for (Block* block : chain) {
        // A block removed earlier in this loop has been deleted and its pointer in the copy is
        // stale. The search compares addresses without touching the block, so it must stay ahead
        // of any use of it.
        if (std::find(m_chainBlocks.begin(), m_chainBlocks.end(), block) == m_chainBlocks.end()) continue;
        showDoubleDamageText(block);
        // The score is read before clearing, because clearChainBlock may delete the block.
        counted += movingSideScore(block->blockType);
        clearChainBlock(block);
    }
    m_turnBlocks += counted;
    if (gameMode == MODE_WORLD_BOSS) {
        WorldBossResult::inst().addClearedBlocks(counted);
        showWorldBossLog();
    }
    // Blocks that lost just a lock, ivy, bone or a layer of ice are still in the list here. They
    // stay on the board and merely leave the chain.
    m_chainBlocks.clear();
    finishClearPass();
    m_lastSelected = nullptr;
    setPoints(m_chainBlocks);
}

// Returns false when the chain was refused and already released, in which case the caller must do
// nothing more with it. True lets the normal rules go on, including their own check for a chain
// that is too short.
bool ScenePuzzle::tutorialLetsClearGoOn() {
    // The tutorial judges the player's chain; the skill blocks it sets off always go on.
    if (!m_inTutorial || m_secondPass) return true;
    const int length = static_cast<int>(m_chainBlocks.size());
    const bool longEnough = length >= ChainClear::kMinimumChain;
    switch (m_tutorialStep) {
        case 1:
            if (longEnough)
                m_tutorialStep = 2;
            else
                tutorialInGame();  // the short chain is dropped below
            return true;
        case 2:
        case 5:
            // Steps 2 and 5 ask for five blocks or more. A chain of four leaves the step
            // unchanged, is dropped below and shows the tutorial again.
            if (length >= kTutorialLongChain) {
                m_tutorialStep += 1;
                return true;
            }
            break;
        case 6: {
            // Outside the player's ordinary turn, step 6 does not judge the chain and the step
            // stays the same.
            if (m_state != kStatePlayerTurn) return true;
            if (!longEnough) {
                tutorialInGame();
                return true;
            }
            const bool holdsAdvancedBomb =
                std::any_of(m_chainBlocks.begin(), m_chainBlocks.end(),
                            [](Block* b) { return b->blockType == Block::TYPE_BOMB && b->isAdvanced; });
            // A long enough chain without the advanced bomb leaves the switch and is dropped like
            // any other wrong chain.
            if (!holdsAdvancedBomb) break;
            m_tutorialStep = 7;
            return true;
        }
        default:
            return true;
    }
    // The tutorial only takes the chain it asks for.
    dropShortChain();
    tutorialInGame();
    return false;
}

void ScenePuzzle::dropShortChain() {
    // The chain is released for whichever side is moving, so the opponent's turn uses the same
    // path.
    releaseChain(movingSide(), m_userCount);
}

// --- black holes -------------------------------------------------------------------------------------

void ScenePuzzle::refuseBlackHoleChain() {
    // The swallow needs the black hole's full count; a shorter chain leaves the board as it was.
    m_blackHoleMode = false;
    // The first block gets its number back, one less than the total: a black hole of eight shows
    // seven.
    if (!m_chainBlocks.empty()) m_chainBlocks.front()->showHoleNumber(m_blackHoleTotal - 1);
    dropShortChain();
}

void ScenePuzzle::swallowBlackHoleChain() {
    // The state changes before the animation starts and goes back to the player's turn in
    // cbBlackHoleClear, which the hole's own action sequence calls.
    setState(kStateBlackHole);
    playBattleSound("sb_black_in.mp3");
    if (!m_chainBlocks.empty() && m_chainBlocks.front()->sprRing)
        m_chainBlocks.front()->sprRing->setVisible(false);
    const g2d::Vec2 centre(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2, 350);
    const float length = static_cast<float>(m_chainBlocks.size());
    g2d::Sprite* hole = BattleSprite::addTo(this, "block_blackhole.png", kDepthBlackHole);
    hole->setPosition(centre);
    hole->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(1.0f, -360)));
    // The hole must outlast the blocks flying into it, so its wait grows with the chain. With ten
    // blocks the last one arrives after 1.45 seconds, the hole starts to shrink at 2.0 and the
    // callback runs at 2.2.
    hole->runAction(g2d::Sequence::create(
        g2d::ScaleTo::create(0.5f, 3.0f), g2d::DelayTime::create(1.0f + 0.05f * length),
        g2d::ScaleTo::create(0.2f, 0), g2d::CallFunc::create([this] { cbBlackHoleClear(); }),
        g2d::RemoveSelf::create()));
    for (std::size_t index = 0; index < m_chainBlocks.size(); ++index) {
        hideBlockParticle(m_chainBlocks[index]);
        g2d::Sprite* sprite = m_chainBlocks[index]->sprBlock.get();
        // A block without a sprite has nothing to animate, but it stays in the chain and is still
        // removed by the callback.
        if (!sprite) continue;
        if (g2d::Node* parent = sprite->getParent()) parent->reorderChild(sprite, kDepthSwallowed);
        // The start is staggered by a twentieth of a second per block, so they are drawn in one
        // after another in chain order.
        sprite->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(0.5f + 0.05f * static_cast<float>(index)),
            g2d::Spawn::create(g2d::JumpTo::create(0.5f, centre, 50, 1), g2d::ScaleTo::create(0.5f, 0),
                               g2d::RotateBy::create(0.5f, 720))));
    }
    if (gameMode == MODE_WORLD_BOSS) {
        WorldBossResult::inst().addClearedBlocks(static_cast<int>(length));
        showWorldBossLog();
    }
    resetPoints();
}

void ScenePuzzle::cbBlackHoleClear() {
    // A copy is walked because removeBlock erases the block from m_chainBlocks.
    const std::vector<Block*> swallowed = m_chainBlocks;
    // Black hole mode must still be on here: removeBlock looks at it and skips the break particles
    // for swallowed blocks. That is why the flag is cleared further down.
    for (Block* block : swallowed) removeBlock(block, false);
    m_chainBlocks.clear();
    fillBoard();
    m_blackHoleMode = false;
    m_blackHoleLeft = m_blackHoleTotal = 0;
    // Swallowing does not end the turn.
    setState(kStatePlayerTurn);
}

// Counts the moving side's fighters per job and lets ChainClear turn the block's type and these
// counts into a score.
int ScenePuzzle::movingSideScore(int type) const {
    std::array<int, 4> fightersByColour{};
    const UnitSlots& side = m_opponentTurn ? enemyUnit : userUnit;
    for (int slot = 0; slot < m_userCount; ++slot) {
        const Unit* fighter = side[slot];
        if (fighter && fighter->job >= Unit::JOB_WARRIOR && fighter->job <= Unit::JOB_THIEF)
            ++fightersByColour[fighter->job - 1];
    }
    return ChainClear::blockScore(type, fightersByColour);
}

void ScenePuzzle::countClearOnGauge() {
    ++m_comboGauge.count;
    setComboBar();
}

void ScenePuzzle::showComboCount() {
    if (curCombo <= 0) return;
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect(
        "b0" + std::to_string(ChainClear::comboSoundNumber(curCombo)) + ".mp3", false);
    if (g2d::Node* caption = getChildByTag(kTagCombo)) {
        // The first combo puts the caption back in place, fully opaque, and unfolds it from zero
        // height. Later ones just make it swell.
        if (curCombo == 1) {
            caption->setPosition(g2d::Vec2(140, 200));
            caption->setOpacity(255);
            caption->setScaleY(0);
            caption->runAction(g2d::ScaleTo::create(0.2f, 1.0f));
            caption->setVisible(true);
        } else {
            swell(caption, 1.2f, 0.1f, 0.1f);
        }
    }
    // The cast gives null both for a missing child and for one that is not a number label, so
    // either case skips the number.
    if (auto* number = dynamic_cast<g2d::LabelAtlas*>(getChildByTag(kTagComboNumber))) {
        number->setString(std::to_string(curCombo));
        number->setScaleY(0);
        number->runAction(g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1.0f),
                                             g2d::JumpBy::create(0.2f, g2d::Vec2(), 10, 1)));
        number->setVisible(true);
    }
}

void ScenePuzzle::clearChainBlock(Block* block) {
    // ChainClear decides what happens and this switch carries it out. Several cases delete the
    // block, so nothing after the switch may use it.
    switch (ChainClear::actionFor(clearedBlockOf(*block), m_secondPass)) {
        case ClearAction::RemoveQuietly:
        case ClearAction::Remove:
            // Neighbours are found from the block's column and row, so the bubbles must be popped
            // before the block is deleted.
            popNeighbourBubbles(block);
            removeBlock(block, false);
            break;
        case ClearAction::CloseDoorAgain:
            popNeighbourBubbles(block);
            // Dropping the trigger mark lets the closed door be judged afresh the next time it is
            // chained.
            block->isSkillTriggered = false;
            closeDoorBlock(block);
            break;
        case ClearAction::PopBubble:
            // A popped bubble does not pop the bubbles beside it, so one clear does not run on
            // through a cluster.
            popBubble(block);
            break;
        case ClearAction::ClearSmog:
            popNeighbourBubbles(block);
            removeSmokeBlock(block);
            break;
        case ClearAction::LockDown:
            hideBlockParticle(block);
            // The lock loses one count and the block stays where it is, out of the chain and
            // greyed.
            block->lockCountDown(-1);
            block->unchain();
            block->setColor(kGrey, kGrey, kGrey);
            break;
        case ClearAction::RemoveIvy:
            hideBlockParticle(block);
            block->removeIvy();
            block->unchain();
            block->setColor(kGrey, kGrey, kGrey);
            break;
        case ClearAction::RemoveBone:
            hideBlockParticle(block);
            block->removeBone();
            block->unchain();
            block->setColor(kGrey, kGrey, kGrey);
            break;
        case ClearAction::IceDown:
            hideBlockParticle(block);
            showBreakParticle(block, -1);
            block->unchain();
            // One layer of ice goes per clear, and the block itself remains on the board.
            block->lceCountDown(-1);
            break;
        case ClearAction::BreakSkull:
            playBreakEffect(block, "block_skull_eff_0.png", "block_skull_eff_%d.png", 5, 0.05f);
            playBattleSound("block_crack_bone.mp3");
            removeBlock(block, false);
            break;
        case ClearAction::BreakWood:
            playBreakEffect(block, "block_wood_eff_0.png", "block_wood_eff_%d.png", 5, 0.1f);
            playBattleSound("block_woodbreak.mp3");
            removeBlock(block, false);
            break;
        case ClearAction::ChargeSoldering:
            chargeSoldering(block);
            break;
        case ClearAction::FireStep:
        case ClearAction::FireRage:
            burnPowerUpFire(block);
            break;
        case ClearAction::DebuffStep:
        case ClearAction::DebuffEnd:
            wakeDebuff(block);
            break;
        case ClearAction::Untouched:
            break;
        case ClearAction::Ignored:
            hideBlockParticle(block);
            showIgnored(block);
            break;
        case ClearAction::OpenDoor:
            // The door counts as open at once; the animation only follows.
            block->isDoorClosed = false;
            if (block->sprOverlay) playOnce(block->sprOverlay.get(), "block_door_ani%d.png", 0, 4, 0.05f);
            break;
        case ClearAction::TriggerSkill:
            block->onSkillTrigger();
            block->unchain();
            hideBlockParticle(block);
            // The block is not removed yet. It waits in this list, and finishClearPass starts a
            // second pass because the list is not empty.
            m_skillBlocks.push_back(block);
            break;
    }
}

void ScenePuzzle::popNeighbourBubbles(Block* block) {
    // The bubbles are gathered first and popped afterwards, since popping sets cells of the board
    // to null while the loops would still be reading them.
    std::vector<Block*> bubbles;
    for (const auto& column : m_board[m_boardIndex])
        for (Block* other : column) {
            if (!other || other == block || other->blockType != Block::TYPE_BUBBLE) continue;
            if (!BoardGeometry::areNeighbours(block->column, block->row, other->column, other->row)) continue;
            // Bubbles that belong to the chain are left alone here, as the clearing loop gives
            // them their own turn.
            if (std::find(m_chainBlocks.begin(), m_chainBlocks.end(), other) != m_chainBlocks.end()) continue;
            bubbles.push_back(other);
        }
    for (Block* bubble : bubbles) popBubble(bubble);
}

void ScenePuzzle::playBreakEffect(Block* block, const char* firstFrame, const char* format, int lastFrame,
                                  float delay) {
    // The effect hangs on the battle layer, not on the block, so it plays to its end although
    // callers delete the block right away.
    g2d::Sprite* effect = BattleSprite::addTo(battleLayer(), firstFrame, kDepthBreakEffect);
    effect->setPosition(block->getPosition());
    BattleSprite::playAndRemove(effect, format, 0, lastFrame, delay);
}

void ScenePuzzle::chargeSoldering(Block* block) {
    block->count = ChainClear::chargedSoldering(block->count);
    // The soldering types follow one another in job order: the red type gives job 1, the next one
    // job 2, and so on.
    const int job = block->blockType - Block::TYPE_SOLDERING_RED + 1;
    // Here the factor is stored under the job number itself, not job minus one as in
    // movingSideScore. The range test guards the index.
    if (job >= Unit::JOB_WARRIOR && job <= Unit::JOB_THIEF) m_modifiers.solderingFactor[job] = block->count;
    g2d::Sprite* overlay = block->sprOverlay.get();
    if (!overlay) return;
    overlay->setVisible(true);
    if (g2d::Node* ring = overlay->getChildByTag(Block::TAG_SOLDERING_HIT)) {
        // Stopping the old swell and resetting the scale lets a second charge start cleanly,
        // instead of two scale actions pulling at the ring together.
        ring->stopAllActions();
        ring->setScale(1.0f);
        ring->setVisible(true);
        swell(ring, 1.5f, 0.1f, 0.2f);
    }
    hideBlockParticle(block);
    // The previous factor is taken off first, or the old and new numbers would lie on top of each
    // other.
    if (g2d::Node* old = overlay->getChildByTag(2)) old->removeFromParentAndCleanup(true);
    g2d::Sprite* factor =
        BattleSprite::addTo(overlay, "block_fa_hitx" + std::to_string(block->count) + ".png", 2);
    factor->setTag(2);
    factor->setPosition(vu::contentCentre(overlay));
    swell(factor, 2.0f, 0.1f, 0.2f);
}

void ScenePuzzle::burnPowerUpFire(Block* block) {
    // The fire needs two clears. The first takes the count from 2 to 1 and swaps the overlay,
    // leaving the block on the board; the next burns it out and removes it.
    if (block->count == 2) {
        block->count = 1;
        // The old overlay must leave its parent before the pointer is replaced, or it would go on
        // being drawn.
        if (block->sprOverlay) block->sprOverlay->removeFromParentAndCleanup(true);
        block->sprOverlay = BattleSprite::addTo(battleLayer(), "powerup_block3.png", kDepthFireOverlay);
        block->sprOverlay->setPosition(block->getPosition());
        playBattleSound("block_buff_02.mp3");
        return;
    }
    block->count = 0;
    playBattleSound("block_buff_01.mp3");
    g2d::Sprite* flame = BattleSprite::addTo(battleLayer(), "powerup_fire_block1.png", kDepthBreakEffect);
    flame->setPosition(block->getPosition());
    BattleSprite::loop(flame, "powerup_fire_block%d.png", 1, 4, 0.05f);
    const g2d::Vec2 rageIcon(67, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 150);
    // The flame flies for 0.4 seconds and fades for 0.5, so the rage starts about 0.9 seconds
    // after the clear. The callback looks the battle up again instead of capturing it, and does
    // nothing if there is none by then.
    flame->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::MoveTo::create(0.4f, rageIcon), g2d::ScaleTo::create(0.4f, 4.0f)),
        g2d::FadeOut::create(0.5f), g2d::CallFunc::create([] {
            if (ScenePuzzle* battle = getInstance()) battle->startRage();
        }),
        g2d::RemoveSelf::create()));
    g2d::Sprite* burst = BattleSprite::addTo(battleLayer(), "powerup_block_ani1.png", kDepthBreakEffect);
    burst->setPosition(block->getPosition());
    BattleSprite::playAndRemove(burst, "powerup_block_ani%d.png", 1, 6, 0.05f);
    // Removal comes last, since the flame and the burst take their position from the block.
    removeBlock(block, false);
}

void ScenePuzzle::wakeDebuff(Block* block) {
    // The position is copied because both branches use it for effects around the change to the
    // block.
    const g2d::Vec2 at = block->getPosition();
    // Waking works in two clears: at 2 the block drops its overlay, starts pulsing and sets off
    // the enemy's rage, staying in place; the next clear fades it out and removes it.
    if (block->count == 2) {
        block->count = 1;
        if (block->sprOverlay) block->sprOverlay->removeFromParentAndCleanup(true);
        block->sprOverlay.reset();
        g2d::Sprite* burst = BattleSprite::addTo(battleLayer(), "powerup_block_ani1.png", kDepthBreakEffect);
        burst->setPosition(at);
        BattleSprite::playAndRemove(burst, "powerup_block_ani%d.png", 1, 6, 0.05f);
        if (block->sprBlock) {
            block->sprBlock->removeAllChildrenWithCleanup(true);
            block->lblCount = nullptr;  // went with the children
            block->sprBlock->runAction(g2d::RepeatForever::create(
                g2d::Sequence::create(g2d::ScaleTo::create(0.1f, 1.5f), g2d::ScaleTo::create(0.5f, 1.0f))));
        }
        playBattleSound("block_buff_02.mp3");
        startEnemyRage(at);
        return;
    }
    block->count = 0;
    playBattleSound("block_buff_01.mp3");
    g2d::Sprite* fade = BattleSprite::addTo(battleLayer(), "debuff_ani1.png", kDepthBreakEffect);
    fade->setPosition(at);
    BattleSprite::playAndRemove(fade, "debuff_ani%d.png", 1, 4, 0.05f);
    removeBlock(block, false);
}

// The mark is a child of the block's sprite, so its position is in the sprite's own coordinates
// while the edge test uses screen coordinates.
void ScenePuzzle::showIgnored(Block* block) {
    playBattleSound("sb_ignored.mp3");
    g2d::Sprite* host = block->sprBlock.get();
    if (!host) return;
    g2d::Sprite* mark = BattleSprite::addTo(host, "invalidity.png", 1);
    const g2d::Size size = host->getContentSize();
    mark->setPosition(g2d::Vec2(size.width / 2, size.height / 2));
    // Near the screen edges the mark is pulled back inside.
    const float half = mark->getContentSize().width / 2;
    const float centreX = block->getPosition().x;
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    if (centreX - half < kScreenMargin) {
        mark->setAnchorPoint(g2d::Vec2(0, 0.5f));
        // Turns the screen margin into the sprite's coordinates. For a sprite 80 wide centred at
        // 40 and a mark 120 wide, 40 - 60 is below 5, so the mark starts at 40 + 5 - 40 = 5.
        mark->setPositionX(size.width / 2 + kScreenMargin - centreX);
    } else if (centreX + half > width - kScreenMargin) {
        mark->setAnchorPoint(g2d::Vec2(1, 0.5f));
        // The same shift for the right edge, with the mark now anchored by its right side.
        mark->setPositionX(size.width / 2 + width - kScreenMargin - centreX);
    }
    riseFadeAndGo(mark);
}

void ScenePuzzle::finishClearPass() {
    // With no skill block waiting the clear is over and the board is filled after a short pause.
    // Otherwise a further pass is scheduled for the blocks that were set off.
    if (m_skillBlocks.empty()) {
        m_secondPass = false;
        setState(kStateAfterClear);
        runAction(g2d::Sequence::create(g2d::DelayTime::create(kPassPause),
                                        g2d::CallFunc::create([this] { fillBoard(); })));
        return;
    }
    // The flag must be up before clearSelectedBlock runs again: it lets the chain past the
    // tutorial, and the length rule and the choice of actions depend on it.
    m_secondPass = true;
    setState(kStateSkillBlocks);
    // The steps fall at 0.4, 0.8 and 1.2 seconds: fill the board, fire the skill blocks, clear
    // what they hit. If that clear sets off more skill blocks, finishClearPass schedules another
    // round.
    runAction(g2d::Sequence::create(
        g2d::DelayTime::create(kPassPause), g2d::CallFunc::create([this] { fillBoard(); }),
        g2d::DelayTime::create(kPassPause), g2d::CallFunc::create([this] { useSkillBlocks(); }),
        g2d::DelayTime::create(kPassPause), g2d::CallFunc::create([this] { clearSelectedBlock(); })));
}

// --- removing blocks ---------------------------------------------------------------------------------

void ScenePuzzle::removeBlock(Block* block, bool) {
    if (!block) return;
    // While a black hole swallows its chain the blocks vanish without break effects, because their
    // sprites have already shrunk away.
    if (!m_blackHoleMode) {
        showBreakParticle(block, -1);
        if (BoardCell::isOnBoard(block->column, block->row)) breakBlockParticle(block);
    }
    destroyBlock(block);
}

void ScenePuzzle::destroyBlock(Block* block) {
    // Erases the pointer from the places that hold it before deleting the block, so that no later
    // step meets a stale one. Code that removes a block should come through here rather than
    // delete it directly.
    if (!block) return;
    // All the boards are searched, not just the one m_boardIndex selects, so a block on another
    // board is forgotten as well.
    for (BoardColumns& columns : m_board)
        for (auto& column : columns)
            for (Block*& cell : column)
                if (cell == block) cell = nullptr;
    // No list may keep a destroyed block.
    std::erase(m_chainBlocks, block);
    std::erase(m_skillBlocks, block);
    if (m_lastSelected == block) m_lastSelected = nullptr;
    forgetGimmickBlock(block);
    delete block;
}

void ScenePuzzle::popBubble(Block* block) {
    if (!block) return;
    // The effect needs the block's position, so it is started before the removal.
    playBreakEffect(block, "block_bubble_eff0.png", "block_bubble_eff%d.png", 6, 0.05f);
    removeBlock(block, false);
    playBattleSound("blcok_bubble.mp3");
}

// --- owed blocks -------------------------------------------------------------------------------------

void ScenePuzzle::createAdvancedBlock(int type) {
    // The tutorial always uses the same cell, so the player gets the advanced bomb that step 6
    // asks for in a known place. If that cell is empty nothing is made.
    if (m_inTutorial) {
        Block* bomb = blockAt({kTutorialBombColumn, kTutorialBombRow});
        if (!bomb) return;
        bomb->isAdvanced = true;
        bomb->changeBlockType(Block::TYPE_BOMB, true, 0);
        showComboBonusCaption(bomb);
        ZRFlurry::EventLogParameter("TUTORIAL", "FLOW", "1-3. PUZZLE_MAKE_SUPER_BLOCK");
        return;
    }
    std::vector<Block*> candidates;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            // The array also has cells outside the playable shape, where placeholders may stand,
            // so these are passed over.
            Block* block = BoardCell::isOnBoard(column, row) ? m_board[m_boardIndex][column][row] : nullptr;
            // Just ordinary colour or rainbow blocks without a status qualify, so a locked, frozen
            // or special block is not overwritten by the reward.
            if (block && Block::isColourOrRainbow(block->blockType) && block->status == Block::STATUS_NONE)
                candidates.push_back(block);
        }
    if (candidates.empty()) return;
    // The upper bound is one past the last index, in the same way as the arrow type plus one
    // below. An empty list has already returned above.
    Block* chosen = candidates[ZR_ENGINE::ZR_Math::getRandom(0, static_cast<int>(candidates.size()))];
    // What is owed decides the kind of reward, so m_pendingAdvanced must still hold its value when
    // this is called.
    if (m_pendingAdvanced == ChainClear::kOwedAdvanced) {
        chosen->isAdvanced = true;
        // A type of -1 means no particular type was asked for: one is drawn from the sword to
        // arrow range, and the combo caption is shown further down.
        const int made =
            type == -1 ? ZR_ENGINE::ZR_Math::getRandom(Block::TYPE_SWORD, Block::TYPE_ARROW + 1) : type;
        chosen->changeBlockType(made, true, 0);
    } else {
        // The hammer is placed by the code of the chosen block's cell rather than by changing the
        // block directly.
        makeSpecialBlock(kGimmickHammer, 1, BoardCell{chosen->column, chosen->row}.toCode(), true);
    }
    if (type == -1) showComboBonusCaption(chosen);
    playBattleSound("ssb_on.mp3");
}

void ScenePuzzle::showComboBonusCaption(Block* block) {
    g2d::Sprite* caption = BattleSprite::addTo(battleLayer(), "combobonus.png", kDepthBreakEffect);
    // The caption starts on the block but is moved inward near the left or right edge, so blocks
    // in the outer columns do not cut it off.
    keepInsideScreen(caption, block->getPosition().x, block->getPosition().y);
    riseFadeAndGo(caption);
}

}  // namespace KRV

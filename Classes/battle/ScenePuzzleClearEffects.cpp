// The look of a clear: light bursting from broken blocks, power cores flying to the fighters they
// drive, the double-damage text and the damage-multiplier captions, the effect sprites kept per board
// cell, and the small effect and sound callbacks of the board's sequences. None of it moves the battle
// on; the clear's own sequences do that.

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/JobLook.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/VuLayout.h"

namespace KRV {

namespace {

// Effects made on the spot and the sprites kept per cell share these depths: chain lines and
// target marks lie at 16, lights and particles at 20, slashes at 22 and captions on top at 29.
// Moving one value can change what covers what.
constexpr int kBurstDepth = 20;
constexpr int kDoubleDamageTextDepth = 23;
constexpr int kCaptionDepth = 29;
constexpr int kBurstLights = 15;
constexpr float kBurstDistance = 160;
constexpr float kBurstSeconds = 0.5f;
// The core and its trail both use this wait and the flight time below, so the two start together
// and the trail has its full tint when the core lands, 0.2 + 0.5 = 0.7 seconds after the clear.
constexpr float kCoreWait = 0.2f;
constexpr float kCoreFlight = 0.5f;
constexpr float kCoreFade = 0.2f;
constexpr std::uint64_t kEffectSeedBase = 0x9e3779b97f4a7c15ULL;
constexpr int kParticleDepth = 20;
constexpr int kSlashDepth = 22;
constexpr int kChainLineDepth = 16;
constexpr int kTargetDepth = 16;
constexpr float kSlashTurn = 30;
constexpr float kSlashScale = 1.014f;
constexpr float kArrowScale = 0.75f;
constexpr int kDustBehindDepth = 6;
constexpr int kDustOnDepth = 10;
constexpr float kDustAbove = 30;

// A slash line leaves the board at columns 0 and 6, at row 4, and at row 0 of the even columns.
bool endsSlashLine(int column, int row) {
    return column == 0 || column == BoardCell::kColumns - 1 || row == BoardCell::kRows - 1 ||
           (row == 0 && column % 2 == 0);
}

// The end piece points to the right; it is mirrored where its line leaves the board on the left. The
// right half falls to the right, so its top end is its left one; the left half rises, so its bottom
// end is.
bool endFacesLeft(int column, int row, bool rightHalf) {
    // The side columns are settled first, so both halves face left at column 0 and right at the
    // last column. Elsewhere the half decides: at column 2, row 0 the right half is mirrored and
    // the left one is not; at column 2, row 4 it is the other way round.
    if (column == 0) return true;
    if (column == BoardCell::kColumns - 1) return false;
    return rightHalf ? row == 0 : row == BoardCell::kRows - 1;
}

void removeAll(std::span<g2d::RefPtr<g2d::Sprite>> sprites) {
    for (g2d::RefPtr<g2d::Sprite>& sprite : sprites) {
        // Detaching the sprite and dropping the reference are both needed: the parent holds the
        // sprite too, so a reset alone would leave it on screen. Empty slots are passed over,
        // which lets the first set-up call this as well.
        if (sprite) sprite->removeFromParentAndCleanup(true);
        sprite.reset();
    }
}

// The burst's tint per block colour (its job's tint); anything else bursts white.
g2d::Color3B burstTint(int colour) {
    // Jobs are numbered one above the block colours, so colour 0 takes the tint of job 1.
    // breakBlockParticle matches fighters to blocks by the same step.
    return Block::isColour(colour) ? JobLook::of(colour + 1).tint : g2d::Color3B{255, 255, 255};
}

// The trail's tint once the core is under way.
g2d::Color3B trailTint(int colour) {
    static constexpr std::array<g2d::Color3B, 4> kTints{
        {{255, 85, 105}, {85, 190, 255}, {165, 255, 85}, {255, 235, 100}}};
    // The table has four entries, so a further block colour needs a tint here before isColour may
    // accept it; otherwise the index would run past the end.
    return Block::isColour(colour) ? kTints[static_cast<std::size_t>(colour)] : g2d::Color3B{255, 255, 255};
}

// Effects draw from the game's generator on a stream of their own: the look of a clear must not
// change which blocks fall next, so a run replays the same with or without its art.
class EffectDraws {
  public:
    // The state is saved before it is replaced, and the destructor puts it back. Whatever draws
    // from the generator while this object lives uses the effect stream, so keep its scope short.
    explicit EffectDraws(std::uint32_t seed) : saved_(ZR_ENGINE::ZR_Math::getState()) {
        // The stream depends on nothing but the seed: equal seeds give equal draws, and seed 0
        // starts from the base itself.
        ZR_ENGINE::ZR_Math::setState(kEffectSeedBase ^ seed);
    }
    ~EffectDraws() { ZR_ENGINE::ZR_Math::setState(saved_); }
    // A copy would restore the saved state a second time, at a later moment, and so undo the
    // game's own draws made in between.
    EffectDraws(const EffectDraws&) = delete;
    EffectDraws& operator=(const EffectDraws&) = delete;

    int between(int low, int high) { return ZR_ENGINE::ZR_Math::getRandom(low, high); }
    // Draws whole tenths, so a draw of 7 becomes 0.7.
    float tenths(int low, int high) { return static_cast<float>(between(low, high + 1)) / 10; }

  private:
    std::uint64_t saved_;
};

g2d::Node* battleLayer() {
    // Passing effects go on the engine's current layer, while the sprites kept per cell are
    // children of the battle itself. There may be no current layer.
    return ZR_ENGINE::ZR_Engine::getCurrentLayer();
}

void addBurstLight(g2d::Node* burst, const g2d::Color3B& tint, EffectDraws& draws) {
    g2d::Sprite* light = BattleSprite::addTo(burst, "light_0.png", 0);
    light->setBlendFunc(g2d::BlendFunc::additive());
    light->setColor(tint);
    // Scale, angle and turn are drawn in this order for each light. Adding or reordering draws
    // changes the look that a given seed produces.
    light->setScale(draws.tenths(5, 10));
    // The angle is drawn in degrees and turned into radians for the sine and cosine. At 90 degrees
    // the light travels straight up, by (0, 160).
    const float angle = static_cast<float>(draws.between(0, 360)) * std::numbers::pi_v<float> / 180;
    const g2d::Vec2 away(std::cos(angle) * kBurstDistance, std::sin(angle) * kBurstDistance);
    const float turn = static_cast<float>(draws.between(180, 720));
    // Moving, fading and turning run side by side for the same half second. The light does not
    // remove itself; it goes with its burst node, which lasts just as long.
    light->runAction(g2d::Spawn::create(g2d::MoveBy::create(kBurstSeconds, away),
                                        g2d::FadeOut::create(kBurstSeconds),
                                        g2d::RotateBy::create(kBurstSeconds, turn)));
}

// The cell's trail starts afresh at the core, white, and takes the colour's tint as the core leaves.
void restartCoreTrail(g2d::MotionStreak* trail, const g2d::Vec2& from, int colour) {
    // A fighter may have no trail for this cell; the core then flies without one.
    if (!trail) return;
    // The trail is reused for each clear of its cell, so a tint still running from an earlier
    // flight would otherwise colour the new one.
    trail->stopAllActions();
    trail->setPosition(from);
    // Clearing the old points after the move keeps a streak from being drawn between the last
    // landing place and the new start.
    trail->reset();
    trail->setColor(g2d::Color3B::white());
    const g2d::Color3B tint = trailTint(colour);
    trail->runAction(g2d::Sequence::create(g2d::DelayTime::create(kCoreWait),
                                           g2d::TintTo::create(kCoreFlight, tint.r, tint.g, tint.b)));
}

}  // namespace

// --- breaking ------------------------------------------------------------------------------------------

void ScenePuzzle::showBreakParticle(Block* block, int colour) {
    g2d::Node* parent = battleLayer();
    if (!block || !parent) return;
    // One node carries all the lights, so a single removal clears the whole burst. It takes the
    // block's position once and does not follow it, so the block may move or go while the lights
    // fly.
    g2d::Node* burst = g2d::Node::create();
    burst->setName(kBreakBurstName);
    burst->setPosition(block->getPosition());
    parent->addChild(burst, kBurstDepth);
    // A colour of -1 means the block's own type; any other value overrides it.
    const g2d::Color3B tint = burstTint(colour == -1 ? block->blockType : colour);
    EffectDraws draws(nextEffectSeed());
    for (int light = 0; light < kBurstLights; ++light) addBurstLight(burst, tint, draws);
    burst->runAction(g2d::Sequence::create(g2d::DelayTime::create(kBurstSeconds), g2d::RemoveSelf::create()));
}

void ScenePuzzle::breakBlockParticle(Block* block) {
    if (!block) return;
    // The cell's particle is hidden for every kind of block, before the kinds part ways: a potion
    // shrinks, a coloured block sends out cores, and the rest do nothing more here.
    hideBlockParticle(block);
    if (block->blockType == Block::TYPE_POTION) {
        if (block->sprBlock) {
            // The callback runs half a second later, when the block may have let go of its effect
            // sprite. The captured reference keeps the sprite alive until then.
            g2d::RefPtr<g2d::Sprite> heal = block->sprEffect;
            block->sprBlock->runAction(
                g2d::Sequence::create(g2d::ScaleTo::create(0.5f, 0), g2d::CallFunc::create([heal] {
                                          if (heal) heal->runAction(g2d::FadeOut::create(0.2f));
                                      })));
        }
        return;
    }
    if (!Block::isColour(block->blockType)) return;
    UnitSlots& side = movingSide();
    for (int slot = 0; slot < m_userCount; ++slot) {
        Unit* fighter = side[slot];
        // Each fighter of the matching job gets a core of its own, so two of the same job both
        // gain from one block.
        if (fighter && fighter->job == block->blockType + 1) flyPowerCore(block, fighter);
    }
}

void ScenePuzzle::flyPowerCore(Block* block, Unit* fighter) {
    // Cores are kept per fighter and per cell and used again, so everything an earlier flight
    // changed has to be set back below: actions, position, opacity, scale and visibility.
    g2d::Sprite* core = fighter->coreFor(block->column, block->row);
    g2d::Node* coreLayer = core ? core->getParent() : nullptr;
    g2d::Node* blockLayer = battleLayer();
    if (!coreLayer || !blockLayer) return;
    // A fighter with a parent node of its own gets its cores there, flying to the parent's origin.
    const bool inParent = fighter->parentNode != nullptr;
    // The block's position is in the battle layer's coordinates. When the core lives in another
    // node, it goes through world coordinates into that node's own space.
    const g2d::Vec2 from =
        inParent ? coreLayer->convertToNodeSpace(blockLayer->convertToWorldSpace(block->getPosition()))
                 : block->getPosition();
    // This also cancels the landing callback of a flight still under way from the same cell, so
    // that flight no longer updates the power.
    core->stopAllActions();
    coreLayer->reorderChild(core, Unit::CORE_DEPTH);
    core->setPosition(from);
    // The last landing faded the core to nothing through gainPower; without this it would fly
    // unseen.
    core->setOpacity(255);
    core->setScale(1);
    core->setVisible(true);
    restartCoreTrail(fighter->streakFor(block->column, block->row), from, block->blockType);

    g2d::BezierConfig curve;
    // The end point is fixed at the start: the parent's origin, or the place where the fighter
    // stands now. A fighter that moves meanwhile is not followed.
    curve.endPosition = inParent ? g2d::Vec2() : fighter->getPosition();
    {
        // The inner block ends the effect stream as soon as both control points are drawn, so the
        // calls after it find the game's generator restored.
        EffectDraws draws(nextEffectSeed());
        const int width = static_cast<int>(ZR_ENGINE::ZR_Engine::WIN_SIZE.width);
        const int lowerHalf = static_cast<int>(ZR_ENGINE::ZR_Engine::WIN_SIZE.height / 2);
        // Both control points lie in the lower half of the screen, which makes the core swing low
        // on its way. On a 320 by 480 screen x is drawn from 0 to 320 and y from 0 to 240.
        curve.controlPoint_1 = g2d::Vec2(static_cast<float>(draws.between(0, width)),
                                         static_cast<float>(draws.between(0, lowerHalf)));
        curve.controlPoint_2 = g2d::Vec2(static_cast<float>(draws.between(0, width)),
                                         static_cast<float>(draws.between(0, lowerHalf)));
    }
    // The fighter may leave the field while its core is still on the way.
    g2d::RefPtr<Unit> target(fighter);
    core->runAction(g2d::Sequence::create(g2d::DelayTime::create(kCoreWait),
                                          g2d::BezierTo::create(kCoreFlight, curve),
                                          g2d::CallFunc::create([core, target] {
                                              // The battle is looked up on landing instead of
                                              // being captured, so a core that outlives it does
                                              // nothing.
                                              if (ScenePuzzle* battle = getInstance()) {
                                                  battle->gainPower(core, core);
                                                  battle->showPower(core, target.get());
                                              }
                                          })));
    fighter->goScheduleCore();
}

void ScenePuzzle::gainPower(g2d::Node*, g2d::Node* target) {
    // The core is faded but stays in its fighter's keeping; flyPowerCore makes it opaque again for
    // its next flight.
    if (target) target->runAction(g2d::FadeOut::create(kCoreFade));
}

void ScenePuzzle::showPower(g2d::Node*, Unit* fighter) {
    // A fighter can fall during the 0.7 seconds of flight; its power then stays as it was.
    if (!fighter || !fighter->isLive) return;
    // The damage is worked out now, not when the core left, so a change of target or strength
    // during the flight counts. The new target value must be in place before addPower is called.
    fighter->powerTarget = fighter->getDamage(getTarget(fighter));
    fighter->addPower();
}

void ScenePuzzle::showPowerOfChainedFighters() {
    if (curCombo <= 0) return;
    UnitSlots& side = movingSide();
    // No core is involved here, so null is passed; showPower ignores that argument. It also drops
    // the fallen fighters, which this loop does not check for.
    for (int slot = 0; slot < m_userCount; ++slot)
        if (Unit* fighter = side[slot]; fighter && fighter->multiplier > 0) showPower(nullptr, fighter);
}

// --- double damage -------------------------------------------------------------------------------------

bool ScenePuzzle::isDoubleDamageCell(int column, int row) const {
    // The match is by place on the board, not by block: whichever block stands on the cell when it
    // is asked counts.
    for (const DoubleDamageCell& cell : m_doubleDamageCells)
        if (cell.column == column && cell.row == row) return true;
    return false;
}

void ScenePuzzle::hideDoubleDamageMarkers() {
    // This hides the pictures and nothing else. The list of cells is left as it is, so
    // isDoubleDamageCell still answers true for them.
    for (DoubleDamageCell& cell : m_doubleDamageCells)
        if (cell.frame)
            if (g2d::Node* marker = cell.frame->getChildByTag(TAG_DOUBLE_DAMAGE_MARKER))
                marker->setVisible(false);
}

void ScenePuzzle::showDoubleDamageText(Block* block) {
    // The second test takes in every type from sword to arrow, so it relies on those values
    // standing next to each other. The block must not be null.
    const bool doubles = Block::isColour(block->blockType) ||
                         (block->blockType >= Block::TYPE_SWORD && block->blockType <= Block::TYPE_ARROW);
    if (!doubles || !isDoubleDamageCell(block->column, block->row)) return;
    g2d::Sprite* text = BattleSprite::addTo(battleLayer(), "dubble_text.png", kDoubleDamageTextDepth);
    if (!text) return;
    text->setName(kDoubleDamageTextName);
    text->setPosition(block->getPosition());
    text->setScale(0);
    // The text grows and tilts for 0.4 seconds, stands for 0.4, fades for 0.2 and is then removed:
    // one second in all.
    text->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::ScaleTo::create(0.4f, 1.0f), g2d::RotateTo::create(0.4f, -20)),
        g2d::DelayTime::create(0.4f), g2d::FadeOut::create(0.2f), g2d::RemoveSelf::create()));
    playBattleSound("block_X2.mp3");
}

// --- damage previews -----------------------------------------------------------------------------------

void ScenePuzzle::showDamagePreview() {
    // A world boss battle has its own damage factors, so the party's rage is not announced there.
    if (gameMode == MODE_WORLD_BOSS)
        showSpecialDamage();
    else
        showRageDamage();
}

void ScenePuzzle::showRageDamage() {
    if (m_modifiers.partyRageTurns > 0) popDamageCaption("x2_text.png");
}

void ScenePuzzle::showSpecialDamage() {
    if (!isSpecialDamage && !isSpecialTime) return;
    // Both factors are multiplied whichever flag is set, so an inactive one has to stand at 1 for
    // the caption to fit. With 3 and 2 running together the product is 6; a product without a
    // picture, such as 1 or 4, shows nothing.
    switch (wbSpecialDamageX * wbSpecialTimeDamageX) {
        case 2:
            popDamageCaption("x2_text.png");
            break;
        case 3:
            popDamageCaption("x3_text.png");
            break;
        case 5:
            popDamageCaption("x5_text.png");
            break;
        case 6:
            popDamageCaption("x6_text.png");
            break;
        case 10:
            popDamageCaption("x10_text.png");
            break;
        default:
            break;
    }
}

void ScenePuzzle::popDamageCaption(const char* frameName) {
    g2d::Sprite* caption = BattleSprite::addTo(battleLayer(), frameName, kCaptionDepth);
    if (!caption) return;
    caption->setName(kDamagePreviewName);
    caption->setPosition(g2d::Vec2(160, 120));
    caption->setScale(0);
    // It waits 0.4 seconds, grows to double size in 0.2, fades in 0.5 and removes itself after 1.1
    // seconds.
    caption->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.4f), g2d::ScaleTo::create(0.2f, 2.0f),
                                             g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
}

// --- effect sprites per cell ---------------------------------------------------------------------------

int ScenePuzzle::effectCell(int column, int row) {
    // Places off the board give -1, which callers must test before they use the result as an
    // index.
    if (column < 0 || column >= BoardCell::kColumns || row < 0 || row >= BoardCell::kRows) return -1;
    // Cells are counted column by column. With five rows, column 2, row 3 is cell 2 * 5 + 3 = 13,
    // and the last cell, column 6, row 4, is 34.
    return column * BoardCell::kRows + row;
}

g2d::Sprite* ScenePuzzle::cellSprite(const CellSprites& sprites, int column, int row) {
    const int cell = effectCell(column, row);
    // Null means either a place off the board or a cell whose sprite has not been made yet.
    return cell < 0 ? nullptr : sprites[static_cast<std::size_t>(cell)].get();
}

g2d::Sprite* ScenePuzzle::addCellSprite(const std::string& frameName, int column, int row, int depth) {
    g2d::Sprite* sprite = BattleSprite::addTo(this, frameName, depth);
    // The sprite starts hidden on the cell's centre; whoever needs the effect fetches it by cell
    // and shows it.
    sprite->setPosition(Block::cellCentre(column, row));
    sprite->setVisible(false);
    return sprite;
}

void ScenePuzzle::initBlockParticle() {
    // Old sprites go first, so a repeated set-up does not leave a second set on the battle.
    removeAll(m_sprBlockParticle);
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            m_sprBlockParticle[static_cast<std::size_t>(effectCell(column, row))] =
                addCellSprite("block_particle_0.png", column, row, kParticleDepth);
}

void ScenePuzzle::initFxBlock() {
    removeAll(m_sprTarget);
    removeAll(m_sprSwordLeft);
    removeAll(m_sprSwordRight);
    removeAll(m_sprArrowFx);
    for (auto& pieces : m_sprChainLine) removeAll(pieces);

    // Target marks belong to no cell. They are handed out by index through targetMark and get no
    // position here, so it has to be set when one is used.
    for (g2d::RefPtr<g2d::Sprite>& target : m_sprTarget) {
        target = BattleSprite::addTo(this, "block_blackhole_target.png", kTargetDepth);
        target->setVisible(false);
        // The inner picture is a child of the mark, so it moves with it and is hidden with it, but
        // it has a visibility of its own and must be shown separately.
        g2d::Sprite* inner = BattleSprite::addTo(target.get(), "block_hammer_target.png", 0);
        inner->setTag(TAG_TARGET_INNER);
        inner->setPosition(vu::contentCentre(target.get()));
        inner->setVisible(false);
    }
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            const auto cell = static_cast<std::size_t>(effectCell(column, row));
            const bool end = endsSlashLine(column, row);
            // Each cell gets two slashes, one per half, tilted 30 degrees either way. A positive
            // turn is clockwise, so the right half falls to the right.
            for (bool rightHalf : {false, true}) {
                g2d::Sprite* slash =
                    addCellSprite(end ? "fx_sword_end.png" : "fx_sword.png", column, row, kSlashDepth);
                slash->setRotation(rightHalf ? kSlashTurn : -kSlashTurn);
                slash->setScale(kSlashScale);
                // Only end pieces have a direction; the plain piece is left unmirrored.
                if (end) slash->setFlipX(endFacesLeft(column, row, rightHalf));
                (rightHalf ? m_sprSwordRight : m_sprSwordLeft)[cell] = slash;
            }
            for (int piece = 0; piece < kChainLinePieces; ++piece)
                m_sprChainLine[cell][static_cast<std::size_t>(piece)] = addCellSprite(
                    "puzzle_line_" + std::to_string(piece) + ".png", column, row, kChainLineDepth);
            g2d::Sprite* arrow = addCellSprite("fx_arrow.png", column, row, kSlashDepth);
            arrow->setScale(kArrowScale);
            m_sprArrowFx[cell] = arrow;
        }
}

void ScenePuzzle::showBlockParticle(Block* block) {
    g2d::Sprite* particle = block ? cellSprite(m_sprBlockParticle, block->column, block->row) : nullptr;
    if (!particle) return;
    // Without this, showing a particle twice would run two animations and two spins on it at once.
    particle->stopAllActions();
    // The particle goes to where the block is now, which need not be the centre of its cell.
    particle->setPosition(block->getPosition());
    BattleSprite::loop(particle, "block_particle_%d.png", 0, 5, 0.05f);
    particle->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2.0f, 360)));
    particle->setVisible(true);
}

void ScenePuzzle::hideBlockParticle(Block* block) {
    g2d::Sprite* particle = block ? cellSprite(m_sprBlockParticle, block->column, block->row) : nullptr;
    if (!particle) return;
    particle->setVisible(false);
    // The sprite is kept for the cell's next use, so its endless actions are ended here rather
    // than left running unseen.
    particle->stopAllActions();
}

g2d::Sprite* ScenePuzzle::blockParticle(int column, int row) const {
    return cellSprite(m_sprBlockParticle, column, row);
}

g2d::Sprite* ScenePuzzle::swordSlash(int column, int row, bool right) const {
    return cellSprite(right ? m_sprSwordRight : m_sprSwordLeft, column, row);
}

g2d::Sprite* ScenePuzzle::chainLinePiece(int column, int row, int piece) const {
    const int cell = effectCell(column, row);
    // The piece number has to be checked as well as the cell, since it is an index of its own.
    if (cell < 0 || piece < 0 || piece >= kChainLinePieces) return nullptr;
    return m_sprChainLine[static_cast<std::size_t>(cell)][static_cast<std::size_t>(piece)].get();
}

g2d::Sprite* ScenePuzzle::arrowFx(int column, int row) const {
    return cellSprite(m_sprArrowFx, column, row);
}

g2d::Sprite* ScenePuzzle::targetMark(int index) const {
    if (index < 0 || index >= kTargetMarks) return nullptr;
    return m_sprTarget[static_cast<std::size_t>(index)].get();
}

// --- callbacks of effect sequences ---------------------------------------------------------------------

void ScenePuzzle::cardGlowFadeInOut(g2d::Node*, g2d::Node* target) {
    if (!target) return;
    // One pulse takes 0.6 seconds and repeats until the target's actions are stopped or it is
    // removed. A second call would add a second pulse to the first.
    target->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeOut::create(0.3f), g2d::FadeIn::create(0.3f))));
}

void ScenePuzzle::cbMakeDust(g2d::Node*, g2d::Node* feverCard) {
    // The dust is added to the card's parent, not to the card, so that its depth can put it behind
    // or in front.
    g2d::Node* parent = feverCard ? feverCard->getParent() : nullptr;
    if (!parent) return;
    EffectDraws draws(nextEffectSeed());
    const float turn = static_cast<float>(draws.between(0, 360));
    const float scale = draws.tenths(5, 14);
    // One draw settles both depth and height: dust behind the card sits 30 higher, dust in front
    // is centred on it.
    const bool behind = draws.between(0, 2) == 0;
    g2d::Sprite* dust =
        BattleSprite::addTo(parent, "fever_dust1.png", behind ? kDustBehindDepth : kDustOnDepth);
    dust->setPosition(feverCard->getPosition() + g2d::Vec2(0, behind ? kDustAbove : 0));
    dust->setRotation(turn);
    dust->setScale(scale);
    // The dust removes itself once its frames have played, so no reference to it is kept.
    BattleSprite::playAndRemove(dust, "fever_dust%d.png", 1, 4, 0.12f);
}

void ScenePuzzle::cbBattleSound(g2d::Node*) {
    // This and the four methods below wrap one sound each, so that a sequence can call them as a
    // step.
    playBattleSound("battle_char.mp3");
}

void ScenePuzzle::soundSmoke() {
    playBattleSound("smokebreak.mp3");
}

void ScenePuzzle::soundTimeBombAttack() {
    playBattleSound("all_attack_wz.mp3");
}

void ScenePuzzle::soundHollyAttack() {
    playBattleSound("sb_holly_on.mp3");
}

void ScenePuzzle::soundBloodHeal() {
    playBattleSound("sb_devilHeal_on.mp3");
}

}  // namespace KRV

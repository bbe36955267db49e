// The look of a clear: light bursting from broken blocks, power cores flying to the fighters they
// drive, the double-damage text and the damage-multiplier captions. None of it moves the battle on;
// the clear's own sequences do that.

#include <array>
#include <cmath>
#include <numbers>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

namespace {

constexpr int kBurstDepth = 20;
constexpr int kCoreDepth = 21;
constexpr int kDoubleDamageTextDepth = 23;
constexpr int kCaptionDepth = 29;
constexpr int kBurstLights = 15;
constexpr float kBurstDistance = 160;
constexpr float kBurstSeconds = 0.5f;
constexpr float kCoreWait = 0.2f;
constexpr float kCoreFlight = 0.5f;
constexpr float kCoreFade = 0.2f;
constexpr float kTrailFade = 0.5f;
constexpr float kTrailStroke = 10;
constexpr float kTrailSegment = 1;
constexpr std::uint64_t kEffectSeedBase = 0x9e3779b97f4a7c15ULL;

// The burst's tint per block colour; anything else bursts white.
g2d::Color3B burstTint(int colour) {
    static constexpr std::array<g2d::Color3B, 4> kTints{
        {{255, 28, 64}, {0, 150, 255}, {66, 255, 0}, {255, 255, 53}}};
    return Block::isColour(colour) ? kTints[static_cast<std::size_t>(colour)] : g2d::Color3B{255, 255, 255};
}

// The trail's tint once the core is under way.
g2d::Color3B trailTint(int colour) {
    static constexpr std::array<g2d::Color3B, 4> kTints{
        {{255, 85, 105}, {85, 190, 255}, {165, 255, 85}, {255, 235, 100}}};
    return Block::isColour(colour) ? kTints[static_cast<std::size_t>(colour)] : g2d::Color3B{255, 255, 255};
}

const char* coreFrameFor(int colour) {
    static constexpr std::array<const char*, 4> kCores{"block_core_red.png", "block_core_blue.png",
                                                       "block_core_green.png", "block_core_yellow.png"};
    return Block::isColour(colour) ? kCores[static_cast<std::size_t>(colour)] : kCores[0];
}

// Effects draw from the game's generator on a stream of their own: the look of a clear must not
// change which blocks fall next, so a run replays the same with or without its art.
class EffectDraws {
  public:
    explicit EffectDraws(std::uint32_t seed) : saved_(ZR_ENGINE::ZR_Math::getState()) {
        ZR_ENGINE::ZR_Math::setState(kEffectSeedBase ^ seed);
    }
    ~EffectDraws() { ZR_ENGINE::ZR_Math::setState(saved_); }
    EffectDraws(const EffectDraws&) = delete;
    EffectDraws& operator=(const EffectDraws&) = delete;

    int between(int low, int high) { return ZR_ENGINE::ZR_Math::getRandom(low, high); }
    float tenths(int low, int high) { return static_cast<float>(between(low, high + 1)) / 10; }

  private:
    std::uint64_t saved_;
};

g2d::Node* battleLayer() {
    return ZR_ENGINE::ZR_Engine::getCurrentLayer();
}

void addBurstLight(g2d::Node* burst, const g2d::Color3B& tint, EffectDraws& draws) {
    g2d::Sprite* light = BattleSprite::addTo(burst, "light_0.png", 0);
    light->setBlendFunc(g2d::BlendFunc::additive());
    light->setColor(tint);
    light->setScale(draws.tenths(5, 10));
    const float angle = static_cast<float>(draws.between(0, 360)) * std::numbers::pi_v<float> / 180;
    const g2d::Vec2 away(std::cos(angle) * kBurstDistance, std::sin(angle) * kBurstDistance);
    const float turn = static_cast<float>(draws.between(180, 720));
    light->runAction(g2d::Spawn::create(g2d::MoveBy::create(kBurstSeconds, away),
                                        g2d::FadeOut::create(kBurstSeconds),
                                        g2d::RotateBy::create(kBurstSeconds, turn)));
}

g2d::MotionStreak* addCoreTrail(g2d::Node* parent, const g2d::Vec2& from, int colour) {
    g2d::MotionStreak* trail = g2d::MotionStreak::create(kTrailFade, kTrailSegment, kTrailStroke,
                                                         g2d::Color3B{255, 255, 255}, "light_3.png");
    if (!trail) return nullptr;
    trail->setName(ScenePuzzle::kCoreTrailName);
    trail->setBlendFunc(g2d::BlendFunc::additive());
    trail->setPosition(from);
    parent->addChild(trail, kCoreDepth);
    const g2d::Color3B tint = trailTint(colour);
    trail->runAction(g2d::Sequence::create(g2d::DelayTime::create(kCoreWait),
                                           g2d::TintTo::create(kCoreFlight, tint.r, tint.g, tint.b)));
    return trail;
}

}  // namespace

// --- breaking ------------------------------------------------------------------------------------------

void ScenePuzzle::showBreakParticle(Block* block, int colour) {
    g2d::Node* parent = battleLayer();
    if (!block || !parent) return;
    g2d::Node* burst = g2d::Node::create();
    burst->setName(kBreakBurstName);
    burst->setPosition(block->getPosition());
    parent->addChild(burst, kBurstDepth);
    const g2d::Color3B tint = burstTint(colour == -1 ? block->blockType : colour);
    EffectDraws draws(nextEffectSeed());
    for (int light = 0; light < kBurstLights; ++light) addBurstLight(burst, tint, draws);
    burst->runAction(g2d::Sequence::create(g2d::DelayTime::create(kBurstSeconds), g2d::RemoveSelf::create()));
}

void ScenePuzzle::breakBlockParticle(Block* block) {
    if (!block) return;
    if (block->blockType == Block::TYPE_POTION) {
        if (block->sprBlock) {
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
        if (fighter && fighter->job == block->blockType + 1) flyPowerCore(block, fighter);
    }
}

void ScenePuzzle::flyPowerCore(Block* block, Unit* fighter) {
    g2d::Node* parent = battleLayer();
    if (!parent) return;
    const g2d::Vec2 from = block->getPosition();
    g2d::Sprite* core = BattleSprite::addTo(parent, coreFrameFor(block->blockType), kCoreDepth);
    core->setName(kPowerCoreName);
    core->setPosition(from);

    g2d::BezierConfig curve;
    curve.endPosition = fighter->getPosition();
    {
        EffectDraws draws(nextEffectSeed());
        const int width = static_cast<int>(ZR_ENGINE::ZR_Engine::WIN_SIZE.width);
        const int lowerHalf = static_cast<int>(ZR_ENGINE::ZR_Engine::WIN_SIZE.height / 2);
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
                                              if (ScenePuzzle* battle = getInstance()) {
                                                  battle->gainPower(core, core);
                                                  battle->showPower(core, target.get());
                                              }
                                          }),
                                          g2d::DelayTime::create(kCoreFade), g2d::RemoveSelf::create()));

    if (g2d::MotionStreak* trail = addCoreTrail(parent, from, block->blockType))
        trail->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(kCoreWait), g2d::BezierTo::create(kCoreFlight, curve),
            g2d::DelayTime::create(kTrailFade), g2d::RemoveSelf::create()));
}

void ScenePuzzle::gainPower(g2d::Node*, g2d::Node* target) {
    if (target) target->runAction(g2d::FadeOut::create(kCoreFade));
}

void ScenePuzzle::showPower(g2d::Node*, Unit* fighter) {
    if (!fighter || !fighter->isLive) return;
    fighter->powerTarget = fighter->getDamage(getTarget(fighter));
    fighter->addPower();
}

void ScenePuzzle::showPowerOfChainedFighters() {
    if (curCombo <= 0) return;
    UnitSlots& side = movingSide();
    for (int slot = 0; slot < m_userCount; ++slot)
        if (Unit* fighter = side[slot]; fighter && fighter->multiplier > 0) showPower(nullptr, fighter);
}

// --- double damage -------------------------------------------------------------------------------------

bool ScenePuzzle::isDoubleDamageCell(int column, int row) const {
    for (const DoubleDamageCell& cell : m_doubleDamageCells)
        if (cell.column == column && cell.row == row) return true;
    return false;
}

void ScenePuzzle::hideDoubleDamageMarkers() {
    for (DoubleDamageCell& cell : m_doubleDamageCells)
        if (cell.frame)
            if (g2d::Node* marker = cell.frame->getChildByTag(TAG_DOUBLE_DAMAGE_MARKER))
                marker->setVisible(false);
}

void ScenePuzzle::showDoubleDamageText(Block* block) {
    const bool doubles = Block::isColour(block->blockType) ||
                         (block->blockType >= Block::TYPE_SWORD && block->blockType <= Block::TYPE_ARROW);
    if (!doubles || !isDoubleDamageCell(block->column, block->row)) return;
    g2d::Sprite* text = BattleSprite::addTo(battleLayer(), "dubble_text.png", kDoubleDamageTextDepth);
    if (!text) return;
    text->setName(kDoubleDamageTextName);
    text->setPosition(block->getPosition());
    text->setScale(0);
    text->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::ScaleTo::create(0.4f, 1.0f), g2d::RotateTo::create(0.4f, -20)),
        g2d::DelayTime::create(0.4f), g2d::FadeOut::create(0.2f), g2d::RemoveSelf::create()));
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("block_X2.mp3", false);
}

// --- damage previews -----------------------------------------------------------------------------------

void ScenePuzzle::showDamagePreview() {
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
    caption->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.4f), g2d::ScaleTo::create(0.2f, 2.0f),
                                             g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
}

}  // namespace KRV

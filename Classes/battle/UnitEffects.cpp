/*
 * Supplies the looks, sounds, particles, trails and numbers of a fighter's blows, and runs sheet
 * animations on holder sprites. The first part is lookup tables keyed by attack kind, skill, job
 * or size. An animation goes through play, which clears the holder, builds the animation on it,
 * puts it on a parent and starts it; when it ends, finishRun takes the holder off again, and that
 * parent link is what isPlaying reads. Building borrows the engine's global current parent, which
 * has to be put back afterwards. Damage numbers reuse labels kept by the attacker, while floating
 * numbers are made for one showing.
 */
#include "battle/UnitEffects.h"

#include <array>
#include <memory>
#include <string>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sprite.h"
#include "battle/BattleSprite.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/FileUtils.h"
#include "ui/FormatText.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kNumberRise = 20;
constexpr float kNumberLift = 30;
constexpr float kNumberSeconds = 1.0f;

// Asked afresh each time, since the file can arrive with a download; told once in the log.
bool charMapPresent() {
    // The file is looked up again on each call, so numbers start to appear once it exists; the
    // static flag limits just the log line.
    if (g2d::FileUtils::getInstance()->isFileExist(UnitEffects::kNumberCharMap)) return true;
    static bool told = false;
    if (!told)
        ZRLog::log(std::string("UnitEffects: no \"") + UnitEffects::kNumberCharMap +
                   "\", numbers are not shown");
    told = true;
    return false;
}

g2d::Color4F colorOf(const g2d::Color3B& tint) {
    return {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1.0f};
}

}  // namespace

// Kind 2 and the healer kind share one style, and kinds 6 and 7 borrow the all_attack_th.mp3 sound
// of kind 4. A kind outside 1 to 8 gets a default style.
StrikeStyle UnitEffects::strikeStyle(int attackKind) {
    switch (attackKind) {
        case 1:
            return {0, 1.0f, "attack_wr.mp3", "all_attack_wr.mp3", "sk_s_wr.mp3"};
        case 2:
        case Unit::ATTACK_KIND_HEALER:
            return {19, 0.8f, "", "all_attack_wz.mp3", "sk_s_wz.mp3"};
        case 3:
            return {7, 1.0f, "", "all_attack_ac.mp3", "sk_s_ac.mp3"};
        case 4:
            return {6, 1.0f, "attack_th.mp3", "all_attack_th.mp3", "sk_s_th.mp3"};
        case 5:
            return {5, 1.0f, "attack_gu.mp3", "all_attack_gu_find.mp3", "sk_s_gu.mp3"};
        case 6:
            return {4, 1.2f, "attack_fi.mp3", "all_attack_th.mp3", "sk_s_fi.mp3"};
        case 7:
            return {3, 1.0f, "attack_be.mp3", "all_attack_th.mp3", "sk_s_be.mp3"};
        default:
            return {};
    }
}

namespace {

// Gives count identical stills, all at (160, 360). The largest count asked for below is 5, which
// equals the number of fxSkillStills slots in Unit, so a larger one needs that array checked too.
std::vector<SkillLook::Still> stillsOf(int sprite, int count) {
    return std::vector<SkillLook::Still>(static_cast<std::size_t>(count),
                                         SkillLook::Still{sprite, {160, 360}, 0});
}

// Looks for skill types 2 and 22. An unknown kind gets a default look, as in strongStrikeLook.
SkillLook everyTargetLook(int attackKind) {
    switch (attackKind) {
        case 1:
            return {1, false, {160, 360}, 1.0f, {2, 2, 2, 2}, 1.0f, {}};
        case 2:
        case Unit::ATTACK_KIND_HEALER:
            return {13, true, {0, 0}, 1.0f, {}, 1.0f, {{160, {100, 500}, -40}}};
        case 3:
            return {21, false, {0, 370}, 1.0f, {20, 20, 20, 20}, 1.0f, {}};
        case 4:
            return {12, false, {170, 330}, 1.8f, {8, 8, 8, 8}, 1.0f, {{66, {160, 220}, 0}}};
        case 5:
            return {11, true, {0, 0}, 1.0f, {}, 1.0f, {{137, {300, 300}, 0}}};
        case 6:
            return {-1, false, {160, 360}, 1.0f, {26, 27, 28}, 1.0f, stillsOf(73, 3)};
        case 7:
            return {22, false, {160, 360}, 1.0f, {23, 24, 25}, 2.0f, {}};
        default:
            return {};
    }
}

// Looks for skill types 13 and 23, with the healer again sharing the entry of kind 2.
SkillLook strongStrikeLook(int attackKind) {
    switch (attackKind) {
        case 1:
            return {31, false, {160, 360}, 1.0f, {29}, 1.0f, {}};
        case 2:
        case Unit::ATTACK_KIND_HEALER:
            return {34, false, {160, 360}, 2.0f, {}, 1.0f, {}};
        case 3:
            return {33, false, {160, 360}, 1.0f, {}, 1.0f, {}};
        case 4:
            return {30, false, {160, 360}, 1.0f, {}, 1.0f, {}};
        case 5:
            return {36, false, {160, 360}, 1.0f, {35}, 1.0f, {}};
        case 6:
            return {-1, false, {160, 360}, 1.0f, {26, 27, 28}, 1.0f, stillsOf(73, 5)};
        case 7:
            return {32, false, {160, 360}, 1.0f, {}, 1.0f, {}};
        default:
            return {};
    }
}

}  // namespace

// Matches exact values, so a skill from the ranges that Unit::normaliseSkill folds must be folded
// first: 5 passed raw gets the default look, but as 2 it gets the every-target one.
SkillLook UnitEffects::skillLook(int attackKind, int skillType) {
    if (skillType == 2 || skillType == 22) return everyTargetLook(attackKind);
    if (skillType == 13 || skillType == 23) return strongStrikeLook(attackKind);
    return {};
}

// Jobs count from 1 and the table from 0, so job 3 reads entry 2 and gives animation 15. A job
// outside 1 to 4 falls back to the first entry, which also keeps the index in range.
int UnitEffects::appearAnimation(int job) {
    static constexpr std::array<int, 4> kAppearAnimations{16, 17, 15, 18};
    return job >= 1 && job <= 4 ? kAppearAnimations[static_cast<std::size_t>(job - 1)] : kAppearAnimations[0];
}

// The %d is left in the name for the caller to fill with a piece number. Sizes other than 2 and 3
// use the small bar.
std::string UnitEffects::barFrameFormat(int size) {
    switch (size) {
        case 2:
            return "hp_medium%d.png";
        case 3:
            return "hp_big%d.png";
        default:
            return "hp_small%d.png";
    }
}

// A fighter already on the field uses its own parent, so its effects share that node's
// coordinates. Otherwise the engine's current layer stands in, and showDamage and play both allow
// for a null one.
g2d::Node* UnitEffects::battleLayer(const Unit& fighter) {
    if (g2d::Node* parent = fighter.getParent()) return parent;
    return ZR_ENGINE::ZR_Engine::getCurrentLayer();
}

namespace {

// The running sheet animation of a holder, kept as the holder's user object: it goes when the
// animation ends or with the holder, whichever comes first. The holder drops its children before its
// user object, so a dying holder never sees its pictures leave it.
class EffectRun : public g2d::Ref {
  public:
    // Takes sole ownership of the animation, so releasing the run destroys it.
    explicit EffectRun(std::unique_ptr<ZR_ENGINE::ZR_Animation> animation)
        : animation_(std::move(animation)) {}

  private:
    std::unique_ptr<ZR_ENGINE::ZR_Animation> animation_;
};

const ZR_ENGINE::ZR_Sprite* effectSheet() {
    return SpriteManager::instance()->getSpriteAtIndex(UnitEffects::kEffectSheet);
}

// The cast leaves a user object of another type in place. Clearing the user object gives up the
// holder's reference to the run, and with it the animation.
void dropRun(g2d::Sprite* effect) {
    if (dynamic_cast<EffectRun*>(effect->getUserObject())) effect->setUserObject(nullptr);
}

// Called from the animation's own last tick, which touches nothing after it.
void finishRun(g2d::Sprite* effect) {
    // Leaving the parent may release the last other reference to the holder, so this one keeps it
    // alive until the removal is done.
    const g2d::RefPtr<g2d::Sprite> keep(effect);
    dropRun(effect);
    effect->removeFromParentAndCleanup(true);
}

// The animation's modules join the holder on their first placing, at the holder's origin.
std::unique_ptr<ZR_ENGINE::ZR_Animation> buildOn(g2d::Sprite* effect, const ZR_ENGINE::ZR_Sprite& sheet,
                                                 int animation) {
    // The current parent is global to the engine. It is held here while the holder takes its
    // place, and put back even when no animation could be made.
    const g2d::RefPtr<g2d::Node> previous(ZR_ENGINE::ZR_Engine::getCurrentParent());
    ZR_ENGINE::ZR_Engine::setCurrentParent(effect);
    std::unique_ptr<ZR_ENGINE::ZR_Animation> made(sheet.createAnimation(animation));
    // Must come before the parent is restored, because the modules attach to whichever parent is
    // current when they are first placed. A child's coordinates start at the holder's corner, so
    // the anchor in points puts the animation's origin on the holder's own position.
    if (made) made->setPosition(effect->getAnchorPointInPoints());
    ZR_ENGINE::ZR_Engine::setCurrentParent(previous.get());
    return made;
}

// The engine gets a raw pointer; moving the unique_ptr into the run does not change the address,
// so the pointer stays good for as long as the run lives. An additive holder passes its blend on
// to the animation, so the blend has to be set on the holder before play.
void startOn(g2d::Sprite* effect, std::unique_ptr<ZR_ENGINE::ZR_Animation> animation) {
    ZR_ENGINE::ZR_Engine::registerAnimation(animation.get(), UnitEffects::kEffectGroup);
    if (effect->getBlendFunc() == g2d::BlendFunc::additive())
        animation->setBlendFunc(g2d::BlendFunc::additive());
    animation->play([effect](ZR_ENGINE::ZR_Animation*) { finishRun(effect); });
    auto* run = new EffectRun(std::move(animation));
    effect->setUserObject(run);
    // A new Ref starts with one reference and setUserObject adds its own, so this release leaves
    // the holder as the sole owner.
    run->release();
}

void showAt(g2d::Sprite* effect, g2d::Node* parent, const g2d::Vec2& at, float scale) {
    effect->setPosition(at);
    effect->setScaleY(scale);
    // A negative X scale marks a mirrored holder, and the sign is kept: a holder at -1 shown at
    // scale 1.8 gets -1.8 across and 1.8 up.
    effect->setScaleX(effect->getScaleX() < 0 ? -scale : scale);
    effect->setVisible(true);
    parent->addChild(effect, UnitEffects::kEffectDepth);
}

}  // namespace

// The argument is not used: the holder starts empty and hidden, and play gives it an animation.
// The caller owns the retained reference and has to release it.
g2d::Sprite* UnitEffects::keptEffectHolder(int) {
    g2d::Sprite* holder = g2d::Sprite::create();
    holder->retain();
    holder->setVisible(false);
    return holder;
}

// Falls back to an empty sprite, so a caller can place and add the result without a null test.
g2d::Sprite* UnitEffects::makeSprite(int sprite) {
    const ZR_ENGINE::ZR_Sprite* sheet = effectSheet();
    if (!sheet) return g2d::Sprite::create();  // the sheets come with the download
    if (g2d::Sprite* picture = sheet->createGxSprite(sprite)) return picture;
    ZRLog::log("UnitEffects: the effect sheet has no sprite %d", sprite);
    return g2d::Sprite::create();
}

// Returns whether the animation started; on false no end will follow, so a caller must not wait
// for one. The old run and parent are dropped before anything can fail past the null test, so a
// failed replay leaves the holder off the field and isPlaying false.
bool UnitEffects::play(g2d::Sprite* effect, g2d::Node* parent, int animation, const g2d::Vec2& at,
                       float scale) {
    if (!effect || !parent) return false;
    effect->stopAllActions();
    dropRun(effect);
    if (effect->getParent()) effect->removeFromParentAndCleanup(true);
    const ZR_ENGINE::ZR_Sprite* sheet = effectSheet();
    if (!sheet) return false;
    std::unique_ptr<ZR_ENGINE::ZR_Animation> made = buildOn(effect, *sheet, animation);
    // An animation without frames would never end and hold its fighter for ever.
    if (!made || made->getTotalFrame() == 0) return false;
    showAt(effect, parent, at, scale);
    startOn(effect, std::move(made));
    return true;
}

// The parent link is the sign: play adds the holder and finishRun removes it. A holder added to a
// node by other means would count as playing too.
bool UnitEffects::isPlaying(const g2d::Sprite* effect) {
    return effect && effect->getParent();
}

// The rate is the full particle count spread over the 0.5 second duration, so one run emits about
// the whole pool. With lives up to 1.3 seconds, the last sparkles are gone about 1.8 seconds after
// the start. Angle and gravity both point up.
g2d::ParticleSystemQuad* UnitEffects::makeHealParticles(std::uint32_t seed) {
    g2d::ParticleSystemQuad* sparkles = g2d::ParticleSystemQuad::createWithTotalParticles(kHealParticles);
    sparkles->setRandomSeed(seed);
    sparkles->setDuration(0.5f);
    sparkles->setEmissionRate(kHealParticles / 0.5f);
    sparkles->setLife(1.0f);
    sparkles->setLifeVar(0.3f);
    sparkles->setAngle(90);
    sparkles->setAngleVar(30);
    sparkles->setSpeed(20);
    sparkles->setSpeedVar(10);
    sparkles->setPosVar(g2d::Vec2(20, 10));
    sparkles->setGravity(g2d::Vec2(0, 50));
    sparkles->setStartSize(16);
    sparkles->setEndSize(4);
    sparkles->setDisplayFrame(g2d::SpriteFrameCache::getInstance()->findSpriteFrame("heal_0.png"));
    // Made stopped, so nothing shows until the system is restarted.
    sparkles->stopSystem();
    return sparkles;
}

// Runs until stopped. Each particle lives one second and the rate equals the pool size, so
// emission keeps the pool about full. Particles leave in all directions and the negative radial
// acceleration pulls them back towards the centre, while the job's tint fades to transparent
// white.
g2d::ParticleSystemQuad* UnitEffects::makeAura(int job, std::uint32_t seed) {
    g2d::ParticleSystemQuad* aura = g2d::ParticleSystemQuad::createWithTotalParticles(kAuraParticles);
    aura->setRandomSeed(seed);
    aura->setDuration(g2d::ParticleSystem::kDurationInfinity);
    aura->setEmissionRate(kAuraParticles);
    aura->setLife(1.0f);
    aura->setAngleVar(180);
    aura->setSpeed(40);
    aura->setPosVar(g2d::Vec2(15, 25));
    aura->setRadialAccel(-250);
    aura->setStartSize(20);
    aura->setEndSize(6);
    aura->setStartColor(colorOf(Unit::jobTint(job)));
    aura->setEndColor(g2d::Color4F(1, 1, 1, 0));
    aura->setBlendAdditive(true);
    aura->setDisplayFrame(g2d::SpriteFrameCache::getInstance()->findSpriteFrame("light_2.png"));
    aura->stopSystem();
    return aura;
}

// Null when the frame or its texture is not loaded, so callers must test the result. It is not
// retained here; whoever keeps the trail retains it, as Unit::buildCores does.
g2d::MotionStreak* UnitEffects::makeTrail(float stroke) {
    g2d::SpriteFrame* light = g2d::SpriteFrameCache::getInstance()->findSpriteFrame("light_3.png");
    if (!light || !light->getTexture()) return nullptr;
    g2d::MotionStreak* trail =
        g2d::MotionStreak::create(0.5f, 1, stroke, g2d::Color3B::white(), light->getTexture());
    if (trail) trail->setDisplayFrame(light);
    return trail;
}

g2d::LabelAtlas* UnitEffects::numberLabel(const std::string& text) {
    if (!charMapPresent()) return nullptr;
    return g2d::LabelAtlas::create(text, kNumberCharMap, kNumberCellWidth, kNumberCellHeight,
                                   kNumberFirstChar);
}

// The number starts 30 above the given point and rises 20 more while it fades: for y 100 it goes
// from 130 to 150 in one second. It then removes itself and is not retained here, so the returned
// pointer must not be kept beyond that without a reference.
g2d::Node* UnitEffects::floatNumber(g2d::Node* parent, const std::string& text, const g2d::Color3B& color,
                                    const g2d::Vec2& at) {
    if (!parent) return nullptr;
    g2d::LabelAtlas* number = numberLabel(text);
    if (!number) return nullptr;
    number->setColor(color);
    number->setPosition(g2d::Vec2(at.x, at.y + kNumberLift));
    parent->addChild(number, kEffectDepth);
    number->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::MoveBy::create(kNumberSeconds, g2d::Vec2(0, kNumberRise)),
                           g2d::FadeOut::create(kNumberSeconds)),
        g2d::RemoveSelf::create()));
    return number;
}

// Zero or less gives a plain "0" without the sign, and 250 gives ".250".
std::string UnitEffects::damageText(std::int32_t damage) {
    if (damage <= 0) return "0";
    // The character map draws its damage sign for '.'.
    std::string text = std::to_string(damage);
    text.insert(text.begin(), '.');
    return text;
}

// Steps with the digit count: 99 shows at 0.75, 100 to 999 at 1.0 and 1000 at 1.25.
float UnitEffects::damageScale(std::int32_t damage) {
    if (damage > 999) return 1.25f;
    return damage >= 100 ? 1.0f : 0.75f;
}

namespace {

constexpr float kDamageRise = 40;
constexpr float kDamageRiseSeconds = 0.2f;
constexpr float kDamageFadeSeconds = 1.0f;
constexpr float kPartyBarX = 67;
constexpr float kPartyBarDrop = 150;

// A monster's blow shows at a fixed point near the top left, whichever target it hit: with a
// window 480 high that is (67, 330). Other blows show 30 above the target's position, moved 15
// left above 999, where damageScale also enlarges the number.
g2d::Vec2 damagePoint(const Unit& attacker, const Unit& target, std::int32_t damage) {
    if (attacker.side == Unit::SIDE_MONSTER) {
        const float height = g2d::Director::getInstance()->getWinSize().height;
        return {kPartyBarX, height - kPartyBarDrop};
    }
    const g2d::Vec2& foot = target.getPosition();
    return {foot.x + (damage > 999 ? -15.0f : 0.0f), foot.y + 30};
}

}  // namespace

g2d::Node* UnitEffects::showDamage(const Unit& attacker, const Unit& target, std::int32_t damage) {
    // A party attacker picks its label by the target's slot, so one strike can show a number over
    // several targets at once; slot 9 wraps to label 1 of 8. Other sides use label 0, so a second
    // blow replaces a number still showing.
    const std::size_t index = attacker.side == Unit::SIDE_PARTY
                                  ? static_cast<std::size_t>(target.slot) % attacker.lblDamage.size()
                                  : 0;
    g2d::LabelAtlas* number = attacker.lblDamage[index];
    g2d::Node* layer = attacker.parentNode ? attacker.parentNode : battleLayer(attacker);
    if (!number || !layer) return nullptr;
    // On the layer only while it shows; the attacker keeps it for its next blow.
    if (number->getParent() != layer) {
        // A node can have one parent at a time, so it leaves the old layer before joining the new
        // one.
        if (number->getParent()) number->removeFromParentAndCleanup(true);
        layer->addChild(number, kEffectDepth);
    }
    const bool byMonster = attacker.side == Unit::SIDE_MONSTER;
    // Stopping comes first, or the previous blow's RemoveSelf would take the label away in the
    // middle of this one.
    number->stopAllActions();
    number->setString(damageText(damage));
    number->setColor(byMonster ? g2d::Color3B(128, 128, 128) : Unit::jobTint(attacker.job));
    number->setScale(byMonster ? 1.2f : damageScale(damage));
    // The last fade left the label fully transparent.
    number->setOpacity(255);
    number->setPosition(damagePoint(attacker, target, damage));
    number->setVisible(true);
    // Rises 40 in 0.2 seconds, then fades for one second and leaves the layer, ready for reuse.
    number->runAction(
        g2d::Sequence::create(g2d::MoveBy::create(kDamageRiseSeconds, g2d::Vec2(0, kDamageRise)),
                              g2d::FadeOut::create(kDamageFadeSeconds), g2d::RemoveSelf::create()));
    return number;
}

}  // namespace KRV

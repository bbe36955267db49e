#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

namespace KRV {

class Unit;

// How each attack kind strikes: its strike animation on the battle-effect sheet and its sounds.
struct StrikeStyle {
    int animation = 3;
    float scale = 1.0f;
    const char* plainSound = "";
    const char* allSound = "";
    const char* skillSound = "";
};

// The look of a card's skill on the battle-effect sheet: its main animation (none: -1), where it plays
// (at the fighter, or at a fixed point of the screen) and the animations of its parts.
struct SkillLook {
    // A still picture of the sheet that the skill shows with its animations.
    struct Still {
        int sprite = 0;
        g2d::Vec2 at{160, 360};
        float rotation = 0;
    };
    int animation = -1;
    bool atFighter = false;
    g2d::Vec2 at{160, 360};
    float scale = 1.0f;
    std::vector<int> parts;
    float partScale = 1.0f;
    std::vector<Still> stills;
};

// The pictures, particles and numbers of the fighters' blows. Their animations and single sprites
// come from the battle-effect sheet; without that sheet they are looked up by frame name instead.
// Missing art gives an empty picture or no animation rather than a stop.
class UnitEffects {
  public:
    // The battle-effect sheet's index in the sheet registry.
    static constexpr int kEffectSheet = 13;
    // The group the battle's tick advances every 0.02 s. The skill parts the art times by group 9
    // play here too: group 9 moves only while the boss-stage light runs, and ticking it a second
    // time would speed that light up.
    static constexpr int kEffectGroup = 0;
    static constexpr int kEffectDepth = 100;
    static constexpr int kCastAnimation = 10;
    static constexpr float kCastScale = 1.8f;
    static constexpr int kPowerAnimation = 14;
    static constexpr int kMagicSprite = 79;
    static constexpr int kArrowSprite = 52;
    static constexpr int kGunSprite = 160;
    static constexpr int kHealParticles = 10;
    static constexpr int kAuraParticles = 50;

    UnitEffects() = delete;

    static constexpr int kMaxSkillParts = 4;
    static constexpr int kMaxSkillStills = 5;

    static StrikeStyle strikeStyle(int attackKind);
    // Skills 2 and 22 hit every target, 13 and 23 strike one hard; other skills have no look here.
    static SkillLook skillLook(int attackKind, int skillType);
    // The four pieces of a monster's bar come in one set per size.
    static std::string barFrameFormat(int size);
    // The entrance burst of a job (jobs out of range take the warrior's).
    static int appearAnimation(int job);
    // The fighters' numbers: one character map whose cells run from '.' (the damage sign) and '/'
    // (the heal sign) through the digits.
    static constexpr const char* kNumberCharMap = "number_1.png";
    static constexpr float kNumberCellWidth = 15;
    static constexpr float kNumberCellHeight = 20;
    static constexpr char kNumberFirstChar = '.';
    // A label of that map; null without the picture.
    static g2d::LabelAtlas* numberLabel(const std::string& text);

    // The layer the fighter's loose pieces go to: its parentNode's stand-in, the battle layer.
    static g2d::Node* battleLayer(const Unit& fighter);

    // A hidden, empty node to play the animation on; the caller owns one reference.
    static g2d::Sprite* keptEffectHolder(int animation);
    // Sprite n of the sheet (one of its modules) as a plain engine sprite; an empty one when the
    // sheet lacks it or is not loaded.
    static g2d::Sprite* makeSprite(int sprite);

    // Plays animation `animation` of the sheet once on `effect` at `at` in `parent`, at `scale` (a
    // mirrored holder stays mirrored; an additive holder blends its animation additively). The
    // animation's pictures ride on the holder, which owns the animation and leaves its parent when the
    // last frame has shown. False (and nothing added) when there is no such animation.
    static bool play(g2d::Sprite* effect, g2d::Node* parent, int animation, const g2d::Vec2& at, float scale);
    static bool isPlaying(const g2d::Sprite* effect);

    // Heal sparkles (stopped until used) and the highlight aura in the job's colour, both seeded so
    // a replay draws the same particles.
    static g2d::ParticleSystemQuad* makeHealParticles(std::uint32_t seed);
    static g2d::ParticleSystemQuad* makeAura(int job, std::uint32_t seed);
    // A fading trail of "light_3.png"; null without the picture.
    static g2d::MotionStreak* makeTrail(float stroke);

    // A number rising over a fighter and fading; null without the character map.
    static g2d::Node* floatNumber(g2d::Node* parent, const std::string& text, const g2d::Color3B& color,
                                  const g2d::Vec2& at);
    // The attacker's damage number over its target (a monster's over the party's bar); "0" for no damage.
    static g2d::Node* showDamage(const Unit& attacker, const Unit& target, std::int32_t damage);
    static std::string damageText(std::int32_t damage);
    static float damageScale(std::int32_t damage);
};

}  // namespace KRV

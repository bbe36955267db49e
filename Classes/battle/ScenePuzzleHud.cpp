// What the battle screen shows around the fight: the pools' bars and numbers, the area counter, the
// damage flash, the friend who asks for friendship before the first area, the quest fields' effects,
// the ground of the field in perspective, the names of the card sets in force, the sides' names and
// attack changes of a player-against-player battle, the world boss's counters and the boss-stage light.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sprite.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/PartyHealth.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "data/model/SetEffectList.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/effects/Camera2D.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/ZRLog.h"

namespace KRV {

// Where a pool's bar goes and which pictures it is made of.
struct ScenePuzzle::PoolBarArt {
    // A format with one number in it, filled with a BarPiece value by barPiece.
    const char* pieceFormat;  // "%d": 0 the frame, 1 normal, 2 low, 3 trailing, 4 flash fill
    g2d::Vec2 at;
    g2d::Vec2 anchor;
    // Flips each piece sideways, for the opponent's bar at the right edge.
    bool mirrored;
};

namespace {

constexpr int kDepthFriendShadow = 7;
constexpr int kDepthFriendCard = 8;
constexpr int kDepthDamageFlash = 11;
constexpr int kDepthHud = 16;
constexpr int kDepthCardSet = 30;
constexpr int kFriendCardSheet = 1;
constexpr int kDamageFlashSheet = 13;
constexpr int kDamageFlashModule = 207;
constexpr int kFrontFieldLayer = 3;
constexpr float kGroundStretch = 6;
constexpr float kFriendSeconds = 0.5f;
constexpr float kCardSetGrowSeconds = 0.2f;
constexpr float kCardSetStaySeconds = 2.0f;
constexpr float kCardSetRowGap = 25;
const g2d::Vec2 kFriendWaiting(480, 320);
const g2d::Vec2 kFriendStanding(160, 320);
const g2d::Vec2 kCardSetTitleAt(160, 410);
constexpr float kCardSetFirstRowY = 360;
constexpr float kNicknameFontSize = 10;
constexpr float kCaptionNameDrop = 34;
constexpr float kCaptionAttackDrop = 52;
constexpr float kAttackNumberScale = 0.8f;
constexpr float kAttackNumberX = 23;
// The party's number is placed from the left by kAttackNumberX, the opponent's from the right by
// this distance of 31.
constexpr float kAttackEdge = 3 + 28;
constexpr float kBuffIconX = 12;
constexpr float kBuffBob = 2;
constexpr float kBuffBobSeconds = 0.2f;
constexpr float kCounterDrop = 20;
constexpr float kBlockCounterX = 165;
constexpr float kWorldBossLogInterval = 0.1f;
constexpr int kBossLightAnimation = 0;
constexpr int kBossLightGroup = 9;
constexpr int kDepthBossLight = 13;
constexpr float kBossLightY = 10;
const char* const kWorldBossLogKey = "ScenePuzzle::worldBossLog";
const char* const kBossLightKey = "ScenePuzzle::bossStageLight";

// The fill pieces of a bar, back to front.
enum BarPiece { kPieceFrame = 0, kPieceNormal = 1, kPieceLow = 2, kPieceTrail = 3, kPieceFlash = 4 };

std::string numbered(const char* format, int value) {
    return vu::formatText(format, value);
}

g2d::Sprite* barPiece(g2d::Node* bar, const char* pieceFormat, int piece, int depth) {
    return BattleSprite::addTo(bar, numbered(pieceFormat, piece), depth);
}

// The atlas starts at '/', the character just before '0', so a label can show digits and a slash.
// The result can be null when the picture is missing, and callers check for it.
g2d::LabelAtlas* numberLabel(const std::string& text) {
    return g2d::LabelAtlas::create(text, "number_4.png", 9, 13, '/');
}

}  // namespace

// --- field ---------------------------------------------------------------------------------------------

int ScenePuzzle::fieldEffectFor(int mode, int background) {
    // Background numbers double as effect numbers: the two backgrounds that have an effect are
    // returned unchanged, and the rest, like the other modes, give FIELD_EFFECT_NONE.
    if (mode != MODE_QUEST) return FIELD_EFFECT_NONE;
    if (background == FIELD_EFFECT_FIREFLY || background == FIELD_EFFECT_BAT_EYE) return background;
    return FIELD_EFFECT_NONE;
}

float ScenePuzzle::groundTiltDegrees() {
    // The ground's camera looks from the engine's default eye, FLT_EPSILON in front of the node, at
    // a centre moved just off the axis; the angle between the two is how far the ground lies back.
    constexpr double kCentreY = 0.00000008;
    constexpr double kCentreZ = 0.0000001;
    // FLT_EPSILON is about 0.000000119, so the second argument comes to about 0.0000000192 and the
    // angle to about 76.5 degrees. Doubles are used because the result hangs on the small
    // difference between two nearly equal numbers.
    const double tilt = std::atan2(kCentreY, static_cast<double>(FLT_EPSILON) - kCentreZ);
    return static_cast<float>(tilt * 180 / std::numbers::pi);
}

void ScenePuzzle::addFieldPresentation() {
    startFieldEffect();
    layFieldGround();
    addDamageFlash();
}

void ScenePuzzle::startFieldEffect() {
    // Leaves before the stored quest is read, since the other modes have no field effect.
    if (gameMode != MODE_QUEST) return;
    // The land map stores the quest it opened; that quest's field decides the effect.
    const int quest = g2d::UserDefault::getInstance()->getIntegerForKey("DUNGEON", 0);
    switch (fieldEffectFor(gameMode, PuzzleDataSource::current().stageBackground(quest))) {
        case FIELD_EFFECT_FIREFLY:
            effectField_Firefly();
            break;
        case FIELD_EFFECT_BAT_EYE:
            effectField_BatEye();
            break;
        default:
            break;
    }
}

// Stretches and tilts the front layer of both field halves. The stretch multiplies the present
// scale, so this belongs once to each set of frames: a second call on the same sprites would give
// 36 times the height instead of 6.
void ScenePuzzle::layFieldGround() {
    const float tilt = groundTiltDegrees();
    for (std::unique_ptr<ZR_ENGINE::ZR_Frame>& half : m_fieldHalf) {
        // Index 3 needs at least four parts; a half that was not built or has fewer layers is
        // skipped.
        if (!half || half->getParts().size() <= kFrontFieldLayer) continue;
        g2d::Sprite* ground = half->getParts()[kFrontFieldLayer]->getSprite();
        if (!ground) continue;
        ground->setScaleY(ground->getScaleY() * kGroundStretch);
        g2d::Camera2D::turnNode(ground, 0, tilt);
    }
}

// Reaches the same sprites as layFieldGround through the same checks, so it has to run while
// m_fieldHalf still holds the frames that were turned.
void ScenePuzzle::forgetFieldGround() {
    for (std::unique_ptr<ZR_ENGINE::ZR_Frame>& half : m_fieldHalf) {
        if (!half || half->getParts().size() <= kFrontFieldLayer) continue;
        if (g2d::Sprite* ground = half->getParts()[kFrontFieldLayer]->getSprite())
            g2d::Camera2D::forget(ground);
    }
}

// Prepares the flash hidden, hanging from the top centre at double size. A missing sheet or module
// is replaced by an empty sprite, so m_sprDamageFlash is set either way.
void ScenePuzzle::addDamageFlash() {
    g2d::Sprite* flash = nullptr;
    if (ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kDamageFlashSheet))
        flash = sheet->createGxSprite(kDamageFlashModule);
    if (!flash) {
        ZRLog::log("ScenePuzzle: no damage flash picture, an empty one stands in");
        flash = g2d::Sprite::create();
    }
    const g2d::Size win = winSize();
    flash->setAnchorPoint(g2d::Vec2(0.5f, 1));
    flash->setPosition(g2d::Vec2(win.width / 2, win.height));
    flash->setScale(2);
    flash->setVisible(false);
    addChild(flash, kDepthDamageFlash);
    m_sprDamageFlash = flash;
}

// --- pools -----------------------------------------------------------------------------------------------

void ScenePuzzle::addPoolBars() {
    const g2d::Size win = winSize();
    if (gameMode == MODE_PVP) {
        // The bar keeps 3 below the top edge but does not rise past 567: a window 568 high puts it
        // at 565, one 600 high at 567.
        const float y = std::min(win.height - 3, 567.0f);
        addPoolBar(m_partyBar, {"hp_battle%d.png", g2d::Vec2(3, y), g2d::Vec2(0, 1), false});
        addPoolBar(m_enemyBar, {"hp_battle%d.png", g2d::Vec2(win.width - 3, y), g2d::Vec2(1, 1), true});
        m_partyPoolLabel = addPoolLabel(g2d::Vec2(8, y - 20), g2d::Vec2(0, 0.5f));
        m_enemyPoolLabel = addPoolLabel(g2d::Vec2(win.width - 8, y - 20), g2d::Vec2(1, 0.5f));
    } else {
        // The same capping for the single bar: a height of 568 gives 559.5, and from 570 upwards
        // it stays at 561.5.
        const float y = std::min(win.height - 8.5f, 561.5f);
        addPoolBar(m_partyBar, {"hp_top%d.png", g2d::Vec2(12.5f, y), g2d::Vec2(0, 0.5f), false});
        m_partyPoolLabel =
            addPoolLabel(g2d::Vec2(295, std::min(win.height - 20, 550.0f)), g2d::Vec2(1, 0.5f));
        // These three modes show which area the party is in; the world boss battle uses the space
        // under the bar for its own counters instead.
        if (gameMode == MODE_QUEST || gameMode == MODE_DEVIL || gameMode == MODE_DAILY) addAreaCounter(y);
    }
    // Bars and labels start with placeholder contents, so the party's text and fill are set here
    // in every mode. The opponent's follow below, after the return for the other modes.
    refreshPoolText(false);
    setHealthBar(PartyHealth::percentOf(m_partyHP, m_partyHpMax));
    // The height repeats the one used for the single bar, so the counters hang at a fixed distance
    // below it.
    if (gameMode == MODE_WORLD_BOSS) addWorldBossCounters(std::min(win.height - 8.5f, 561.5f));
    if (gameMode != MODE_PVP) return;
    refreshPoolText(true);
    setHealthBar_E(PartyHealth::percentOf(m_enemyHp, m_enemyHpMax));
    const float y = std::min(win.height - 3, 567.0f);
    const PuzzleDataSource& data = PuzzleDataSource::current();
    addSideCaption(m_partyCaption, data.pvpNickname(false), y, false);
    addSideCaption(m_enemyCaption, data.pvpNickname(true), y, true);
    // The captions have to exist before this call, because showAttackChange ignores a side without
    // an icon. The zeros hide the icon, number and sign until a real change arrives.
    SetChangeAttckText(0);
    SetChangeAttckText_E(0);
}

// Builds one bar as a holder with five stacked pieces and hands the four fills back through bar.
// The holder carries the position, so the pieces sit at its origin and line up by their shared
// anchor alone.
void ScenePuzzle::addPoolBar(PoolBar& bar, const PoolBarArt& art) {
    g2d::Node* holder = g2d::Node::create();
    holder->setPosition(art.at);
    addChild(holder, kDepthHud);
    barPiece(holder, art.pieceFormat, kPieceFrame, 0);
    bar.trailFill = barPiece(holder, art.pieceFormat, kPieceTrail, 1);
    // The normal and low fills share a depth and lie on top of each other, above the trailing fill
    // and below the flash.
    bar.normalFill = barPiece(holder, art.pieceFormat, kPieceNormal, 2);
    bar.lowFill = barPiece(holder, art.pieceFormat, kPieceLow, 2);
    bar.flashFill = barPiece(holder, art.pieceFormat, kPieceFlash, 3);
    // The cast to Sprite holds because each child of the holder comes from barPiece. Adding
    // another kind of node before this loop would break it.
    for (g2d::Node* piece : holder->getChildren()) {
        piece->setAnchorPoint(art.anchor);
        if (art.mirrored) static_cast<g2d::Sprite*>(piece)->setFlipX(true);
    }
    bar.flashFill->setVisible(false);
}

g2d::LabelAtlas* ScenePuzzle::addPoolLabel(const g2d::Vec2& at, const g2d::Vec2& anchor) {
    g2d::LabelAtlas* label = numberLabel("0");
    if (!label) return nullptr;  // the label logged the missing picture; the pool still counts
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    addChild(label, kDepthHud);
    return label;
}

// Lays caption, current number, divider and total from left to right, with x moving past each
// picture's width plus a small gap. If the number label is missing, x does not move and the
// divider follows the caption directly.
void ScenePuzzle::addAreaCounter(float barY) {
    g2d::Sprite* caption = BattleSprite::addTo(this, "stage_mini.png", kDepthHud);
    caption->setAnchorPoint(g2d::Vec2(0, 0.5f));
    const float y = barY - 20;
    caption->setPosition(g2d::Vec2(12.5f, y));
    float x = 12.5f + caption->getContentSize().width + 4;
    // The width is measured while the label reads "1"; showAreaNumber later changes the text and
    // leaves the divider and total where they are.
    m_areaNumberLabel = numberLabel("1");
    if (m_areaNumberLabel) {
        m_areaNumberLabel->setAnchorPoint(g2d::Vec2(0, 0.5f));
        m_areaNumberLabel->setPosition(g2d::Vec2(x, y));
        addChild(m_areaNumberLabel.get(), kDepthHud);
        x += m_areaNumberLabel->getContentSize().width + 2;
    }
    g2d::Sprite* divide = BattleSprite::addTo(this, "num_stat_divide.png", kDepthHud);
    divide->setAnchorPoint(g2d::Vec2(0, 0.5f));
    divide->setPosition(g2d::Vec2(x, y));
    x += divide->getContentSize().width + 2;
    if (g2d::LabelAtlas* total = numberLabel(std::to_string(totalArea))) {
        total->setAnchorPoint(g2d::Vec2(0, 0.5f));
        total->setPosition(g2d::Vec2(x, y));
        addChild(total, kDepthHud);
    }
}

// The text itself is kept in the side's PoolBar; a label that could not be created is passed over,
// and the pool goes on counting without it.
void ScenePuzzle::showPoolText(bool opponent) {
    if (g2d::LabelAtlas* label = poolLabel(opponent))
        label->setString(opponent ? m_enemyBar.text : m_partyBar.text);
}

void ScenePuzzle::showAreaNumber() {
    // m_areaIndex counts from zero, so the first area, index 0, is shown as 1.
    if (m_areaNumberLabel) m_areaNumberLabel->setString(std::to_string(m_areaIndex + 1));
}

// --- the two sides of a player-against-player battle ------------------------------------------------------

void ScenePuzzle::addSideCaption(SideCaption& caption, const std::string& name, float barY, bool opponent) {
    const float width = winSize().width;
    // Offsets are written once for the left side and mirrored by this sign. With a window 320
    // wide, the party's nickname starts at x 8 and the opponent's ends at 320 - 8 = 312.
    const float side = opponent ? -1.0f : 1.0f;
    const float edge = opponent ? width : 0.0f;
    const g2d::Vec2 anchor(opponent ? 1.0f : 0.0f, 0.5f);
    const std::string font = GameData::getInstance()->getFontName();
    if (g2d::LabelTTF* nickname = g2d::LabelTTF::create(name, font, kNicknameFontSize)) {
        nickname->setAnchorPoint(anchor);
        nickname->setPosition(g2d::Vec2(edge + side * 8, barY - kCaptionNameDrop));
        addChild(nickname, kDepthHud);
        caption.nickname = nickname;
    }
    const float y = barY - kCaptionAttackDrop;
    // showAttackChange takes this icon as the proof that the caption was built, and then uses the
    // sign without a check, so both have to be created together.
    caption.buffIcon = BattleSprite::addTo(this, "battle_atk_buff.png", kDepthHud);
    caption.buffIcon->setPosition(g2d::Vec2(edge + side * kBuffIconX, y));
    // The icon bobs for as long as the battle lasts; it is only ever hidden.
    caption.buffIcon->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::MoveBy::create(kBuffBobSeconds, g2d::Vec2(0, kBuffBob)),
                              g2d::MoveBy::create(kBuffBobSeconds, g2d::Vec2(0, -kBuffBob)))));
    // The number may be missing while the icon and sign exist; the pointer then keeps its earlier
    // value and showAttackChange works without a number.
    if (GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1)) {
        number->setAnchorPoint(anchor);
        number->setScale(kAttackNumberScale);
        number->setPosition(g2d::Vec2(opponent ? width - kAttackEdge : kAttackNumberX, y));
        // This starting value is not seen yet: addPoolBars hides both sides right after building
        // them, and the number is set anew before it is shown.
        number->setNumber(opponent ? kPvpAttackShownAtStart : 0);
        addChild(number, kDepthHud);
        caption.attackNumber = number;
    }
    // The sign gets no position here, since its place depends on the width of the number it stands
    // beside. showAttackChange sets it with each visible change.
    caption.attackSign = BattleSprite::addTo(this, "battle_att.png", kDepthHud);
    caption.attackSign->setAnchorPoint(anchor);
}

void ScenePuzzle::SetChangeAttckText(int value) {
    showAttackChange(m_partyCaption, value, false);
}

void ScenePuzzle::SetChangeAttckText_E(int value) {
    showAttackChange(m_enemyCaption, value, true);
}

// Shows a change of 1 or more and hides the whole group for zero or a negative value. The sign
// goes on the inner side of the number, so it moves as the number gets wider.
void ScenePuzzle::showAttackChange(SideCaption& caption, int value, bool opponent) {
    if (!caption.buffIcon) return;  // only a player-against-player battle shows attack changes
    const bool shown = value >= 1;
    caption.buffIcon->setVisible(shown);
    caption.attackSign->setVisible(shown);
    if (caption.attackNumber) caption.attackNumber->setVisible(shown);
    if (!shown) return;
    float numberWidth = 0;
    if (caption.attackNumber) {
        // The new value has to be set before the width is read, or the sign would be placed for
        // the old number.
        caption.attackNumber->setNumber(value);
        numberWidth = caption.attackNumber->getContentSize().width;
    }
    const float shift = numberWidth * kAttackNumberScale;
    // With a number 20 wide, the shift is 20 * 0.8 = 16. The party's sign then starts at 16 + 23 =
    // 39; in a window 320 wide the opponent's sign ends at 320 - 31 - 16 = 273. Without a number
    // the shift is zero.
    const float x = opponent ? winSize().width - kAttackEdge - shift : shift + kAttackNumberX;
    caption.attackSign->setPosition(g2d::Vec2(x, caption.buffIcon->getPosition().y));
}

// --- the world boss's counters ---------------------------------------------------------------------------

void ScenePuzzle::addWorldBossCounters(float barY) {
    const float y = barY - kCounterDrop;
    m_wbDamageLabel = addCounter("h_damage.png", g2d::Vec2(12.5f, y));
    m_wbBlockLabel = addCounter("h_block.png", g2d::Vec2(kBlockCounterX, y));
    // Shown once directly, so the first figures do not wait for the timer's first interval.
    showWorldBossLog();
    // Hits and clears add to the running scores from many places; the counters follow them here.
    schedule([this](float) { showWorldBossLog(); }, kWorldBossLogKey, kWorldBossLogInterval);
}

// Places the plate and puts the number 4 to the right of it. If the label cannot be made, the
// plate stays and null is returned, which showWorldBossLog skips.
g2d::LabelAtlas* ScenePuzzle::addCounter(const char* caption, const g2d::Vec2& at) {
    g2d::Sprite* plate = BattleSprite::addTo(this, caption, kDepthHud);
    plate->setAnchorPoint(g2d::Vec2(0, 0.5f));
    plate->setPosition(at);
    g2d::LabelAtlas* number = numberLabel("0");
    if (!number) return nullptr;
    number->setAnchorPoint(g2d::Vec2(0, 0.5f));
    number->setPosition(g2d::Vec2(at.x + plate->getContentSize().width + 4, at.y));
    addChild(number, kDepthHud);
    return number;
}

// Reads the running totals from the shared WorldBossResult, not from this scene, so whoever adds
// to them has no need to tell the labels.
void ScenePuzzle::showWorldBossLog() {
    const WorldBossResult& scores = WorldBossResult::inst();
    if (m_wbDamageLabel) m_wbDamageLabel->setString(std::to_string(scores.damageCount));
    if (m_wbBlockLabel) m_wbBlockLabel->setString(std::to_string(scores.blockCount));
}

// --- the boss stage's light ------------------------------------------------------------------------------

void ScenePuzzle::showBossStageLight(bool on) {
    // Switching off stops and hides the light but keeps it built for the next time. It also works
    // when the light was never built.
    if (!on) {
        if (m_bossStageAnimation) {
            m_bossStageAnimation->stop();
            m_bossStageAnimation->setVisible(false);
        }
        unschedule(kBossLightKey);
        return;
    }
    // The light is built the first time it is wanted. If that fails nothing is scheduled, and the
    // next call with on set tries again.
    if (!m_bossStageAnimation && !buildBossStageLight()) return;
    m_bossStageAnimation->setVisible(true);
    m_bossStageAnimation->play(ZR_ENGINE::ZR_Animation::kModeLoop);
    // Clears an earlier timer under the same key, so switching on twice still leaves one tick
    // running.
    unschedule(kBossLightKey);
    schedule([this](float) { tickBossStageLight(); }, kBossLightKey, TICK_INTERVAL);
}

bool ScenePuzzle::buildBossStageLight() {
    if (m_sprBoard) {
        // The engine's current parent is shared, so it is pointed at this scene just for the
        // creation and then put back; otherwise later pictures would be attached to the wrong
        // node.
        g2d::Node* previous = ZR_ENGINE::ZR_Engine::getCurrentParent();
        ZR_ENGINE::ZR_Engine::setCurrentParent(this);
        m_bossStageAnimation.reset(m_sprBoard->createAnimation(kBossLightAnimation, kDepthBossLight));
        ZR_ENGINE::ZR_Engine::setCurrentParent(previous);
    }
    // Covers both a missing board sheet and a sheet that gives no animation.
    if (!m_bossStageAnimation) {
        ZRLog::log("ScenePuzzle: the board sheet has no boss-stage light, the stage stays unlit");
        return false;
    }
    // The engine is handed a plain pointer while m_bossStageAnimation keeps ownership. The group
    // number has to match the one tickBossStageLight updates, or the light would stand still.
    ZR_ENGINE::ZR_Engine::registerAnimation(m_bossStageAnimation.get(), kBossLightGroup);
    m_bossStageAnimation->setPosition(g2d::Point(winSize().width / 2, kBossLightY));
    m_bossStageAnimation->setBlendFunc(g2d::BlendFunc::additive());
    return true;
}

void ScenePuzzle::tickBossStageLight() {
    // The light has its own update group, so it moves on while the loop waits on dialogs.
    ZR_ENGINE::ZR_Engine::updateAnimation(kBossLightGroup);
}

// --- the friend who asks for friendship ------------------------------------------------------------------

void ScenePuzzle::addFriendCard() {
    m_friendCardShadow = BattleSprite::addTo(this, "shadow_normal_default.png", kDepthFriendShadow);
    m_friendCardShadow->setPosition(kFriendWaiting);
    g2d::Node* holder = g2d::Node::create();
    // The fades act on the holder; without cascading, the card's picture inside it would not fade
    // along.
    holder->setCascadeOpacityEnabled(true);
    holder->setPosition(kFriendWaiting);
    addChild(holder, kDepthFriendCard);
    // The holder is stored before the picture is looked up, so bringing and hiding the friend
    // works even when the card has no picture.
    m_friendCard = holder;

    const int leaderCard = PuzzleDataSource::current().friendLeaderCard();
    ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kFriendCardSheet);
    if (sheet) m_friendCardFrame.reset(sheet->createFrame(leaderCard));
    if (!m_friendCardFrame) {
        ZRLog::log("ScenePuzzle: no picture of the friend's card %d, only its shadow shows", leaderCard);
        return;
    }
    // The frame is attached under the holder by way of the shared current parent, which is
    // restored afterwards. Its position of zero is relative to the holder, so it travels with it.
    g2d::Node* previous = ZR_ENGINE::ZR_Engine::getCurrentParent();
    ZR_ENGINE::ZR_Engine::setCurrentParent(holder);
    m_friendCardFrame->setPosition(g2d::Vec2());
    m_friendCardFrame->setFlipX(true);
    ZR_ENGINE::ZR_Engine::setCurrentParent(previous);
}

// Both nodes wait at x 480 and go to x 160 while fading in over the same half second. Opacity is
// set to zero first so the fade starts from nothing.
void ScenePuzzle::bringFriendCard() {
    for (g2d::Node* picture :
         {static_cast<g2d::Node*>(m_friendCard.get()), static_cast<g2d::Node*>(m_friendCardShadow.get())}) {
        if (!picture) continue;
        picture->setOpacity(0);
        picture->runAction(g2d::Spawn::create(g2d::FadeIn::create(kFriendSeconds),
                                              g2d::MoveTo::create(kFriendSeconds, kFriendStanding)));
    }
}

// Hides by opacity alone: both nodes stay in the scene and keep their places.
void ScenePuzzle::hideFriendCard() {
    if (m_friendCard) m_friendCard->setOpacity(0);
    if (m_friendCardShadow) m_friendCardShadow->setOpacity(0);
}

// Frees the frame that draws the card, while the holder and the shadow remain children of the
// scene.
void ScenePuzzle::releaseFriendCard() {
    m_friendCardFrame.reset();
}

void ScenePuzzle::releasePresentation() {
    releaseFriendCard();
    // The timers are stopped before the animation is destroyed, so no light tick is left scheduled
    // for an object that has gone.
    unschedule(kWorldBossLogKey);
    unschedule(kBossLightKey);
    m_bossStageAnimation.reset();
}

// --- card sets -------------------------------------------------------------------------------------------

void ScenePuzzle::displayCardSet() {
    // The effects are checked before the list is read. With no list or an empty one nothing
    // appears, not even the title.
    CardSet_CheckEffectAll();
    const std::vector<SetEffect>* sets = setEffectsOf(gameMode);
    if (!sets || sets->empty()) return;
    const vu::Localization* texts = vu::Localization::instance();
    addCardSetCaption(texts->getValue("CARD", "BTN_SET_EFFECT"), kCardSetTitleAt, 80, 0, kCardSetTitleName,
                      true);
    for (std::size_t i = 0; i < sets->size(); ++i) {
        // Each bar starts when the one above it has finished growing: the third set, index 2, sits
        // at 360 - 50 = 310 and starts after 0.4 seconds.
        const float row = static_cast<float>(i);
        const std::string name = texts->getValue("CARD_SET", "SET_" + std::to_string((*sets)[i].key));
        addCardSetCaption(name, g2d::Vec2(160, kCardSetFirstRowY - kCardSetRowGap * row), 100,
                          kCardSetGrowSeconds * row, kCardSetBarName, false);
    }
}

void ScenePuzzle::addCardSetCaption(const std::string& text, const g2d::Vec2& at, float maxWidth, float delay,
                                    const char* name, bool title) {
    g2d::Sprite* plate = BattleSprite::addTo(
        this, title ? "battle_setskill_title.png" : "battle_setskill_bar.png", kDepthCardSet);
    plate->setName(name);
    plate->setPosition(at);
    // Starts at nothing, because the first ScaleTo below grows the plate to full size.
    plate->setScale(0);
    const std::string font = GameData::getInstance()->getFontName();
    if (g2d::LabelTTF* label = g2d::LabelTTF::create(text, font, title ? 14.0f : 12.0f)) {
        label->setColor(g2d::Color3B::white());
        const float width = label->getContentSize().width;
        // Long text is shrunk to fit and short text is left alone: a name 160 wide in a bar that
        // allows 100 is scaled to 0.625.
        if (width > maxWidth) label->setScale(maxWidth / width);
        label->setPosition(vu::contentCentre(plate));
        plate->addChild(label, 1);
    }
    // The title folds away sideways, each set's bar upwards.
    g2d::FiniteTimeAction* fold = title ? g2d::ScaleTo::create(kCardSetGrowSeconds, 0, 1)
                                        : g2d::ScaleTo::create(kCardSetGrowSeconds, 1, 0);
    // A plate lasts its delay plus 0.2 seconds growing, 2 staying and 0.2 folding, then removes
    // itself and the label it carries. No pointer to it is kept here.
    plate->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(delay), g2d::ScaleTo::create(kCardSetGrowSeconds, 1.0f),
                              g2d::DelayTime::create(kCardSetStaySeconds), fold, g2d::RemoveSelf::create()));
}

}  // namespace KRV

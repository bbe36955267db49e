// The result panels: each builder removes the screen's children and places every node of its panel
// in its final state; the entrances then hide the nodes and bring them in.
#include <cstdlib>

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/RewardModel.h"
#include "data/model/SetEffectList.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/events/SceneDevilCastle.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

// Builds the resting state of each result panel from data that is already stored: account, reward,
// battle and boss models, plus static members of other scenes. Each showSkipped method starts with
// addFrame, which clears the screen, and then adds its own pieces; victory and defeat also pick a
// bottom strip by game mode. The link to the entrances is the node tag: they find nodes by tag and
// move or scale them from the values set here, so a tag, position or resting scale changed here
// also changes the animation. Builders that receive a strip do nothing when it is null, so a
// failed layer costs its rows but not the panel.
constexpr float kStripWidth = 320;
constexpr float kStripBottom = 40;
constexpr float kStripHeight = 60;
// Five row steps of 16 points, where the normal 60-point strip has four steps of 15; the extra row
// is the booster bonus.
constexpr float kBoosterStripHeight = 80;
constexpr int kBoosterItem = 13;
constexpr int kBoosterSlot = 3;
// The entrances file has its own constant with this value, and its card animations end at it. The
// two must stay equal, or the card would rest at a different size with and without the entrance.
constexpr float kCardScale = 0.67f;
// Left edge of the PvP labels; kPvpValueX below is the right edge of the values, so longer numbers
// grow towards the labels.
constexpr float kPvpLabelX = 70;
constexpr float kPvpValueX = 250;
constexpr float kRowGapAfterStreak = 5;
constexpr float kValueRowWidth = 300;
constexpr float kStreakTextWidth = 150;
constexpr float kLoseStreakTextWidth = 170;
constexpr float kBonusLabelWidth = 130;
// Room between the opening bracket and the difference text; the arrow is drawn from the far end of
// this gap.
constexpr float kBracketBefore = 20;
constexpr float kRankBeforeBracket = 2;
constexpr float kSetBonusSmall = 1.3f;
constexpr float kSetBonusLarge = 1.5f;
// Keys of the quest set effects that raise gold; goldMultiplier ignores effects with other keys.
constexpr int kSetBonusSmallKey = 24;
constexpr int kSetBonusLargeKey = 25;
constexpr int kStagesPerStone = 36;

const g2d::Color3B kLightBlue(0, 174, 255);
const g2d::Color3B kWinRed(204, 0, 26);
const g2d::Color3B kLoseBlue(0, 115, 204);
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;

using vu::text;

// Read on each call and not stored in a constant, so the positions follow the engine's current
// window size.
g2d::Size window() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE;
}

g2d::Point centre() {
    return g2d::Point(window().width / 2, window().height / 2);
}

g2d::Point top() {
    return g2d::Point(window().width / 2, window().height);
}

// Only shrinks: a 200-point label with a limit of 150 gets scale 0.75, while one of 120 keeps its
// scale. The scale is uniform, so the text also gets lower. With a positive limit, a zero width
// never reaches the division.
void fitWidth(g2d::Node* node, float most) {
    if (node == nullptr) return;
    const float width = node->getContentSize().width;
    if (width > most) node->setScale(most / width);
}

// A negative tag leaves the label untagged. Only labels that an entrance must find again, such as
// the level-up texts, need one.
g2d::LabelTTF* addText(g2d::Node* parent, const std::string& value, float size, const g2d::Color3B& colour,
                       const g2d::Point& at, int flags, int tag = -1) {
    g2d::LabelTTF* label = vu::addLabel(parent, value, nullptr, size, colour, at, 1, flags);
    if (label && tag >= 0) label->setTag(tag);
    return label;
}

// Gives the x at which a neighbour can start, so the label has to be placed, and shrunk if needed,
// before this is called. A missing label counts as 0, which moves the neighbour to the left end
// instead of failing.
float rightEdge(const g2d::Node* node) {
    return node ? vu::getRect(node).getMaxX() : 0;
}

bool pvpBooster() {
    return SceneBattleReady::m_checkItemKey[kBoosterSlot] == kBoosterItem;
}

// The strip starts at the left window edge, 40 points above the bottom. Its tag lets the win and
// lose entrances slide it in with its rows, which are its children; the continue button is added
// once it has arrived.
g2d::LayerColor* addStrip(g2d::Node* parent, const g2d::Color4B& colour, float height) {
    g2d::LayerColor* strip =
        vu::addLayerColor(parent, colour, g2d::Size(kStripWidth, height), g2d::Point(0, kStripBottom), 2,
                          vu::kAlignBottom | vu::kAlignLeft);
    if (strip) strip->setTag(SceneResult::kTagStrip);
    return strip;
}

// Width and height are the size of one digit cell in the sheet, whose first cell is '0'. A sheet
// that fails to load gives null, and the panel goes on without the number.
g2d::Node* addDigits(g2d::Node* parent, int value, const char* sheet, int width, int height,
                     const g2d::Point& at, int flags) {
    g2d::LabelAtlas* digits = g2d::LabelAtlas::create(std::to_string(value), sheet, width, height, '0');
    if (digits == nullptr) return nullptr;
    vu::setAnchorAlignment(digits, flags, at);
    parent->addChild(digits, 1);
    return digits;
}

}  // namespace

// Effects do not stack, and the last match in the list wins: keys 24 then 25 give 1.5, and 25 then
// 24 give 1.3. Without a match the result is exactly 1, which goldText and addQuestRows compare
// against.
float SceneResult::goldMultiplier(const std::vector<SetEffect>& questEffects) {
    float multiplier = 1;
    for (const SetEffect& effect : questEffects) {
        if (effect.key == kSetBonusSmallKey)
            multiplier = kSetBonusSmall;
        else if (effect.key == kSetBonusLargeKey)
            multiplier = kSetBonusLarge;
    }
    return multiplier;
}

// The gold passed in already contains the bonus, so the base is worked back by division and cut to
// a whole number. With 100 gold and 1.5 the base is 66 and the text "66(+34)". Taking the bonus as
// the remainder keeps the two parts adding up to the total in spite of the cut.
std::string SceneResult::goldText(int gold, float multiplier) {
    if (multiplier == 1) return std::to_string(gold);
    const int base = static_cast<int>(static_cast<float>(gold) / multiplier);
    return vu::format("%d(+%d)", base, gold - base);
}

// Below the goal the text names the next win, so a streak of 2 shows 3. From kStreakGoal on, the
// other text is used and the number stays at the goal however long the streak gets.
std::string SceneResult::challengeText(int streak) {
    if (streak < kStreakGoal) return vu::formatText(text("BATTLE", "CHALLENGE_WIN"), streak + 1);
    return vu::formatText(text("BATTLE", "CHALLENGE_END"), kStreakGoal);
}

// --- the common frame --------------------------------------------------------------------------------

void SceneResult::addFrame(const char* plate, const char* caption, bool withCard) {
    // Everything from an earlier panel goes, so this has to run before a builder adds its first
    // node; anything added earlier would be lost.
    removeAllChildrenWithCleanup(true);
    // The label may have gone with the children, so the pointer is reset and cannot be used after
    // them.
    talkLabel_ = nullptr;
    const g2d::Point middle = centre();
    if (g2d::Sprite* back = vu::addSprite(this, "main_bg.jpg", middle, 0, vu::kAlignCenter))
        back->setScale(GameData::getInstance()->getRetina() ? 1.6f : 0.8f);
    // The dim layer shares depth 0 with the background, so only the order of adding puts it on
    // top. Adding it first would leave the picture undimmed.
    if (g2d::LayerColor* dim = vu::addLayerColor(this, g2d::Color4B(0, 0, 0, 168), window(), g2d::Point(0, 0),
                                                 0, vu::kAlignBottom | vu::kAlignLeft))
        dim->setTag(kTagDim);
    // Panels that pass false put their own plate in the centre under the same tag, kTagCentre, so
    // a screen has one centre node for the entrances to find.
    if (withCard) addLeaderCard();
    if (g2d::Sprite* banner =
            vu::addSpriteFrame(this, "effectimg_1.png", top() - g2d::Point(0, 40), 3, vu::kAlignCenter))
        banner->setTag(kTagBanner);
    // Level up passes null here and adds its own title under kTagPlate, so bringInTitle works the
    // same way for it.
    if (plate == nullptr) return;
    g2d::Sprite* title = vu::addSpriteFrame(this, plate, top() - g2d::Point(0, 40), 4, vu::kAlignCenter);
    if (title == nullptr) return;
    title->setTag(kTagPlate);
    title->setName("title_plate");
    const g2d::Size size = title->getContentSize();
    // The caption is a child of the plate and placed in the plate's own coordinates, so it drops
    // and scales with the plate in the entrances.
    vu::addSpriteFrame(title, caption, g2d::Point(size.width / 2, size.height / 2 - 7), 1, vu::kAlignCenter);
}

// An empty leader slot leaves the panel without a card.
void SceneResult::addLeaderCard() {
    // PvP shows the first slot of the battle party; the other modes show the first slot of the
    // quest party.
    UserInfo* user = UserInfo::instance();
    Card* leader =
        ScenePuzzle::gameMode == ScenePuzzle::MODE_PVP ? user->getBattleParty(0) : user->getQuestParty(0);
    if (leader == nullptr) return;
    g2d::Node* card = leader->createCardView(2);
    if (card == nullptr) return;
    card->setPosition(centre() + g2d::Point(0, 20));
    card->setScale(kCardScale);
    card->setTag(kTagCentre);
    addChild(card, 2);
}

// --- victory -----------------------------------------------------------------------------------------

void SceneResult::showSkippedWin() {
    // The frame comes first because it clears the screen and adds the card that the shine below
    // depends on.
    addFrame("effectimg_8.png", "effect_win.png", true);
    if (g2d::Sprite* glow = vu::addSpriteFrame(this, "skilleffectui_1.png", centre() + g2d::Point(0, 20), 1,
                                               vu::kAlignCenter)) {
        // Found again by bringInWinner, which stops the pulse started here, grows the glow from
        // 0.3 and ends at this same 1.4 before pulsing again. Change both places together.
        glow->setTag(kTagGlow);
        glow->setScale(1.4f);
        cardGlowFadeInOut(this, glow);
    }
    // The shine takes its position from the card, so it needs the card in place. In the animated
    // entrance this shine is removed, and a new one starts once the card has arrived.
    if (g2d::Node* card = getChildByTag(kTagCentre)) cardEffect(this, card);
    addWinStrip();
}

void SceneResult::addWinStrip() {
    switch (ScenePuzzle::gameMode) {
        case ScenePuzzle::MODE_WORLD_BOSS:
            addWorldBossRows(addStrip(this, g2d::Color4B(0, 0, 0, 255), kStripHeight));
            break;
        case ScenePuzzle::MODE_PVP: {
            // Read once and used for both the strip height and the row count; if the two
            // disagreed, the rows would no longer fit the strip.
            const bool booster = pvpBooster();
            addPvpWinRows(
                addStrip(this, g2d::Color4B(0, 0, 0, 255), booster ? kBoosterStripHeight : kStripHeight),
                booster);
            break;
        }
        // Modes without a strip of their own get the quest rows with experience and gold.
        default:
            addQuestRows(addStrip(this, g2d::Color4B(255, 255, 255, 76), kStripHeight));
    }
}

// Shared by victory and defeat; only the strip's colour differs. On the 60-point strip the rows
// lie at y 40 and 20, with labels starting at x 90 and values ending at x 230.
void SceneResult::addWorldBossRows(g2d::Node* strip) {
    if (strip == nullptr) return;
    const WorldBossResult& scores = WorldBossResult::inst();
    const float middle = strip->getContentSize().height / 2;
    const float x = kStripWidth / 2;
    const struct {
        const char* key;
        int value;
        float y;
    } rows[] = {{"DAMAGE", scores.damageCount, middle + 10},
                {"BLOCKEN_BLOCK", scores.blockCount, middle - 10}};
    for (const auto& row : rows) {
        addText(strip, text("WORLDBOSS", row.key), 12, vu::kGrey, g2d::Point(x - 70, row.y), kLeftMiddle);
        addText(strip, GameData::convertToNumberComma(row.value), 12, vu::kYellow, g2d::Point(x + 70, row.y),
                kRightMiddle);
    }
}

void SceneResult::addPvpWinRows(g2d::Node* strip, bool booster) {
    if (strip == nullptr) return;
    const BattleMyInfo& after = BattleModel::inst().myBattleResult;
    const float height = strip->getContentSize().height;
    // One step more than there are rows, which leaves a step free at the top and the bottom.
    // Without the booster, 60 / 4 gives rows at 45, 30 and 15; with it, 80 / 5 gives 64, 48, 32
    // and 16.
    const float step = height / (booster ? 5 : 4);
    const float first = height - step;
    g2d::LabelTTF* streak =
        addText(strip, vu::format("%d", after.winningStreak) + text("BATTLE", "WINNING_STREAK"), 14,
                vu::kOrange, g2d::Point(kPvpLabelX, first), kLeftMiddle);
    // Starts 5 points after the streak text, whose width changes with the number and the language,
    // and is then limited to 150 points.
    g2d::LabelTTF* challenge =
        addText(strip, challengeText(after.winningStreak), 12, vu::kGrey,
                g2d::Point(rightEdge(streak) + kRowGapAfterStreak, first), kLeftMiddle);
    fitWidth(challenge, kStreakTextWidth);
    addText(strip, text("BATTLE", "GAIN_BP"), 12, vu::kGrey, g2d::Point(kPvpLabelX, first - step),
            kLeftMiddle);
    addText(strip, vu::format("+%d", after.getBattlePoint), 12, kLightBlue,
            g2d::Point(kPvpValueX, first - step), kRightMiddle);
    // The third row belongs to the rank unless the booster row takes it and moves the rank one
    // step down.
    float rankY = first - 2 * step;
    if (booster) {
        g2d::LabelTTF* bonus = addText(strip, text("BATTLE", "GAIN_BP_PLUS"), 12, vu::kGrey,
                                       g2d::Point(kPvpLabelX, rankY), kLeftMiddle);
        // Shrunk before the icon is added, because the icon starts at this label's right edge.
        // From x 70 the label then ends at 200 at most, which leaves 50 points for the icon and
        // the value.
        fitWidth(bonus, kBonusLabelWidth);
        if (g2d::Sprite* item = vu::addSpriteFrame(strip, "battle_item_bc.png",
                                                   g2d::Point(rightEdge(bonus), rankY), 1, kLeftMiddle))
            item->setScale(0.3f);
        addText(strip, vu::format("+%d", after.bonusBattlePoint), 12, kLightBlue,
                g2d::Point(kPvpValueX, rankY), kRightMiddle);
        rankY -= step;
    }
    addRankRow(strip, rankY, true);
}

// Same layout as the victory rows without a booster: the 60-point strip gives y 45, 30 and 15. A
// booster adds no row after a defeat, so the strip keeps its normal height.
void SceneResult::addPvpLoseRows(g2d::Node* strip) {
    if (strip == nullptr) return;
    const BattleMyInfo& after = BattleModel::inst().myBattleResult;
    const float step = strip->getContentSize().height / 4;
    const float first = 3 * step;
    // The text counts the attempt after the stored streak: a winningStreak of 0 shows 1.
    g2d::LabelTTF* lose =
        addText(strip, vu::formatText(text("BATTLE", "CHALLENGE_LOSE"), after.winningStreak + 1), 12,
                vu::kGrey, g2d::Point(kPvpLabelX, first), kLeftMiddle);
    fitWidth(lose, kLoseStreakTextWidth);
    addText(strip, text("BATTLE", "GAIN_BP"), 12, vu::kGrey, g2d::Point(kPvpLabelX, first - step),
            kLeftMiddle);
    addText(strip, vu::format("+%d", after.getBattlePoint), 12, kLightBlue,
            g2d::Point(kPvpValueX, first - step), kRightMiddle);
    addRankRow(strip, first - 2 * step, false);
}

// Read left to right: the new daily rank, "(", the arrow over the blank that opens " %d )".
void SceneResult::addRankRow(g2d::Node* strip, float y, bool won) {
    const BattleModel& battle = BattleModel::inst();
    const int before = battle.myBattleInfo.rankDaily;
    const int after = battle.myBattleResult.rankDaily;
    const g2d::Color3B& bracketColour = won ? kWinRed : kLoseBlue;
    addText(strip, text("BATTLE", "RANKING_CHANGE"), 12, vu::kGrey, g2d::Point(kPvpLabelX, y), kLeftMiddle);
    // Holds the size of the change without its sign: ranks 120 and 95 give 25. The direction is
    // shown by the arrow, which, like the colour, is chosen by the won argument and not by
    // comparing the ranks.
    g2d::LabelTTF* difference = addText(strip, vu::format(" %d )", std::abs(before - after)), 12,
                                        bracketColour, g2d::Point(kPvpValueX, y), kRightMiddle);
    // If the difference text is 24 points wide, this is 250 - 24 = 226, the bracket starts at 206
    // and the rank ends at 204. Without the label the row is laid out from 250 itself.
    const float start = difference ? vu::getRect(difference).getMinX() : kPvpValueX;
    vu::addSpriteFrame(strip, won ? "list_selectbox_up.png" : "list_selectbox_down.png", g2d::Point(start, y),
                       2, kLeftMiddle);
    g2d::LabelTTF* bracket =
        addText(strip, "(", 12, bracketColour, g2d::Point(start - kBracketBefore, y), kLeftMiddle);
    const float bracketStart = bracket ? vu::getRect(bracket).getMinX() : start - kBracketBefore;
    addText(strip, std::to_string(after), 12, vu::kOrange, g2d::Point(bracketStart - kRankBeforeBracket, y),
            kRightMiddle);
}

// Uses the constant strip height, so it expects a strip of kStripHeight, as addWinStrip makes it.
// The heading is at y 43 and the numbers at y 17; each number ends 5 points before its icon, so
// its length never moves the icon.
void SceneResult::addQuestRows(g2d::Node* strip) {
    if (strip == nullptr) return;
    const RewardModel& reward = RewardModel::inst();
    const float middle = kStripHeight / 2;
    const float x = kStripWidth / 2;
    addText(strip, text("RESULT", "WIN_DESC"), 14, vu::kWhite, g2d::Point(x, middle + 13), vu::kAlignCenter);
    const float row = middle - 13;
    vu::addLabelWithStroke(strip, vu::format("+%d", reward.gainedExp), nullptr, 16, vu::kBlack, vu::kYellow,
                           g2d::Point(x - 85, row), 1, kRightMiddle);
    vu::addSpriteFrame(strip, "exp.png", g2d::Point(x - 80, row), 1, kLeftMiddle);
    const float multiplier = goldMultiplier(SetEffectList::inst().quest);
    // The text with a bonus in brackets is longer, so it is set in 14 instead of 16.
    addText(strip, goldText(reward.gainedGold, multiplier), multiplier == 1 ? 16 : 14, vu::kYellow,
            g2d::Point(x + 75, row), kRightMiddle);
    vu::addSpriteFrame(strip, "gold_k.png", g2d::Point(x + 80, row), 1, kLeftMiddle);
}

// --- defeat ------------------------------------------------------------------------------------------

void SceneResult::showSkippedLose() {
    addFrame("effectimg_9.png", "effect_defeat.png", true);
    addLoseStrip();
}

// Takes the same three mode branches as addWinStrip; the default shows one centred sentence, since
// no reward is listed after a defeat.
void SceneResult::addLoseStrip() {
    switch (ScenePuzzle::gameMode) {
        case ScenePuzzle::MODE_WORLD_BOSS:
            addWorldBossRows(addStrip(this, g2d::Color4B(0, 0, 0, 153), kStripHeight));
            break;
        case ScenePuzzle::MODE_PVP:
            addPvpLoseRows(addStrip(this, g2d::Color4B(0, 0, 0, 255), kStripHeight));
            break;
        default:
            if (g2d::LayerColor* strip = addStrip(this, g2d::Color4B(255, 255, 255, 76), kStripHeight))
                addText(strip, text("RESULT", "DEFEAT_DESC"), 14, vu::kWhite,
                        g2d::Point(kStripWidth / 2, kStripHeight / 2), vu::kAlignCenter);
    }
}

// --- devil's castle ----------------------------------------------------------------------------------

void SceneResult::showSkippedDevil() {
    // The row tags below are the ones showAnimationDevil slides in, the second a little later and
    // followed by the continue button.
    addFrame("effectimg_8.png", "devil_result.png", true);
    addDevilRow(kTagRowOne, -140, "exp.png", SceneDevilCastle::totalExp);
    addDevilRow(kTagRowTwo, -182, "gold_k.png", SceneDevilCastle::totalGold);
    // Comes after addFrame, which would clear it away. The entrance only hides nodes it looks up
    // by tag, so the notice does not wait for the rows.
    if (SceneDevilCastle::isAllClear)
        PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("DEVIL", "DEVIL_CLEAR"));
}

void SceneResult::addDevilRow(int tag, float y, const char* icon, int value) {
    g2d::Sprite* bar =
        vu::addSpriteFrame(this, "effectimg_2.png", centre() + g2d::Point(-40, y), 3, vu::kAlignCenter);
    if (bar == nullptr) return;
    bar->setTag(tag);
    bar->setName("devil_row");
    bar->setFlipX(true);
    // Icon and number are placed in the bar's own coordinates, so they travel with it when the
    // entrance moves the bar.
    const float middle = bar->getContentSize().height / 2;
    vu::addSpriteFrame(bar, icon, g2d::Point(100, middle), 1, vu::kAlignCenter);
    if (GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1)) {
        number->setNumber(value);
        // Anchored at its right end, so larger totals grow to the left from x 245 and stay inside
        // the bar.
        number->setAnchorPoint(g2d::Vec2(1, 0.5f));
        number->setPosition(g2d::Point(245, middle));
        bar->addChild(number, 1);
    }
}

// --- level up ----------------------------------------------------------------------------------------

void SceneResult::showSkippedLevelUp() {
    // Asks for neither title plate nor card: this panel adds its own nodes under kTagPlate and
    // kTagCentre, the tags the entrance looks for.
    addFrame(nullptr, nullptr, false);
    const AccountModel& account = AccountModel::inst();
    if (g2d::Sprite* plate =
            vu::addSpriteFrame(this, "effectimg_10.png", centre() + g2d::Point(0, 35), 2, vu::kAlignCenter)) {
        plate->setTag(kTagCentre);
        const g2d::Size size = plate->getContentSize();
        const g2d::Point middle(size.width / 2, size.height / 2);
        // The "lv" picture ends 4 points left of the middle and the digits start at the middle, so
        // the level can gain digits without moving the picture.
        vu::addSpriteFrame(plate, "lv.png", middle - g2d::Point(4, 0), 1, kRightMiddle);
        addDigits(plate, account.level, "bignum.png", 23, 31, middle, kLeftMiddle);
    }
    if (g2d::Sprite* title =
            vu::addSpriteFrame(this, "levelup.png", top() - g2d::Point(0, 30), 4, vu::kAlignCenter))
        title->setTag(kTagPlate);
    addText(this, text("RESULT", "LEVELUP_DESC"), 14, vu::kWhite, top() - g2d::Point(0, 55), vu::kAlignCenter,
            kTagLevelText);
    addText(this, text("RESULT", "LEVELUP_STAMINA"), 14, vu::kWhite, centre() - g2d::Point(0, 100),
            vu::kAlignCenter, kTagLevelStamina);
    addValueRow(kTagRowOne, 40, -140, "q_stamina.png", account.prevMaxStamina, account.maxStamina);
    addValueRow(kTagRowTwo, 40, -182, "b_stamina.png", account.prevMaxBattleGauge, account.maxBattleGauge);
}

// Shows one maximum before and after the level up, with an arrow between. A missing bar picture
// drops the whole row, and the entrance skips a tag it cannot find.
void SceneResult::addValueRow(int tag, float dx, float y, const char* icon, int before, int after) {
    g2d::Sprite* bar =
        vu::addSpriteFrame(this, "effectimg_2.png", centre() + g2d::Point(dx, y), 3, vu::kAlignCenter);
    if (bar == nullptr) return;
    bar->setTag(tag);
    bar->setName("levelup_row");
    // The row's places are measured on a row of kValueRowWidth centred on the bar, so a three-digit
    // maximum still ends inside the window whatever width the bar picture has.
    const g2d::Size size = bar->getContentSize();
    // Negative when the bar is narrower than 300, which is fine because it is only an offset. In a
    // 320-point window the bar's centre is at x 200, so the row starts at 50 and the new value is
    // centred at 295; three digits of 11 points end at 311.5.
    const float left = (size.width - kValueRowWidth) / 2;
    const float middle = size.height / 2;
    vu::addSpriteFrame(bar, icon, g2d::Point(left + 30, middle), 1, vu::kAlignCenter);
    addDigits(bar, before, "mediumnum_w.png", 11, 14, g2d::Point(left + 175, middle), vu::kAlignCenter);
    vu::addSpriteFrame(bar, "right.png", g2d::Point(left + 210, middle), 1, vu::kAlignCenter);
    addDigits(bar, after, "mediumnum.png", 11, 14, g2d::Point(left + 245, middle), vu::kAlignCenter);
}

// --- land cleared ------------------------------------------------------------------------------------

void SceneResult::showSkippedClearLand() {
    addFrame("effectimg_8.png", "effect_clear.png", false);
    const g2d::Point at = centre() + g2d::Point(0, 10);
    if (g2d::Sprite* glow = vu::addSpriteFrame(this, "effectimg_6.png", at, 1, vu::kAlignCenter)) {
        glow->setTag(kTagGlow);
        // Equal to the scale at which bringInWinner ends for a cleared land, so the glow rests at
        // the same size with and without the entrance.
        glow->setScale(2);
        cardGlowFadeInOut(this, glow);
    }
    g2d::Sprite* plate = vu::addSpriteFrame(this, "effectimg_7.png", at, 2, vu::kAlignCenter);
    if (plate == nullptr) return;
    plate->setTag(kTagCentre);
    // Whole-number division: indexes 36 to 71 give 1, and 72 starts 2. The entrance skips this
    // panel above index 467, so the highest stone it shows is 467 / 36 = 12.
    const int stone = GameData::getInstance()->getStageIndex() / kStagesPerStone;
    const g2d::Size size = plate->getContentSize();
    const g2d::Point middle(size.width / 2, size.height / 2);
    // Picture numbers start at 0 but name keys at 1: stone 1 uses stone_0.png with STONE1_NAME.
    vu::addSpriteFrame(plate, vu::format("stone_%d.png", stone - 1), middle + g2d::Point(0, 15), 1,
                       vu::kAlignCenter);
    addText(plate, text("STONE", vu::format("STONE%d_NAME", stone)), 15, vu::kWhite,
            middle - g2d::Point(0, 45), vu::kAlignCenter);
}

}  // namespace KRV

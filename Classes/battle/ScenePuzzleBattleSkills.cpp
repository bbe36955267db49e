// Battle skills of a player-against-player battle: the check at every turn start, the banner of each
// skill that fires, its effect and popup, the shield, damage-down and drain of the turn, and the
// weaker of two same-type skills that do not stack taken away at the opening.
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ChainClear.h"
#include "battle/ScenePuzzle.h"
#include "battle/SkillRules.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kFirstBannerDelay = 1.0f;
// A banner is on screen for 1.3 seconds (0.2 in, 1.0 still, 0.1 fading), so the next one starts to
// slide in as the last one fades.
constexpr float kBannerSpacing = 1.2f;
constexpr float kSkillMakeSeconds = 1.0f;
constexpr float kBannerSlide = 210;
constexpr float kBannerAbove = 220;
constexpr int kPopupDepth = 31;
constexpr float kPopupEdge = 140;
constexpr float kPopupAbove = 175;
constexpr float kDescriptionWidth = 200;
constexpr int kTextSize = 12;
constexpr int kApTypeCount = 5;
constexpr int kDrainApType = 5;
constexpr int kLowHealthPercent = 15;
constexpr int kIvyKind = 8;
constexpr int kWoodKind = 23;
constexpr int kSpecialsMade = 3;
constexpr int kLastResortBlocks = 2;
constexpr const char* kEndCheckKey = "ScenePuzzle::cbBattleSkill_EndCheckBattleSkill";
// cbBattleItem_SkillMake(float) cancels this timer with the same text written out, so the two must
// change together.
constexpr const char* kItemSkillKey = "ScenePuzzle::cbBattleItem_SkillMake";

// The values are also places in the colour table of showSkillPopup: a new sign needs a colour
// there. kNoSign suppresses the popup.
enum Sign { kNoSign = 0, kRaise = 1, kHeal = 2, kCut = 3 };

// The upper bound is exclusive, hence the + 1. The draw covers each value from TYPE_SWORD to
// TYPE_ARROW, so it depends on the order of the block types.
int randomSkillBlock() {
    return ZR_ENGINE::ZR_Math::getRandom(Block::TYPE_SWORD, Block::TYPE_ARROW + 1);
}

}  // namespace

// --- the records ---------------------------------------------------------------------------------------

const BattleSkillRecord* ScenePuzzle::battleSkillRecord(int index) const {
    // Skill indices start at 1, so index 1 is the first record and 0 stands for no skill. The
    // pointer goes into m_battleSkills and must not be kept after that list is replaced.
    if (index < 1 || index > static_cast<int>(m_battleSkills.size())) return nullptr;
    return &m_battleSkills[static_cast<std::size_t>(index - 1)];
}

// Reads one field through a member pointer. An index without a record reads as 0, which as an
// ap_type matches none of the kinds 1 to 5 that are checked.
int ScenePuzzle::battleSkillField(int index, int BattleSkillRecord::*field) const {
    const BattleSkillRecord* skill = battleSkillRecord(index);
    return skill ? skill->*field : 0;
}

int ScenePuzzle::GetBattleSkill_Type(int index) const {
    return battleSkillField(index, &BattleSkillRecord::type);
}

int ScenePuzzle::GetBattleSkill_APType(int index) const {
    return battleSkillField(index, &BattleSkillRecord::ap_type);
}

int ScenePuzzle::GetBattleSkill_Turn(int index) const {
    return battleSkillField(index, &BattleSkillRecord::bsk_turn);
}

int ScenePuzzle::GetBattleSkill_Condition(int index) const {
    return battleSkillField(index, &BattleSkillRecord::con);
}

int ScenePuzzle::GetBattleSkill_Para(int index) const {
    return battleSkillField(index, &BattleSkillRecord::para);
}

int ScenePuzzle::GetBattleSkill_OVER(int index) const {
    return battleSkillField(index, &BattleSkillRecord::over);
}

int ScenePuzzle::GetBattleSkill_LOOP(int index) const {
    return battleSkillField(index, &BattleSkillRecord::loop);
}

// Gives 0 for a bad side or place, an empty card and a card without a skill, so callers need just
// one test. A result above 0 also proves that side and card are valid places in m_pvpCards.
int ScenePuzzle::battleSkillOf(int side, int card) const {
    if (side < 0 || side > 1 || card < 0 || card >= static_cast<int>(m_pvpCards[side].size())) return 0;
    const PvpCardEntry& entry = m_pvpCards[side][static_cast<std::size_t>(card)];
    return entry.cardId > 0 && entry.battleSkill > 0 ? entry.battleSkill : 0;
}

// Writes to the battle's own party list. An index of 0 takes the skill away until
// InitCheckBattleSkill_OneTime loads the parties again.
void ScenePuzzle::setBattleSkillOf(int side, int card, int index) {
    if (side < 0 || side > 1 || card < 0 || card >= static_cast<int>(m_pvpCards[side].size())) return;
    m_pvpCards[side][static_cast<std::size_t>(card)].battleSkill = index;
}

// --- the check at a turn start ---------------------------------------------------------------------------

void ScenePuzzle::InitCheckBattleSkill_OneTime() {
    // Letting go of the sprites here, before InitCheckBattleSkill runs, means that its clearing
    // step finds none and detaches nothing.
    m_shieldSprites = {};
    m_damageDownSprites = {};
    m_pvpCards = {};
    m_battleSkills.clear();
    m_itemSkillBlock = 0;
    // In other modes both lists stay empty, so the turn-start check runs through without firing a
    // skill.
    if (gameMode == MODE_PVP) {
        PuzzleDataSource& data = PuzzleDataSource::current();
        m_pvpCards = {data.pvpParty(false), data.pvpParty(true)};
        for (std::vector<PvpCardEntry>& side : m_pvpCards)
            if (side.size() > static_cast<std::size_t>(kSideCards)) side.resize(kSideCards);
        m_battleSkills = data.battleSkills();
    }
    InitCheckBattleSkill();
}

// Runs at each turn start, so shield, damage-down and drain last no longer than until the next
// check. Skills that fire afterwards build them up again from zero.
void ScenePuzzle::InitCheckBattleSkill() {
    m_isCheckBattleSkill = false;
    m_battleSkillShield = m_battleSkillDamageDown = false;
    m_damageDownPercent = 0;
    clearEffectSprites(true);
    InitAfterBattleSkill();
}

void ScenePuzzle::InitAfterBattleSkill() {
    m_drainActive = false;
    m_drainPercent = 0;
}

// A sprite may have lost its parent already while the RefPtr keeps it alive, hence the parent
// test. With forget false the sprites leave the screen but stay referenced.
void ScenePuzzle::clearEffectSprites(bool forget) {
    for (auto* sprites : {&m_shieldSprites, &m_damageDownSprites})
        for (auto& side : *sprites)
            for (g2d::RefPtr<g2d::Sprite>& sprite : side) {
                if (sprite && sprite->getParent()) sprite->removeFromParentAndCleanup(true);
                if (forget) sprite.reset();
            }
}

// Threads one running delay through the kinds so that banners play one after another. If two
// skills fire, they show at 1.0 and 2.2 seconds and the check ends at 3.4. A waiting item block
// would then be made at 3.4, moving the end to 4.4.
void ScenePuzzle::CheckBattleSkillsAtTurnStart() {
    InitCheckBattleSkill();
    m_battleSkillDelays.clear();
    float delay = kFirstBannerDelay;
    for (int kind = 1; kind <= kApTypeCount; ++kind) delay = StartCheckBattleSkill(kind, delay);
    if (m_itemSkillBlock > 0 && GetTurn() == 0) {
        schedule([this](float dt) { cbBattleItem_SkillMake(dt); }, kItemSkillKey, 0, 0, delay);
        delay += kSkillMakeSeconds;
    }
    cbBattleSkill_StartCheckBattleSkill(delay);
}

// Queues a banner for each matching skill and returns the delay at which the next one may start.
// All conditions are tested now, before any effect has run, so a heal from one skill cannot change
// whether another fires in the same check.
float ScenePuzzle::StartCheckBattleSkill(int kind, float delay) {
    m_isCheckBattleSkill = true;
    const int turnSide = sideOfTurn();
    bool fired = false;
    for (int side = 0; side <= 1; ++side) {
        // Kind 1 looks at both sides and kind 4 at the side that is not on turn; the other kinds
        // look at the side on turn.
        const bool looked = kind == 1 || (kind == 4 ? side != turnSide : side == turnSide);
        if (!looked) continue;
        for (int card = 0; card < static_cast<int>(m_pvpCards[side].size()); ++card) {
            const int index = battleSkillOf(side, card);
            if (index <= 0 || GetBattleSkill_APType(index) != kind) continue;
            if (!CheckBattleSkillCondition(index) || !CheckBattleSkillTurnCount(index)) continue;
            showBattleSkillInfo(this, side, card, delay);
            m_battleSkillDelays.push_back(delay);
            delay += kBannerSpacing;
            fired = true;
        }
    }
    // This only opens the drain. Its percentage is added later, when the type 5 effect runs, and
    // cbChangeBattleSkillStat_AfterTurn needs both.
    if (fired && kind == kDrainApType) m_drainActive = true;
    return delay;
}

// The health tested is that of the side on turn, even when the skill belongs to the other side.
// With con 30 and a maximum of 1000, the skill passes at 300 health or less; con 0 or below means
// no condition.
bool ScenePuzzle::CheckBattleSkillCondition(int index) const {
    const int con = GetBattleSkill_Condition(index);
    if (con <= 0) return true;
    const int side = sideOfTurn();
    const std::int64_t hp = side == 0 ? m_partyHP : m_enemyHp;
    const std::int64_t maxHp = side == 0 ? m_partyHpMax : m_enemyHpMax;
    return SkillRules::percentOf(maxHp, con) >= hp;
}

// Kind 1 passes only in the first mover's turn at count 1. For the rest, a turn value of 3 passes
// at 3, 6, 9 with loop 1, and only at 3 otherwise; 0 passes at any count.
bool ScenePuzzle::CheckBattleSkillTurnCount(int index) const {
    const int count = GetTurnCount();
    if (GetBattleSkill_APType(index) == 1) return count == 1 && sideOfTurn() == m_firstMover;
    const int turns = GetBattleSkill_Turn(index);
    if (turns == 0) return true;
    if (GetBattleSkill_LOOP(index) == 1) return turns > 0 && count % turns == 0;
    return count == turns;
}

void ScenePuzzle::cbBattleSkill_StartCheckBattleSkill(float delay) {
    schedule([this](float dt) { cbBattleSkill_EndCheckBattleSkill(dt); }, kEndCheckKey, 0, 0, delay);
}

// The opponent starts here and not when its turn begins, because skills may change blocks on the
// board that AI_Init reads. The last effect has run a second earlier. The m_aiActive test prevents
// a second start over a running trace.
void ScenePuzzle::cbBattleSkill_EndCheckBattleSkill(float) {
    unschedule(kEndCheckKey);
    m_isCheckBattleSkill = false;
    if (m_state == STATE_OPPONENT_TURN && !m_aiActive) AI_Init();
}

// --- the banner and the effect ---------------------------------------------------------------------------

void ScenePuzzle::showBattleSkillInfo(g2d::Node* layer, int side, int card, float delay) {
    const g2d::Size win = winSize();
    const bool opponent = side == 1;
    // The banner starts one slide length beyond its own edge of the screen and moves in until it
    // touches that edge. The opponent's is mirrored and anchored on the right.
    g2d::Sprite* banner = BattleSprite::addTo(layer, "battle_box_big.png", kBannerDepth);
    banner->setName(kSkillBannerName);
    banner->setFlipX(opponent);
    banner->setAnchorPoint(g2d::Vec2(opponent ? 1.0f : 0.0f, 0.0f));
    banner->setPosition(
        g2d::Vec2(opponent ? win.width + kBannerSlide : -kBannerSlide, win.height - kBannerAbove));
    banner->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(delay),
        g2d::MoveBy::create(0.2f, g2d::Vec2(opponent ? -kBannerSlide : kBannerSlide, 0)),
        g2d::CallFunc::create([] { playBattleSound("battle_char.mp3"); }), g2d::DelayTime::create(1.0f),
        g2d::FadeOut::create(0.1f), g2d::RemoveSelf::create()));

    const int index = battleSkillOf(side, card);
    const std::optional<BattleSkillTexts> texts = PuzzleDataSource::current().battleSkillTexts(index);
    if (!texts) ZRLog::log("battle skill %d has no master row", index);
    vu::Localization* localised = vu::Localization::instance();
    const float width = banner->getContentSize().width;
    const float x = opponent ? width - 5 : 5;
    const float anchorX = opponent ? 1.0f : 0.0f;
    if (g2d::LabelTTF* name = g2d::LabelTTF::create(
            texts ? localised->getValue("BATTLE_SK_NEW", texts->name) : "", "", kTextSize)) {
        name->setAnchorPoint(g2d::Vec2(anchorX, 0.5f));
        name->setPosition(g2d::Vec2(x, 25));
        banner->addChild(name, 1);
        // The name fades by its own action at delay + 1.2, the moment at which the banner's fade
        // begins.
        name->runAction(
            g2d::Sequence::create(g2d::DelayTime::create(delay + 1.2f), g2d::FadeOut::create(0.1f)));
    }
    const std::string format = texts ? localised->getValue("BATTLE_SK_NEW", texts->description) : "";
    // This label is made even when the text is empty, because the skill's effect hangs on its
    // action below. Dropping the label for a skill without texts would drop the effect too.
    g2d::LabelTTF* description =
        g2d::LabelTTF::create(vu::formatText(format, {GetBattleSkill_Para(index)}), "", kTextSize);
    if (!description) return;
    description->setAnchorPoint(g2d::Vec2(anchorX, 0.5f));
    description->setPosition(g2d::Vec2(x, 10));
    description->setColor(g2d::Color3B(255, 255, 255));
    const float textWidth = description->getContentSize().width;
    // Only the width is squeezed: a text 250 wide is scaled to 0.8 and keeps its height.
    if (textWidth > kDescriptionWidth) description->setScaleX(kDescriptionWidth / textWidth);
    banner->addChild(description, 1);
    // The effect runs 0.2 seconds after the banner starts, when it has just finished sliding in.
    // Side and card are captured rather than the index, so the skill is looked up again at that
    // moment.
    description->runAction(g2d::Sequence::create(g2d::DelayTime::create(delay + 0.2f),
                                                 g2d::CallFunc::create([this, side, card] {
                                                     cbChangeBattleSkillStat_BeforeTurn(nullptr, side, card);
                                                 }),
                                                 g2d::DelayTime::create(1.0f), g2d::FadeOut::create(0.1f)));
}

// Applies the skill, shows a popup for each change it reports, and then spends it.
void ScenePuzzle::cbChangeBattleSkillStat_BeforeTurn(g2d::Node*, int side, int card) {
    const int index = battleSkillOf(side, card);
    const BattleSkillRecord* skill = battleSkillRecord(index);
    if (!skill) {
        ZRLog::log("battle skill %d is not in the skill list", index);
        return;
    }
    const std::vector<SkillChange> changes = applyBattleSkill(skill->type, skill->para, side, card);
    // Two changes, as from type 3, are set 7 points above and below the usual height so that they
    // do not cover each other.
    for (std::size_t i = 0; i < changes.size(); ++i)
        showSkillPopup(changes[i], changes.size() > 1 ? (i == 0 ? 7.0f : -7.0f) : 0.0f);
    // A skill with loop 0 is used up after one firing; later checks find 0 in its place.
    if (skill->loop == 0) setBattleSkillOf(side, card, 0);
}

// Owner and card are used unchecked, so they must name a valid entry. Some types act for the owner
// and others for the side on turn, which differ for a skill fired in the other side's turn. The
// returned changes feed the popups; block, shield, damage-down and drain types return none.
std::vector<ScenePuzzle::SkillChange> ScenePuzzle::applyBattleSkill(int type, int para, int owner, int card) {
    const int turnSide = sideOfTurn();
    const int other = 1 - owner;
    const PvpCardEntry& entry = m_pvpCards[owner][static_cast<std::size_t>(card)];
    const std::optional<BaseCardRecord> master = PuzzleDataSource::current().baseCardAtLevelOne(entry.cardId);
    const int job = master ? master->job : 0;
    const char* sound = "battle_buff.mp3";
    std::vector<SkillChange> changes;
    switch (type) {
        case 1:
            changes.push_back(changeSideAttack(owner, para, 0));
            break;
        case 2:
            changes.push_back(raiseSideHealth(owner, SkillRules::percentOf(sideHpBase(owner), para)));
            break;
        case 3:
            changes.push_back(changeSideAttack(turnSide, para, 0));
            changes.push_back(changeSideAttack(1 - turnSide, -para, 0));
            // On the opponent's turn it is the player's side that gets cut, so the debuff sound is
            // played.
            if (turnSide == 1) sound = "battle_debuff.mp3";
            break;
        case 4:
            // The heal is a share of this card's own hp, not of the side's pool.
            changes.push_back(healSide(turnSide, SkillRules::percentOf(entry.hp, para)));
            break;
        case 5:
            // Percentages of several drain skills add up, so 10 and 15 give 25. Nothing is healed
            // until damage has been dealt.
            m_drainPercent += para;
            sound = nullptr;
            break;
        case 6:
            changes.push_back(changeSideAttack(owner, para, job));
            break;
        case 7: {
            std::int64_t amount = 0;
            for (const Unit* fighter : sideUnits(owner))
                if (fighter && fighter->job == job)
                    amount = SkillRules::saturatingAdd(amount, SkillRules::percentOf(fighter->maxHp, para));
            changes.push_back(raiseSideHealth(owner, amount));
            break;
        }
        case 8:
            changes.push_back(changeSideAttack(turnSide, para, 0));
            break;
        case 9:
            changes.push_back(healSide(owner, SkillRules::percentOf(sideHpMax(owner), para)));
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
            // Types 10 to 13 make plain blocks, 14 to 17 the same four kinds as advanced ones, and
            // 18 a random kind for each block.
            makeSkillBlocks(type, para, type >= 14 && type <= 17);
            break;
        case 19:
            recolourSkillBlocks();
            break;
        case 22:
            makeSpecialBlock(kIvyKind, kSpecialsMade, 0, true);
            break;
        case 23:
            makeSpecialBlock(kWoodKind, kSpecialsMade, 0, true);
            break;
        case 24:
            // The health test is made when the effect runs, so changes by banners shown earlier in
            // this check count here.
            if (SkillRules::percentOf(sideHpMax(turnSide), kLowHealthPercent) >= sideHp(turnSide))
                makeSkillBlocks(18, kLastResortBlocks, false);
            break;
        case 25:
            changes.push_back(changeSideAttack(other, -para, 0));
            sound = "battle_debuff.mp3";
            break;
        case 26: {
            SkillChange cut = raiseSideHealth(other, -SkillRules::percentOf(sideHpBase(other), para));
            changes.push_back(cut);
            sound = "battle_debuff.mp3";
            break;
        }
        case 27:
            // The flag does not record a side; the owner only decides which fighters get the
            // sprite.
            m_battleSkillShield = true;
            DrawBattleSkill_Shield(owner);
            break;
        case 28:
            m_battleSkillDamageDown = true;
            m_damageDownPercent += para;
            DrawBattleSkill_DamageDown(owner);
            break;
        default:
            break;  // 20, 21 and unknown types do nothing
    }
    if (sound) playBattleSound(sound);
    return changes;
}

ScenePuzzle::UnitSlots& ScenePuzzle::sideUnits(int side) {
    return side == 0 ? userUnit : enemyUnit;
}

// Returns a reference so that callers can write to the pool; sideHpMax does the same for the
// maximum.
std::int64_t& ScenePuzzle::sideHp(int side) {
    return side == 0 ? m_partyHP : m_enemyHp;
}

std::int64_t& ScenePuzzle::sideHpMax(int side) {
    return side == 0 ? m_partyHpMax : m_enemyHpMax;
}

// Skill raises do not alter this base, so percentages taken from it do not compound: two raises of
// 10 percent on 1000 give 1200, not 1210.
std::int64_t ScenePuzzle::sideHpBase(int side) const {
    return side == 0 ? m_partyHpTotal : m_enemyHpTotal;
}

// percent below 0 cuts; job 0 takes every fighter of the side.
ScenePuzzle::SkillChange ScenePuzzle::changeSideAttack(int side, int percent, int job) {
    std::int64_t total = 0;
    for (Unit* fighter : sideUnits(side)) {
        if (!fighter || (job != 0 && fighter->job != job)) continue;
        const int before = fighter->atk;
        fighter->setATK(SkillRules::raisedAttack(before, SkillRules::percentOf(fighter->baseAtk, percent)));
        // Sums what each fighter's attack really changed by, so any limit applied on the way is
        // reflected in the text and the popup.
        total = SkillRules::saturatingAdd(total, fighter->atk - before);
    }
    addAttackChange(side, total);
    SkillChange change;
    change.attack = total;
    change.sign = percent < 0 ? kCut : kRaise;
    change.opponent = side == 1;
    return change;
}

// amount below 0 cuts the maximum; either way the pool is set to the new maximum.
ScenePuzzle::SkillChange ScenePuzzle::raiseSideHealth(int side, std::int64_t amount) {
    std::int64_t& maxHp = sideHpMax(side);
    // The floor of 1 keeps a large cut from leaving a side with a maximum of zero or less.
    maxHp = std::max<std::int64_t>(SkillRules::saturatingAdd(maxHp, amount), 1);
    sideHp(side) = maxHp;
    if (side == 0) {
        m_partyHpShown = maxHp;
        healParty(0);
    } else {
        m_enemyHpShown = maxHp;
        healParty_E(0);
    }
    SkillChange change;
    // Health is reported without its minus; showSkillPopup puts it back from the sign.
    change.health = amount < 0 ? -amount : amount;
    change.sign = amount < 0 ? kCut : kRaise;
    change.opponent = side == 1;
    return change;
}

ScenePuzzle::SkillChange ScenePuzzle::healSide(int side, std::int64_t amount) {
    if (side == 0)
        healParty(amount);
    else
        healParty_E(amount);
    SkillChange change;
    // The popup reports the amount asked for, whatever the pool took up.
    change.health = amount;
    change.sign = kHeal;
    change.opponent = side == 1;
    return change;
}

// Keeps a running total for each side and leaves the text untouched when nothing changed. The sum
// saturates in 64 bits before it is clamped to int, so it cannot wrap around.
void ScenePuzzle::addAttackChange(int side, std::int64_t change) {
    if (change == 0) return;
    if (side == 0) {
        m_attackChange = SkillRules::clampedToInt(SkillRules::saturatingAdd(m_attackChange, change));
        SetChangeAttckText(m_attackChange);
    } else {
        m_opponentAttackChange =
            SkillRules::clampedToInt(SkillRules::saturatingAdd(m_opponentAttackChange, change));
        SetChangeAttckText_E(m_opponentAttackChange);
    }
}

void ScenePuzzle::makeSkillBlocks(int type, int count, bool advanced) {
    static constexpr int kMade[] = {Block::TYPE_SWORD, Block::TYPE_ARROW, Block::TYPE_BOMB,
                                    Block::TYPE_POTION};
    // The count comes from the server: once every changeable block has changed, more passes do nothing.
    const int passes = std::min(count, changeableBlockCount());
    for (int i = 0; i < passes; ++i) {
        // The types repeat the table every four: type 16 gives (16 - 10) % 4 = 2, a bomb, just as
        // type 12 does.
        const int made = type == 18 ? randomSkillBlock() : kMade[(type - 10) % 4];
        if (advanced) {
            // The owed mark is set just for this call and put back to 0 before anything else can
            // see it.
            m_pendingAdvanced = ChainClear::kOwedAdvanced;
            createAdvancedBlock(made);
            m_pendingAdvanced = 0;
        } else if (!changeBlock(false, made, 1, 0, 0, nullptr, true)) {
            break;
        }
    }
}

// Counts the blocks on the current board that have no status and are a colour or rainbow.
// makeSkillBlocks takes this count once, before its first change, as its upper limit.
int ScenePuzzle::changeableBlockCount() const {
    int count = 0;
    for (const auto& column : m_board[m_boardIndex])
        for (const Block* block : column)
            if (block && block->status == Block::STATUS_NONE && Block::isColourOrRainbow(block->blockType))
                ++count;
    return count;
}

// Turns each block from TYPE_SWORD to TYPE_HOLYWATER into a random type from 0 to 3. The range
// test depends on the order of the block types.
void ScenePuzzle::recolourSkillBlocks() {
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block && block->blockType >= Block::TYPE_SWORD && block->blockType <= Block::TYPE_HOLYWATER)
                block->changeBlockType(ZR_ENGINE::ZR_Math::getRandom(0, 4), true, 0);
}

// Shows the attack amount if there is one, otherwise the health amount, and removes itself after
// 1.7 seconds.
void ScenePuzzle::showSkillPopup(const SkillChange& change, float offsetY) {
    const std::int64_t amount = change.attack != 0 ? change.attack : change.health;
    if (change.sign == kNoSign) return;
    g2d::Layer* popup = g2d::Layer::create();
    popup->setName(kSkillPopupName);
    addChild(popup, kPopupDepth);
    g2d::Sprite* icon = BattleSprite::addTo(popup, change.attack != 0 ? "party_att.png" : "hp_mi.png", 0);
    icon->setAnchorPoint(g2d::Vec2(0, 0.5f));
    const float iconWidth = icon->getContentSize().width;
    GxLabelNumber* number = GxLabelNumber::createWithSpriteFrameNameFormat(
        "num_stat_%d.png", -1, change.sign == kCut, change.sign != kCut, 0);
    float numberWidth = 0;
    if (number) {
        // Attack cuts arrive negative and health cuts positive, so the sign is set from
        // change.sign and not from the amount.
        number->setNumber(change.sign == kCut ? -std::abs(amount) : std::abs(amount));
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(g2d::Vec2(iconWidth + 5, 0));
        const g2d::Color3B colours[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        number->setColor(colours[change.sign]);
        number->setName(kSkillPopupNumberName);
        popup->addChild(number, 1);
        numberWidth = number->getContentSize().width;
    }
    const g2d::Size win = winSize();
    // The player's popup is placed so that icon, gap and number end at kPopupEdge from the left.
    // The opponent's begins at the same distance from the right and grows outwards.
    const float x = change.opponent ? win.width - kPopupEdge : kPopupEdge - (iconWidth + numberWidth + 5);
    popup->setPosition(g2d::Vec2(x, win.height - kPopupAbove + offsetY));
    popup->setScale(0);
    popup->runAction(g2d::Sequence::create(
        g2d::ScaleTo::create(0.2f, 1.0f),
        g2d::EaseInOut::create(g2d::MoveBy::create(0.5f, g2d::Vec2(0, 100)), 2.0f),
        g2d::DelayTime::create(0.5f), g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
}

// --- the drain, the shield and damage-down ---------------------------------------------------------------

void ScenePuzzle::cbChangeBattleSkillStat_AfterTurn(std::int32_t damage) {
    // Stays idle unless a drain skill fired this turn, its effect has added a percentage and the
    // turn dealt damage.
    if (!m_drainActive || damage <= 0 || m_drainPercent <= 0) return;
    // Widened before multiplying so that large damage does not overflow. The division drops the
    // fraction: 250 damage at 15 percent gives 37, and 5 damage gives 0, which ends the drain on
    // the next line.
    const std::int64_t amount = static_cast<std::int64_t>(damage) * m_drainPercent / 100;
    if (amount <= 0) return;
    drainHP(GetTurn() == 1 ? 2 : 0, SkillRules::clampedToInt(amount));
}

void ScenePuzzle::DrawBattleSkill_Shield(int side) {
    drawSkillEffect(side, "shield_effect1.png", kShieldEffectName, m_shieldSprites[side]);
}

void ScenePuzzle::DrawBattleSkill_DamageDown(int side) {
    drawSkillEffect(side, "battle_shield_effect.png", kDamageDownEffectName, m_damageDownSprites[side]);
}

void ScenePuzzle::drawSkillEffect(int side, const char* frame, const char* name,
                                  std::array<g2d::RefPtr<g2d::Sprite>, kSideCards>& kept) {
    playBattleSound("block_shield.mp3");
    UnitSlots& fighters = sideUnits(side);
    for (int slot = 0; slot < kSideCards; ++slot) {
        Unit* fighter = fighters[static_cast<std::size_t>(slot)];
        if (!fighter) continue;
        // The sprite hangs on the fighter's body when there is one, so it moves with it, and
        // otherwise on the fighter itself.
        g2d::Node* body = fighter->body ? static_cast<g2d::Node*>(fighter->body) : fighter;
        g2d::Sprite* effect = BattleSprite::addTo(body, frame, 1);
        effect->setName(name);
        effect->setPosition(g2d::Vec2(30, 35));
        effect->setOpacity(160);
        effect->setFlipX(side == 1);
        // Keeping the sprite by slot lets clearEffectSprites take it off at the next turn start.
        kept[static_cast<std::size_t>(slot)] = effect;
    }
}

// --- skills that do not stack ----------------------------------------------------------------------------

void ScenePuzzle::RemoveBattleSkill_OVER() {
    // Leaves the strongest of the same-type skills on each side. With values 10, 20 and 15, the 20
    // removes the 10 and becomes the keeper, then removes the 15. On equal values the current
    // keeper stays.
    for (int side = 0; side <= 1; ++side) {
        const int cards = static_cast<int>(m_pvpCards[side].size());
        for (int i = 0; i < cards; ++i) {
            int keeper = i;
            // Only skills whose over field is 0 start a comparison. The rivals' own field is not
            // looked at, so one with another value can lose its skill here too.
            if (battleSkillOf(side, i) <= 0 || GetBattleSkill_OVER(battleSkillOf(side, i)) != 0) continue;
            for (int j = 0; j < cards; ++j) {
                const int kept = battleSkillOf(side, keeper);
                const int rival = battleSkillOf(side, j);
                // Both indices are read afresh on each pass because earlier passes may have set
                // them to 0; such cards are skipped.
                if (j == keeper || kept <= 0 || rival <= 0) continue;
                if (GetBattleSkill_Type(rival) != GetBattleSkill_Type(kept)) continue;
                if (GetBattleSkill_Para(kept) < GetBattleSkill_Para(rival)) {
                    setBattleSkillOf(side, keeper, 0);
                    keeper = j;  // the comparison goes on with the stronger one
                } else {
                    setBattleSkillOf(side, j, 0);
                }
            }
        }
    }
}

}  // namespace KRV

/*
 * Builds the page shown before a battle: the opponent, the player's party measured against the
 * battle gauge, refill buttons, items and the attack button. onEnter resets the members and
 * requests the data, unless the battle state calls for the waiting view; the reply then makes
 * drawScene build one tall table row from the models. partyBudget decides which cards the gauge
 * can pay for, and the first drawing and refreashParty both mark the frames by it. Attacking sends
 * the chosen item keys and changes to the versus scene or, when the gauge is short, offers a
 * refill.
 */
#include "scenes/battle/SceneBattleReady.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sprite.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenBackdrop.h"
#include "frame/ScreenScene.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneBattleGaugeCharge.h"
#include "scenes/battle/SceneBattleReadyLook.h"
#include "scenes/battle/SceneBattleVersus.h"
#include "scenes/battle/SceneReward.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"
#include "ui/ZRLog.h"

namespace KRV {

// cbGetStreakReward does nothing unless this holds a JSON object, so the null value it starts with
// opens no reward screen.
Json::Value SceneBattleReady::streakReward;
// The item keys that cbAttack sends. Being static, they outlast the page instance until something
// resets them.
int SceneBattleReady::m_checkItemKey[4] = {0, 0, 0, 0};
// The page on stage, or null when there is none; ncbBattleReady draws through it.
SceneBattleReady* SceneBattleReady::statiacSceneBattleReady = nullptr;

namespace {

using namespace BattleReadyLook;

// Height of the single table row. Positions in it count from its bottom, so the heading at 520
// stands 20 below the top edge.
constexpr float kPageHeight = 540;
constexpr float kFrameScale = 0.8f;
constexpr float kFrameLift = 20;
constexpr int kUnitSheet = 1;
const g2d::Color3B kPointColour(0, 174, 255);

std::string groupText(const char* group, const char* key) {
    return vu::text(group, key);
}

// Turns the party into plain numbers, so partyBudget can work without card objects. A slot without
// a card becomes kEmptySlot, which the budget skips.
std::array<int, SceneBattleReady::kPartySlots> partyForces() {
    std::array<int, SceneBattleReady::kPartySlots> forces{};
    for (int slot = 0; slot < SceneBattleReady::kPartySlots; ++slot) {
        const Card* card = UserInfo::instance()->getBattleParty(slot);
        forces[static_cast<std::size_t>(slot)] = card ? card->force : SceneBattleReady::kEmptySlot;
    }
    return forces;
}

// A seated card breathes; the scale pair keeps the frame's own 0.8.
void breathe(g2d::Node* frame) {
    // refreashParty calls this for frames that may already be breathing; without the stop a second
    // endless action would run against the first.
    frame->stopAllActions();
    // The width is held while the height swings between 0.785 and 0.815, one second each way.
    frame->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::ScaleTo::create(1, kFrameScale, 0.785f), g2d::ScaleTo::create(1, kFrameScale, 0.815f))));
}

// A small picture whose left edge is at x; returns its right edge.
float addIcon(g2d::Node* parent, const char* picture, float x, float y) {
    g2d::Sprite* icon =
        vu::addSpriteFrame(parent, picture, g2d::Point(x, y), 2, vu::kAlignLeft | vu::kAlignMiddle);
    return x + icon->getContentSize().width;
}

// A number of digit pictures starting 2 points after x; returns its right edge.
float addDigits(g2d::Node* parent, float x, float y, int value) {
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    // With the anchor at the left middle, x is the left edge and adding the width gives the right
    // one. The number is set before the width is read, because the width depends on the digits:
    // from x 130 and 24 wide, it starts at 132 and returns 156.
    number->setAnchorPoint(g2d::Vec2(0, 0.5f));
    number->setNumber(value);
    number->setPosition(g2d::Point(x + 2, y));
    parent->addChild(number, 2);
    return x + 2 + number->getContentSize().width;
}

// Colours the frame and its direct children. White gives a picture its own colours back; black
// leaves a dark shape, the mark of a card the gauge cannot pay for.
void tint(g2d::Node* frame, const g2d::Color3B& colour) {
    frame->setColor(colour);
    for (g2d::Node* child : frame->getChildren()) child->setColor(colour);
}

}  // namespace

void SceneBattleReady::resetStatics() {
    streakReward = Json::Value();
    for (int& key : m_checkItemKey) key = 0;
    statiacSceneBattleReady = nullptr;
}

// Spends the gauge in slot order. A card that costs too much is passed over and a later, cheaper
// one can still join: with a gauge of 100 and forces 40, 70 and 50, the first leaves 60, the
// second is excluded and the third leaves 10, so two join and one is excluded. Empty slots count
// as neither.
SceneBattleReady::Budget SceneBattleReady::partyBudget(const std::array<int, kPartySlots>& forces,
                                                       int gauge) {
    Budget budget;
    int left = gauge;
    for (std::size_t slot = 0; slot < forces.size(); ++slot) {
        if (forces[slot] == kEmptySlot) continue;
        // A card that costs exactly what is left still joins and brings the rest to 0.
        if (forces[slot] <= left) {
            left -= forces[slot];
            budget.joins[slot] = true;
            ++budget.joining;
        } else {
            ++budget.excluded;
        }
    }
    return budget;
}

// Gives the number of the fight to come, one more than the wins so far. A full streak of
// kStreakGoal starts over at 1.
int SceneBattleReady::challengeNumber(int winningStreak) {
    return winningStreak == kStreakGoal ? 1 : winningStreak + 1;
}

// Slot 0 takes the item of type 1, slot 1 that of type 2, and so on; if two items share a type,
// the later one in the vector wins. The pointers lead into items, so they hold only while that
// vector is neither changed nor destroyed.
std::array<const BattleItem*, SceneBattleReady::kItemSlots> SceneBattleReady::itemsBySlot(
    const std::vector<BattleItem>& items) {
    std::array<const BattleItem*, kItemSlots> bySlot{};
    for (int slot = 0; slot < kItemSlots; ++slot) {
        for (const BattleItem& item : items)
            if (item.type == slot + 1) bySlot[static_cast<std::size_t>(slot)] = &item;
        // The first type without an item ends the search. With types 1, 2 and 4 present, slots 0
        // and 1 are filled and the rest stay null.
        if (bySlot[static_cast<std::size_t>(slot)] == nullptr) break;
    }
    return bySlot;
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneBattleReady::~SceneBattleReady() = default;

SceneBattleReady* SceneBattleReady::create() {
    return initialisedScreen(new SceneBattleReady(), kName);
}

g2d::Scene* SceneBattleReady::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

// Forgets the nodes of an earlier entry without removing them. It has to run before the page is
// built, or it would drop the pointers to the new nodes.
void SceneBattleReady::initScene() {
    joining_ = 0;
    excluded_ = 0;
    selectedSlot_ = kNoSlot;
    selectionFrame_ = nullptr;
    selectionArrow_ = nullptr;
    slotDrawn_.fill(false);
    slotButtons_.fill(nullptr);
    checkMarks_.fill(nullptr);
    countLabels_.fill(nullptr);
    coinLabel_ = nullptr;
    descriptionBox_ = nullptr;
    countdownLabel_ = nullptr;
    partyFrames_.fill(nullptr);
    gaugeLabel_ = nullptr;
    gaugeFill_ = nullptr;
}

void SceneBattleReady::onEnter() {
    statiacSceneBattleReady = this;
    for (const char* sheet :
         {"common.plist", "commonlabel.plist", "number.plist", "emblem.plist", "rank.plist", "unit.plist",
          "myinfo.plist", "battle_new.plist", "reward.plist", "hellgate.plist", "hellgate_new.plist",
          // the banner's record pictures
          "bossclear.plist", "puzzle.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneBase::onEnter();
    setKeypadEnabled(true);
    initScene();
    ScreenBackdrop::addDimmedBackground(this, 320);
    // Must exist before the reply arrives, because drawScene returns at once while list_ is null.
    list_ = ScreenBackdrop::addWindowList(this, 320, 5, true);
    // In a state other than 1 the waiting view is shown and no request goes out, so no reply draws
    // the battle page over it.
    if (BattleModel::inst().battleState != 1) {
        showWait();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Battle::getBattleReady(LoginInfoModel::inst().key, this,
                                        httpcallback_selector(SceneBattleReady::ncbBattleReady));
}

void SceneBattleReady::onExit() {
    unschedule(schedule_selector(SceneBattleReady::tickClose));
    // A newer page may have entered before this one leaves; its entry must stay.
    if (statiacSceneBattleReady == this) statiacSceneBattleReady = nullptr;
    SceneBase::onExit();
}

// --- replies --------------------------------------------------------------------------------------------

void SceneBattleReady::ncbBattleReady(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // Draws the page on stage, which need not be the object that sent the request. After an error
    // the list stays empty.
    if (error.empty() && statiacSceneBattleReady) statiacSceneBattleReady->drawScene();
}

void SceneBattleReady::ncbAttack(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneBattleVersus::scene());
        return;
    }
    // Other failures are logged and leave the page as it is; just the short gauge leads to a
    // dialog.
    if (error != kGaugeShortError) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    const AccountModel& account = AccountModel::inst();
    const std::string title = groupText("QUEST", "ATTACK_DENY");
    // Battle wine is offered first and has its own handler. Without it the dialog's text depends
    // on the plain wine: with 0 it is NOT_ENOUGH_WINE, with 2 it is NOT_ENOUGH_STAMINA with the 2
    // filled in. Both of these confirm to cbUseWine.
    if (account.battleWine >= 1) {
        PopupDialog::addConfirmDialog(
            this, title,
            vu::formatText(groupText("QUEST", "NOT_ENOUGH_BATTLE_STAMINA").c_str(), account.battleWine), this,
            menu_selector(SceneBattleReady::cbUseBattleWine));
    } else if (account.wine < 1) {
        PopupDialog::addConfirmDialog(this, title, groupText("QUEST", "NOT_ENOUGH_WINE"), this,
                                      menu_selector(SceneBattleReady::cbUseWine));
    } else {
        PopupDialog::addConfirmDialog(
            this, title, vu::formatText(groupText("QUEST", "NOT_ENOUGH_STAMINA").c_str(), account.wine), this,
            menu_selector(SceneBattleReady::cbUseWine));
    }
}

// --- page -----------------------------------------------------------------------------------------------

void SceneBattleReady::drawScene() {
    if (list_ == nullptr) return;
    // Figures and frame pointers belong to the row about to be cleared, so they are let go first.
    // This lets the page be drawn again from the start.
    unitFigures_.clear();
    partyFrames_.fill(nullptr);
    list_->clearAllcreate();
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    vu::TableNode* page = vu::TableNode::create();
    page->setContentSize(g2d::Size(320, kPageHeight));
    addHeading(page, width);
    addOpponentBanner(page, width);
    g2d::Node* box = addPartyBox(page, width);
    // The box is anchored at its top edge, so position minus height gives its lower edge: a top at
    // 409 and a height of 150 would give 259. Items and buttons are placed from there and follow
    // the picture's height.
    const float boxBottom = box->getPositionY() - box->getContentSize().height;
    addItemSection(page, boxBottom);
    GameData::addBlueButton(page, battleText("ATTACK"), this, menu_selector(SceneBattleReady::cbAttackCheck),
                            g2d::Point(width / 2 - 50, boxBottom - 21), 2, vu::kAlignCenter, kTouchPriority,
                            false);
    GameData::addRedButton(page, battleText("GIVEUP"), this, menu_selector(SceneBattleReady::cbBack),
                           g2d::Point(width / 2 + 50, boxBottom - 21), 2, vu::kAlignCenter, kTouchPriority,
                           false);
    list_->push_back(page);
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // The flag sits in the user settings, so it outlasts the page. Clearing it below, once the
    // dialog is made, keeps a later drawing from showing the dialog again.
    if (settings->getBoolForKey(kChallengeCompleteKey, false)) {
        PopupDialog::addOKDialog(this, groupText("COMMON", "NOTICE"),
                                 vu::formatText(battleText("CHALLENGE_COMPLETE"), kStreakGoal), this,
                                 menu_selector(SceneBattleReady::cbGetStreakReward));
        settings->setBoolForKey(kChallengeCompleteKey, false);
    }
}

void SceneBattleReady::addHeading(g2d::Node* page, float width) {
    const BattleModel& model = BattleModel::inst();
    const int challenge = challengeNumber(model.readyInfo.winningStreak);
    vu::addLabel(page, vu::formatText(battleText("CHALLENGE").c_str(), challenge), nullptr, 20, kWhite,
                 g2d::Point(width / 2, 520), 2, vu::kAlignCenter);
    // This caption ends 5 points left of the middle and the points begin 5 right of it, so the gap
    // stays in place whatever the length of the text.
    vu::addLabel(page, battleText("IFWIN"), nullptr, 14, kWhite, g2d::Point(width / 2 - 5, 500), 2,
                 vu::kAlignRight | vu::kAlignMiddle);
    vu::addLabel(page, vu::formatText("+%dBP", model.enemyBattleInfo.getBattlePoint), nullptr, 14,
                 kPointColour, g2d::Point(width / 2 + 5, 500), 2, vu::kAlignLeft | vu::kAlignMiddle);
}

void SceneBattleReady::addOpponentBanner(g2d::Node* page, float width) {
    const BattleEnemyInfo& enemy = BattleModel::inst().enemyBattleInfo;
    g2d::Sprite* banner = vu::addSpriteFrame(page, "banner_box.png", g2d::Point(width / 2, 484), 1,
                                             vu::kAlignTop | vu::kAlignHCenter);
    const g2d::Size size = banner->getContentSize();
    vu::addLabel(banner, "VS", nullptr, 18, kWhite, g2d::Point(20, size.height / 2), 2, vu::kAlignCenter);
    // Without a card view the place at x 70 stays empty; the texts beside it start at 110 either
    // way.
    if (g2d::Node* leader = Card::createCardView(enemy.leaderCard, 5)) {
        leader->setPosition(g2d::Point(70, size.height / 2));
        banner->addChild(leader, 2);
    }
    vu::addLabel(banner, enemy.nick, nullptr, 12, kWhite, g2d::Point(110, size.height / 2 + 18), 2,
                 vu::kAlignLeft | vu::kAlignMiddle);
    const float middle = size.height / 2;
    // Icons and digits are chained by the right edge that the helpers return, so a longer level
    // moves the force icon along: digits ending at 150 put it at 160.
    float x = addDigits(banner, addIcon(banner, "lv_mi.png", 110, middle), middle, enemy.level);
    addDigits(banner, addIcon(banner, "force_mi.png", x + 10, middle), middle, enemy.cost);
    const float lower = middle - 18;
    x = addDigits(banner, addIcon(banner, "winning_rate_win.png", 110, lower), lower, enemy.battleWin);
    x = addIcon(banner, "num_stat_divide.png", x + 2, lower);
    addDigits(banner, addIcon(banner, "winning_rate_lose.png", x + 2, lower), lower, enemy.battleLose);
}

g2d::Node* SceneBattleReady::addPartyBox(g2d::Node* page, float width) {
    // The banner hangs from 484 and is taken to be 70 high, so the box starts 5 lower, at 409. A
    // change to either number in the banner has to be made here too.
    const float bannerBottom = 484 - 70;
    g2d::Sprite* box = vu::addSpriteFrame(page, "hell_box_0.png", g2d::Point(width / 2, bannerBottom - 5), 1,
                                          vu::kAlignTop | vu::kAlignHCenter);
    // drawScene works out the lower edge by subtracting the height from the position, which is
    // right only with the anchor on the top edge.
    box->setAnchorPoint(g2d::Vec2(0.5f, 1));
    const g2d::Size size = box->getContentSize();
    vu::addLabel(box, battleText("BATTLE_MY_PARTY"), nullptr, 14, vu::kGrey,
                 g2d::Point(size.width / 2, size.height - 12), 2, vu::kAlignCenter);
    // The reply's gauge is where the menu clock counts from.
    AccountModel& account = AccountModel::inst();
    // Has to come before addGauge and partyBudget, which both work from this value.
    account.battleGauge = BattleModel::inst().readyInfo.battleGauge;
    account.battleGaugeBase = account.battleGauge;
    addGauge(box);
    addRefillButtons(box);
    const Budget budget = partyBudget(partyForces(), account.battleGauge);
    for (int slot = 0; slot < kPartySlots; ++slot) {
        const Card* card = UserInfo::instance()->getBattleParty(slot);
        // The slot's entry in partyFrames_ stays null, as drawScene left it, and the loops over
        // the frames skip it.
        if (card == nullptr) continue;
        g2d::Node* frame =
            addUnitFrame(box, card->id, g2d::Point((slot % 4) * 45 + 135, 60 - (slot / 4) * 53));
        partyFrames_[static_cast<std::size_t>(slot)] = frame;
    }
    // Kept for cbAttackCheck, which warns by these counts and does not compute them again.
    joining_ = budget.joining;
    excluded_ = budget.excluded;
    for (std::size_t slot = 0; slot < partyFrames_.size(); ++slot) {
        if (partyFrames_[slot] == nullptr) continue;
        if (budget.joins[slot])
            breathe(partyFrames_[slot]);
        else
            tint(partyFrames_[slot], vu::kBlack);
    }
    return box;
}

void SceneBattleReady::addRefillButtons(g2d::Node* box) {
    const std::pair<const char*, g2d::SEL_MenuHandler> buttons[] = {
        {"CHARGE_FROM_WINE", menu_selector(SceneBattleReady::cbUseWineDialog)},
        {"CHARGE_FROM_HEART", menu_selector(SceneBattleReady::cbUseHeartDialog)}};
    float y = 60;
    // The wine button stands at y 60 and the heart button 30 lower.
    for (const auto& [caption, handler] : buttons) {
        GameData::addSmallBlueButton(box, groupText("BUTTON", caption), this, handler, g2d::Point(55, y), 2,
                                     vu::kAlignCenter, kTouchPriority, false);
        y -= 30;
    }
}

// The card's unit figure from the unit sheet, standing at the point (a figure is drawn about its
// middle); the card's picture when the sheet has no figure for it.
g2d::Node* SceneBattleReady::addUnitFrame(g2d::Node* box, int cardId, const g2d::Point& at) {
    g2d::Node* frame = g2d::Node::create();
    frame->setPosition(at + g2d::Point(0, kFrameLift));
    frame->setScale(kFrameScale);
    box->addChild(frame, 2);
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kUnitSheet);
    if (sheet != nullptr) {
        // The figure attaches itself to the engine's current parent, so that must be this frame
        // before the figure is placed.
        ZR_ENGINE::ZR_Engine::setCurrentParent(frame);
        std::unique_ptr<ZR_ENGINE::ZR_Frame> figure(sheet->createFrame(cardId));
        // A module joins the current parent when it is first placed.
        if (figure) figure->setPosition(g2d::Point(0, 0));
        // Runs whether or not a figure was made, so that the engine's target is the page again and
        // not this one card's frame.
        ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
        if (figure) {
            // The vector owns the figure from here on; left in the local pointer, it would be
            // destroyed on return.
            unitFigures_.push_back(std::move(figure));
            return frame;
        }
    }
    // Reached when there is no sheet or no figure for the card. If there is no card view either,
    // the frame is returned empty but still stands for the slot.
    if (g2d::Node* view = Card::createCardView(cardId, 5)) {
        view->setPosition(g2d::Point(0, 0));
        frame->addChild(view);
    }
    return frame;
}

void SceneBattleReady::addGauge(g2d::Node* box) {
    vu::addSpriteFrame(box, "b_icon.png", g2d::Point(25, 90), 2, vu::kAlignCenter);
    g2d::Sprite* bar =
        vu::addSpriteFrame(box, "b_bar_0.png", g2d::Point(40, 90), 2, vu::kAlignLeft | vu::kAlignMiddle);
    // Placed by its left edge, so scaling in x shortens the fill from the right.
    gaugeFill_ =
        vu::addSpriteFrame(bar, "b_bar_1.png", g2d::Point(0, 0), 1, vu::kAlignLeft | vu::kAlignBottom);
    // Made without text; redrawGauge below writes it and scales the fill once both exist.
    gaugeLabel_ = vu::addLabel(bar, "", nullptr, 12, kWhite,
                               g2d::Point(bar->getContentSize().width / 2, bar->getContentSize().height / 2),
                               3, vu::kAlignCenter);
    SceneBattleGaugeCharge::addOpener(bar, kName);
    redrawGauge();
}

void SceneBattleReady::redrawGauge() {
    const AccountModel& account = AccountModel::inst();
    // The share of the gauge that is filled, 30 of 120 giving 0.25. The cast keeps this from being
    // an integer division, which would give 0. A maximum of 0 gives an empty bar instead of a
    // division by zero, and a gauge above the maximum fills the bar while the label shows the real
    // numbers.
    const float share =
        account.maxBattleGauge > 0
            ? std::clamp(static_cast<float>(account.battleGauge) / account.maxBattleGauge, 0.0f, 1.0f)
            : 0.0f;
    if (gaugeFill_) gaugeFill_->setScaleX(share);
    if (gaugeLabel_)
        gaugeLabel_->setString(vu::formatText("%d / %d", account.battleGauge, account.maxBattleGauge));
}

void SceneBattleReady::refreashParty() {
    // Marks the frames already drawn, without rebuilding the page. The budget is computed for the
    // whole party, because an earlier slot changes what is left for later ones: forces 40, 70 and
    // 50 seat the first and third at a gauge of 100, but the first two at 110.
    const Budget budget = partyBudget(partyForces(), AccountModel::inst().battleGauge);
    joining_ = budget.joining;
    excluded_ = budget.excluded;
    for (std::size_t slot = 0; slot < partyFrames_.size(); ++slot) {
        g2d::Node* frame = partyFrames_[slot];
        if (frame == nullptr) continue;
        if (UserInfo::instance()->getBattleParty(static_cast<int>(slot)) == nullptr) {
            partyFrames_[slot] = nullptr;
            continue;
        }
        if (budget.joins[slot]) {
            // The frame may still be black from an earlier budget, so its colours are restored
            // before it breathes.
            tint(frame, kWhite);
            breathe(frame);
        } else {
            // A card that drops out may still be breathing, and colouring alone would not stop
            // that.
            frame->stopAllActions();
            tint(frame, vu::kBlack);
        }
    }
}

// --- buttons --------------------------------------------------------------------------------------------

void SceneBattleReady::cbAttackCheck(g2d::Ref* sender) {
    // Asks first when some cards would stay out while others fight. If no card joins there is no
    // warning: the request goes out, and ncbAttack deals with a short gauge.
    if (excluded_ > 0 && joining_ != 0) {
        PopupDialog::addConfirmDialog(this, groupText("COMMON", "NOTICE"),
                                      groupText("SETINFO", "SET_WARNING"), this,
                                      menu_selector(SceneBattleReady::cbAttack));
        return;
    }
    cbAttack(sender);
}

void SceneBattleReady::cbAttack(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // The request takes a std::array, so the static array is copied into one; kItemSlots must not
    // be smaller than its 4 entries.
    std::array<int, HttpRequest::Battle::kItemSlots> keys{};
    std::copy(std::begin(m_checkItemKey), std::end(m_checkItemKey), keys.begin());
    HttpRequest::Battle::getBattleVersus(LoginInfoModel::inst().key, keys, this,
                                         httpcallback_selector(SceneBattleReady::ncbAttack));
}

void SceneBattleReady::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattle::scene());
}

// The reward screen returns here through the page history.
void SceneBattleReady::cbGetStreakReward(g2d::Ref* /*sender*/) {
    // Without a reward object there is nothing to show, and the page and its history stay
    // untouched.
    if (!streakReward.isObject()) return;
    DefaultCallBack::getStreakReward(streakReward);
    GameData* data = GameData::getInstance();
    data->clearPrevPage();
    data->setPrevPage(kName, 0);
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV

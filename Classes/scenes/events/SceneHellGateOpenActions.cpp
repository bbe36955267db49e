// The gate screen's attacks and their reply, the gauge refills, the countdowns and the way out.
#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestHellgate.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/WorldBossPages.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;

// Returns a reference to the string held by the login model, so each request sends the key as it
// stands at that moment rather than a copy kept by the screen.
const std::string& loginKey() {
    return LoginInfoModel::inst().key;
}

std::string denyTitle() {
    return vu::text("QUEST", "ATTACK_DENY");
}

// The gem and free attacks' offer, or none when the boss list held none.
const WorldBossAttackPlus* offer() {
    // Only the first entry of the list is used. The pointer leads into the model's own container,
    // so fetch it afresh in each callback instead of keeping it: reloading the list can leave an
    // old one dangling.
    const auto& offers = WorldBossListModel::inst().attackPlus;
    return offers.empty() ? nullptr : &offers.front();
}

// Uses at-least rather than equality, so a gauge above its maximum, say 120 of 100, also counts as
// full and no refill is spent on it.
bool hellGaugeFull() {
    const AccountModel& account = AccountModel::inst();
    return account.hellGauge >= account.maxHellGauge;
}

// Draws one price column of the offer dialog: icon and digits on the line y = 20, both anchored at
// their left edge so that a longer number grows to the right, and the player's own stock centred
// on x below them. iconX and priceX are set by the caller because the two icons differ in width
// and scale.
void addPrice(g2d::Node* node, const char* icon, float iconScale, float iconX, float priceX, int price,
              int owned, float x) {
    vu::addSpriteFrame(node, icon, g2d::Point(iconX, 20), 1, kLeftMiddle)->setScale(iconScale);
    GxLabelNumber* digits =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    digits->setAnchorPoint(g2d::Vec2(0, 0.5f));
    digits->setNumber(price);
    digits->setColor(vu::kYellow);
    digits->setPosition(g2d::Point(priceX, 20));
    node->addChild(digits, 1);
    vu::addLabel(node, vu::formatText(vu::text("WORLDBOSS", "MY_RESOURCE"), owned), nullptr, 10, vu::kOrange,
                 g2d::Point(x, -10), 1, kCentre);
}

}  // namespace

// --- attacks ----------------------------------------------------------------------------------------

void SceneHellGateOpen::cbGoRaid(g2d::Ref* /*sender*/) {
    // The bar goes up before the request, and every way out has to take it down again: ncbGoQuest
    // does so for each reply, and the missing-gate branch below does it itself because no request
    // is sent there.
    vu::showLoadingBar(this);
    // The battle reads its set-up from ScenePuzzle's statics, which outlive a single fight. That
    // is why the multiplier is put back to 1 here; otherwise a value left by an earlier special
    // attack would carry over.
    ScenePuzzle::hellStamina = AccountModel::inst().hellGauge;
    ScenePuzzle::wbSpecialDamageX = 1;
    const auto handler = httpcallback_selector(SceneHellGateOpen::ncbGoQuest);
    if (stateHellGate == 5) {
        ScenePuzzle::isSpecialDamage = false;
        // Kind 0 is the plain attack on the boss; startWorldBossAttack sends 1, 2 or 3 for the
        // special ones.
        HttpRequest::WorldBoss::attack(loginKey(), WorldBossListModel::inst().bossVersion, 0, this, handler);
        return;
    }
    const RaidListGameModel& found = RaidListGameModel::inst();
    // A gate just found or just raised to its next level has no begin time until it is first
    // attacked, so it is addressed by id and level. State 3, or a begin time already set, takes
    // the ordinary attack by key below.
    if ((stateHellGate == 1 || stateHellGate == 2) && found.beginTime.empty()) {
        ScenePuzzle::raidFirstAttack = true;
        HttpRequest::Raid::firstAttack(loginKey(), found.id, found.level, this, handler);
        return;
    }
    ScenePuzzle::raidFirstAttack = false;
    const RaidListNodeModel* gate = subjectGate();
    // The gate can be gone after its list was reloaded. This reuses the reply code "1", so the
    // player gets the same "no such monster" dialog, whose OK button leads back to the hub.
    if (gate == nullptr) {
        vu::hideLoadingBar();
        showAttackError("1");
        return;
    }
    HttpRequest::Raid::attack(loginKey(), gate->key, this, handler);
}

// Chooses between two dialogs. While free attacks remain, only the free one is offered, with a
// single confirm button; once they are used up, the gem and wine offers appear side by side.
// Without an offer the tap does nothing.
void SceneHellGateOpen::cbGoRaidSpecialDialog(g2d::Ref* /*sender*/) {
    const WorldBossAttackPlus* plus = offer();
    if (plus == nullptr) return;
    const std::string caption = vu::formatText(vu::text("WORLDBOSS", "SPECIAL_ATTACK"), plus->attack);
    if (WorldBossListModel::inst().freeAttack > 0) {
        g2d::Node* node = g2d::Node::create();
        vu::addSpriteFrame(node, "hellmon_free.png", g2d::Point(0, 5), 1, kCentre)->setScale(1.5f);
        vu::addLabel(node, vu::text("WORLDBOSS", "SPECIAL_ATTACK_DES2"), nullptr, 10, vu::kWhite,
                     g2d::Point(0, 60), 1, kCentre);
        vu::addLabel(node, vu::formatText(vu::text("WORLDBOSS", "SPECIAL_FREE_ATTACK_DES3"), plus->attack),
                     nullptr, 10, vu::kOrange, g2d::Point(0, -40), 1, kCentre);
        PopupDialog::addSelectDialogWithNode(this, "", "", node, this, caption,
                                             menu_selector(SceneHellGateOpen::cbGoRaidSpecial),
                                             vu::text("COMMON", "CANCEL"), nullptr);
        return;
    }
    PopupDialog::addAlertDialogWithNode(this, "", "", buildSpecialOffers(), true);
}

g2d::Node* SceneHellGateOpen::buildSpecialOffers() {
    // Dereferences the offer without a check, so call this only after offer() has been found
    // non-null, as cbGoRaidSpecialDialog does.
    const WorldBossAttackPlus& plus = *offer();
    const AccountModel& account = AccountModel::inst();
    g2d::Node* node = g2d::Node::create();
    vu::addLabel(node, vu::text("WORLDBOSS", "SPECIAL_ATTACK_DES2"), nullptr, 10, vu::kWhite,
                 g2d::Point(0, 60), 1, kCentre);
    addPrice(node, "icon_gem.png", 1, -75, -50, plus.gem, account.cash, -55);
    addPrice(node, "icon_small_wine.png", 1.3f, 40, 60, plus.wine, account.wine, 55);
    const std::string attack = vu::text("WORLDBOSS", "SPECIAL_ATTACK");
    // The two buttons can carry different multipliers: the gem attack uses plus.attack and the
    // wine attack plus.w_attack. Each callback must pass on the same field its caption shows.
    GameData::addBlueButton(node, vu::formatText(attack, plus.attack), this,
                            menu_selector(SceneHellGateOpen::cbGoRaidSpecial), g2d::Point(-55, -40), 1,
                            kCentre, kDialogTouchPriority, true);
    GameData::addBlueButton(node, vu::formatText(attack, plus.w_attack), this,
                            menu_selector(SceneHellGateOpen::cbGoRaidSpecial_Wine), g2d::Point(55, -40), 1,
                            kCentre, kDialogTouchPriority, true);
    return node;
}

// Shared by the three special attacks. kind tells the server how the attack is paid for: 1 gems, 2
// a free attack, 3 wine. Unlike cbGoRaid, which hands over the current hell gauge, this starts the
// battle with the full battle gauge.
void SceneHellGateOpen::startWorldBossAttack(int kind, int multiplier) {
    vu::showLoadingBar(this);
    ScenePuzzle::hellStamina = AccountModel::inst().maxBattleGauge;
    ScenePuzzle::isSpecialDamage = true;
    ScenePuzzle::wbSpecialDamageX = multiplier;
    HttpRequest::WorldBoss::attack(loginKey(), WorldBossListModel::inst().bossVersion, kind, this,
                                   httpcallback_selector(SceneHellGateOpen::ncbGoQuest));
}

void SceneHellGateOpen::cbGoRaidSpecial(g2d::Ref* /*sender*/) {
    const WorldBossAttackPlus* plus = offer();
    if (plus == nullptr) return;
    // Serves both the free dialog and the gem button, so the kind is decided here from the free
    // attacks left: with 2 left it sends kind 2, with none kind 1. The multiplier is the same
    // either way.
    startWorldBossAttack(WorldBossListModel::inst().freeAttack > 0 ? 2 : 1, plus->attack);
}

void SceneHellGateOpen::cbGoRaidSpecial_Wine(g2d::Ref* /*sender*/) {
    const WorldBossAttackPlus* plus = offer();
    if (plus == nullptr) return;
    startWorldBossAttack(3, plus->w_attack);
}

// The reply to every attack, ordinary or special. An error ends in a dialog, an attack-count
// reward is announced first, and otherwise the battle starts.
void SceneHellGateOpen::ncbGoQuest(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        showAttackError(error);
        return;
    }
    WorldBossResult& result = WorldBossResult::inst();
    if (result.rewardType != 0) {
        // Cleared before the dialog opens, because its OK button runs this function again through
        // cbGoQuestReward. With the type still set, the second pass would show the dialog again
        // and never reach startBattle.
        result.rewardType = 0;
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"),
                                 vu::text("WORLDBOSS", "WORLDBOSS_ATTACK_COUNT_POPUP"), this,
                                 menu_selector(SceneHellGateOpen::cbGoQuestReward));
        return;
    }
    startBattle();
}

void SceneHellGateOpen::cbGoQuestReward(g2d::Ref* /*sender*/) {
    // An empty error stands for success, so this second pass goes straight on to the battle.
    ncbGoQuest("", Json::Value());
}

void SceneHellGateOpen::startBattle() {
    // Clears what a previous battle may have left in the statics, treasure and the four enemy card
    // slots included, before the scene is built from them. The game mode is 3 for the world boss
    // and 1 for any gate.
    ScenePuzzle::totalArea = 1;
    ScenePuzzle::clearTreasure();
    for (int i = 0; i < 4; ++i) ScenePuzzle::enemyCardID[static_cast<std::size_t>(i)] = 0;
    ScenePuzzle::gameMode = stateHellGate == 5 ? 3 : 1;
    // The battle's way back leads through this screen, the hub and home.
    GameData* data = GameData::getInstance();
    data->clearPrevPage();
    data->setPrevPage(PageFactories::kHomePage, 0);
    data->setPrevPage(SceneHellGate::kName, 0);
    data->setPrevPage(kName, 0);
    ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
}

void SceneHellGateOpen::showAttackError(const std::string& error) {
    // Code "51" means too little stamina. The text depends on the wine in stock, but both versions
    // confirm into cbUseWine, which itself decides between drinking one and offering the shop.
    if (error == "51") {
        const int wine = AccountModel::inst().wine;
        const std::string text = wine > 0 ? vu::formatText(vu::text("QUEST", "NOT_ENOUGH_STAMINA"), wine)
                                          : vu::text("QUEST", "NOT_ENOUGH_WINE");
        PopupDialog::addConfirmDialog(this, denyTitle(), text, this,
                                      menu_selector(SceneHellGateOpen::cbUseWine));
    } else if (error == "1") {
        // For "1" and "20000" the only button is OK and it returns to the hub, since staying here
        // would leave the player in front of a monster that can't be fought. The space and money
        // errors below keep the screen open.
        PopupDialog::addOKDialog(this, denyTitle(), vu::text("HELLGATE", "NOT_EXIST_HELL_MONSTER"), this,
                                 menu_selector(SceneHellGateOpen::cbBack));
    } else if (error == "20000") {
        PopupDialog::addOKDialog(this, denyTitle(), vu::text("ERROR", "20000"), this,
                                 menu_selector(SceneHellGateOpen::cbBack));
    } else if (error == "not enough space") {
        PopupDialog::addAlertDialog(this, denyTitle(), vu::text("QUEST", "NOT_ENOUGH_SPACE"));
    } else if (error == "not enough money") {
        PopupDialog::addAlertDialog(this, denyTitle(), vu::text("QUEST", "NOT_ENOUGH_MONEY"));
    }
}

// --- refills ----------------------------------------------------------------------------------------

void SceneHellGateOpen::cbUseWineDialog(g2d::Ref* /*sender*/) {
    // Lets the player pick which wine to spend; each choice has its own callback, because the two
    // wines have separate stocks and different rules for when they are refused.
    PopupDialog::addExceptDialog_SelectWine(this, menu_selector(SceneHellGateOpen::cbUseWine),
                                            menu_selector(SceneHellGateOpen::cbUseHellWine), true);
}

void SceneHellGateOpen::showFullGauge() {
    PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("STAMINA", "STAMINAFULL_DES"));
}

void SceneHellGateOpen::offerWineShop() {
    PopupDialog::addConfirmDialog(this, "", vu::text("SHOP", "DIALOG_WINE_NONE"), this,
                                  menu_selector(SceneHellGateOpen::cbGoWine));
}

void SceneHellGateOpen::cbUseWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // Refused only when both gauges are full. With stamina at 50 of 50 and the hell gauge at 30 of
    // 100, the wine is still sent; cbUseHellWine looks at the hell gauge alone.
    if (account.stamina >= account.maxStamina && hellGaugeFull()) {
        showFullGauge();
    } else if (account.wine > 0) {
        vu::showLoadingBar(this);
        HttpRequest::Stamina::wine(loginKey(), this, httpcallback_selector(SceneHellGateOpen::ncbWineUse));
    } else {
        offerWineShop();
    }
}

void SceneHellGateOpen::cbUseHellWine(g2d::Ref* /*sender*/) {
    if (hellGaugeFull()) {
        showFullGauge();
    } else if (AccountModel::inst().hellWine > 0) {
        vu::showLoadingBar(this);
        HttpRequest::Stamina::hellWine(loginKey(), this,
                                       httpcallback_selector(SceneHellGateOpen::ncbHellWineUse));
    } else {
        offerWineShop();
    }
}

// No control of the screen leads here; kept for the battle gauge's own refill.
void SceneHellGateOpen::cbUseBattleWine(g2d::Ref* /*sender*/) {
    // Follows the same order as the other refills: a full gauge is reported first, then the stock
    // is checked, so nobody is sent to the shop for something that could not be used.
    const AccountModel& account = AccountModel::inst();
    if (account.battleGauge >= account.maxBattleGauge) {
        showFullGauge();
    } else if (account.battleWine > 0) {
        vu::showLoadingBar(this);
        HttpRequest::Stamina::battleWine(loginKey(), this,
                                         httpcallback_selector(SceneHellGateOpen::ncbBattleWineUse));
    } else {
        offerWineShop();
    }
}

g2d::Node* SceneHellGateOpen::buildHeartNode() {
    g2d::Node* node = g2d::Node::create();
    g2d::Sprite* heart = vu::addSpriteFrame(node, "icon_heart.png", g2d::Point(0, 20), 1, kLeftMiddle);
    heart->setScale(0.8f);
    // The content size ignores the node's scale, so the 0.8 has to be applied again to get the
    // width seen on screen.
    const float heartWidth = heart->getContentSize().width * 0.8f;
    g2d::LabelTTF* count = vu::addLabel(
        node,
        vu::formatText("%s %d/%d", vu::text("BATTLE", "HEART"), AccountModel::inst().heart, kHeartMaximum),
        nullptr, 14, vu::kYellow, g2d::Point(0, 20), 1, kLeftMiddle);
    // Icon and count centred as one group.
    const float left = -(heartWidth + count->getContentSize().width) / 2;
    heart->setPosition(g2d::Point(left, 20));
    count->setPosition(g2d::Point(left + heartWidth, 20));
    vu::addLabel(node, vu::formatText(vu::text("BATTLE", "HEART_DES"), 1, 100), nullptr, 12, vu::kWhite,
                 g2d::Point(0, -20), 1, kCentre);
    return node;
}

void SceneHellGateOpen::cbUseHeartDialog(g2d::Ref* /*sender*/) {
    PopupDialog::addConfirmDialogWithNode(this, vu::text("BUTTON", "CHARGE_FROM_HEART"), "", buildHeartNode(),
                                          this, menu_selector(SceneHellGateOpen::cbUseHeart));
}

void SceneHellGateOpen::cbUseHeart(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    if (hellGaugeFull()) {
        showFullGauge();
        return;
    }
    if (account.heart <= 0) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("STAMINA", "HEARTLESS_DES"));
        return;
    }
    vu::showLoadingBar(this);
    // Remembered before the request goes out, because the reply reports the cost as the difference
    // between this count and the model's count afterwards.
    heartsBefore_ = account.heart;
    HttpRequest::Raid::useHeart(loginKey(), this, httpcallback_selector(SceneHellGateOpen::ncbHeartUse));
}

// Common end of all refill replies. On an error only the loading bar is removed; the gauge, the
// notice and the party stay as they were.
void SceneHellGateOpen::afterRefill(const std::string& error, const std::string& notice) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    showGauge();
    PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), notice);
    // The party is tinted by which figures fit the hell gauge, so it has to be redone whenever a
    // refill changes that gauge.
    refreashParty();
}

void SceneHellGateOpen::ncbWineUse(const std::string& error, const Json::Value& /*data*/) {
    afterRefill(error, vu::text("SHOP", "WINE_SUCCESS"));
}

void SceneHellGateOpen::ncbHellWineUse(const std::string& error, const Json::Value& /*data*/) {
    afterRefill(error, vu::text("SHOP", "WINE_SUCCESS"));
}

void SceneHellGateOpen::ncbBattleWineUse(const std::string& error, const Json::Value& /*data*/) {
    afterRefill(error, vu::text("SHOP", "WINE_SUCCESS"));
}

void SceneHellGateOpen::ncbHeartUse(const std::string& error, const Json::Value& /*data*/) {
    // With 120 hearts before and 50 left, 70 were spent, and the text receives that number twice.
    // After an error the figure is worked out too, but afterRefill returns before showing it.
    const int spent = heartsBefore_ - AccountModel::inst().heart;
    afterRefill(error, vu::formatText(vu::text("HELLGATE", "HEART_USE_SUCCESS"), spent, spent));
}

void SceneHellGateOpen::cbGoWine(g2d::Ref* /*sender*/) {
    // Puts this screen on the page stack before leaving, so that the shop has it as the page to go
    // back to.
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneShop::isPageLock = true;
    SceneShop::mode = 1;
    ZR_ENGINE::ZR_Engine::changeScene(SceneShop::scene());
}

// --- countdowns -------------------------------------------------------------------------------------

void SceneHellGateOpen::tickCloseGateCounter(float /*dt*/) {
    // One scheduled tick serves both kinds of monster; a world boss has no closing time here, only
    // the double-damage countdown.
    if (worldBoss_)
        tickDoubleDamage();
    else
        tickGate();
}

void SceneHellGateOpen::tickGate() {
    // A gate stays open for 7200 seconds from its begin time, measured against the game's global
    // time. Zero still counts as open and shows 00:00:00; the gate closes once the result is
    // negative.
    const std::int64_t remaining = gateBegin_ + kGateLifeSeconds - GameData::getInstance()->getGlovalTime();
    if (remaining < 0) {
        gateShown_ = 0;
        // Unscheduled before the list is requested, otherwise every further tick would find the
        // time negative and send the request again until the reply arrived.
        unschedule(schedule_selector(SceneHellGateOpen::tickCloseGateCounter));
        HttpRequest::Hellgate::getList(loginKey(), this,
                                       httpcallback_selector(SceneHellGateOpen::ncbGetHellgateList));
        return;
    }
    // Ticks within the same second leave the label alone. The check for a missing clock comes
    // after the expiry test, so a gate without a clock label still closes on time.
    if (remaining == gateShown_ || gateClock_ == nullptr) return;
    gateShown_ = remaining;
    // With 3725 seconds left this shows 01:02:05: one hour, 125 seconds over, of which two are
    // full minutes.
    gateClock_->setString(vu::formatText("%02d:%02d:%02d", static_cast<int>(remaining / 3600),
                                         static_cast<int>(remaining % 3600 / 60),
                                         static_cast<int>(remaining % 60)));
}

void SceneHellGateOpen::tickDoubleDamage() {
    // A null clock means no countdown is running, either because none was set up or because it has
    // already ended below.
    if (specialClock_ == nullptr) return;
    const std::int64_t remaining = specialEnd_ - GameData::getInstance()->getGlovalTime();
    if (remaining < 0) {
        specialShown_ = 0;
        unschedule(schedule_selector(SceneHellGateOpen::tickCloseGateCounter));
        // Running actions are stopped first so that they can't work against the shrinking, which
        // takes half a second and then removes the mark from the scene.
        specialMark_->stopAllActions();
        specialMark_->runAction(
            g2d::Sequence::create(g2d::ScaleTo::create(0.5f, 0), g2d::RemoveSelf::create()));
        // The mark deletes itself when its last action ends, so both pointers are dropped now. The
        // getters return null from here on, and callers have to expect that.
        specialMark_ = nullptr;
        specialClock_ = nullptr;
        return;
    }
    if (remaining == specialShown_) return;
    specialShown_ = remaining;
    specialClock_->setString(vu::formatText("%02d:%02d", static_cast<int>(remaining % 3600 / 60),
                                            static_cast<int>(remaining % 3600 % 60)));
}

void SceneHellGateOpen::ncbGetHellgateList(const std::string& /*error*/, const Json::Value& /*data*/) {
    // Reached after a gate has run out. The hub is shown whether or not the reload succeeded,
    // because the gate on this screen is over in either case.
    cbBack(nullptr);
}

// --- navigation -------------------------------------------------------------------------------------

void SceneHellGateOpen::cbBack(g2d::Ref* /*sender*/) {
    showTabMenu();
    // Takes one entry off the page stack, because the hub is opened directly here and not through
    // that stack.
    GameData::getInstance()->removePrevPage();
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGate::scene());
}

void SceneHellGateOpen::cbReward(g2d::Ref* /*sender*/) {
    const WorldBossListNodeModel* boss = subjectBoss();
    GameData::getInstance()->setPrevPage(kName, 0);
    // Without a boss the table id falls back to 0, so the reward page opens even then.
    WorldBossPages::openRewards(kName, boss ? boss->tableid : 0);
}

void SceneHellGateOpen::cbRanking(g2d::Ref* /*sender*/) {
    // A rank status of 1 closes the ranking for maintenance. The test comes before setPrevPage, so
    // a refused tap leaves no extra entry on the page stack.
    if (WorldBossListModel::inst().option.rankStatus == 1) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"),
                                    vu::text("WORLDBOSS", "WB_MAINTENANCE"));
        return;
    }
    GameData::getInstance()->setPrevPage(kName, 0);
    WorldBossPages::openRanking(kName, WorldBossListModel::inst().bossVersion);
}

}  // namespace KRV

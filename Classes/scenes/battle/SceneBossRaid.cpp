/*
 * Lets the player lend a friend's leader card to one party slot and then attack the boss.
 * onEnter() builds the empty list and requests the friends; the rows appear only when
 * ncbFriendList() gets the reply. The choice lives in inxFriendUnit, supportKey_ and
 * supportCardId_, and the rows are drawn from it, so a changed choice is followed by redraw(),
 * which rebuilds them all. cbGoRaid() sends the chosen friend's key, and ncbGoRaid() either
 * explains a refusal or prepares the battle and opens it.
 */
#include "scenes/battle/SceneBossRaid.h"

#include <algorithm>
#include <cstdint>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sprite.h"
#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestBossInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "frame/StaminaOffer.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/social/SceneSocial.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr const char* kSheets[] = {"common.plist", "number.plist", "bossraid.plist", "unit.plist"};
// Despite its wording, the stored value is true once the notice has been shown.
constexpr const char* kSeenKey = "isBossFirst";
constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeft = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kLowerLeft = vu::kAlignLeft | vu::kAlignBottom;
constexpr int kButtonPriority = -128;
constexpr int kInviteMode = 2;
constexpr int kFaceView = 5;
constexpr int kSmallView = 4;
constexpr float kSmallViewScale = 0.65f;
constexpr float kStatIconScale = 0.8f;
// Centre of a unit in the party row: slot 2 stands at 56 + 2 * 73 = 202.
constexpr float kSlotX = 56;
constexpr float kSlotStep = 73;
constexpr float kUnitY = 45;
// The marker has its own start and step, so it does not sit exactly on the unit's centre: for slot
// 2 it is at 2 * 75 + 50 = 200, against 202 for the unit.
constexpr float kMarkerStep = 75;
constexpr float kMarkerX = 50;
constexpr float kMarkerY = 110;
constexpr float kBreatheSeconds = 1.0f;
// About half of the full 255.
constexpr std::uint8_t kUnchosenOpacity = 128;
constexpr float kPartyRowHeight = 170;
constexpr float kFriendRowHeight = 90;
const g2d::Size kUnitButton(55, 77);
const g2d::Size kActionRow(320, 90);
const g2d::Color3B kHeaderColour(227, 203, 131);
const g2d::Color3B kHelpColour(255, 127, 0);

using vu::text;

const char* font() {
    return GameData::getInstance()->getFontName().c_str();
}

float heightOf(const g2d::Node* box, float fallback) {
    // A picture that reports no height would collapse its row, so the caller's fallback is used.
    const float height = box->getContentSize().height;
    return height > 0 ? height : fallback;
}

// A row sized to its background picture (or the fallback height), the picture centred in it.
vu::TableNode* rowWithBox(const std::string& box, float fallbackHeight) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* background = SheetPictures::cachedFrame(box);
    row->setContentSize(g2d::Size(SceneTabMenuBase::kDesignWidth, heightOf(background, fallbackHeight)));
    vu::addSprite(row, background,
                  g2d::Point(row->getContentSize().width / 2, row->getContentSize().height / 2), 0, kCentre);
    return row;
}

GxLabelNumber* addNumber(g2d::Node* parent, int value, const g2d::Point& place) {
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_box_%d.png", 0, false, false, 1);
    if (!number) return nullptr;
    number->setNumber(value);
    // Anchored at the lower right, so the place given is where the last digit ends and longer
    // numbers grow to the left. buildPartyRow() changes this for its totals.
    number->setAnchorPoint(g2d::Vec2(1, 0));
    number->setPosition(place);
    parent->addChild(number, 2);
    return number;
}

void addStatIcon(g2d::Node* parent, const char* name, const g2d::Point& place) {
    // Anchored at the lower left, so an icon and a number given nearly the same y stand on one
    // line.
    g2d::Sprite* icon = vu::addSprite(parent, SheetPictures::cachedFrame(name), place, 2, kLowerLeft);
    icon->setScale(kStatIconScale);
}

// The shadow of a card by class, "normal" for types up to 2 and "hero" above.
std::string shadowName(int cardId, int typeCode, int cardClass) {
    static constexpr const char* kJobs[] = {"warrior", "wizard", "archer", "thief"};
    // The class check also protects the index into kJobs below. For example, type 3 with class 2
    // gives "shadow_hero_wizard.png", while an empty slot or a class of 5 gets the default shadow.
    if (cardId == 0 || cardClass < 1 || cardClass > 4) return "shadow_normal_default.png";
    return vu::format("shadow_%s_%s.png", typeCode <= 2 ? "normal" : "hero", kJobs[cardClass - 1]);
}

struct LevelOneStats {
    int atk = 0;
    int hp = 0;
};

// A missing card counts as zero attack and zero health, so callers can add the result without a
// check.
LevelOneStats levelOne(const BaseCard* card) {
    if (!card) return {};
    GameData* game = GameData::getInstance();
    return {game->getCardATK(card->atkRow, 1), game->getCardHP(card->hpRow, 1)};
}

// A friend's leader: the first party card; anything below 1 counts as 1.
int leaderOf(const FriendModel& friendModel) {
    // The result goes to the card views and the base card lookup, so an empty first slot shows
    // card 1 instead of asking for card 0.
    return std::max(1, friendModel.slot[0]);
}

}  // namespace

// The party slot taken by the lent card, or -1 while nobody is lent. Being static, and not cleared
// in onExit(), it keeps its value after the screen has gone; the next entry resets it.
int SceneBossRaid::inxFriendUnit = -1;

void SceneBossRaid::resetStatics() {
    inxFriendUnit = -1;
}

SceneBossRaid* SceneBossRaid::create() {
    return initialisedScreen(new SceneBossRaid(), kName);
}

g2d::Scene* SceneBossRaid::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneBossRaid::scene);
}

g2d::Point SceneBossRaid::markerPlace(int slot) {
    return g2d::Point(kMarkerStep * static_cast<float>(slot) + kMarkerX, kMarkerY);
}

// --- entry -----------------------------------------------------------------------------------------------

void SceneBossRaid::onEnter() {
    for (const char* sheet : kSheets) g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Set ahead of the base class's onEnter() so that the value is in place when that runs.
    tabIndex = kTabQuest;
    SceneTabMenuBase::onEnter();
    // Read once here; the notice itself waits until the end of the entry, when the screen is set
    // up and the request is sent.
    seenNotice_ = g2d::UserDefault::getInstance()->getBoolForKey(kSeenKey, false);
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kDesignWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListHeightLess));
    list_->setGap(kRowGap);
    list_->setPosition(g2d::Vec2(0, kListY));
    vu::addClippedList(this, list_, 1);  // rows beyond the list are hidden and take no touch
    // Makes this screen the page to come back to. ncbGoRaid() takes the entry off again when a
    // battle starts.
    GameData::getInstance()->setPrevPage(kName, 0);
    addTitle();
    // Clears a lent slot left in the static by an earlier visit, before any row is drawn from it.
    resetChoice();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    vu::showLoadingBar(this);
    // The list stays empty until the reply arrives, and with it the attack button, so no attack
    // can be sent while the friends are loading.
    HttpRequest::Friends::getList(LoginInfoModel::inst().key, this,
                                  httpcallback_selector(SceneBossRaid::ncbFriendList));
    if (!seenNotice_) {
        // Stored before the dialog opens, so the notice counts as seen however the player leaves
        // it.
        g2d::UserDefault::getInstance()->setBoolForKey(kSeenKey, true);
        PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("QUEST", "POPUP_BOSS_WEAK"));
    }
}

void SceneBossRaid::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneBossRaid::addTitle() {
    g2d::Node* bar = addTitleBar(text("QUEST", "FRIEND_CHAMPION"), "topic.png");
    vu::setAnchorAlignment(bar, kCentre,
                           g2d::Point(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2,
                                      ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kTitleFromTop));
}

// These four values describe one choice and are reset together. The slot goes back to the first
// one that may be lent, so a reset also moves the marker there once the rows are redrawn.
void SceneBossRaid::resetChoice() {
    inxFriendUnit = -1;
    chosenSlot_ = kFirstLentSlot;
    supportKey_.clear();
    supportCardId_ = 0;
}

// The reply's own data is not used: the rows read FriendListModel, which therefore has to be
// filled before this runs.
void SceneBossRaid::ncbFriendList(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After an error only the title and an empty list remain, since the party and action rows are
    // built in showFriendList() too.
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    showFriendList();
}

// --- rows ------------------------------------------------------------------------------------------------

void SceneBossRaid::showFriendList() {
    // Rows are appended, so the list has to be empty on entry; redraw() clears it first. Building
    // the party row also sets marker_.
    list_->push_back(buildPartyRow());
    list_->push_back(buildActionRow());
    list_->push_back(buildHeaderRow());
    const auto& friends = FriendListModel::inst().friends;
    if (friends.empty()) {
        addNoFriendRows();
    } else {
        for (const auto& entry : friends) list_->push_back(buildFriendRow(entry.second));
    }
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
}

void SceneBossRaid::redraw() {
    // The marker is a child of the party row, which the next line discards. The pointer is dropped
    // first and set again when the row is rebuilt.
    marker_ = nullptr;
    list_->clearAllcreate();
    showFriendList();
}

SceneBossRaid::SlotStats SceneBossRaid::slotStats(int slot) const {
    SlotStats stats;
    // With nobody lent the index is -1 and matches no slot, so each slot shows the player's own
    // card.
    if (slot == inxFriendUnit) {
        const BaseCard* lent = GameData::getInstance()->getBaseCard(supportCardId_);
        if (!lent) return stats;
        // A lent card counts with its level 1 values, whatever level the friend has, while an own
        // card below counts with its totals.
        const LevelOneStats values = levelOne(lent);
        return {lent->id, lent->typeCode, lent->cardClass, values.atk, values.hp};
    }
    const Card* own = UserInfo::instance()->getQuestParty(slot);
    if (!own) return stats;
    return {own->id, own->typeCode, own->cardClass, own->totalATK, own->totalHP};
}

vu::TableNode* SceneBossRaid::buildPartyRow() {
    vu::TableNode* row = rowWithBox("boss_stat_box.png", kPartyRowHeight);
    vu::addSprite(row, SheetPictures::cachedFrame("party_att.png"), g2d::Point(85, 152), 1, kCentre);
    vu::addSprite(row, SheetPictures::cachedFrame("party_hp.png"), g2d::Point(235, 152), 1, kCentre);
    int totalAtk = 0;
    int totalHp = 0;
    for (int slot = 0; slot < kPartySlots; ++slot) {
        // The lent card already stands in for the own card here, so both totals show the party as
        // it would fight with the present choice.
        const SlotStats stats = slotStats(slot);
        addPartySlot(row, slot, stats);
        totalAtk += stats.atk;
        totalHp += stats.hp;
    }
    // The totals are centred under their captions instead of ending at a fixed right edge.
    addNumber(row, totalAtk, g2d::Point(85, 134))->setAnchorPoint(g2d::Vec2(0.5f, 0));
    addNumber(row, totalHp, g2d::Point(235, 134))->setAnchorPoint(g2d::Vec2(0.5f, 0));
    // Order 3 puts the marker above the units at 1 and the numbers at 2. It is placed from
    // chosenSlot_, so it stays on the chosen slot through a redraw.
    marker_ = vu::addSprite(row, SheetPictures::cachedFrame("targeting_b.png"), markerPlace(chosenSlot_), 3,
                            kCentre);
    return row;
}

void SceneBossRaid::addPartySlot(g2d::Node* row, int slot, const SlotStats& stats) {
    const float x = kSlotX + kSlotStep * static_cast<float>(slot);
    vu::addSprite(row, SheetPictures::cachedFrame(shadowName(stats.cardId, stats.typeCode, stats.cardClass)),
                  g2d::Point(x, kUnitY), 1, kCentre);
    // The icons start 36 left of the slot's centre and the numbers end 26 right of it: in slot 0,
    // centred at 56, that is from 20 to 82.
    addStatIcon(row, "att_mi.png", g2d::Point(x - 36, 22));
    addStatIcon(row, "hp_mi.png", g2d::Point(x - 36, 7));
    addNumber(row, stats.atk, g2d::Point(x + 26, 23));
    addNumber(row, stats.hp, g2d::Point(x + 26, 8));
    const ZR_ENGINE::ZR_Sprite* units = SpriteManager::instance()->getSpriteAtIndex(kUnitSheet);
    // Either the sheet or the sprite may be missing. The slot then shows only its shadow and
    // numbers, but its touch area is still added below.
    g2d::Sprite* unit = units ? units->createGxSprite(stats.cardId) : nullptr;
    if (unit) {
        // Anchored at the bottom centre, so the breathing stretches the figure upwards while its
        // feet stay still.
        unit->setAnchorPoint(g2d::Vec2(0.5f, 0));
        unit->setPosition(g2d::Point(x, kUnitY - 20));
        row->addChild(unit, 1);
        // An empty slot may still show a figure, but it does not breathe. The height swings
        // between 97.5% and 102.5%, one second each way.
        if (stats.cardId != 0)
            unit->runAction(g2d::RepeatForever::create(
                g2d::Sequence::create(g2d::ScaleTo::create(kBreatheSeconds, 1.0f, 0.975f),
                                      g2d::ScaleTo::create(kBreatheSeconds, 1.0f, 1.025f))));
    }
    if (slot < kFirstLentSlot) return;  // the leader is never replaced
    // Until a friend is lent, the slots that can be replaced are dimmed to set them apart from the
    // leader. After that all figures are drawn at full strength.
    if (unit && inxFriendUnit < 0) unit->setOpacity(kUnchosenOpacity);
    // A sprite without a picture, sized by hand: it is unseen and only gives the button its 55 by
    // 77 touch area.
    g2d::Sprite* area = g2d::Sprite::create();
    area->setContentSize(kUnitButton);
    vu::Button* button =
        vu::addButton(row, area, this, menu_selector(SceneBossRaid::cbSelectUnit), g2d::Point(x, kUnitY), 2,
                      vu::kAlignBottom | vu::kAlignHCenter, kButtonPriority, false);
    if (button) {
        // cbSelectUnit() reads the slot back from this tag.
        button->setTag(slot);
        button->setName("unit_touch_area");
    }
}

vu::TableNode* SceneBossRaid::buildActionRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(kActionRow);
    vu::addLabel(row, text("QUEST", "WITH_FRIEND"), font(), 10, vu::kWhite, g2d::Point(160, 15),
                 g2d::Size(260, 60), g2d::TextHAlignment::LEFT, 1, kCentre);
    // With nobody lent there is nothing to reset, so the button is drawn disabled and without a
    // target. Each redraw() decides this again.
    vu::Button* reset =
        inxFriendUnit < 0
            ? GameData::addDisableButton(row, text("BUTTON", "RESET"), nullptr, nullptr, g2d::Point(100, 70),
                                         1, kCentre, kButtonPriority, false)
            : GameData::addRedButton(row, text("BUTTON", "RESET"), this,
                                     menu_selector(SceneBossRaid::cbResetFriend), g2d::Point(100, 70), 1,
                                     kCentre, kButtonPriority, false);
    if (reset) reset->setTag(kResetTag);
    vu::Button* attack =
        GameData::addBlueButton(row, text("BUTTON", "ATTACK"), this, menu_selector(SceneBossRaid::cbGoRaid),
                                g2d::Point(220, 70), 1, kCentre, kButtonPriority, false);
    if (attack) attack->setTag(kAttackTag);
    return row;
}

vu::TableNode* SceneBossRaid::buildHeaderRow() {
    vu::TableNode* row = rowWithBox("topic_sub.png", 31);
    vu::addLabel(row, text("QUEST", "SELECT_FRIEND"), font(), 14, kHeaderColour,
                 g2d::Point(row->getContentSize().width / 2, row->getContentSize().height / 2), 1, kCentre);
    return row;
}

vu::TableNode* SceneBossRaid::buildFriendRow(const FriendModel& friendModel) {
    vu::TableNode* row = rowWithBox("box_common.png", kFriendRowHeight);
    const float middle = row->getContentSize().height / 2;
    const int leader = leaderOf(friendModel);
    // Either view may fail to be made; the row then goes without it and keeps its texts and
    // button.
    if (g2d::Node* face = Card::createCardView(leader, kFaceView)) {
        face->setPosition(g2d::Point(50, middle));
        row->addChild(face, 1);
    }
    if (g2d::Node* small = Card::createCardView(leader, kSmallView)) {
        small->setScale(kSmallViewScale);
        small->setPosition(g2d::Point(108, 36));
        row->addChild(small, 1);
    }
    vu::addLabel(row, vu::formatText(text("COMMON", "LEVEL_NUM"), {friendModel.level}), font(), 13,
                 vu::kWhite, g2d::Point(140, middle + 7), 1, kLeft);
    vu::addLabel(row, friendModel.nick, font(), 13, vu::kWhite, g2d::Point(140, middle + 23), 1, kLeft);
    // The same level 1 values slotStats() uses, so the numbers shown here are those the party slot
    // will show once this friend is chosen.
    const LevelOneStats values = levelOne(GameData::getInstance()->getBaseCard(leader));
    addStatIcon(row, "att_mi.png", g2d::Point(140, middle - 18));
    addStatIcon(row, "hp_mi.png", g2d::Point(140, middle - 30));
    addNumber(row, values.atk, g2d::Point(210, middle - 18));
    addNumber(row, values.hp, g2d::Point(210, middle - 30));
    vu::addLabel(row, text("QUEST", "BOSS_HELP_FRIEND"), font(), 12, kHelpColour,
                 g2d::Point(260, middle + 20), 1, kCentre);
    const g2d::Point place(260, middle - 10);
    // The friend already chosen gets a disabled button, so the current choice can be recognised in
    // the list.
    const bool chosen = friendModel.key == supportKey_;
    vu::Button* select = chosen ? GameData::addDisableButton(row, text("BUTTON", "SELECT"), nullptr, nullptr,
                                                             place, 1, kCentre, kButtonPriority, false)
                                : GameData::addBlueButton(row, text("BUTTON", "SELECT"), this,
                                                          menu_selector(SceneBossRaid::cbSelectFriend), place,
                                                          1, kCentre, kButtonPriority, false);
    if (!select) return row;
    // The button carries the choice: its name is the friend's key and its tag the leader's card
    // id. cbSelectFriend() reads both, so neither can be used for anything else.
    select->setName(friendModel.key);
    select->setTag(leader);
    // A friend who has already helped stays in the list, but the button is switched off and
    // cbSelectFriend() checks for that.
    if (!chosen && friendModel.didHelpQuest) select->setOff();
    return row;
}

// These two rows replace only the friend rows. The party and the attack button stay, so the player
// can still attack alone.
void SceneBossRaid::addNoFriendRows() {
    vu::TableNode* notice = rowWithBox("box_glass.png", 60);
    vu::addLabel(notice, text("QUEST", "NO_FRIEND"), font(), 10, vu::kWhite,
                 g2d::Point(notice->getContentSize().width / 2, notice->getContentSize().height / 2),
                 g2d::Size(240, 60), g2d::TextHAlignment::CENTER, 1, kCentre);
    list_->push_back(notice);
    vu::TableNode* move = vu::TableNode::create();
    move->setContentSize(g2d::Size(320, 60));
    GameData::addBlueButton(move, text("BUTTON", "MOVE"), this, menu_selector(SceneBossRaid::cbFindFrend),
                            g2d::Point(160, 30), 1, kCentre, kButtonPriority, false);
    list_->push_back(move);
}

// --- choices ---------------------------------------------------------------------------------------------

void SceneBossRaid::cbSelectUnit(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    // Accepts only slots that may be lent, so the leader's place cannot become the chosen slot.
    if (!button || button->getTag() < kFirstLentSlot || button->getTag() >= kPartySlots) return;
    chosenSlot_ = button->getTag();
    // Only the marker moves. A friend already lent stays in the old slot until another friend is
    // selected, who then takes the marked slot while the old one gets its own card back.
    if (marker_) marker_->setPosition(markerPlace(chosenSlot_));
}

void SceneBossRaid::cbSelectFriend(g2d::Ref* sender) {
    auto* button = dynamic_cast<vu::Button*>(sender);
    // Ignores the friend already chosen and buttons that are switched off. Moving the same friend
    // to another slot therefore takes a reset first.
    if (!button || button->getName() == supportKey_ || !button->getOnOff()) return;
    // Key and card id are copied from the button before redraw(), which throws away the row the
    // button stands in.
    inxFriendUnit = chosenSlot_;
    supportKey_ = button->getName();
    supportCardId_ = button->getTag();
    if (!supportKey_.empty()) redraw();
}

void SceneBossRaid::cbResetFriend(g2d::Ref* /*sender*/) {
    resetChoice();
    redraw();
}

void SceneBossRaid::cbFindFrend(g2d::Ref* /*sender*/) {
    // Registers this screen as the way back from the invitation page. The mode is set before that
    // page is built, so it is already there when the page starts.
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneSocial::mode = kInviteMode;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneSocialInvite", 0));
}

// --- attack ----------------------------------------------------------------------------------------------

void SceneBossRaid::cbGoRaid(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // The key is empty when the player attacks alone. The slot the friend stands in is not part of
    // the request; it is kept only in inxFriendUnit.
    HttpRequest::Quest::attackBoss(LoginInfoModel::inst().key, SceneWorldMap::curWorld,
                                   GameData::getInstance()->getStageIndex(), {supportKey_}, this,
                                   httpcallback_selector(SceneBossRaid::ncbGoRaid));
}

void SceneBossRaid::ncbGoRaid(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // The known refusals are compared first because they also count as errors, and the general
    // branch further down only writes to the log. In each of these cases the player stays on this
    // screen with the choice unchanged.
    if (error == SceneQuest::kStaminaRefused) {
        StaminaOffer::on(this)->offerConfirm();
        return;
    }
    if (error == SceneQuest::kNoSpace || error == SceneQuest::kNoMoney) {
        PopupDialog::addAlertDialog(
            this, text("QUEST", "ATTACK_DENY"),
            text("QUEST", error == SceneQuest::kNoSpace ? "NOT_ENOUGH_SPACE" : "NOT_ENOUGH_MONEY"));
        return;
    }
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    // A stage with no area has no battle; the player stays here.
    if (!QuestBattleInputs::fill(QuestBossInfoModel::inst())) return;
    // The battle's way back leads to the stage list.
    GameData::getInstance()->removePrevPage();
    // Reached only once the battle inputs are filled, which has to happen before the battle scene
    // is created. The early returns above leave the page history untouched, so going back still
    // works from here.
    ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
}

}  // namespace KRV

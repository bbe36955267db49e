/*
 * Shows the page where two owned cards are merged by evolution or limit break, and sends the
 * request that merges them. The chosen tab and both card keys are static, because a tab change or
 * a trip to the card picker replaces the scene; onEnter turns them back into card pointers and
 * builds the rows from those. The limit-break rows need a table from the server, so an entry
 * without it sends the request and stops, and the reply reopens the tab. A start passes a
 * first-time question and the checks in sendStart; its reply stores the new card in result_ and
 * hands over to showInvolve2.
 */
#include "scenes/cards/SceneInvolve.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BeyondTable.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestFusion.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/GrowthStage.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneAchievementReward.h"
#include "scenes/events/SceneMissionEvent.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

CardModel SceneInvolve::involveCardModel;
int SceneInvolve::inxMenu = 0;
int SceneInvolve::curCardIndex = 0;
std::string SceneInvolve::mainCardKey;
std::string SceneInvolve::subCardKey;
bool SceneInvolve::saveSelectedCards = false;
bool SceneInvolve::isBeyondTable = false;

namespace {

using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kButtonPriority = -129;
// Taken off the window height to get the height of the list: a window 480 high leaves 357.
constexpr float kListMargin = 123;
constexpr float kSlotRowHeight = 215;
constexpr float kEvolutionRowHeight = 140;
constexpr float kBeyondRowHeight = 240;
constexpr float kHandSeconds = 0.1f;
// Compared with <= in sendStart, so this is the largest collection that is still refused, not the
// smallest one accepted.
constexpr int kMinimumCardsOwned = 4;
const g2d::Color3B kTipColour(255, 176, 28);
const g2d::Color3B kCurrentTab(199, 226, 241);
const g2d::Color3B kOtherTab(198, 175, 163);

// The index order red, blue, green, yellow has to match the order of stoneNeeds and of the stone
// pictures, since addBeyondRow uses one index for all three. The colour must lie between 0 and 3.
int ownedStones(int colour) {
    const MixStoneCounts& stones = AccountModel::inst().mixStone;
    const int counts[] = {stones.red, stones.blue, stones.green, stones.yellow};
    return counts[colour];
}

}  // namespace

// Brings the page back to the evolution tab with empty slots. It also forgets that the limit-break
// table was fetched, so the next visit to that tab requests it again.
void SceneInvolve::resetStatics() {
    curCardIndex = 0;
    mainCardKey.clear();
    subCardKey.clear();
    saveSelectedCards = false;
    involveCardModel = CardModel();
    inxMenu = 0;
    isBeyondTable = false;
}

SceneInvolve* SceneInvolve::create() {
    return initialisedScreen(new SceneInvolve(), kName);
}

g2d::Scene* SceneInvolve::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneInvolve::scene);
}

// True at stage 5 alone. The successful reply moves the stage to 6, so from then on the tutorial
// limits on this page no longer apply.
bool SceneInvolve::tutorialRunning() {
    return SceneTuto::saveIndexTutorial == kTutorialStage;
}

// --- the rules ------------------------------------------------------------------------------------------

const BeyondRecord* SceneInvolve::beyondRowFor(const Card& main) {
    // The first match wins, so the order of the table decides when two rows name the same type.
    // The result points into the shared table and is not a copy.
    for (const BeyondRecord& row : BeyondTable::inst().records)
        if (row.type01 == main.beyondType || row.type02 == main.beyondType) return &row;
    return nullptr;
}

// The amounts come from the main card's row; the partner merely has to be present. Four zeros can
// mean an empty slot or a type without a row, so a caller must not read them as a break that costs
// nothing.
std::array<int, SceneInvolve::kStoneColours> SceneInvolve::stoneNeeds(const Card* main, const Card* partner) {
    if (!main || !partner) return {};
    const BeyondRecord* row = beyondRowFor(*main);
    if (!row) return {};
    return {row->s1, row->s2, row->s3, row->s4};
}

const BaseCard* SceneInvolve::evolutionResult(const Card* main, const Card* partner) {
    if (!main || !partner) return nullptr;
    const BaseCard* found = GameData::getInstance()->getInvolveCard(main->id, partner->id);
    // The lookup falls back to some card when no record lists the pair: that is no evolution.
    if (!found || found->evolutionA == 0) return nullptr;
    // The record must name exactly these two cards, in either order. For main 10 and partner 20, a
    // record with 10 and 20 or with 20 and 10 is accepted, while one with 10 and 30 is turned
    // down.
    const bool pair = (found->evolutionA == main->id && found->evolutionB == partner->id) ||
                      (found->evolutionA == partner->id && found->evolutionB == main->id);
    return pair ? found : nullptr;
}

// --- entering -------------------------------------------------------------------------------------------

void SceneInvolve::onEnter() {
    // Loaded ahead of the rows, which ask for their pictures by frame name.
    for (const char* sheet : {"common.plist", "evolution.plist", "number.plist", "item_icon.plist",
                              "roulette.plist", "tutorial.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    tabIndex = kTabCards;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    showTabMenu();
    list_ =
        CardScreenParts::addClippedList(this, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListMargin, kListY, 5)
            .list;
    addTabs();
    busy_ = false;
    // The keys outlive the scene but the pointers do not, so the pair is looked up again at each
    // entry. Either pointer may be null, which the code below treats as an empty slot.
    const GrowthStage::PairCards cards = GrowthStage::restorePair(saveSelectedCards, mainCardKey, subCardKey);
    main_ = cards.main;
    partner_ = cards.partner;
    // Without the table the stone needs cannot be worked out, so no row is built yet.
    // ncbGetBeyondTable sets isBeyondTable and opens the page again, and that second entry passes
    // this test.
    if (inxMenu == 1 && !isBeyondTable) {
        vu::showLoadingBar(this);
        HttpRequest::Fusion::getBeyondTable(LoginInfoModel::inst().key, this,
                                            httpcallback_selector(SceneInvolve::ncbGetBeyondTable));
        return;
    }
    addSlotRow();
    if (inxMenu == 1)
        addBeyondRow();
    else
        addEvolutionRow();
    list_->resetChildrenPosition();
    SceneAchievementReward::SetPopupAchievementClear();
    // A missing flag counts as true, so a new player gets the introduction. It is stored as false
    // in cbFirstBeyond1, after the OK, so a player who leaves before that sees it again next time.
    if (inxMenu == 1 && g2d::UserDefault::getInstance()->getBoolForKey(kBeyondIntroKey, true))
        PopupDialog::addOKDialog(this, "", text("INVOLVE", "BEYOND_POPUP1"), this,
                                 menu_selector(SceneInvolve::cbFirstBeyond1));
}

void SceneInvolve::addTabs() {
    g2d::Node* bar = addTitleBar("", "topic.png");
    vu::addSpriteFrame(bar, "list_shadow.png", g2d::Point(kTitleBarWidth / 2, 0), -1, kCentre);
    // The position in this array is compared with inxMenu, so evolution has to stay first and
    // limit break second.
    const std::pair<const char*, g2d::SEL_MenuHandler> tabs[] = {
        {"INVOLVE", menu_selector(SceneInvolve::cbSelectInvolveTap)},
        {"BEYOND", menu_selector(SceneInvolve::cbSelectBeyondTap)}};
    for (int tab = 0; tab < 2; ++tab) {
        const bool current = tab == inxMenu;
        g2d::Sprite* picture = framePicture(current ? "topic_tab1d2_selected.png" : "topic_tab1d2.png");
        vu::Button* button = vu::addButton(bar, picture, nullptr, this, tabs[tab].second,
                                           g2d::Point(tab == 0 ? 60 : 190, kTitleBarHeight / 2), 3, kCentre,
                                           kButtonPriority, false);
        vu::addButtonCaption(button, text("INVOLVE", tabs[tab].first), nullptr, 14,
                             current ? kCurrentTab : kOtherTab, 1);
    }
    cardbook::addHelpButton(bar, this, menu_selector(SceneInvolve::cbHelp));
}

void SceneInvolve::addSlotRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kSlotRowHeight));
    // Both slots are drawn from main_ and partner_ as they stand now. A later change to the
    // pointers does not redraw them; the page is rebuilt instead.
    const GrowthStage::PairSlots slots = GrowthStage::addPairSlots(
        row, kSlotRowHeight, main_, partner_, this, menu_selector(SceneInvolve::cbSelectMainCard),
        menu_selector(SceneInvolve::cbSelectSubCard));
    mainSlot_ = slots.main;
    partnerSlot_ = slots.partner;
    // During the tutorial an empty slot carries the tapping hand.
    for (const auto& [button, card] : {std::pair{mainSlot_, main_}, std::pair{partnerSlot_, partner_}}) {
        if (!tutorialRunning() || card) continue;
        g2d::Sprite* hand = vu::addSpriteFrame(button, "hand_click_0.png",
                                               g2d::Point(button->getContentSize().width / 2, 0), 5, kCentre);
        // If the animation cannot be made, the hand stays as a still picture.
        if (g2d::Animate* frames = vu::createAnimateWithFrame("hand_click_%d.png", 0, 3, kHandSeconds, false))
            hand->runAction(g2d::RepeatForever::create(frames));
    }
    // The hint is shown while both slots are empty; after the first card is chosen, just the hand
    // on the other slot remains.
    if (tutorialRunning() && !main_ && !partner_) {
        vu::addSpriteFrame(this, "tutobox.png", g2d::Point(160, 80), 20, kCentre);
        vu::addLabel(this, text("TUTO", "TUTO_IN_GAME_22"), nullptr, 12, vu::kWhite, g2d::Point(160, 110), 21,
                     kCentre);
    }
    list_->push_back(row);
    GameData::getInstance()->setPrevPage(kName, 0);
    if (!tutorialRunning()) SceneMissionEvent::achieveSearchKey(this, 5);
}

// The disabled button gets neither target nor handler, so a tap on it cannot reach the start.
// startEnabled_ keeps the same decision for isStartEnabled.
void SceneInvolve::addStartButton(g2d::Node* row, const g2d::Point& at, bool enabled,
                                  g2d::SEL_MenuHandler handler) {
    startEnabled_ = enabled;
    const std::string caption = text("BUTTON", "INVOLVE_START");
    startButton_ =
        enabled ? GameData::addBlueButton(row, caption, this, handler, at, 2, kCentre, kButtonPriority, false)
                : GameData::addDisableButton(row, caption, nullptr, nullptr, at, 2, kCentre, kButtonPriority,
                                             false);
}

void SceneInvolve::addEvolutionRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kEvolutionRowHeight));
    vu::addLabel(row, text("INVOLVE", "INVOLVE_TIP"), nullptr, 10, kTipColour, g2d::Point(160, 120), 1,
                 kCentre);
    result_ = evolutionResult(main_, partner_);
    // The price is the sum of both cards' own prices, for example 300 + 200 = 500, and 0 until
    // both slots are filled. It does not depend on result_, so a pair that cannot evolve shows a
    // price above a disabled button.
    price_ = main_ && partner_ ? main_->evolvePrice + partner_->evolvePrice : 0;
    vu::addLabel(row, text("INVOLVE", "INVOLVE_COST"), nullptr, 12, vu::kWhite, g2d::Point(90, 80), 1,
                 kMiddleRight);
    g2d::Sprite* box = vu::addSpriteFrame(row, "box_money_cost.png", g2d::Point(100, 80), 1,
                                          vu::kAlignMiddle | vu::kAlignLeft);
    GxLabelNumber* price =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
    price->setNumber(price_);
    // Anchored at its right edge, so a longer number grows to the left and keeps its distance of 8
    // from the edge of the box.
    price->setAnchorPoint(g2d::Vec2(1, 0.5f));
    price->setPosition(g2d::Point(box->getContentSize().width - 8, box->getContentSize().height / 2));
    price->setName("price");
    box->addChild(price, 1);
    // Two chosen cards are not enough: result_ is null when no record lists them as a pair, and
    // then the button stays off.
    addStartButton(row, g2d::Point(160, 35), main_ && partner_ && result_,
                   menu_selector(SceneInvolve::cbFirstInvolve));
    list_->push_back(row);
}

void SceneInvolve::addBeyondRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kBeyondRowHeight));
    vu::addLabel(row, text("INVOLVE", "BEYOND_TIP"), nullptr, 10, kTipColour, g2d::Point(160, 225), 1,
                 kCentre);
    // The line number completes the text key and sets the height: the three lines stand at 208,
    // 194 and 180.
    for (int line = 1; line <= 3; ++line)
        vu::addLabel(row, text("INVOLVE", "BEYOND_INFO" + std::to_string(line)), nullptr, 10, vu::kWhite,
                     g2d::Point(160, 208 - 14 * static_cast<float>(line - 1)), 1, kCentre);
    const std::array<int, kStoneColours> needs = stoneNeeds(main_, partner_);
    // Starts true and falls with the first colour that is short. With no cards or no matching row
    // the needs are all 0 and it stays true, which is why the start button below tests the cards
    // and the row as well.
    bool enough = true;
    for (int colour = 0; colour < kStoneColours; ++colour) {
        const float x = 64 * static_cast<float>(colour + 1);
        g2d::Sprite* box = vu::addSpriteFrame(row, "syntheticstone_box.png", g2d::Point(x, 120), 1, kCentre);
        vu::addSpriteFrame(box, CardScreenParts::kStonePictures[static_cast<std::size_t>(colour)],
                           g2d::Point(box->getContentSize().width / 2, box->getContentSize().height / 2), 1,
                           kCentre);
        const int owned = ownedStones(colour);
        const int need = needs[static_cast<std::size_t>(colour)];
        // With 3 stones owned and 5 needed, both numbers of this colour turn red and the start
        // stays off, even if the other three colours suffice.
        const bool fits = owned >= need;
        enough = enough && fits;
        g2d::Node* count = g2d::Node::create();
        count->setName("stones" + std::to_string(colour));
        // The needed number ends at this point and the owned number 30 to its left. For the first
        // colour that is 91 and 61, with the divider at 66; each further colour lies 64 to the
        // right.
        count->setPosition(g2d::Point(64 * static_cast<float>(colour) + 91, 80));
        row->addChild(count, 2);
        GxLabelNumber* have =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
        have->setNumber(owned);
        have->setName("owned");
        have->setAnchorPoint(g2d::Vec2(1, 0.5f));
        have->setPosition(g2d::Point(-30, 0));
        vu::addSpriteFrame(count, "num_stat_divide.png", g2d::Point(-25, 0), 1, kCentre);
        GxLabelNumber* needed =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
        needed->setNumber(need);
        needed->setName("need");
        needed->setAnchorPoint(g2d::Vec2(1, 0.5f));
        for (GxLabelNumber* number : {have, needed}) {
            number->setColor(fits ? vu::kWhite : vu::kRed);
            count->addChild(number, 1);
        }
        stoneCounts_[static_cast<std::size_t>(colour)] = count;
    }
    // Without a row for the main card the break has no price: the start stays off.
    const bool rowFits = main_ && beyondRowFor(*main_) != nullptr;
    addStartButton(row, g2d::Point(160, 35), main_ && partner_ && rowFits && enough,
                   menu_selector(SceneInvolve::cbFirstBeyond));
    list_->push_back(row);
}

// --- buttons --------------------------------------------------------------------------------------------

void SceneInvolve::rebuild() {
    // The chosen pair does not survive a change of tab. The keys are emptied by hand, and the flag
    // then has the next entry take them as they are, so both slots come up empty.
    mainCardKey.clear();
    subCardKey.clear();
    saveSelectedCards = true;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneInvolve::cbSelectInvolveTap(g2d::Ref* /*sender*/) {
    if (busy_) return;
    // Set before rebuild, because the new page reads it in onEnter to choose its rows and
    // highlight its tab.
    inxMenu = 0;
    rebuild();
}

void SceneInvolve::cbSelectBeyondTap(g2d::Ref* /*sender*/) {
    // During the tutorial this tab stays closed, while the evolution tab can still be tapped. The
    // table's reply also comes through here, so both conditions apply to it too.
    if (busy_ || tutorialRunning()) return;
    inxMenu = 1;
    rebuild();
}

void SceneInvolve::openPicker(int slot) {
    // The slot and the list type are static members of their screens, so they are set before the
    // picker's scene is created. The type is 3 for evolution and 4 for limit break.
    curCardIndex = slot;
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneMyPageCardList::type = inxMenu == 1 ? 4 : 3;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

void SceneInvolve::cbSelectMainCard(g2d::Ref* /*sender*/) {
    // In the tutorial a filled slot is locked, so the player can go on to the other slot but not
    // change the choice.
    if (busy_ || (tutorialRunning() && main_)) return;
    // The main key alone is dropped here; the partner's key is left as it is.
    mainCardKey.clear();
    openPicker(0);
}

void SceneInvolve::cbSelectSubCard(g2d::Ref* /*sender*/) {
    if (busy_ || (tutorialRunning() && partner_)) return;
    openPicker(1);
}

void SceneInvolve::cbHelp(g2d::Ref* /*sender*/) {
    if (busy_ || tutorialRunning()) return;
    ZRFlurry::EventLogParameter("EVOLVE", "EVENT", "HELP BUTTON");
    SceneHelp::mode = 8;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneInvolve::cbFirstBeyond1(g2d::Ref* /*sender*/) {
    // Flushed at once, so the introduction does not return if the app is closed while the second
    // message is still open.
    g2d::UserDefault::getInstance()->setBoolForKey(kBeyondIntroKey, false);
    g2d::UserDefault::getInstance()->flush();
    PopupDialog::addAlertDialog(this, "", text("INVOLVE", "BEYOND_POPUP2"));
}

namespace {

// The first start on a tab asks first; the flag is stored before the question.
bool askFirstTime(g2d::Node* screen, const char* flag, const char* warning, g2d::SEL_MenuHandler start) {
    // Returns true when the question was put, in which case the dialog calls start on
    // confirmation; on false the caller must start by itself. As the flag is already stored, a
    // player who declines is not asked again, and the next tap starts directly.
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    if (settings->getBoolForKey(flag, false)) return false;
    settings->setBoolForKey(flag, true);
    settings->flush();
    PopupDialog::addConfirmDialog(screen, "", text("INVOLVE", warning), screen, start);
    return true;
}

}  // namespace

void SceneInvolve::cbFirstInvolve(g2d::Ref* /*sender*/) {
    if (busy_) return;
    // Exactly one path leads on from here: the dialog calls cbStartInvolve later, or it is called
    // now.
    if (!askFirstTime(this, kFirstInvolveKey, "INVOLVE_WARNING", menu_selector(SceneInvolve::cbStartInvolve)))
        cbStartInvolve(nullptr);
}

void SceneInvolve::cbFirstBeyond(g2d::Ref* /*sender*/) {
    if (busy_) return;
    if (!askFirstTime(this, kFirstBeyondKey, "BEYOND_WARNING", menu_selector(SceneInvolve::cbStartBeyond)))
        cbStartBeyond(nullptr);
}

void SceneInvolve::cbStartInvolve(g2d::Ref* /*sender*/) {
    sendStart(false);
}

void SceneInvolve::cbStartBeyond(g2d::Ref* /*sender*/) {
    sendStart(true);
}

void SceneInvolve::sendStart(bool beyond) {
    // A merge turns two cards into one, so the collection shrinks by one. Exactly 4 cards are
    // refused; 5 are accepted and become 4.
    if (UserInfo::instance()->getCardCount() <= kMinimumCardsOwned) {
        PopupDialog::addAlertDialog(this, "", text("CARD", "SELL_WARNING_COUNT"));
        return;
    }
    // Both refusals return before the loading bar is shown, because just a reply takes it down
    // again.
    if (!main_ || !partner_) return;
    mainId_ = main_->id;
    partnerId_ = partner_->id;
    vu::showLoadingBar(this);
    const std::string& login = LoginInfoModel::inst().key;
    // The two requests differ in the call alone. They share one reply handler, since either answer
    // leaves the new card in involveCardModel. The server gets the keys of the owned cards; the
    // ids saved above serve for the pictures.
    if (beyond)
        HttpRequest::Fusion::beyond(login, mainCardKey, subCardKey, this,
                                    httpcallback_selector(SceneInvolve::ncbStartInvolve));
    else
        HttpRequest::Fusion::evolve(login, mainCardKey, subCardKey, this,
                                    httpcallback_selector(SceneInvolve::ncbStartInvolve));
}

// --- replies --------------------------------------------------------------------------------------------

void SceneInvolve::ncbGetBeyondTable(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error test, so that a failed request does not leave the bar up.
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        // The page stays without rows. isBeyondTable is still false, so another tap on the tab
        // repeats the request.
        return;
    }
    // Must be set before the tab is reopened: the new page would otherwise ask for the table
    // again, and so on without end.
    isBeyondTable = true;
    cbSelectBeyondTap(nullptr);
}

void SceneInvolve::ncbStartInvolve(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        // The cards, the keys and the start button are untouched, so the player can try again.
        return;
    }
    ZRFlurry::EventLogParameter("EVOLVE", "EVENT", "EVOLVE");
    // The shared handler has freed both cards' objects.
    main_ = nullptr;
    partner_ = nullptr;
    // Stage 6 ends this page's part of the tutorial. As it is not zero, cbInvolveClose later leads
    // back to the tutorial and not to this page.
    if (tutorialRunning()) {
        // Stored only now, so a failed request leaves the tutorial where it stood.
        SceneTuto::saveIndexTutorial = 6;
        g2d::UserDefault::getInstance()->setIntegerForKey(SceneTuto::kStageKey, 6);
        g2d::UserDefault::getInstance()->flush();
    }
    // Both tabs reveal the card the server made; an id the card table lacks shows no picture.
    result_ = GameData::getInstance()->getBaseCard(involveCardModel.cardId);
    // From here on result_ is the card to reveal. It replaces the preview from addEvolutionRow; on
    // the limit-break tab it was null until now.
    showInvolve2();
}

}  // namespace KRV

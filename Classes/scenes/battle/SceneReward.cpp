/*
 * Shows queued rewards one at a time and then chooses the scene that follows. showBeginning picks
 * a front entry, sets m_state and starts its intro or reveal; a touch before the end asks for the
 * finished picture at once. setStateDone marks the reveal as over and takes its entry off the
 * queue. The next touch runs routeOn, which makes the match-card offer, starts the next reveal or
 * leaves through routeAway. The queues are static, so they can be filled before a screen exists,
 * and m_state decides what a touch draws and which queue gets shorter.
 */
#include "scenes/battle/SceneReward.h"

#include <array>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sound.h"
#include "battle/ScenePuzzle.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/Collection.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ShopPricesModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestShop.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneRoulette.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneDevilCastle.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/social/SceneFacebook.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuFormat.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRFlurry.h"

namespace KRV {

std::deque<CardModel> SceneReward::cardModels;
std::deque<CardModel> SceneReward::emblemRewardModels;
SceneReward::Queue SceneReward::cardIDs;
SceneReward::Queue SceneReward::itemIDs;
SceneReward::Queue SceneReward::medalIDs;
SceneReward::Queue SceneReward::goldValues;
SceneReward::Queue SceneReward::wineValues;
SceneReward::Queue SceneReward::safeValues;
SceneReward::Queue SceneReward::gemValues;
SceneReward::Queue SceneReward::randomBox;
SceneReward::Queue SceneReward::devilTickets;
SceneReward::Queue SceneReward::silverTickets;
SceneReward::Queue SceneReward::goldTickets;
SceneReward::Queue SceneReward::equipTickets;
SceneReward::Queue SceneReward::platinumTickets;
SceneReward::Queue SceneReward::battleWines;
SceneReward::Queue SceneReward::hellWines;
SceneReward::Queue SceneReward::mixStoneRed;
SceneReward::Queue SceneReward::mixStoneBlue;
SceneReward::Queue SceneReward::mixStoneGreen;
SceneReward::Queue SceneReward::mixStoneYellow;
SceneReward::Queue SceneReward::_mixStoneDeprecated;
SceneReward::Queue SceneReward::superRandomBoxes;
SceneReward::Queue SceneReward::superRandomBoxKeys;
SceneReward::Queue SceneReward::AttendanceTickets;
SceneReward::Queue SceneReward::battleCoin;
bool SceneReward::isHellGateOpen = false;

namespace {

// The integer queues the reveal works through, in the order it removes entries (after cardModels).
// cardIDs and emblemRewardModels are never revealed, so they do not count as something to show.
std::array<SceneReward::Queue*, 23> revealedIntegerQueues() {
    // The array's size has to follow this list: the item, emblem and gold queues, the 19 counted
    // ones and the old stones make 23. Too few entries would still compile and leave null pointers
    // at the end, which clearLists and isExist would then dereference.
    return {&SceneReward::itemIDs,
            &SceneReward::medalIDs,
            &SceneReward::goldValues,
            &SceneReward::wineValues,
            &SceneReward::safeValues,
            &SceneReward::gemValues,
            &SceneReward::randomBox,
            &SceneReward::devilTickets,
            &SceneReward::silverTickets,
            &SceneReward::goldTickets,
            &SceneReward::equipTickets,
            &SceneReward::platinumTickets,
            &SceneReward::battleWines,
            &SceneReward::hellWines,
            &SceneReward::mixStoneRed,
            &SceneReward::mixStoneBlue,
            &SceneReward::mixStoneGreen,
            &SceneReward::mixStoneYellow,
            &SceneReward::_mixStoneDeprecated,
            &SceneReward::superRandomBoxes,
            &SceneReward::superRandomBoxKeys,
            &SceneReward::AttendanceTickets,
            &SceneReward::battleCoin};
}

}  // namespace

// The three lists named here are not in the shared table, so they have to be cleared by hand; a
// queue added to the table is covered by the loop.
void SceneReward::clearLists() {
    cardModels.clear();
    emblemRewardModels.clear();
    cardIDs.clear();
    for (Queue* queue : revealedIntegerQueues()) queue->clear();
}

// Appends behind whatever is already queued, so earlier grants are shown first. The medal list is
// emptied afterwards, which makes a second call add nothing and keeps a reward from being shown
// twice.
void SceneReward::takeEmblemRewards() {
    MedalListModel& medals = MedalListModel::inst();
    // Every completed card and box goes to the reveal, not only the first of each list.
    for (const CardModel& card : medals.pletinumCompleteCards) cardModels.push_back(card);
    for (const CardModel& card : medals.normalCompleteCards) cardModels.push_back(card);
    for (int box : medals.pendingRandomBoxes) randomBox.push_back(box);
    medals.pletinumCompleteCards.clear();
    medals.normalCompleteCards.clear();
    medals.pendingRandomBoxes.clear();
}

// Cards are tested apart because they are held as models and not as integers, so their queue
// cannot stand in the table.
bool SceneReward::isExist() {
    if (!cardModels.empty()) return true;
    for (const Queue* queue : revealedIntegerQueues())
        if (!queue->empty()) return true;
    return false;
}

void SceneReward::resetStatics() {
    clearLists();
    isHellGateOpen = false;
}

SceneReward* SceneReward::create() {
    return initialisedScreen(new SceneReward(), kName);
}

g2d::Scene* SceneReward::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

SceneReward::~SceneReward() {
    // The figure's parts are children of this screen: they go while the screen still holds them.
    figure_.reset();
}

namespace {

// The reveal's sheets; the lightning, the title plate and the skip line come with the boss-clear sheet.
constexpr const char* kSheets[] = {"card.plist",   "effect.plist",    "reward.plist",   "result.plist",
                                   "myinfo.plist", "effect_ex.plist", "emblem.plist",   "shop.plist",
                                   "devil.plist",  "item_icon.plist", "bossclear.plist"};
constexpr int kDialogAlignment = 1;
constexpr int kMatchBuy = 1;
constexpr int kMatchDecline = 2;
constexpr int kSrType = 4;

// The types that can lead to the match-card offer. Type 4 is charged the SR price in routeOn, 7
// and 10 the UR price.
bool isMatchCardType(int type) {
    return type == 4 || type == 7 || type == 10;
}

// A key that was never stored reads as false, so the first-time notices count as not yet seen on a
// new installation.
bool storedFlag(const char* key) {
    return g2d::UserDefault::getInstance()->getBoolForKey(key, false);
}

}  // namespace

void SceneReward::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    ZR_ENGINE::ZR_Sound::GetInstance()->stopBGM();
    m_isRareCard = false;
    m_rareCard = nullptr;
    // The notice flags are copied from the stored settings once per visit; dialogNewItem later
    // updates the copy and the stored value together.
    m_isNewItem = storedFlag("isNewItem");
    m_isSRandbox = storedFlag("isSRandbox");
    m_isSRandboxKey = storedFlag("isSRandboxKey");
    // The sheets must be loaded before showBeginning, since the reveals it starts take their
    // pictures from them.
    for (const char* sheet : kSheets) g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    showBeginning();
}

void SceneReward::onExit() {
    // A shop or summon purchase's offer belongs to that purchase: a later quest card must not open it.
    SceneShop::isShopReward = false;
    SceneSummon::isShopReward = false;
    SceneBase::onExit();
}

// The figure goes first because its parts are children of this screen. The plain pointers are
// nulled together with the removal, as they would otherwise point at nodes the screen no longer
// holds.
void SceneReward::clearScreen() {
    figure_.reset();
    princessBox_ = princessFigure_ = talkLabel_ = magicCircle_ = nullptr;
    removeAllChildrenWithCleanup(true);
}

// The match-card fields belong to a single reveal and are reset here. m_isRareCard is left alone
// on purpose of order: it has to last through the remaining reveals until routeOn reads it.
void SceneReward::resetReveal() {
    clearScreen();
    m_isMatchCard = false;
    m_matchCardId = 0;
    m_matchCardType = 0;
}

// Kinds are tried in a fixed order: cards, items, emblems, gold, then the counted ones. With two
// cards and one gold entry queued, both cards are shown before the gold. The chosen entry stays at
// the front of its queue until setStateDone, so the intro and a skipped reveal can still read it.
void SceneReward::showBeginning() {
    resetReveal();
    // Nothing shows the old one-colour stones: they leave at once, so they never hold the screen.
    _mixStoneDeprecated.clear();
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("chest_open.mp3", false);
    if (chooseCard()) {
        showIntro();
        return;
    }
    if (!itemIDs.empty()) {
        // The state is set before the intro starts, because it is what records which reveal is to
        // follow.
        m_state = kStateItemChosen;
        showIntro();
        return;
    }
    if (!medalIDs.empty()) {
        m_state = kStateEmblemChosen;
        showIntro();
        return;
    }
    if (!goldValues.empty()) {
        m_state = kStateGoldChosen;
        showGoldOpen();
        return;
    }
    // Reached only when cards, items, emblems and gold are all used up. If no counted queue has an
    // entry either, the screen has nothing to show and returns to the previous page.
    if (chooseCounted()) return;
    m_state = kStateNone;
    GameData::getInstance()->goPrevPage();
}

// Prepares the front card without removing it. The work that must happen once per card is done
// here, since the reveal itself can be drawn a second time when a touch skips it.
bool SceneReward::chooseCard() {
    if (cardModels.empty()) return false;
    const int cardId = cardModels.front().cardId;
    const BaseCard* base = GameData::getInstance()->getBaseCard(cardId);
    // A card the master data lacks reveals as type 0: no offer, no banner, no figure.
    const int type = base ? base->typeCode : 0;
    if (isMatchCardType(type)) {
        m_isMatchCard = true;
        m_matchCardId = cardId;
        m_matchCardType = type;
    }
    m_state = kStateCardChosen;
    Collection& collection = Collection::inst();
    // Whether the card is new has to be decided before it is inserted, or it would never count as
    // new. With two copies of an unowned card queued, the first is new and the second is not. A
    // card without master data is neither new nor inserted.
    cardIsNew_ = base && collection.cards.count(cardId) == 0;
    if (cardIsNew_) collection.insertCard(cardId);
    reportCardAnalytics(type, base ? base->id : 0);
    // Remembered only while the tutorial counter is 0. A later match-type card replaces an earlier
    // one, so the last of them is kept.
    if (isMatchCardType(type) && SceneTuto::cntTutorial == 0) {
        m_isRareCard = true;
        m_rareCard = base;
    }
    return true;
}

// Types 1 to 4 index the grade names, so type 4 reads entry 3, "SR CARD". Types 7 and 10 share one
// UR name, and other types log no grade. The card number is logged in each case, as "CARD 0" when
// the master data lacks the card.
void SceneReward::reportCardAnalytics(int cardType, int cardId) const {
    static constexpr const char* kGrades[] = {"N CARD", "HN CARD", "R CARD", "SR CARD"};
    if (cardType >= 1 && cardType <= 4)
        ZRFlurry::EventLogParameter("SHOP", "GET CARD", kGrades[cardType - 1]);
    if (cardType == 7 || cardType == 10) ZRFlurry::EventLogParameter("SHOP", "GET CARD", "UR_CARD");
    ZRFlurry::EventLogParameter("SHOP", "GET CARD", vu::format("CARD %d", cardId));
}

// Starts the first counted kind whose queue has an entry and leaves the rest for later calls. The
// result tells showBeginning whether a reveal was started.
bool SceneReward::chooseCounted() {
    for (const CountedKind& kind : countedKinds()) {
        if (kind.queue->empty()) continue;
        m_state = kind.chosenState;
        showCounted(kind, true);
        return true;
    }
    return false;
}

// A touch has two meanings: once the reveal is done it moves on, and before that it cuts the
// reveal short. Sounds are stopped in both cases, so those of a skipped animation do not run on.
void SceneReward::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    ZR_ENGINE::ZR_Sound::GetInstance()->stopAllEffect();
    if (m_state == kStateDone) {
        routeOn();
        return;
    }
    showInstant();
}

// The chosen and the animated state of a kind lead to the same instant reveal, so a touch during
// the intro skips it as well. The queues are checked first because the reveals show a front entry.
void SceneReward::showInstant() {
    switch (m_state) {
        case kStateCardChosen:
        case kStateCard:
            if (!cardModels.empty()) showSkippedCardOpen();
            return;
        case kStateItemChosen:
        case kStateItem:
            if (!itemIDs.empty()) showSkippedItemOpen();
            return;
        case kStateEmblemChosen:
        case kStateEmblem:
            if (!medalIDs.empty()) showSkippedEmblemOpen();
            return;
        case kStateGoldChosen:
        case kStateGold:
            if (!goldValues.empty()) showSkippedGoldOpen();
            return;
        default:
            break;
    }
    // Counted kinds are found through their table row instead of a case each. When no row matches,
    // the touch draws nothing.
    const CountedKind* kind = countedKindOfState(m_state);
    if (kind && !kind->queue->empty()) showCounted(*kind, false);
}

// Runs on a touch after a finished reveal, and the order matters: the offer concerns the card just
// shown, so it comes before the next reveal resets the match-card fields. Only when no entry is
// left does the screen look for a way out.
void SceneReward::routeOn() {
    const ShopPricesModel& prices = ShopPricesModel::inst();
    const bool bought = SceneShop::isShopReward || SceneSummon::isShopReward;
    if (prices.matchCardOn && bought && m_isMatchCard && m_matchCardId > 0) {
        // Cleared before the dialog opens, so the offer is made once per card and the next touch
        // goes past it.
        m_isMatchCard = false;
        const int price = m_matchCardType == kSrType ? prices.matchCardSr : prices.matchCardUr;
        PopupDialog::addSelectDialog(
            this, vu::text("COMMON", "NOTICE"), vu::formatText(vu::text("SHOP", "MATCH_BUY"), {price}), this,
            vu::text("SHOP", "EVENT_GEM_5"), menu_selector(SceneReward::MatchCardBuy_Yes),
            vu::text("BUTTON", "CANCEL"), menu_selector(SceneReward::MatchCardBuy_No), kDialogAlignment);
        return;
    }
    // isExist counts this queue although no reveal uses it up. A stone left in it would send the
    // screen back to showBeginning, which finds nothing to show and returns to the previous page,
    // bypassing the routes below.
    _mixStoneDeprecated.clear();
    if (isExist()) {
        showBeginning();
        return;
    }
    if (m_isRareCard && AccountModel::inst().facebook) {
        m_isRareCard = false;
        SceneFacebook::m_currentRareCard = m_rareCard;
        return;
    }
    if (routeAway()) ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
}

// Where the screen leads once everything is shown; false when it went on without the menu music.
bool SceneReward::routeAway() {
    // The first matching case wins, so devil mode goes ahead of the hell gate, the wheel, PvP and
    // the tutorial.
    if (ScenePuzzle::gameMode == ScenePuzzle::MODE_DEVIL) {
        if (SceneDevilCastle::isAllClear || !SceneDevilCastle::inDevil) {
            GameData::getInstance()->goPrevPage();
        } else {
            SceneEyeCatch::mode = SceneEyeCatch::kModeLoading;
            ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
        }
        return true;
    }
    if (isHellGateOpen) {
        // The flag is static and would outlive this screen, so it is taken back before leaving;
        // otherwise a later reward would lead to the gate again.
        isHellGateOpen = false;
        // A state of 2 is kept; any other value becomes 1.
        if (SceneHellGateOpen::stateHellGate != 2) SceneHellGateOpen::stateHellGate = 1;
        ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateOpen::scene());
        return true;
    }
    SpinOfWheelModel& wheel = SpinOfWheelModel::inst();
    if (wheel.done) {
        // Used up in the same way, so that only the reward of this spin returns to the wheel.
        wheel.done = false;
        ZR_ENGINE::ZR_Engine::changeScene(SceneRoulette::scene());
        return true;
    }
    if (ScenePuzzle::gameMode == ScenePuzzle::MODE_PVP) {
        // The first PvP reward shows a notice, and its OK button then leaves through
        // cbGotoPrevPage. The flag is stored before that, so later rewards go back directly.
        if (storedFlag("BattleFirstReward")) {
            GameData::getInstance()->goPrevPage();
        } else {
            g2d::UserDefault::getInstance()->setBoolForKey("BattleFirstReward", true);
            PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"),
                                     vu::text("SHOP", "BATTLE_MORE_REWARD"), this,
                                     menu_selector(SceneReward::cbGotoPrevPage), kDialogAlignment);
        }
        return true;
    }
    if (SceneTuto::saveIndexTutorial != 0) {
        // The page history is emptied first, so that the tutorial becomes the page to return to
        // instead of whatever came before this screen.
        GameData::getInstance()->clearPrevPage();
        GameData::getInstance()->setPrevPage("SceneTuto", 0);
        ZR_ENGINE::ZR_Engine::changeScene(SceneTuto::scene());
        return false;
    }
    GameData::getInstance()->goPrevPage();
    return true;
}

void SceneReward::cbGotoPrevPage(g2d::Ref* /*sender*/) {
    GameData::getInstance()->goPrevPage();
}

// Card states give null here, because cardModels holds another type and setStateDone handles it
// itself. States that belong to no reveal give null too.
SceneReward::Queue* SceneReward::queueOfState(int state) {
    switch (state) {
        case kStateItemChosen:
        case kStateItem:
            return &itemIDs;
        case kStateEmblemChosen:
        case kStateEmblem:
            return &medalIDs;
        case kStateGoldChosen:
        case kStateGold:
            return &goldValues;
        default:
            break;
    }
    const CountedKind* kind = countedKindOfState(state);
    return kind ? kind->queue : nullptr;
}

void SceneReward::setStateDone() {
    // The old state is kept because it names the queue to shorten, and the next line overwrites
    // it. With items 7 and 9 queued in state 22, the state becomes 44, item 7 leaves and 9 is
    // next. A second call finds 44, which has no queue, and removes nothing.
    const int shown = m_state;
    m_state = kStateDone;
    // The entry leaves the queue its reveal showed, whatever else is queued before it.
    if (shown == kStateCardChosen || shown == kStateCard) {
        if (!cardModels.empty()) cardModels.pop_front();
        return;
    }
    Queue* queue = queueOfState(shown);
    if (queue && !queue->empty()) queue->pop_front();
}

// Ends a reveal that may need a first-time explanation. On the first occasion the notice opens and
// the entry stays queued; the next touch draws the reveal again, and its end step then finds the
// flag set and calls setStateDone.
void SceneReward::dialogNewItem() {
    struct Notice {
        int chosen;
        int animated;
        // Points at the member flag, so one table row can both test and set it.
        bool* seen;
        const char* key;
        const char* titleGroup;
        const char* titleKey;
        const char* textGroup;
        const char* textKey;
    };
    const Notice notices[] = {
        {kStateItemChosen, kStateItem, &m_isNewItem, "isNewItem", "REWARD", "GETITEM", "REWARD",
         "NEW_MSG_ITEM"},
        {17, 40, &m_isSRandbox, "isSRandbox", "COMMON", "NOTICE", "SHOP", "S_RANDOMBOX_DES_POPUP"},
        {18, 41, &m_isSRandboxKey, "isSRandboxKey", "COMMON", "NOTICE", "SHOP", "KEY_DES_POPUP"},
    };
    for (const Notice& notice : notices) {
        // A state without a row falls through the loop with neither a notice nor setStateDone. A
        // kind that ends with a notice therefore needs a row here, and its two numbers must equal
        // the states in the counted table.
        if (m_state != notice.chosen && m_state != notice.animated) continue;
        if (*notice.seen) {
            setStateDone();
            return;
        }
        // The reveal stays on screen in its state: the next touch shows it again and finishes it.
        *notice.seen = true;
        g2d::UserDefault::getInstance()->setBoolForKey(notice.key, true);
        PopupDialog::addAlertDialog(this, vu::text(notice.titleGroup, notice.titleKey),
                                    vu::text(notice.textGroup, notice.textKey), kDialogAlignment);
        return;
    }
}

// The common end of the reveals: the flag says whether the kind goes through the notice check or
// finishes at once.
void SceneReward::endStep(bool notice) {
    if (notice) {
        dialogNewItem();
    } else {
        setStateDone();
    }
}

void SceneReward::MatchCardBuy_Yes(g2d::Ref* /*sender*/) {
    // The spinner stays up until the reply, so the offer cannot be answered twice.
    vu::showLoadingBar(this);
    // The card id is still valid here because resetReveal clears it only when the next reveal
    // begins.
    HttpRequest::Shop::matchCard(LoginInfoModel::inst().key, kMatchBuy, m_matchCardId, this,
                                 httpcallback_selector(SceneReward::ncbBuyMatchCard_Yes));
}

void SceneReward::MatchCardBuy_No(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // Declining is reported to the server as well, with 2 in place of 1.
    HttpRequest::Shop::matchCard(LoginInfoModel::inst().key, kMatchDecline, m_matchCardId, this,
                                 httpcallback_selector(SceneReward::ncbBuyMatchCard_No));
}

void SceneReward::ncbBuyMatchCard_Yes(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // The success message appears over the finished reveal and the state stays 44, so the next
    // touch continues with the remaining rewards.
    if (error.empty())
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("SHOP", "MATCH_BUY_END"),
                                    kDialogAlignment);
}

// The reply to a refusal is not examined; it only takes the spinner down.
void SceneReward::ncbBuyMatchCard_No(const std::string& /*error*/, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
}

}  // namespace KRV

// The card page's actions: button states, lock, sale, the handovers to growth, the item slots, the
// battle-skill and set help, and sharing.
#include <algorithm>
#include <array>
#include <span>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/CardModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestCard.h"
#include "net/JNIController.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/social/SceneFacebook.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using vu::text;

void setState(vu::Button* button, bool on) {
    // The button members start as null and stay so until a row builds them, so a state can be
    // applied to a page that has no such button.
    if (!button) return;
    on ? button->setOn() : button->setOff();
}

// Decides the argument order of the party question in cbButtonSell. For a price of 500 and a party
// caption P, "s_cn" and "t_cn" pass 500, name, P, while other languages pass name, 500, P. The
// translated text has to place its arguments to match.
bool chineseFirstPrice() {
    const std::string language = GameData::getInstance()->getLanguageType();
    return language == "s_cn" || language == "t_cn";
}

// The leaders of the three parties; an empty seat is none.
std::array<const Card*, 3> leaders() {
    const UserInfo* holdings = UserInfo::instance();
    return {holdings->getQuestParty(0), holdings->getHellGateParty(0), holdings->getBattleParty(0)};
}

}  // namespace

// --- button states --------------------------------------------------------------------------------------

SceneCard::ButtonStates SceneCard::buttonStates(const Card& card) {
    // Static and free of page state: the result depends on the card, the parties and the master
    // data at the time of the call. The action handlers can therefore ask again at the tap instead
    // of relying on what the button showed.
    ButtonStates states;
    // The three states start as false, so a locked card leaves here with selling, enhancing and
    // evolving all off.
    if (card.lock) return states;
    const UserInfo* holdings = UserInfo::instance();
    // The party checks give a seat number: 0 is the leader and a negative result means not in that
    // party. Comparing with 0 blocks leaders alone, so a card in seat 2 can still be sold, after
    // the warning in cbButtonSell.
    states.sell = holdings->isQuestParty(&card) != 0 && holdings->isHellGateParty(&card) != 0 &&
                  holdings->isBattleParty(&card) != 0;
    // A card that serves only as a source can be neither enhanced nor evolved, but this does not
    // touch its sell state.
    const bool material = Card::isOnlySourceCard(card);
    states.enhance = !material;
    // Leaders are compared by id, not by owned key, so a second copy counts too. If two owned
    // cards have id 7 and one of them leads a party, evolving is off for both. Empty seats are
    // null and are skipped.
    const std::array<const Card*, 3> seated = leaders();
    const bool leaderId = std::any_of(seated.begin(), seated.end(),
                                      [&](const Card* leader) { return leader && leader->id == card.id; });
    // The last condition needs at least one entry in the evolution list for this id. The cheaper
    // tests come first, so the list is not fetched for source cards or leaders.
    states.evolve = !material && !leaderId && !GameData::getInstance()->getInvolveList(card.id).empty();
    return states;
}

// Needs card_ to be set, since it is dereferenced without a test. Call it again after any change
// to the lock, as setLock does, or the buttons keep their former state.
void SceneCard::applyButtonStates() {
    const ButtonStates states = buttonStates(*card_);
    setState(sellButton_, states.sell);
    setState(enhanceButton_, states.enhance);
    setState(evolveButton_, states.evolve);
}

// --- lock -----------------------------------------------------------------------------------------------

void SceneCard::cbLockPopup(g2d::Ref* /*sender*/) {
    // Locking goes through this question and reaches cbLockCard on confirmation; cbUnlockCard asks
    // nothing.
    PopupDialog::addConfirmDialog(this, text("COMMON", "NOTICE"), text("CARD", "CARD_LOCKPOPUP_DESC"), this,
                                  menu_selector(SceneCard::cbLockCard));
}

void SceneCard::cbLockCard(g2d::Ref* /*sender*/) {
    if (!card_) return;
    ZRFlurry::EventLogParameter("CARD", "IN CARD", "CARD_LOCK");
    setLock(true);
}

void SceneCard::cbUnlockCard(g2d::Ref* /*sender*/) {
    if (!card_) return;
    setLock(false);
}

// The lock is the device's own: the card, its list entry and the settings store, flushed at once.
void SceneCard::setLock(bool locked) {
    // The callers have already checked card_ for null. The flag must change before
    // applyButtonStates at the end, because buttonStates reads it from this same object.
    card_->lock = locked;
    // The list is searched by the owned key, and a card that is no longer in it is passed over
    // without adding an entry.
    if (auto found = CardListModel::inst().cards.find(card_->key); found != CardListModel::inst().cards.end())
        found->second.lock = locked;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setBoolForKey(CardModel::lockSettingKey(card_->key), locked);
    settings->flush();
    // The lock button is placed in the button row, so without a row there is nothing to redraw;
    // the setting has been stored by then.
    if (buttonRow_) placeLockButton(locked);
    applyButtonStates();
}

// --- sale -----------------------------------------------------------------------------------------------

void SceneCard::cbButtonSell(g2d::Ref* /*sender*/) {
    if (!card_ || card_->lock) return;
    // Counts all owned cards, including the one to be sold: with 4 cards the sale is refused, with
    // 5 it goes on to the question.
    if (static_cast<int>(CardListModel::inst().cards.size()) < kMinimumCardsForSale) {
        PopupDialog::addAlertDialog(this, "", text("CARD", "SELL_WARNING_COUNT"));
        return;
    }
    const UserInfo* holdings = UserInfo::instance();
    // Seat 0 of the quest party is refused outright. A result of 0 or more in the party choice
    // below therefore means seat 1 or later for the quest party.
    if (holdings->isQuestParty(card_) == 0) {
        PopupDialog::addAlertDialog(this, "",
                                    vu::formatText(text("CARD", "SELL_REJECT_LEADER"), {card_->name}));
        return;
    }
    // The first match wins, in the order quest, hell gate, battle. A card in quest seat 3 and
    // battle seat 1 is announced as a quest party member, and the battle party is not mentioned.
    const char* party = holdings->isQuestParty(card_) >= 0      ? "QUEST_PARTY"
                        : holdings->isHellGateParty(card_) >= 0 ? "HELLGATE_PARTY"
                        : holdings->isBattleParty(card_) >= 0   ? "BATTLE_PARTY"
                                                                : nullptr;
    std::string question;
    if (party) {
        // Simplified and traditional Chinese name the price first.
        const std::array<vu::FormatArg, 3> args =
            chineseFirstPrice()
                ? std::array<vu::FormatArg, 3>{card_->price, card_->name, text("PARTY", party)}
                : std::array<vu::FormatArg, 3>{card_->name, card_->price, text("PARTY", party)};
        question = vu::formatText(text("CARD", "SELL_WARNING_PARTY"), std::span<const vu::FormatArg>(args));
    } else {
        question = vu::formatText(text("CARD", "SELL_CONFIRM"), {card_->name, card_->price});
    }
    PopupDialog::addConfirmDialog(this, "", question, this, menu_selector(SceneCard::cbSell));
}

void SceneCard::cbSell(g2d::Ref* /*sender*/) {
    if (!card_) return;
    vu::showLoadingBar(this);
    // Cleared before the request so that ncbSell does not take counts left from an earlier sale
    // for stones gained in this one.
    SceneMyPageCardList::mixStoneForSale.fill(0);
    HttpRequest::Card::sells(LoginInfoModel::inst().key, {curCardKey}, this,
                             httpcallback_selector(SceneCard::ncbSell));
}

// Reached when the sale request ends. On an error the page stays open with its card, so the sale
// can be tried again; on success the page is left, either at once or after the stones dialog is
// closed.
void SceneCard::ncbSell(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    ZRFlurry::EventLogParameter("CARD", "IN CARD", "CARD_SELL");
    // The sold card's object goes with the rebuild.
    card_ = nullptr;
    UserInfo::instance()->sortCardList(0);
    const auto& stones = SceneMyPageCardList::mixStoneForSale;
    // One count of 2 among zeros is enough to open the dialog, whose close handler then leaves the
    // page. With all counts at zero that handler is called directly, so both paths end in the same
    // place.
    if (std::any_of(stones.begin(), stones.end(), [](int count) { return count >= 1; })) {
        dialogGainMixStone();
        return;
    }
    cbCloseDialogGainMixStone(nullptr);
}

void SceneCard::dialogGainMixStone() {
    PopupDialog::addOKDialogWithNode(this, "", "", SceneMyPageCardList::buildStonesNode(), this,
                                     menu_selector(SceneCard::cbCloseDialogGainMixStone));
}

void SceneCard::cbCloseDialogGainMixStone(g2d::Ref* /*sender*/) {
    GameData::getInstance()->goPrevPage();
}

// --- handovers to growth --------------------------------------------------------------------------------

void SceneCard::cbEnhance(g2d::Ref* /*sender*/) {
    // The state is worked out afresh, so a locked card or a source card stops here whatever the
    // button looks like.
    if (!card_ || !buttonStates(*card_).enhance) return;
    ZRFlurry::EventLogParameter("CARD", "IN CARD", "CARD_ENHANCE");
    // The page is built from a name and a number, so the card travels in static fields. Set them
    // before the build, or the new page would start with the values of an earlier visit.
    SceneEnhance::mainCardKey = curCardKey;
    SceneEnhance::saveSelectedCards = true;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneEnhance", 0));
}

void SceneCard::cbInvolve(g2d::Ref* /*sender*/) {
    if (!card_ || !buttonStates(*card_).evolve) return;
    ZRFlurry::EventLogParameter("CARD", "IN CARD", "CARD_EVOLVE");
    SceneInvolve::mainCardKey = curCardKey;
    SceneInvolve::saveSelectedCards = true;
    // Clears the partner and the menu position left by an earlier visit, so that evolving starts
    // afresh with this card as the main one.
    SceneInvolve::subCardKey.clear();
    SceneInvolve::inxMenu = 0;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneInvolve", 0));
}

// --- item slots -----------------------------------------------------------------------------------------

void SceneCard::cbSetItemPopup(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!card_ || !node) return;
    // The tag carries the slot, and anything outside the range is pulled into it: a tag of 5
    // becomes slot 1. The choice is kept in a static because cbSelectSlot, also called from the
    // dialog, ignores its sender.
    selectedSlot = std::clamp(node->getTag(), 0, 1);
    const bool worn = (selectedSlot == 0 ? card_->getItem1() : card_->getItem2()) != nullptr;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // A worn slot skips the notice without using it up; the notice waits for the first tap on an
    // empty slot.
    if (worn || settings->getBoolForKey(kSetItemNoticeKey, false)) {
        cbSelectSlot(nullptr);
        return;
    }
    // Stored before the dialog opens, so the notice counts as seen even if the player declines it.
    // The next tap on an empty slot goes straight to cbSelectSlot.
    settings->setBoolForKey(kSetItemNoticeKey, true);
    settings->flush();
    PopupDialog::addConfirmDialog(this, text("COMMON", "NOTICE"), text("CARD", "SET_ITEM_POPUP_DESC"), this,
                                  menu_selector(SceneCard::cbSelectSlot));
}

void SceneCard::cbSelectSlot(g2d::Ref* /*sender*/) {
    if (!card_) return;
    ZRFlurry::EventLogParameter("CARD", "IN CARD", "EQUIP SLOT");
    // Looked up again rather than passed on from cbSetItemPopup, as the dialog may have stood
    // between the two. A worn slot opens the item's page, an empty one the item list in its equip
    // role.
    const bool worn = (selectedSlot == 0 ? card_->getItem1() : card_->getItem2()) != nullptr;
    if (worn) {
        SceneItem::curItem = SceneItem::ItemRef{"", curCardKey, selectedSlot};
        ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(SceneItem::kName, 0));
        return;
    }
    SceneMyPageItemList::type = SceneMyPageItemList::kEquipRole;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(SceneMyPageItemList::kName, 0));
}

// --- help -----------------------------------------------------------------------------------------------

void SceneCard::cbSkillInfo(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node) return;
    const auto& skills = GameData::getInstance()->getMasterTables().battleSkillsNew();
    // Tags count from 1 and table rows from 0: tag 1 is row 0, and tag 0 gives -1 and is turned
    // away. With 12 skills, tag 13 gives row 12 and is turned away as well.
    const int row = node->getTag() - 1;
    if (row < 0 || row >= static_cast<int>(skills.size())) return;
    const tag_tableBattleSikillNew& skill = skills[static_cast<std::size_t>(row)];
    // A table whose popup column holds the text itself rather than its key shows that text.
    std::string format = text("BATTLE_SK_NEW", skill.SK_DSC_POPUP);
    if (format.empty()) format = skill.SK_DSC_POPUP;
    // CON is passed only when it is above zero, which shifts the other arguments by one. With CON
    // 3 and POS 2 the first argument is 3; with CON 0 it is 2. The skill's text must number its
    // placeholders accordingly.
    const std::string help = skill.CON > 0
                                 ? vu::formatText(format, {skill.CON, skill.POS, skill.BSK_TURN, skill.PARA})
                                 : vu::formatText(format, {skill.POS, skill.BSK_TURN, skill.PARA});
    PopupDialog::addAlertDialog(this, text("BATTLE_SK_NEW", skill.NAME), help);
}

void SceneCard::cbShowSetInfo(g2d::Ref* /*sender*/) {
    if (!card_) return;
    // These statics are the handover to the set page and must be set before it is built; the
    // card's key tells it which owned card was being viewed.
    SceneSetInfo::m_mode = 2;
    SceneSetInfo::m_sortCategoryHash = SceneSetInfo::kAllCategories;
    SceneSetInfo::m_modeMyCard = card_->key;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(SceneSetInfo::kName, 0));
}

// --- share ----------------------------------------------------------------------------------------------

void SceneCard::cbFacebookConnect(g2d::Ref* /*sender*/) {
    if (!card_) return;
    const std::string user = g2d::UserDefault::getInstance()->getStringForKey("facebook_user_name", "");
    // The same story goes into the feed data and the popup, so the player sees the text that is
    // handed over for posting. With no stored user name, its first argument is blank.
    const std::string story = vu::formatText(text("FACEBOOK", "FEED_CARD_BOAST"), {user, card_->name});
    SceneFacebook::setFacebookFeedData(text("FACEBOOK", "FEED_NAME"), text("FACEBOOK", "FEED_CAPTION"),
                                       story);
    SceneFacebook::m_currentRareCard = card_;
    SceneFacebook::showFacebookCustomPopup(this, kShareFeedType, text("FACEBOOK", "FACEBOOK_CODE_TITLE"),
                                           story, this, callfunc_selector(SceneCard::cbfacebookFeedComplete));
}

void SceneCard::cbfacebookFeedComplete() {
    // The lambda captures nothing, not even this page, so it can still run after the page has been
    // destroyed.
    JNIController::sharedJNIcontroller()->postToGameThread([] { cbfacebookFeedCompletePerfom(); });
}

// The page that asked may be gone by the time the feed is posted: the dialog goes to the screen shown.
void SceneCard::cbfacebookFeedCompletePerfom() {
    // Done before looking for a parent, so the loading bar is taken down even when there is no
    // screen to hold the dialog.
    vu::hideLoadingBar();
    g2d::Node* parent = current();
    if (!parent) parent = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (!parent) return;
    PopupDialog::addOKDialog(parent, text("COMMON", "NOTICE"), text("FACEBOOK", "FACEBOOK_CODE_COMPLETE"),
                             nullptr, nullptr);
}

}  // namespace KRV

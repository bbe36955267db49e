/*
 * Decides which owned cards a picker role lists and what a tap on one does, then passes the choice
 * back through the static fields of the screen that opened the list. cardPassesRole sends a card
 * to its role's test, which compares it with the keys already chosen there. In role 1 a tap opens
 * the compare popup, and the list is left only once seatCandidate's request succeeds. In roles 2
 * to 8 selectForOpener applies the lock, tutorial and party rules, then either stores the key and
 * goes back or toggles a material mark, which cbEnhanceSelect later copies into free slots.
 */
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/BeyondTable.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneFuse.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
// The popup's shade and its buttons take separate steps after the party slots' -128. Keep the
// three values in this order when changing one, since they rank the slots, the shade over them and
// the buttons on the shade.
constexpr int kComparePriority = -129;
constexpr int kCompareButtonPriority = -130;
constexpr int kCompareDepth = 60;
constexpr int kPartySlotPriority = -128;
constexpr int kCostOverlayTag = 8;
constexpr float kPartyRowHeight = 130;
constexpr float kHeaderRowHeight = 30;
constexpr float kArrowPulseSeconds = 0.5f;
constexpr float kEnhanceBarHeight = 60;
// Stage values are compared with SceneTuto::saveIndexTutorial, and the two ids below with
// Card::id: 330 is the one material accepted in stage 4, 281 the one card accepted in stage 5.
constexpr int kTutorialEnhanceStage = 4;
constexpr int kTutorialEvolveStage = 5;
constexpr int kTutorialMaterialId = 330;
constexpr int kTutorialEvolveId = 281;
constexpr float kHandFrameSeconds = 0.1f;
const g2d::Color3B kGreenYellow(173, 255, 47);
// Indexed by the party kind, 0 to 2, as is kPartyMarks below, so both arrays must keep the same
// order as the flags in editedPartyFlag.
const char* const kPartyNames[] = {"QUEST_PARTY", "HELLGATE_PARTY", "BATTLE_PARTY"};
const int kPartyMarks[] = {1, 2, 4};
const g2d::Color3B kGold(227, 203, 131);

// Empty keys are skipped, so a slot with nothing chosen never counts as a match.
bool keyIn(const std::string& key, std::initializer_list<const std::string*> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&key](const std::string* k) { return !k->empty() && *k == key; });
}

// Null covers both an empty slot and a key the player no longer owns; the filters treat either as
// no choice and let it restrict nothing.
const Card* ownedByKey(const std::string& key) {
    return key.empty() ? nullptr : UserInfo::instance()->getCardByKey(key);
}

// Hides the main card and the cards already in material slots. A curCardIndex of -1 means the main
// card itself is being chosen, and only then are source-only cards left out; as materials they
// stay listed.
bool enhancementKeeps(const Card& card) {
    if (card.key == SceneEnhance::mainCardKey) return false;
    for (const std::string& key : SceneEnhance::subCardKey)
        if (key == card.key) return false;
    return SceneEnhance::curCardIndex != -1 || !Card::isOnlySourceCard(card);
}

// A card must be a listed evolution partner of every card already chosen. With nothing chosen, any
// card that is not source-only passes; with one chosen, only ids in that card's getInvolveList
// result remain.
bool evolutionKeeps(const Card& card) {
    if (keyIn(card.key, {&SceneInvolve::mainCardKey, &SceneInvolve::subCardKey}) ||
        Card::isOnlySourceCard(card))
        return false;
    for (const Card* chosen : {ownedByKey(SceneInvolve::mainCardKey), ownedByKey(SceneInvolve::subCardKey)}) {
        // A slot that is empty or whose card is gone sets no condition, so the other slot alone
        // decides.
        if (!chosen) continue;
        const std::vector<int> partners = GameData::getInstance()->getInvolveList(chosen->id);
        if (std::find(partners.begin(), partners.end(), card.id) == partners.end()) return false;
    }
    return true;
}

// Shares the evolution screen's two slots, but matches on beyondType: once a card of type 2 is
// chosen, for example, only other cards of type 2 stay listed. The level and table conditions are
// not applied here; selectForOpener checks them on the tap.
bool limitBreakKeeps(const Card& card) {
    if (keyIn(card.key, {&SceneInvolve::mainCardKey, &SceneInvolve::subCardKey}) ||
        Card::isOnlySourceCard(card))
        return false;
    for (const Card* chosen : {ownedByKey(SceneInvolve::mainCardKey), ownedByKey(SceneInvolve::subCardKey)})
        if (chosen && chosen->beyondType != card.beyondType) return false;
    return true;
}

// Composition sets no condition between the two chosen cards: the only tests are that the card is
// in neither slot and that its typeCode lies from 1 to 3.
bool compositionKeeps(const Card& card) {
    return !keyIn(card.key, {&SceneComposition::mainCardKey, &SceneComposition::subCardKey}) &&
           card.typeCode >= 1 && card.typeCode <= 3;
}

// Collects the ids of the cards in the filled slots, then asks whether some recipe still accepts
// this card beside them. Ids are used because recipes name kinds of card, while the key test rules
// out only the very same owned card, so a second copy can still be offered.
bool fusionKeeps(const Card& card) {
    std::vector<int> chosenIds;
    for (const std::string& key : SceneFuse::subCardKey) {
        if (!key.empty() && key == card.key) return false;
        if (const Card* chosen = ownedByKey(key)) chosenIds.push_back(chosen->id);
    }
    return SceneFuse::recipeAcceptsCard(GameData::getInstance()->getMasterTables().fusionRecipes(), chosenIds,
                                        card.id);
}

// The party bit of the party being edited.
int editedPartyFlag() {
    static const int flags[] = {Card::kInQuestParty, Card::kInHellgateParty, Card::kInBattleParty};
    // The clamp keeps the array access in range whatever mode holds; a mode of 5, say, reads the
    // battle flag.
    return flags[std::clamp(SceneMyParty::mode, 0, 2)];
}

// Looks through the seats themselves by key. cardPassesRole asks this as well as the party bit, so
// a card is left out when either of the two says it is in the edited party.
bool inEditedParty(const Card& card) {
    const int kind = std::clamp(SceneMyParty::mode, 0, 2);
    for (int slot = 0; slot < SceneMyParty::slotCount(kind); ++slot)
        if (const Card* seated = SceneMyParty::seatOf(kind, slot); seated && seated->key == card.key)
            return true;
    return false;
}

}  // namespace

// --- filters --------------------------------------------------------------------------------------------

bool SceneMyPageCardList::cardPassesRole(const Card& card, int role) {
    // Roles without a case here, such as the own list and the trade roles, list every card as far
    // as this filter goes.
    switch (role) {
        case 1:
            return !Card::isOnlySourceCard(card) && (card.partyFlags & editedPartyFlag()) == 0 &&
                   !inEditedParty(card);
        case 2:
            return enhancementKeeps(card);
        case 3:
            return evolutionKeeps(card);
        case 4:
            return limitBreakKeeps(card);
        case 5:
            return compositionKeeps(card);
        case 8:
            return fusionKeeps(card);
        default:
            return true;
    }
}

// Levels 10 and up qualify, provided the card's beyondType stands in either type column of some
// row. One matching column is enough, because the partner card is not known at this point.
bool SceneMyPageCardList::fitsLimitBreakTable(const Card& card) {
    if (card.level <= 9) return false;
    const auto& rows = BeyondTable::inst().records;
    return std::any_of(rows.begin(), rows.end(), [&card](const BeyondRecord& row) {
        return row.type01 == card.beyondType || row.type02 == card.beyondType;
    });
}

// The holdings' calls answer with a seat number, so 0 is a yes here and means the leader's seat.
// Testing the result as a plain true or false would turn the meaning round.
bool SceneMyPageCardList::isLeader(const Card& card) {
    const UserInfo* holdings = UserInfo::instance();
    return holdings->isQuestParty(&card) == 0 || holdings->isHellGateParty(&card) == 0 ||
           holdings->isBattleParty(&card) == 0;
}

// The leader test comes first, so a card that leads one party and sits in seat 3 of another is a
// leader and not a member. selectForOpener relies on this: leaders are refused, members only need
// a confirmation.
bool SceneMyPageCardList::isMember(const Card& card) {
    const UserInfo* holdings = UserInfo::instance();
    return !isLeader(card) && (holdings->isQuestParty(&card) > 0 || holdings->isHellGateParty(&card) > 0 ||
                               holdings->isBattleParty(&card) > 0);
}

void SceneMyPageCardList::keepOpenersChoice(int role) {
    if (role == 2) SceneEnhance::saveSelectedCards = true;
    if (role == 3 || role == 4) SceneInvolve::saveSelectedCards = true;
    if (role == 5) SceneComposition::saveSelectedCards = true;
    if (role == 8) SceneFuse::saveSelectedCards = true;
}

// Works out the party's force after the swap by taking off the card that leaves. With a party at
// 40, a new card of 12 and a seated one of 8, the result is 44: allowed under a limit of 44, too
// costly under 43. An empty seat takes nothing off.
bool SceneMyPageCardList::tooCostly(const Card& card) {
    const int kind = SceneMyParty::mode;
    const Card* seated = SceneMyParty::seatOf(kind, SceneMyParty::m_iPartyIndex);
    const int force = SceneMyParty::partyForce(kind) + card.force - (seated ? seated->force : 0);
    return force > SceneMyParty::forceLimit(kind);
}

// --- role 1: the party section --------------------------------------------------------------------------

void SceneMyPageCardList::addPartySection() {
    const int kind = std::clamp(SceneMyParty::mode, 0, 2);
    vu::TableNode* header = vu::TableNode::create();
    header->setContentSize(g2d::Size(kDesignWidth, kHeaderRowHeight));
    vu::addSprite(header, picture("topic_sub.png"), g2d::Point(kDesignWidth / 2, kHeaderRowHeight / 2), 0,
                  kCentre);
    vu::addLabel(header, text("PARTY", kPartyNames[kind]), nullptr, 14, kGold,
                 g2d::Point(20, kHeaderRowHeight / 2), 1, vu::kAlignMiddle | vu::kAlignLeft);
    vu::addSprite(header, picture("force_limit.png"), g2d::Point(200, kHeaderRowHeight / 2), 1, kCentre);
    // The used force is anchored on its right edge and the limit on its left, so both numbers grow
    // away from the divider between them and never run into it.
    addDigits(header, "num_stat_%d.png", SceneMyParty::partyForce(kind),
              g2d::Point(250, kHeaderRowHeight / 2), g2d::Vec2(1, 0.5f), 3)
        ->setColor(vu::kYellow);
    vu::addSprite(header, picture("num_box_divide.png"), g2d::Point(256, kHeaderRowHeight / 2), 1, kCentre);
    addDigits(header, "num_stat_%d.png", SceneMyParty::forceLimit(kind),
              g2d::Point(262, kHeaderRowHeight / 2), g2d::Vec2(0, 0.5f), 3)
        ->setColor(vu::kYellow);
    list_->push_back(header);
    partySection_ = header;

    const int slots = SceneMyParty::slotCount(kind);
    vu::TableNode* row = nullptr;
    for (int slot = 0; slot < slots; ++slot) {
        // Slot 0 always opens the first row, so row is set before addPartySlot uses it. Five slots
        // give two rows, the second holding slot 4 alone.
        if (slot % kCardsPerRow == 0) {
            row = vu::TableNode::create();
            row->setContentSize(g2d::Size(kDesignWidth, kPartyRowHeight));
            vu::addSprite(row, picture("party_card_list_box.png"),
                          g2d::Point(kDesignWidth / 2, kPartyRowHeight / 2), 0, kCentre);
            list_->push_back(row);
        }
        addPartySlot(row, slot, 75);
    }
    vu::TableNode* divider = vu::TableNode::create();
    divider->setContentSize(g2d::Size(kDesignWidth, kHeaderRowHeight));
    vu::addSprite(divider, picture("topic_spliter_topic.png"),
                  g2d::Point(kDesignWidth / 2, kHeaderRowHeight / 2), 0, kCentre);
    vu::addLabel(divider, text("CARD", "CARD_LIST"), nullptr, 10, kGold,
                 g2d::Point(kDesignWidth / 2, kHeaderRowHeight / 2), 1, kCentre);
    list_->push_back(divider);
}

// Draws one seat at its column: slot 5 is column 1 of its row, so x is 50 + 73 = 123. A filled
// seat becomes a button, an empty one is only a picture and takes no tap.
void SceneMyPageCardList::addPartySlot(g2d::Node* row, int slot, float y) {
    const int kind = std::clamp(SceneMyParty::mode, 0, 2);
    const float x = 50 + 73.0f * static_cast<float>(slot % kCardsPerRow);
    const bool changing = slot == SceneMyParty::m_iPartyIndex;
    Card* card = SceneMyParty::seatOf(kind, slot);
    if (!card) {
        vu::addSprite(row, picture("card_t_back.png"), g2d::Point(x, y), 1, kCentre);
        // The seat being changed gets the pulsing arrow instead of the EMPTY caption, which would
        // otherwise lie under it.
        if (!changing)
            vu::addLabelWithStroke(row, text("PARTY", "EMPTY"), nullptr, 10, vu::kBlack, vu::kYellow,
                                   g2d::Point(x, y), 2, kCentre);
    } else {
        g2d::Node* shown = card->createCardViewWithMark(4, kPartyMarks[kind]);
        // Without a picture the button still needs a node to carry its tag and name, so an empty
        // one stands in and the seat stays usable.
        if (!shown) shown = g2d::Node::create();
        vu::Button* button =
            vu::addPictureButton(row, shown, this, menu_selector(SceneMyPageCardList::cbSelectCard),
                                 g2d::Point(x, y), 2, kCentre, kPartySlotPriority, false);
        // The tag is the slot number, while the list's card buttons number theirs from 4, so the
        // tags overlap: slot 4 and the first card share one. The name is what lets cbSelectCard
        // tell a seat from a listed card.
        button->setTag(slot);
        button->setName("partySlot");
        vu::addSprite(row, picture("list_costbox.png"), g2d::Point(x, y + 36), 3, kCentre);
        addDigits(row, "num_box_%d.png", card->force, g2d::Point(x, y + 36), g2d::Vec2(0.5f, 0.5f), 3);
        addDigits(row, "num_border_%d.png", card->level, g2d::Point(x - 12, y - 43), g2d::Vec2(0, 0.5f), 3);
    }
    if (!changing) return;
    g2d::Sprite* arrow = picture("card_arrow.png");
    // Anchored at the bottom middle, the arrow keeps its foot in place while the scaling stretches
    // and squashes it.
    arrow->setAnchorPoint(g2d::Vec2(0.5f, 0));
    arrow->setPosition(g2d::Point(x, 50 + y - 75));
    arrow->setName("changingArrow");
    // Each half takes 0.5 seconds, wide and low and then narrow and tall, so a full pulse lasts
    // one second. ScaleTo sets absolute scales, so repeating it does not add up.
    arrow->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(kArrowPulseSeconds, 1.2f, 0.8f),
                              g2d::ScaleTo::create(kArrowPulseSeconds, 0.8f, 1.2f))));
    row->addChild(arrow, 4);
}

// The shade is a child of the card picture and covers its content size, so it moves and goes away
// with the picture. The tag and name let other code find it again.
void SceneMyPageCardList::dimAsTooCostly(g2d::Node* shown) {
    const g2d::Size size = shown->getContentSize();
    g2d::LayerColor* shade = vu::addLayerColor(shown, g2d::Color4B(0, 0, 0, 128), size, g2d::Point(0, 0), 8,
                                               vu::kAlignBottom | vu::kAlignLeft);
    shade->setTag(kCostOverlayTag);
    shade->setName("party_cost_enough.png");
    vu::addSprite(shade, picture("party_cost_enough.png"), g2d::Point(size.width / 2, size.height / 2), 0,
                  kCentre);
}

// --- role 1: the compare popup and seating --------------------------------------------------------------

void SceneMyPageCardList::cbSelectCard(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    // While a compare popup is up, further taps are ignored; otherwise a second popup would
    // overwrite compare_ and the first could no longer be closed.
    if (!node || compare_) return;
    const int kind = std::clamp(SceneMyParty::mode, 0, 2);
    Card* candidate = nullptr;
    if (node->getName() == "partySlot") {
        // The leader's seat cannot be moved into another slot from here, so a tap on it gives a
        // notice and no popup.
        if (node->getTag() == 0) {
            PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("CARD", "DENY_SELECTED"));
            return;
        }
        candidate = SceneMyParty::seatOf(kind, node->getTag());
    } else {
        candidate = cardOfButton(sender);
    }
    if (!candidate) return;
    candidateKey_ = candidate->key;
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 196), window.width, window.height);
    // The shade is itself a button over the whole window with cbGrabEvent as its handler, so taps
    // beside the popup's buttons end there and do not reach the list.
    compare_ = vu::addButton(this, shade, nullptr, this, menu_selector(SceneTabMenuBase::cbGrabEvent),
                             g2d::Point(0, 0), kCompareDepth, vu::kAlignBottom | vu::kAlignLeft,
                             kComparePriority, true);
    g2d::Node* content = g2d::Node::create();
    compare_->addChild(content, 1);
    Card* seated = SceneMyParty::seatOf(kind, SceneMyParty::m_iPartyIndex);
    const float y = window.height * 2 / 3;
    const float centre = window.width / 2;
    // With a seated card the candidate moves 80 to the right and is measured against it; with an
    // empty slot it stands alone in the middle. Only the candidate gets up and down marks, so the
    // comparison reads in one direction.
    addCompareCard(content, *candidate, g2d::Point(seated ? centre + 80 : centre, y), seated);
    if (seated) {
        addCompareCard(content, *seated, g2d::Point(centre - 80, y), nullptr);
        vu::addSprite(content, picture("notice_arrow.png"), g2d::Point(centre, y), 2, kCentre)
            ->setRotation(-90);
    }
    vu::addButtonWithString(content, picture("button_red.png"), picture("button_red_down.png"),
                            text("BUTTON", "CANCEL"), nullptr, 14, vu::kWhite, this,
                            menu_selector(SceneMyPageCardList::cbCancel),
                            g2d::Point(window.width / 3, y - 190), 2, kCentre, kCompareButtonPriority, true);
    vu::addButtonWithString(content, picture("button_blue.png"), picture("button_blue_down.png"),
                            text("BUTTON", seated ? "CHANGE" : "SELECT"), nullptr, 14, vu::kWhite, this,
                            menu_selector(SceneMyPageCardList::cbSelectCardOk),
                            g2d::Point(window.width * 2 / 3, y - 190), 2, kCentre, kCompareButtonPriority,
                            true);
}

// One card of the popup: picture, ATK and HP (with up or down marks against the seated card) and skill.
void SceneMyPageCardList::addCompareCard(g2d::Node* layer, Card& card, const g2d::Point& at,
                                         const Card* against) {
    const int kind = std::clamp(SceneMyParty::mode, 0, 2);
    g2d::Node* shown = card.createCardViewWithMark(3, kPartyMarks[kind]);
    if (!shown) shown = g2d::Node::create();
    shown->setScale(0.9f);
    vu::setAnchorAlignment(shown, kCentre, at);
    layer->addChild(shown, 1);
    // The picture is drawn at 0.9 of its size from its centre, while getContentSize gives the
    // unscaled height, so 0.45 of it reaches the bottom edge. A height of 200 puts the first line
    // at 90 + 14 = 104 below the centre.
    const float below = at.y - shown->getContentSize().height * 0.45f - 14;
    const struct {
        const char* icon;
        int value;
        int other;
        float y;
    } stats[] = {{"att_mi.png", card.totalATK, against ? against->totalATK : 0, below},
                 {"hp_mi.png", card.totalHP, against ? against->totalHP : 0, below - 18}};
    for (const auto& stat : stats) {
        vu::addSprite(layer, picture(stat.icon), g2d::Point(at.x - 40, stat.y), 1,
                      vu::kAlignMiddle | vu::kAlignLeft);
        GxLabelNumber* number = addDigits(layer, "num_box_%d.png", stat.value, g2d::Point(at.x + 30, stat.y),
                                          g2d::Vec2(1, 0.5f), 3);
        number->setName(stat.icon);
        // Equal values and a card shown without a counterpart get no mark; the 0 used as the other
        // value in that case is never compared.
        if (!against || stat.value == stat.other) continue;
        vu::addSprite(layer,
                      picture(stat.value > stat.other ? "list_selectbox_up.png" : "list_selectbox_down.png"),
                      g2d::Point(at.x + 38, stat.y), 2, kCentre)
            ->setName(stat.value > stat.other ? "up" : "down");
    }
    g2d::Sprite* skillIcon = vu::addSprite(layer, picture("skill_mi.png"), g2d::Point(at.x - 40, below - 36),
                                           1, vu::kAlignMiddle | vu::kAlignLeft);
    skillIcon->setVisible(kind != SceneMyParty::kBattle);
    vu::addLabel(layer, SceneMyParty::skillText(card, kind), nullptr, 10, vu::kWhite,
                 g2d::Point(at.x, below - 52), g2d::Size(140, 24), g2d::TextHAlignment::CENTER, 1, kCentre)
        ->setName("skill");
}

void SceneMyPageCardList::cbCancel(g2d::Ref* /*sender*/) {
    closeCompare();
}

// Clearing the pointer matters as much as removing the node: cbSelectCard refuses to open a popup
// while compare_ is set.
void SceneMyPageCardList::closeCompare() {
    if (compare_) compare_->removeFromParent();
    compare_ = nullptr;
}

void SceneMyPageCardList::seatCandidate() {
    Card* candidate = UserInfo::instance()->getCardByKey(candidateKey_);
    // The candidate may have left the holdings since the tap, and a visible loading bar means a
    // request is already running, so a second press does not send another.
    if (!candidate || vu::isVisibleLoadingBar()) return;
    vu::showLoadingBar(this);
    // Set before the request so that it already holds when success leads straight back; the
    // refusal branch takes it back.
    SceneMyParty::saveIndex = true;
    SceneMyParty::seat(SceneMyParty::mode, SceneMyParty::m_iPartyIndex, candidate,
                       [](const std::string& error) {
                           // The answer may arrive after this list has been left, so the callback
                           // captures nothing and finds the list on stage through the static
                           // pointer. A null pointer or another role means there is nothing here
                           // to update.
                           SceneMyPageCardList* list = staticSceneMyPageCardList;
                           if (!list || type != 1) return;
                           vu::hideLoadingBar();
                           if (error.empty()) {
                               GameData::getInstance()->goPrevPage();
                               return;
                           }
                           // Refused: the holdings put the old seat back; show it and stay.
                           ZRLog::log("error = %s", error.c_str());
                           SceneMyParty::saveIndex = false;
                           list->closeCompare();
                           // The page is rebuilt because the seats may have changed while the
                           // request ran, and the section on top has to show the party as it
                           // stands after the refusal.
                           list->redrawPage();
                       });
}

// --- roles 2 to 8: the tutorial's grid --------------------------------------------------------------------

bool SceneMyPageCardList::tutorialKeepsTap(int indexOnPage) {
    const int stage = SceneTuto::saveIndexTutorial;
    if (stage == 0 || stage == kTutorialEvolveStage || SceneEnhance::curCardIndex != -1) return true;
    return stage == kTutorialEnhanceStage && indexOnPage == 0;
}

// In stage 4 the hand marks the material card wherever it appears, and also the first card while
// the main card is still open. In stage 5 it goes by id alone, so the position on the page does
// not matter.
bool SceneMyPageCardList::tutorialPointsAt(const Card& card, int indexOnPage) {
    const int stage = SceneTuto::saveIndexTutorial;
    if (stage == kTutorialEvolveStage) return card.id == kTutorialEvolveId;
    if (stage != kTutorialEnhanceStage) return false;
    return card.id == kTutorialMaterialId || (SceneEnhance::curCardIndex == -1 && indexOnPage == 0);
}

void SceneMyPageCardList::addTutorialHand(g2d::Node* row, const g2d::Node* button) {
    const g2d::Size size = button->getContentSize();
    g2d::Sprite* hand =
        vu::addSprite(row, picture("hand_click_0.png"),
                      button->getPosition() + g2d::Point(size.width / 2 + 10, size.height / 2), 8,
                      vu::kAlignBottom | vu::kAlignLeft);
    hand->setName("tutorialHand");
    // If the frames cannot be built, the hand stays as a still picture.
    if (g2d::Animate* frames =
            vu::createAnimateWithFrame("hand_click_%d.png", 0, 3, kHandFrameSeconds, false))
        hand->runAction(g2d::RepeatForever::create(frames));
}

// --- roles 2 to 8: taps --------------------------------------------------------------------------------

void SceneMyPageCardList::selectForOpener(Card& card) {
    if (card.lock) return;
    const int stage = SceneTuto::saveIndexTutorial;
    // Choosing the card to be enhanced ends here, before the party checks, so a leader or member
    // can be picked without a question. Those checks guard only cards picked for a slot or as
    // material.
    if (type == 2 && SceneEnhance::curCardIndex == -1) {
        SceneEnhance::mainCardKey = card.key;
        SceneEnhance::saveSelectedCards = true;
        if (stage == kTutorialEnhanceStage && SceneTuto::cntTutorial == 4) SceneTuto::cntTutorial = 5;
        GameData::getInstance()->goPrevPage();
        return;
    }
    // The tutorial's stages take only their own cards.
    if (stage == kTutorialEnhanceStage && type == 2 && card.id != kTutorialMaterialId) return;
    if (stage == kTutorialEvolveStage && type == 3 && card.id != kTutorialEvolveId) return;
    if (type == 3 && GameData::getInstance()->getInvolveList(card.id).empty()) return;
    if (type == 4 && !fitsLimitBreakTable(card)) return;
    const bool composition = type == 5;
    if (isLeader(card)) {
        PopupDialog::addAlertDialog(
            this, text("COMMON", "NOTICE"),
            composition ? text("FUSE", "FUSE_POPUP_5") : text("CARD", "DENY_IN_PARTY_READER"));
        return;
    }
    // A material already marked skips the question, so taking its mark off never asks again.
    if (isMember(card) && !(type == 2 && card.selected)) {
        // The dialog answers later through a callback, so the key is kept and the card looked up
        // afresh then.
        pendingKey_ = card.key;
        const std::string question = type == 2     ? text("CARD", "DENY_IN_PARTY_ENHANCE")
                                     : composition ? text("FUSE", "FUSE_POPUP_6")
                                                   : text("CARD", "DENY_IN_PARTY_INVOLVE");
        PopupDialog::addConfirmDialog(this, text("COMMON", "NOTICE"), question, this,
                                      menu_selector(SceneMyPageCardList::cbConfirmPartyMember));
        return;
    }
    if (type == 2)
        toggleMaterial(card);
    else
        takeForOpener(type, card.key);
}

void SceneMyPageCardList::cbConfirmPartyMember(g2d::Ref* /*sender*/) {
    Card* card = UserInfo::instance()->getCardByKey(pendingKey_);
    // Cleared before anything else happens, so one question can lead to one choice at most.
    pendingKey_.clear();
    if (!card) return;
    if (type == 2)
        toggleMaterial(*card);
    else
        takeForOpener(type, card->key);
}

// The opener's curCardIndex tells which slot was tapped there: 0 is the main card and any other
// value the second one, while fusion uses it as a position in its slot array.
void SceneMyPageCardList::takeForOpener(int role, const std::string& key) {
    if (role == 3 || role == 4) {
        (SceneInvolve::curCardIndex != 0 ? SceneInvolve::subCardKey : SceneInvolve::mainCardKey) = key;
    } else if (role == 5) {
        (SceneComposition::curCardIndex != 0 ? SceneComposition::subCardKey : SceneComposition::mainCardKey) =
            key;
    } else if (role == 8) {
        // An index outside the slots would write past the array, so the call ends without storing
        // anything or leaving the list.
        if (SceneFuse::curCardIndex < 0 || SceneFuse::curCardIndex >= SceneFuse::kMaterialSlots) return;
        SceneFuse::subCardKey[static_cast<std::size_t>(SceneFuse::curCardIndex)] = key;
    } else {
        return;
    }
    // The flag goes up before the page changes, so the opener can already see it when it is
    // entered again.
    keepOpenersChoice(role);
    GameData::getInstance()->goPrevPage();
}

// --- role 2: enhancement materials ----------------------------------------------------------------------

int SceneMyPageCardList::enhanceMaterialCount() {
    int count = 0;
    for (const std::string& key : SceneEnhance::subCardKey) count += !key.empty();
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) count += holdings->getCard(i)->selected;
    return count;
}

void SceneMyPageCardList::cbSelectEnhenceSource(g2d::Ref* sender) {
    if (Card* card = cardOfButton(sender)) toggleMaterial(*card);
}

void SceneMyPageCardList::toggleMaterial(Card& card) {
    // At this tutorial step one tap is enough: the card goes straight into the first slot and the
    // list closes, without a mark or the OK button. The counter moves on to 6, so this branch does
    // not run twice.
    if (SceneTuto::saveIndexTutorial == kTutorialEnhanceStage && SceneTuto::cntTutorial == 5) {
        SceneTuto::cntTutorial = 6;
        SceneEnhance::subCardKey[0] = card.key;
        SceneEnhance::saveSelectedCards = true;
        GameData::getInstance()->goPrevPage();
        return;
    }
    // The limit applies only when a mark is added. With 3 filled slots and 5 marks a further card
    // is ignored, but any of the 5 can still be unmarked.
    if (!card.selected && enhanceMaterialCount() >= SceneEnhance::kMaterialSlots) return;
    card.selected = !card.selected;
    // Only the current page has pictures, so the check picture is looked for there by key; the
    // mark itself lives on the card.
    for (const auto& [key, shown] : pagePictures_)
        if (key == card.key)
            if (g2d::Node* check = shown->getChildByTag(kCheckTag)) check->setVisible(card.selected);
    drawEnhanceModeLabels(nullptr);
}

void SceneMyPageCardList::addEnhanceBar() {
    g2d::Node* bar = g2d::Node::create();
    bar->setContentSize(g2d::Size(kDesignWidth, kEnhanceBarHeight));
    // The bar hangs on the scene and not in the list, so it stays in place while the cards scroll.
    addChild(bar, 6);
    g2d::Sprite* strip = vu::addSprite(bar, picture("blackbox.png"),
                                       g2d::Point(kDesignWidth / 2, kEnhanceBarHeight / 2), 0, kCentre);
    // The strip is stretched to the bar's size; the lower bound of 1 avoids a division by zero
    // when the picture has no size.
    strip->setScaleX(kDesignWidth / std::max(1.0f, strip->getContentSize().width));
    strip->setScaleY(kEnhanceBarHeight / std::max(1.0f, strip->getContentSize().height));
    vu::addButtonWithString(bar, picture("button_blue.png"), picture("button_blue_down.png"),
                            text("BUTTON", "OK"), nullptr, 14, vu::kWhite, this,
                            menu_selector(SceneMyPageCardList::cbEnhanceSelect),
                            g2d::Point(265, kEnhanceBarHeight / 2), 1, kCentre, kCompareButtonPriority, true);
    vu::addLabelWithStroke(bar, text("CARD", "CARD_SELL_COUNT"), nullptr, 12, vu::kBlack, vu::kWhite,
                           g2d::Point(20, 42), 1, vu::kAlignMiddle | vu::kAlignLeft);
    vu::addLabelWithStroke(bar, text("CARD", "ENHANCE_COST"), nullptr, 12, vu::kBlack, vu::kWhite,
                           g2d::Point(20, 18), 1, vu::kAlignMiddle | vu::kAlignLeft);
    enhanceCountLabel_ = vu::addLabel(bar, "", nullptr, 12, kGreenYellow, g2d::Point(130, 42), 1,
                                      vu::kAlignMiddle | vu::kAlignLeft);
    enhanceCostLabel_ = vu::addLabel(bar, "", nullptr, 12, kGreenYellow, g2d::Point(130, 18), 1,
                                     vu::kAlignMiddle | vu::kAlignLeft);
    // Both labels start out empty and must be stored in their fields before this call, which fills
    // in the first count and cost.
    drawEnhanceModeLabels(bar);
}

// Recomputes both figures from the slots and marks on every call and keeps no running total. The
// argument is not used, so toggleMaterial can pass null. Before addEnhanceBar has run there are no
// labels and nothing is done.
void SceneMyPageCardList::drawEnhanceModeLabels(g2d::Node* /*bar*/) {
    if (!enhanceCountLabel_ || !enhanceCostLabel_) return;
    int cost = 0;
    // The cost covers the cards already in slots as well as the new marks, matching what the count
    // shows. A slot whose card is no longer owned adds nothing to the cost, though its key still
    // counts.
    for (const std::string& key : SceneEnhance::subCardKey)
        if (const Card* card = CardScreenParts::ownedCard(key)) cost += card->enhancePrice;
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i)
        if (holdings->getCard(i)->selected) cost += holdings->getCard(i)->enhancePrice;
    enhanceCountLabel_->setString(vu::formatText("%d / 8", {vu::FormatArg(enhanceMaterialCount())}));
    enhanceCostLabel_->setString(vu::formatText("%d", {vu::FormatArg(cost)}));
}

// Fills the gaps between slots in use without moving those: with slots a, free, b, free and marks
// on c and d, the result is a, c, b, d. The marked cards go in by their owned order, not by the
// order of the taps.
void SceneMyPageCardList::cbEnhanceSelect(g2d::Ref* /*sender*/) {
    const UserInfo* holdings = UserInfo::instance();
    auto slot = SceneEnhance::subCardKey.begin();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const Card* card = holdings->getCard(i);
        if (!card->selected) continue;
        // The search goes on from the slot filled last, which is no longer empty, so it moves to
        // the next gap by itself. Once no gap is left the remaining marks are not stored.
        slot = std::find(slot, SceneEnhance::subCardKey.end(), std::string());
        if (slot == SceneEnhance::subCardKey.end()) break;
        *slot = card->key;
    }
    SceneEnhance::saveSelectedCards = true;
    GameData::getInstance()->goPrevPage();
}

}  // namespace KRV

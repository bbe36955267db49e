/*
 * Lists the player's cards in pages of picture buttons, either as the page for managing them (type
 * 0) or as a picker that another page opens with its own type. onEnter settles the type, sorts the
 * holdings and draws; makeCardList filters them into card keys, and showCardList draws the slice
 * that curPage names. A change of order or view refills the keys before redrawing, while paging
 * just redraws. A tapped button's tag and curPage lead back to a key, which is looked up afresh in
 * UserInfo. The choices are static, so an opener sets type before the page is entered.
 */
#include "scenes/cards/SceneMyPageCardList.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

// The role the page plays: 0 manages cards, other values are pickers. onEnter turns a value that
// isPicker does not know into 0.
int SceneMyPageCardList::type = 0;
int SceneMyPageCardList::curViewType = 0;
int SceneMyPageCardList::curSortType = 1;
// Pages count from 1, so the first card of a page is at (curPage - 1) * kCardsPerPage.
int SceneMyPageCardList::curPage = 1;
int SceneMyPageCardList::totalPage = 1;
// Works once: a nonzero value lets the next makeCardList keep curPage instead of going to page 1,
// and is cleared there.
int SceneMyPageCardList::savePage = 0;
int SceneMyPageCardList::sortType = 0;
std::array<int, 4> SceneMyPageCardList::mixStoneForSale{};
SceneMyPageCardList* SceneMyPageCardList::staticSceneMyPageCardList = nullptr;

namespace {

using namespace CardScreenParts;

// Marks the option overlay among a picture's children, so it can be replaced or removed without a
// stored pointer.
constexpr int kOverlayTag = 3;
constexpr int kCardTouchPriority = -128;
constexpr int kArrowTouchPriority = -129;
constexpr float kSelectorLabelWidth = 35;
// Columns are kCardStep apart: card centres lie at 50.5, 123.5, 196.5 and so on. The stat numbers
// use the same step from kStatX0, so their right ends lie at 82, 155 and 228.
constexpr float kCardX0 = 50.5f;
constexpr float kCardStep = 73;
constexpr float kCardY = 65;
constexpr float kLevelY = 32;
constexpr float kBadgeY = 101;
constexpr float kStatX0 = 82;
constexpr float kStatY = 8;
constexpr float kStatIconGap = 2;
constexpr float kBottomBarFromBottom = 73;
constexpr float kPrevArrowX = 60;
constexpr float kNextArrowX = 260;
constexpr float kFooterHeight = 100;
constexpr float kPickerTitleFromTop = 20;
constexpr float kTitleInset = 8;
const g2d::Color3B kGreen(0, 255, 0);
const g2d::Color4B kHalfBlack(0, 0, 0, 128);
constexpr int kCentre = vu::kAlignCenter;

using vu::text;

const char* viewKey(int view) {
    static const std::array<const char*, SceneMyPageCardList::kViewCount> keys = {"SORT_ALL", "SORT_HERO",
                                                                                  "SORT_TROOP"};
    // A view outside the range takes the nearest key, so -1 reads as view 0 and the array is not
    // overrun.
    return keys[static_cast<std::size_t>(std::clamp(view, 0, SceneMyPageCardList::kViewCount - 1))];
}

// The title leads the bar (after the pickers' back button), leaving its right end to the selectors.
void leadWithTitle(g2d::Node* bar, float left) {
    // Labels directly in the bar move to the left edge given and keep their height. The captions
    // of the selectors are children of the selectors, so they are not touched.
    for (g2d::Node* child : bar->getChildren())
        if (auto* title = dynamic_cast<g2d::LabelTTF*>(child))
            vu::setAnchorAlignment(title, vu::kAlignMiddle | vu::kAlignLeft,
                                   g2d::Point(left, title->getPositionY()));
}

// A role missing here falls back to 0 in onEnter, so a new picker role has to be added to this
// test to keep its value.
bool isPicker(int role) {
    return role == 1 || role == 2 || role == 3 || role == 4 || role == 5 || role == 8 ||
           SceneMyPageCardList::isTradeRole(role);
}

// Roles whose pages carry the option overlays without sell mode.
bool rolesWithOptions(int role) {
    // Role 1 drops out through the >= 2 test, so the list under the party section shows no lock or
    // party overlays.
    return role >= 2 && isPicker(role) && !SceneMyPageCardList::isTradeRole(role);
}

}  // namespace

// These are the values the definitions start with; the two places have to stay in step.
void SceneMyPageCardList::resetStatics() {
    type = 0;
    curViewType = 0;
    curSortType = 1;
    curPage = 1;
    totalPage = 1;
    savePage = 0;
    sortType = 0;
    mixStoneForSale.fill(0);
    staticSceneMyPageCardList = nullptr;
}

SceneMyPageCardList* SceneMyPageCardList::create() {
    return initialisedScreen(new SceneMyPageCardList(), kName);
}

g2d::Scene* SceneMyPageCardList::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyPageCardList::scene);
}

// --- entering -------------------------------------------------------------------------------------------

void SceneMyPageCardList::onEnter() {
    staticSceneMyPageCardList = this;
    tabIndex = kTabCards;
    // This comes before the base onEnter, and type is still the opener's raw value here. An
    // unknown role passes the test too, which fits, as it becomes 0 below.
    if (type != 1) _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    m_isSortListOpen = false;
    // A chooser left from an earlier visit is forgotten, so that closeSortPopup cannot reach for
    // it.
    popup_ = nullptr;
    for (const char* sheet :
         {"common.plist", "party.plist", "number.plist", "card.plist", "rank.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);

    const bool picker = isPicker(type);
    // From here on type is either 0 or a picker role, which is what the later tests for type == 0
    // count on.
    if (!picker) type = 0;
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    list_ = vu::TableView::create();
    // The enhancement bar needs a card already chosen for enhancing; at -1 role 2 takes the plain
    // picker layout below.
    if (picker && type == 2 && SceneEnhance::curCardIndex != -1) {
        // Choosing materials: the enhancement bar takes the bottom, under the list.
        hideTabMenu();
        list_->initWithSize(g2d::Size(kDesignWidth, height - 100));
        list_->setPosition(g2d::Vec2(0, 60));
    } else if (picker) {
        hideTabMenu();
        list_->initWithSize(g2d::Size(kDesignWidth, height - 40));
    } else {
        // At a window height of 480 the list is 285 high and starts at 135, so it ends at 420,
        // leaving 60 for the bars on top. The picker layouts end at 440, since just the title bar
        // stays above them.
        list_->initWithSize(g2d::Size(kDesignWidth, height - 195));
        list_->setPosition(g2d::Vec2(0, 135));
    }
    list_->setGap(0);
    // Clipping keeps rows that scroll past the ends of the list from being drawn over the bars.
    vu::addClippedList(this, list_, 1);
    m_isSellMode = false;

    // View and order are static but start over at each entry, so the player's last choice does not
    // carry across visits.
    curViewType = 0;
    curSortType = 1;
    // The header makes the labels and arrows that SetComboBox_SortType writes to; called earlier,
    // that method would return without doing anything.
    addHeader(picker);
    SetComboBox_SortType(curSortType);

    // makeCardList takes the cards in the order UserInfo holds them, so the sort has to come
    // first.
    UserInfo::instance()->sortCardList(curSortType);
    makeCardList();
    // The bar has to exist before showCardList, which for type 0 ends by writing the page numbers
    // into it. The total shown at creation is the old one until then.
    if (type == 0) addBottomBar();
    if (type == 2 && SceneEnhance::curCardIndex != -1) addEnhanceBar();
    showCardList();
    // The overlays go onto the pictures that showCardList has just recorded, so this cannot run
    // before it.
    if (rolesWithOptions(type)) showCardOptions();
    GameData::getInstance()->setPrevPage(kName, 0);
    addFirstOpenNotice();
}

void SceneMyPageCardList::addHeader(bool picker) {
    header_ = addTitleBar(text("CARD", "CARD"), "topic_with_back.png");
    float titleLeft = kTitleInset;
    if (picker) {
        // The bars are away: the title bar takes the top, above the list.
        header_->setPositionY(ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kPickerTitleFromTop);
        vu::Button* back = vu::addButton(
            header_, framePicture("button_back1.png"), framePicture("button_back1_down.png"), this,
            menu_selector(SceneMyPageCardList::cbBack), g2d::Point(0, kTitleBarHeight / 2), 3,
            vu::kAlignMiddle | vu::kAlignLeft, kArrowTouchPriority, false);
        back->clickSound = "back_btn.mp3";
        // The title starts after the back button, so the two do not overlap.
        titleLeft += back->getContentSize().width;
    }
    leadWithTitle(header_, titleLeft);
    float right = kTitleBarWidth;
    if (!picker) {
        vu::Button* help = vu::addButton(
            header_, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
            menu_selector(SceneMyPageCardList::cbHelp), g2d::Point(right, kTitleBarHeight / 2), 3,
            vu::kAlignMiddle | vu::kAlignRight, kArrowTouchPriority, false);
        help->clickSound = "ew_btn_01.mp3";
        // The help button takes the right end on the managing page; the selectors then move left
        // by its width.
        right -= help->getContentSize().width;
    }
    // The selectors are placed from the right: with a free end at 300 and boxes 50 wide, the view
    // selector starts at 200 and the sort selector at 250.
    const float selectorWidth = framePicture("list_selectbox.png")->getContentSize().width;
    addSelector(header_, kViewPopup, right - 2 * selectorWidth);
    addSelector(header_, kSortPopup, right - selectorWidth);
}

void SceneMyPageCardList::addSelector(g2d::Node* header, int tag, float x) {
    vu::Button* selector =
        vu::addButton(header, framePicture("list_selectbox.png"), nullptr, this,
                      menu_selector(SceneMyPageCardList::cbOpenSortList), g2d::Point(x, kTitleBarHeight / 2),
                      3, vu::kAlignMiddle | vu::kAlignLeft, kArrowTouchPriority, false);
    // cbOpenSortList reads this tag to tell which of the two choosers to open.
    selector->setTag(tag);
    // Label and arrows ride on the selector, so its caption names it; they are placed from the
    // selector's centre in its own space.
    const g2d::Size size = selector->getContentSize();
    const g2d::Point centre = vu::buttonCentre(selector);
    g2d::LabelTTF* label =
        vu::addLabel(selector, "", nullptr, 10, vu::kWhite, centre + g2d::Point(-5, 0), 4, kCentre);
    const g2d::Point arrowAt = centre + g2d::Point(size.width / 2 - 6, 0);
    g2d::Sprite* down = vu::addSprite(selector, framePicture("list_selectbox_down.png"), arrowAt, 4, kCentre);
    // The view has no direction, so its down arrow stays as it is and no pointer to it is kept.
    if (tag == kViewPopup) {
        viewLabel_ = label;
        curViewType = 0;
        setViewLabel();
        return;
    }
    sortLabel_ = label;
    sortDownArrow_ = down;
    // Both arrows share one spot; SetComboBox_SortType shows one and hides the other.
    sortUpArrow_ = vu::addSprite(selector, framePicture("list_selectbox_up.png"), arrowAt, 4, kCentre);
}

void SceneMyPageCardList::addBottomBar() {
    g2d::Node* bar = vu::addSprite(this, framePicture("blackbox.png"),
                                   g2d::Point(kDesignWidth / 2, kBottomBarFromBottom), 5, kCentre);
    // The picture is stretched across the page. The lower limit of 1 keeps a picture without width
    // from causing a division by zero.
    bar->setScaleX(kDesignWidth / std::max(1.0f, bar->getContentSize().width));
    g2d::Node* numbers = g2d::Node::create();
    numbers->setPosition(g2d::Vec2(kDesignWidth / 2, kBottomBarFromBottom));
    addChild(numbers, 6);
    vu::addSprite(numbers, framePicture("num_stat_big_divide.png"), g2d::Point(0, 0), 0, kCentre);
    // The current page ends 8 units left of the divider and the total starts 8 units right of it,
    // so both grow away from it as digits are added.
    curPageNumber_ =
        addDigits(numbers, "num_stat_big_%d.png", curPage, g2d::Point(-8, 0), g2d::Vec2(1, 0.5f), 2, 0.5f);
    totalPageNumber_ =
        addDigits(numbers, "num_stat_big_%d.png", totalPage, g2d::Point(8, 0), g2d::Vec2(0, 0.5f), 2, 0.5f);
    prevArrow_ =
        vu::addButton(this, framePicture("page_arrow.png"), framePicture("page_arrow_down.png"), this,
                      menu_selector(SceneMyPageCardList::cbPrevPage),
                      g2d::Point(kPrevArrowX, kBottomBarFromBottom), 6, kCentre, kArrowTouchPriority, false);
    // The next arrow is the previous arrow mirrored. The normal and pressed pictures are both
    // flipped, or the arrow would turn round while held down.
    g2d::Sprite* nextNormal = framePicture("page_arrow.png");
    g2d::Sprite* nextPressed = framePicture("page_arrow_down.png");
    nextNormal->setFlipX(true);
    nextPressed->setFlipX(true);
    nextArrow_ =
        vu::addButton(this, nextNormal, nextPressed, this, menu_selector(SceneMyPageCardList::cbNextPage),
                      g2d::Point(kNextArrowX, kBottomBarFromBottom), 6, kCentre, kArrowTouchPriority, false);
}

// --- first-open notice ----------------------------------------------------------------------------------

void SceneMyPageCardList::addFirstOpenNotice() {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    if (settings->getBoolForKey(kFirstOpenKey, false)) return;
    // Confirming this first legend runs cbFirstCardListOpen, which opens the second one.
    openLegend("DSC_CROWN", {"quest_reader_mark.png", "quest_hell_mark.png", "quest_battle_mark.png"},
               {"QUEST_LEADER", "HELL_LEADER", "BATTLE_LEADER"},
               menu_selector(SceneMyPageCardList::cbFirstCardListOpen));
    // Stored as soon as the first legend opens, not once it is confirmed, so a player who leaves
    // midway does not get the notice again.
    settings->setBoolForKey(kFirstOpenKey, true);
}

void SceneMyPageCardList::cbFirstCardListOpen(g2d::Ref* /*sender*/) {
    // Without a handler the chain of legends ends here.
    openLegend("DSC_SWORD", {"in_party_mark.png", "in_party_mark_2.png", "in_party_mark_3.png"},
               {"QUEST_PARTY", "HELL_PARTY", "BATTLE_PARTY"}, nullptr);
}

void SceneMyPageCardList::openLegend(const char* descriptionKey, const std::array<const char*, 3>& marks,
                                     const std::array<const char*, 3>& captions,
                                     g2d::SEL_MenuHandler handler) {
    static const std::array<g2d::Color3B, 3> colours = {vu::kYellow, vu::kRed, kGreen};
    g2d::Node* node = g2d::Node::create();
    vu::addLabel(node, text("CARD", descriptionKey), nullptr, 12, vu::kYellow, g2d::Point(0, 50),
                 g2d::Size(200, 50), g2d::TextHAlignment::CENTER, 0, kCentre);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // The three lines stand 25 apart, at 10, -15 and -40, beneath the description at 50.
        const float y = 10 - 25.0f * static_cast<float>(i);
        vu::addSprite(node, framePicture(marks[i]), g2d::Point(-70, y), 0, kCentre);
        vu::addLabel(node, text("CARD", captions[i]), nullptr, 12, colours[i], g2d::Point(-50, y), 0,
                     vu::kAlignMiddle | vu::kAlignLeft);
    }
    // The target is dropped along with a missing handler, so the dialog gets both or neither.
    PopupDialog::addConfirmDialogWithNode(this, "", node, handler ? this : nullptr, handler, false);
}

// --- building -----------------------------------------------------------------------------------------

bool SceneMyPageCardList::cardPassesView(const Card& card, int viewType) {
    if (viewType == 1) return card.typeCode > 2 && !Card::isOnlySourceCard(card);
    if (viewType == 2) return card.typeCode <= 2;
    return true;
}

int SceneMyPageCardList::pageCount(int cardCount) {
    // Rounds up: with 12 cards to a page, 13 cards give (13 + 11) / 12 = 2 pages. No cards give 0
    // pages, so the indicator then reads 1 of 0 and the next arrow is off.
    return cardCount <= 0 ? 0 : (cardCount + kCardsPerPage - 1) / kCardsPerPage;
}

// The card's own flags are tested first; failing those, each of the three party lookups counts as
// a hit from 0 upwards.
bool SceneMyPageCardList::inParty(const Card& card) {
    const UserInfo* holdings = UserInfo::instance();
    return card.partyFlags != 0 || holdings->isQuestParty(&card) >= 0 ||
           holdings->isHellGateParty(&card) >= 0 || holdings->isBattleParty(&card) >= 0;
}

// Rebuilds the list of keys for the present role and view. It sends the player to page 1 unless
// savePage is set, which is why paging does not call it.
void SceneMyPageCardList::makeCardList() {
    cardKeys_.clear();
    if (savePage != 0)
        savePage = 0;
    else
        curPage = 1;
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const Card* card = holdings->getCard(i);
        // Keys are kept instead of pointers, so a card that goes away later simply fails its
        // lookup and leaves no stale pointer here.
        if (card && cardPassesRole(*card, type) && cardPassesView(*card, curViewType))
            cardKeys_.push_back(card->key);
    }
}

std::vector<std::string> SceneMyPageCardList::pageKeys() const {
    std::vector<std::string> keys;
    // With 12 cards to a page, page 2 starts at index 12. The last page returns just the cards
    // that are left, and a page beyond the end returns none.
    const int first = (curPage - 1) * kCardsPerPage;
    for (int i = 0; i < kCardsPerPage; ++i) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(cardKeys_.size())) break;
        keys.push_back(cardKeys_[static_cast<std::size_t>(at)]);
    }
    return keys;
}

// --- drawing ------------------------------------------------------------------------------------------

void SceneMyPageCardList::showCardList() {
    pagePictures_.clear();
    if (type == 0) addManageRow();
    if (type == 1) addPartySection();
    // Counted before the indicator is updated or the footer is built, as both show it.
    totalPage = pageCount(static_cast<int>(cardKeys_.size()));
    const std::vector<std::string> keys = pageKeys();
    vu::TableNode* row = nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A new row starts at each multiple of kCardsPerRow, so the first card makes the first row
        // and row is set before a cell uses it.
        if (i % kCardsPerRow == 0) {
            row = vu::TableNode::create();
            row->setContentSize(g2d::Size(kDesignWidth, kRowHeight));
            list_->push_back(row);
        }
        // A key without a card leaves its place empty; the cards after it keep their columns, and
        // their tags still match cardKeys_.
        if (Card* card = UserInfo::instance()->getCardByKey(keys[i]))
            addCardCell(row, card, static_cast<int>(i));
    }
    if (keys.empty()) addEmptyPageRow();
    // The managing page has its page numbers in the fixed bar; pickers get them as a last row that
    // scrolls with the cards.
    if (type == 0)
        updatePageIndicator();
    else
        addFooterRow();
}

void SceneMyPageCardList::addCardCell(g2d::Node* row, Card* card, int indexOnPage) {
    const int column = indexOnPage % kCardsPerRow;
    const float x = kCardX0 + kCardStep * static_cast<float>(column);
    g2d::Node* picture = card->createCardViewWithMark(4, 7);
    // An empty node stands in for a missing picture, so the button, the marks and the overlays
    // below have something to hang on.
    if (!picture) picture = g2d::Node::create();
    pagePictures_.emplace_back(card->key, picture);

    // The cost limit matters just to role 1, and the tutorial's hold just to roles from 2 up.
    const bool costly = type == 1 && tooCostly(*card);
    const bool tutorialHolds = type >= 2 && !tutorialKeepsTap(indexOnPage);
    // The trade roles take every tap, so a card that cannot be traded says why.
    const bool untappable = (card->trade && !isTradeRole(type)) || costly || tutorialHolds;
    // A null handler makes the card deaf to taps, and the target is left out with it. Role 1 gets
    // its own handler for a tap on a card, while the other roles share cbSelectCardOk.
    const g2d::SEL_MenuHandler handler = untappable  ? nullptr
                                         : type == 1 ? menu_selector(SceneMyPageCardList::cbSelectCard)
                                                     : menu_selector(SceneMyPageCardList::cbSelectCardOk);
    vu::Button* button = vu::addPictureButton(row, picture, handler ? this : nullptr, handler,
                                              g2d::Point(x, kCardY), 2, kCentre, kCardTouchPriority, false);
    // Holds the position on the page, not in the whole list; cardOfButton adds the pages before
    // it.
    button->setTag(indexOnPage + kCardButtonTagBase);
    if (type >= 2 && tutorialPointsAt(*card, indexOnPage)) addTutorialHand(row, button);

    const g2d::Size size = picture->getContentSize();
    if (card->trade) {
        // On the picture the trade shade lies at 5, the check mark at 6 and an option overlay at
        // 7, so a mark stays visible on a shaded card but goes under an overlay.
        vu::addLayerColor(picture, kHalfBlack, size, g2d::Point(0, 0), 5, vu::kAlignBottom | vu::kAlignLeft);
        vu::addLabelWithStroke(row, text("CARD", "CARD_TRADE_NOW"), nullptr, 10, vu::kBlack, vu::kRed,
                               g2d::Point(x, kCardY - size.height / 2 - 6), 3, kCentre);
    }
    // The icon ends at x - 14 and the digits start at x - 12, so the gap stays 2 whatever the
    // level.
    vu::addSprite(row, framePicture("lv_mi.png"), g2d::Point(x - 14, kLevelY), 3,
                  vu::kAlignMiddle | vu::kAlignRight);
    addDigits(row, "num_border_%d.png", card->level, g2d::Point(x - 12, kLevelY), g2d::Vec2(0, 0.5f), 2);
    // Force and the new mark share one spot, so role 1 gives up the new mark for the force.
    if (type == 1) {
        vu::addSprite(row, framePicture("list_costbox.png"), g2d::Point(x, kBadgeY), 3, kCentre);
        GxLabelNumber* force =
            addDigits(row, "num_box_%d.png", card->force, g2d::Point(x, kBadgeY), g2d::Vec2(0.5f, 0.5f), 2);
        // Raised over the cost box, which lies at 3.
        row->reorderChild(force, 4);
        force->setName("force");
    } else if (card->isNew) {
        vu::addSprite(row, framePicture("newimg.png"), g2d::Point(x, kBadgeY), 3, kCentre)->setScale(0.5f);
    }
    // Made for each card and merely hidden when unselected, so marking a card needs no new sprite,
    // just kCheckTag to find this one.
    g2d::Sprite* check = vu::addSprite(picture, framePicture("card_check.png"),
                                       g2d::Point(size.width / 2, size.height / 2), 6, kCentre);
    check->setTag(kCheckTag);
    check->setVisible(card->selected);
    if (costly) dimAsTooCostly(picture);
    addStat(row, *card, kStatX0 + kCardStep * static_cast<float>(column));
}

// ATK for the newest and attack orders, HP for the health orders; yellow when a worn item adds to it.
void SceneMyPageCardList::addStat(g2d::Node* row, const Card& card, float x) {
    const bool hp = curSortType == UserInfo::kSortHpDescending || curSortType == UserInfo::kSortHpAscending;
    // Only the stat on show counts: under a health order, an item that adds attack alone leaves
    // the number white.
    bool raised = false;
    for (const Item* item : {card.getItem1(), card.getItem2()})
        if (item) raised = raised || (hp ? item->hp : item->atk) > 0;
    GxLabelNumber* number = addDigits(row, "num_box_%d.png", hp ? card.totalHP : card.totalATK,
                                      g2d::Point(x, kStatY), g2d::Vec2(1, 0.5f), 2);
    number->setColor(raised ? vu::kYellow : vu::kWhite);
    number->setName("stat");
    // The icon leads the number, however many digits it has.
    const float numberLeft = x - number->getContentSize().width * number->getScaleX();
    // The content size leaves out the scale, hence the product above: a number 30 wide that ends
    // at 82 starts at 52, and the icon ends 2 before that, at 50.
    g2d::Sprite* icon = framePicture(hp ? "hp_mi.png" : "att_mi.png");
    vu::addSprite(row, icon, g2d::Point(numberLeft - kStatIconGap, kStatY), 3,
                  vu::kAlignMiddle | vu::kAlignRight)
        ->setName("statIcon");
}

void SceneMyPageCardList::addEmptyPageRow() {
    const char* group = nullptr;
    const char* key = nullptr;
    if (type == 3 || type == 4) group = "INVOLVE", key = "NOTHING";
    if (type == 8) group = "FUSE", key = "NOTHING";
    if (type == 5) group = "FUSE", key = "FUSE_POPUP_4";
    // Roles without a message of their own, such as 0 and 1, get no row at all.
    if (!group) return;
    g2d::Sprite* box = framePicture("box_common.png");
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, box->getContentSize().height));
    vu::addSprite(row, box, g2d::Point(kDesignWidth / 2, row->getContentSize().height / 2), 0, kCentre);
    vu::addLabel(row, text(group, key), nullptr, 14, vu::kWhite,
                 g2d::Point(kDesignWidth / 2, row->getContentSize().height / 2), 1, kCentre);
    list_->push_back(row);
}

// The footer is part of the list and goes when the list is cleared, so each redraw makes it anew
// and points the four members at the new nodes.
void SceneMyPageCardList::addFooterRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kFooterHeight));
    const float middle = kFooterHeight / 2;
    vu::addSprite(row, framePicture("num_stat_big_divide.png"), g2d::Point(kDesignWidth / 2, middle), 0,
                  kCentre);
    curPageNumber_ = addDigits(row, "num_stat_big_%d.png", curPage, g2d::Point(kDesignWidth / 2 - 8, middle),
                               g2d::Vec2(1, 0.5f), 2, 0.5f);
    totalPageNumber_ = addDigits(row, "num_stat_big_%d.png", totalPage,
                                 g2d::Point(kDesignWidth / 2 + 8, middle), g2d::Vec2(0, 0.5f), 2, 0.5f);
    // These arrows carry a lower touch priority value than the cards and the title buttons, as
    // they lie inside the list among other touchable rows.
    prevArrow_ = vu::addButton(row, framePicture("page_arrow.png"), framePicture("page_arrow_down.png"), this,
                               menu_selector(SceneMyPageCardList::cbPrevPage),
                               g2d::Point(kPrevArrowX, middle), 1, kCentre, -133, false);
    g2d::Sprite* nextNormal = framePicture("page_arrow.png");
    nextNormal->setFlipX(true);
    nextArrow_ = vu::addButton(row, nextNormal, nullptr, this, menu_selector(SceneMyPageCardList::cbNextPage),
                               g2d::Point(kNextArrowX, middle), 1, kCentre, -133, false);
    list_->push_back(row);
    // The fresh arrows still have to be switched on or off for the present page.
    updatePageIndicator();
}

// Serves the bottom bar and the footer alike. On page 1 the previous arrow is off; on the last
// page, or with no pages, the next arrow is off.
void SceneMyPageCardList::updatePageIndicator() {
    if (curPageNumber_) curPageNumber_->setNumber(curPage);
    if (totalPageNumber_) totalPageNumber_->setNumber(totalPage);
    if (prevArrow_) curPage <= 1 ? prevArrow_->setOff() : prevArrow_->setOn();
    if (nextArrow_) curPage >= totalPage ? nextArrow_->setOff() : nextArrow_->setOn();
}

// --- option overlays ------------------------------------------------------------------------------------

void SceneMyPageCardList::addOverlay(g2d::Node* picture, const char* upper, const char* lower) {
    // An earlier overlay goes first, so calling this twice on a picture does not darken it twice.
    picture->removeChildByTag(kOverlayTag);
    const g2d::Size size = picture->getContentSize();
    g2d::LayerColor* overlay =
        vu::addLayerColor(picture, kHalfBlack, size, g2d::Point(0, 0), 7, vu::kAlignBottom | vu::kAlignLeft);
    overlay->setTag(kOverlayTag);
    // The name records which mark the overlay shows.
    overlay->setName(upper);
    const g2d::Point centre(size.width / 2, size.height / 2);
    // With two pictures the upper one moves up 10 and the lower one down 20 from the centre; a
    // single picture stays in the middle.
    vu::addSprite(overlay, framePicture(upper), lower ? centre + g2d::Point(0, 10) : centre, 0, kCentre);
    if (lower) vu::addSprite(overlay, framePicture(lower), centre - g2d::Point(0, 20), 0, kCentre);
}

void SceneMyPageCardList::showCardOptions() {
    // Overlays mark the cards but do not change their buttons; addCardCell has already decided
    // whether a card takes a tap.
    for (const auto& [key, picture] : pagePictures_) {
        const Card* card = UserInfo::instance()->getCardByKey(key);
        if (!card) continue;
        // A locked card shows its lock before any party it sits in.
        if (card->lock)
            addOverlay(picture, "cardlist_lock.png", "lb_card_lock.png");
        else if (inParty(*card))
            addOverlay(picture, "party_in_icon.png", "party_in.png");
        else if (type == 4 && !fitsLimitBreakTable(*card))
            addOverlay(picture, "do_not_select.png", nullptr);
    }
}

// Takes the lock and party overlays away but leaves role 4's do_not_select mark, which sits on
// cards that are neither locked nor in a party. It goes by the card's present state, not by what
// was drawn.
void SceneMyPageCardList::hideCardOptions() {
    for (const auto& [key, picture] : pagePictures_) {
        const Card* card = UserInfo::instance()->getCardByKey(key);
        if (card && (card->lock || inParty(*card))) picture->removeChildByTag(kOverlayTag);
    }
}

// --- sort and view popups -------------------------------------------------------------------------------

void SceneMyPageCardList::setViewLabel() {
    if (!viewLabel_) return;
    viewLabel_->setString(text("CARD", viewKey(curViewType)));
    // Translations differ in length, so the caption is shrunk to stay clear of the arrow.
    shrinkTo(viewLabel_, kSelectorLabelWidth);
}

void SceneMyPageCardList::SetComboBox_SortType(int sort) {
    // Two orders share each of the attack and health captions; the arrow tells them apart,
    // pointing up for the ascending one.
    static const std::array<const char*, kSortCount> keys = {"SORT_NEW", "SORT_ATTACK", "SORT_ATTACK",
                                                             "SORT_HP", "SORT_HP"};
    if (sort < 0 || sort >= kSortCount || !sortLabel_) return;
    sortLabel_->setString(text("CARD", keys[static_cast<std::size_t>(sort)]));
    shrinkTo(sortLabel_, kSelectorLabelWidth);
    const bool up = sort == UserInfo::kSortAtkAscending || sort == UserInfo::kSortHpAscending;
    sortUpArrow_->setVisible(up);
    sortDownArrow_->setVisible(!up);
}

void SceneMyPageCardList::cbOpenSortList(g2d::Ref* sender) {
    // One chooser at a time: a second tap would replace popup_ and leave the first chooser without
    // a pointer to close it by.
    if (SceneTuto::saveIndexTutorial != 0 || m_isSortListOpen) return;
    m_isSortListOpen = true;
    // The rows of both choosers are numbered from 0, so the kind has to be remembered for
    // cbCloseSortList to know what a row means.
    m_sortListKind = CardScreenParts::tagOf(sender, kSortPopup);
    vu::Button* modal = cardbook::addChooserShade(this, this, menu_selector(SceneTabMenuBase::cbGrabEvent),
                                                  cardbook::kNarrowChooser);
    popup_ = modal;
    const bool sorts = m_sortListKind == kSortPopup;
    const int rows = sorts ? kSortCount : kViewCount;
    const float top = sorts ? 145 : 90;
    // Rows go down in steps of 50: the sort chooser starts at 240 + 145 = 385, then 335, and the
    // view chooser at 330, then 280.
    for (int i = 0; i < rows; ++i) {
        const std::string caption =
            sorts ? text("CARD", "SORT_" + std::to_string(i + 1)) : text("CARD", viewKey(i));
        cardbook::addChooserRow(modal, caption, i, 240 + top - 50.0f * static_cast<float>(i), this,
                                menu_selector(SceneMyPageCardList::cbCloseSortList),
                                cardbook::kNarrowChooser);
    }
    cardbook::addChooserCancel(modal, kPopupCancelTag, this,
                               menu_selector(SceneMyPageCardList::cbCloseSortList), cardbook::kNarrowChooser);
}

void SceneMyPageCardList::cbCloseSortList(g2d::Ref* sender) {
    m_isSortListOpen = false;
    // The back key passes a null sender; it counts as the cancel button through the second
    // argument.
    const int tag = CardScreenParts::tagOf(sender, kPopupCancelTag);
    closeSortPopup();
    // Cancel is the upper bound of the valid tags, so kPopupCancelTag has to stay above the number
    // of rows in either chooser.
    if (tag < 0 || tag >= kPopupCancelTag) return;
    if (m_sortListKind == kSortPopup)
        applySort(tag);
    else if (tag < kViewCount)
        applyView(tag);
}

void SceneMyPageCardList::closeSortPopup() {
    if (popup_) popup_->removeFromParent();
    popup_ = nullptr;
}

void SceneMyPageCardList::applySort(int sort) {
    // Choosing the present order again does nothing, so the player stays on the same page of
    // cards.
    if (sort == curSortType) return;
    curSortType = sort;
    // This reorders the list UserInfo holds, so the keys copied from it are out of date until
    // makeCardList runs.
    UserInfo::instance()->sortCardList(curSortType);
    SetComboBox_SortType(curSortType);
    makeCardList();
    redrawPage();
}

// A view filters without reordering, so the keys are refilled but nothing is sorted.
void SceneMyPageCardList::applyView(int view) {
    if (view == curViewType) return;
    curViewType = view;
    setViewLabel();
    makeCardList();
    redrawPage();
}

// The overlays vanish with the old pictures, so they are put back here for sell mode and the roles
// that carry them.
void SceneMyPageCardList::redrawPage() {
    list_->clearAllcreate();
    showCardList();
    if (m_isSellMode || rolesWithOptions(type)) showCardOptions();
}

// --- paging -------------------------------------------------------------------------------------------

void SceneMyPageCardList::cbNextPage(g2d::Ref* /*sender*/) {
    // The arrow is already off on the last page; this test keeps curPage in range however the
    // handler is reached.
    if (curPage >= totalPage) return;
    ++curPage;
    redrawPage();
}

void SceneMyPageCardList::cbPrevPage(g2d::Ref* /*sender*/) {
    if (curPage <= 1) return;
    --curPage;
    redrawPage();
}

// --- taps and leaving -----------------------------------------------------------------------------------

Card* SceneMyPageCardList::cardOfButton(const g2d::Ref* sender) const {
    const auto* node = dynamic_cast<const g2d::Node*>(sender);
    if (!node) return nullptr;
    // Undoes the tag from addCardCell: on page 2 with 12 cards to a page, the button at position 3
    // gives 12 + 3 = 15 in cardKeys_.
    const int at = (curPage - 1) * kCardsPerPage + node->getTag() - kCardButtonTagBase;
    // A tag below the base does not belong to a card button, even when the sum would land on a
    // valid index.
    if (node->getTag() < kCardButtonTagBase || at < 0 || at >= static_cast<int>(cardKeys_.size()))
        return nullptr;
    return UserInfo::instance()->getCardByKey(cardKeys_[static_cast<std::size_t>(at)]);
}

void SceneMyPageCardList::cbSelectCardOk(g2d::Ref* sender) {
    // Role 1 seats the candidate picked earlier, so the sender is not needed to find a card.
    if (type == 1) {
        seatCandidate();
        return;
    }
    Card* card = cardOfButton(sender);
    // isPicker is true for the trade roles too, so this test has to stand before that one.
    if (card && isTradeRole(type)) {
        chooseForTrade(*card);
        return;
    }
    if (card && isPicker(type)) {
        selectForOpener(*card);
        return;
    }
    // A card on trade takes no tap.
    if (!card || card->trade || type != 0) return;
    // In sell mode a tap marks the card for sale; otherwise it opens the card's own page.
    if (m_isSellMode) {
        toggleMark(*card, dynamic_cast<g2d::Node*>(sender));
        return;
    }
    GameData::getInstance()->setPrevPage(kName, 0);
    // The card page is told its card through this static key, so it is set before the page is
    // built.
    SceneCard::curCardKey = card->key;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneCard", 0));
}

void SceneMyPageCardList::cbHelp(g2d::Ref* /*sender*/) {
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneMyPageCardList::cbBack(g2d::Ref* /*sender*/) {
    // The opener's choice is kept before the page is left, since goPrevPage brings the opener
    // back.
    keepOpenersChoice(type);
    CardListModel::inst().resetNew();
    GameData::getInstance()->goPrevPage();
}

void SceneMyPageCardList::keyBackClicked() {
    // What lies on top closes first: a dialog, then the chooser, then the comparison, and last the
    // page. A running request or tutorial blocks the key altogether.
    if (HttpConnector::_requestCount != 0 || SceneTuto::saveIndexTutorial > 0) return;
    if (!GameData::getInstance()->getOpenDialogs().empty()) {
        GameData::getInstance()->closePopup();
        return;
    }
    if (m_isSortListOpen) {
        cbCloseSortList(nullptr);
        return;
    }
    if (compare_) {
        cbCancel(nullptr);
        return;
    }
    // Pickers hide the tab menu in onEnter, so a visible tab means the managing page, which has no
    // opener's choice to keep.
    if (isTabVisible)
        GameData::getInstance()->goPrevPage();
    else
        cbBack(nullptr);
}

void SceneMyPageCardList::onExit() {
    // Cleared just when it is still this page, as a newer one may have entered already.
    if (staticSceneMyPageCardList == this) staticSceneMyPageCardList = nullptr;
    // The pointers kept here lead to nodes of the page being left, so they are dropped with the
    // keys. The static role and page number stay as they are.
    cardKeys_.clear();
    pagePictures_.clear();
    compare_ = nullptr;
    partySection_ = nullptr;
    SceneTabMenuBase::onExit();
}

}  // namespace KRV

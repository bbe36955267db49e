/*
 * Shows card sets as a scrolling list of panels, each with its name, category, bonus and four
 * members. The static m_mode decides the form: 0 gives the full screen with tab menu, category and
 * sort selectors and a pager, any other value a plain list with a back button. Entering makes the
 * list of set keys, then draws header, list and pager from it. A menu choice lists the keys again
 * and returns to the first page, while a page arrow only moves page_; both then rebuild the list
 * and refresh the pager, in that order.
 */
#include "scenes/cards/SceneSetInfo.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "frame/GameData.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/entry/SceneHelp.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

// Chosen before the screen is entered, since onEnter and the drawing methods branch on it.
int SceneSetInfo::m_mode = 0;
std::string SceneSetInfo::m_modeMyCard;
// The category filter. Being static, it outlives the screen and is still in force on the next
// entry, unlike the sort order, which onEnter sets back to 0.
int SceneSetInfo::m_sortCategoryHash = SceneSetInfo::kAllCategories;
// Set keys in display order; a page is a slice of this list.
std::vector<int> SceneSetInfo::m_mySetSortList;
std::map<int, std::string> SceneSetInfo::m_myCardMap;
// The screen now entered, or null.
SceneSetInfo* SceneSetInfo::staticSceneSetInfo = nullptr;

namespace {

using namespace CardScreenParts;

constexpr float kTitleLeft = 12;

using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kButtonPriority = -129;
const cardbook::ChooserStyle& kMenuStyle = cardbook::kNarrowChooser;
constexpr float kPagerFromBottom = 73;
constexpr float kOwnListY = 100;
// Taken off the screen height for the full form: 100 below the list for the pager and 70 above it
// for the header. A screen 480 high leaves a list of 310.
constexpr float kOwnListMargin = 170;
constexpr float kPlainListMargin = 40;
constexpr float kPlainTitleFromTop = 20;
constexpr float kPanelGap = 2;
// Centre of the first member picture; with the step below, the four stand at x 40, 112, 184 and
// 256.
constexpr float kMemberX0 = 40;
constexpr float kMemberY = 63;
// One small card picture's width and a gap.
constexpr float kMemberStep = 72;
const g2d::Color3B kNameColour(240, 180, 18);
const g2d::Color3B kBonusColour(255, 127, 0);
const g2d::Color3B kDescriptionColour(166, 166, 166);

struct TextKey {
    const char* group;
    const char* key;
};
// The order is shared: the index is the chooser row's tag, the place in categoryHashArray and, for
// the first four, a set's CAG less one. The last entry stands for all categories.
constexpr std::array<TextKey, SceneSetInfo::kCategoryCount> kCategoryTexts = {
    {{"WORLDBOSS", "WORLDBOSS_NAME_PREFIX"},
     {"HELP", "TITLE_HELLGATE"},
     {"HELP", "TITLE_QUEST"},
     {"HELP", "TITLE_BATTLE"},
     {"CARD", "SORT_ALL"}}};
// Indexed by sortOrder_, which is also the chooser row's tag. Even entries sort high first, odd
// ones low first, and updateSortLabel relies on that.
constexpr std::array<const char*, SceneSetInfo::kSortCount> kSortTexts = {
    "SORT_COMPLETE_HIGHT", "SORT_COMPLETE_LOW", "SORT_GRADE_HIGHT", "SORT_GRADE_LOW"};
// The selector's shorter captions: both directions of a sort share one, and the arrow beside it
// tells them apart.
constexpr std::array<const char*, SceneSetInfo::kSortCount> kSortTopTexts = {"SORT_COMPLETE", "SORT_COMPLETE",
                                                                             "SORT_GRADE", "SORT_GRADE"};

// An index outside the table is drawn to its nearest end, so -1 reads the first entry and 9 the
// last.
std::string categoryText(int index) {
    const TextKey& entry = kCategoryTexts[static_cast<std::size_t>(std::clamp(index, 0, 4))];
    return text(entry.group, entry.key);
}

}  // namespace

void SceneSetInfo::resetStatics() {
    m_mode = 0;
    m_modeMyCard.clear();
    m_sortCategoryHash = kAllCategories;
    m_mySetSortList.clear();
    m_myCardMap.clear();
    staticSceneSetInfo = nullptr;
}

SceneSetInfo* SceneSetInfo::create() {
    return initialisedScreen(new SceneSetInfo(), kName);
}

g2d::Scene* SceneSetInfo::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

// --- entering -------------------------------------------------------------------------------------------

void SceneSetInfo::onEnter() {
    staticSceneSetInfo = this;
    for (const char* sheet :
         {"common.plist", "fuse.plist", "battle_new.plist", "card.plist", "number.plist", "hellgate.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    // The party editor's and the card page's help have only a way back.
    if (m_mode != 0)
        hideTabMenu();
    else
        showTabMenu();
    // The view starts afresh on each entry. A menu_ left over from an earlier one would make
    // cbShowSortMenu ignore every tap.
    menuKind_ = 0;
    sortOrder_ = 0;
    page_ = 0;
    menu_ = nullptr;
    GameData::getInstance()->setPrevPage(kName, 0);
    // The keys are listed before drawing because drawSetDataList slices m_mySetSortList and
    // updatePager counts it.
    if (m_mode == 1)
        getSortListMyParty(m_sortCategoryHash);
    else
        getSortList(m_mode, m_sortCategoryHash, sortOrder_);
    drawScene();
}

void SceneSetInfo::onExit() {
    // If another screen of this kind has already entered, the pointer is that screen's and must
    // stay.
    if (staticSceneSetInfo == this) staticSceneSetInfo = nullptr;
    SceneTabMenuBase::onExit();
}

// --- drawing --------------------------------------------------------------------------------------------

void SceneSetInfo::drawScene() {
    drawHeader();
    drawSetDataList();
    if (m_mode == 0) drawPager();
    // Comes last so that the pager's numbers and arrows exist. It runs in the plain form too,
    // where it only works out the page bounds.
    updatePager();
}

void SceneSetInfo::drawHeader() {
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    if (m_mode != 0) {
        g2d::Node* bar = addTitleBar(text("CARD", "CARD"), "topic_with_back.png");
        bar->setPositionY(height - kPlainTitleFromTop);
        vu::addButton(bar, framePicture("button_back1.png"), framePicture("button_back1_down.png"), this,
                      menu_selector(SceneSetInfo::cbBack), g2d::Point(0, kTitleBarHeight / 2), 3, kMiddleLeft,
                      kButtonPriority, false)
            ->clickSound = "ew_btn_01.mp3";
        return;
    }
    g2d::Node* bar = addTitleBar("", "topic_with_back.png");
    // addTitleBar returns the bar alone, so its label is found by type among the children, then
    // given the title and shrunk to leave room for the selectors.
    for (g2d::Node* child : bar->getChildren())
        if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) {
            label->setString(text("CARD", "BTN_SET_EFFECT"));
            shrinkTo(label, 100);
            // The selectors take the bar's right half: the title keeps to the left of them.
            vu::setAnchorAlignment(label, kMiddleLeft, g2d::Point(kTitleLeft, kTitleBarHeight / 2));
        }
    vu::Button* help =
        vu::addButton(bar, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                      menu_selector(SceneSetInfo::cbHelp), g2d::Point(kTitleBarWidth, kTitleBarHeight / 2), 3,
                      kMiddleRight, kButtonPriority, false);
    help->clickSound = "ew_btn_01.mp3";
    const float selectorWidth = framePicture("list_selectbox.png")->getContentSize().width;
    // Laid out from the right edge inwards. With a bar of 320, a help button of 40 and selectors
    // of 60, the selectors' left edges fall at 160 and 220.
    const float right = kTitleBarWidth - help->getContentSize().width;
    addSelector(bar, 0, right - 2 * selectorWidth);
    addSelector(bar, 1, right - selectorWidth);
}

// Tag 0 builds the category selector, any other tag the sort selector. The tag stays on the
// button, and cbShowSortMenu reads it to know which menu to open.
void SceneSetInfo::addSelector(g2d::Node* header, int tag, float x) {
    vu::Button* selector =
        vu::addButton(header, framePicture("list_selectbox.png"), nullptr, this,
                      menu_selector(SceneSetInfo::cbShowSortMenu), g2d::Point(x, kTitleBarHeight / 2), 3,
                      kMiddleLeft, kButtonPriority, false);
    selector->setTag(tag);
    // A button's children are placed from its anchor, here its left edge.
    const g2d::Size size = selector->getContentSize();
    const g2d::Point middle = vu::buttonCentre(selector);
    g2d::LabelTTF* label =
        vu::addLabel(selector, "", nullptr, 10, vu::kWhite, middle + g2d::Point(-5, 0), 4, kCentre);
    if (tag == 0) {
        categoryLabel_ = label;
        label->setString(categoryText(getSortCategoryIndex(m_sortCategoryHash)));
        shrinkTo(label, 35);
        return;
    }
    sortLabel_ = label;
    // Both arrows take the same spot at the right end; updateSortLabel shows one and hides the
    // other.
    const g2d::Point arrowAt = middle + g2d::Point(size.width / 2 - 6, 0);
    sortDownArrow_ = vu::addSprite(selector, framePicture("list_selectbox_down.png"), arrowAt, 4, kCentre);
    sortUpArrow_ = vu::addSprite(selector, framePicture("list_selectbox_up.png"), arrowAt, 4, kCentre);
    // Must follow the creation of the arrows, which updateSortLabel uses without a check.
    updateSortLabel();
}

void SceneSetInfo::updateSortLabel() {
    // This one check covers the arrows as well, since addSelector makes all three together.
    if (!sortLabel_) return;
    sortLabel_->setString(text("SETINFO", kSortTopTexts[static_cast<std::size_t>(sortOrder_)]));
    shrinkTo(sortLabel_, 35);
    // 1 and 3 are the low-first orders in kSortTexts.
    const bool down = sortOrder_ == 1 || sortOrder_ == 3;
    sortDownArrow_->setVisible(down);
    sortUpArrow_->setVisible(!down);
}

void SceneSetInfo::drawPager() {
    g2d::Node* bar = vu::addSprite(this, framePicture("blackbox.png"),
                                   g2d::Point(kDesignWidth / 2, kPagerFromBottom), 5, kCentre);
    // Stretches the picture to the design width; the floor of 1 avoids dividing by zero for a
    // picture without width.
    bar->setScaleX(kDesignWidth / std::max(1.0f, bar->getContentSize().width));
    vu::addSprite(this, framePicture("num_stat_big_divide.png"), g2d::Point(160, kPagerFromBottom), 6,
                  kCentre);
    // Anchored by its right edge, and the last page number by its left, so longer numbers grow
    // away from the divider at 160 instead of over it.
    pageNumber_ = addDigits(this, "num_stat_big_%d.png", 1, g2d::Point(150, kPagerFromBottom),
                            g2d::Vec2(1, 0.5f), 2, 0.5f);
    lastPageNumber_ = addDigits(this, "num_stat_big_%d.png", 1, g2d::Point(170, kPagerFromBottom),
                                g2d::Vec2(0, 0.5f), 2, 0.5f);
    prevArrow_ = cardbook::addPageArrow(this, this, menu_selector(SceneSetInfo::cbPrevPage),
                                        g2d::Point(60, kPagerFromBottom), false);
    nextArrow_ = cardbook::addPageArrow(this, this, menu_selector(SceneSetInfo::cbNextPage),
                                        g2d::Point(260, kPagerFromBottom), true);
}

// Brings page_ back into range after the list has changed and lights only the arrows that lead
// somewhere. Pages count from 0 inside and from 1 on screen: page_ 0 with lastPage_ 2 shows 1 and
// 3. The null checks serve the plain form, which draws no pager.
void SceneSetInfo::updatePager() {
    lastPage_ = lastPageIndex(static_cast<int>(m_mySetSortList.size()));
    page_ = std::clamp(page_, 0, lastPage_);
    if (pageNumber_) pageNumber_->setNumber(page_ + 1);
    if (lastPageNumber_) lastPageNumber_->setNumber(lastPage_ + 1);
    if (prevArrow_) page_ > 0 ? prevArrow_->setOn() : prevArrow_->setOff();
    if (nextArrow_) page_ < lastPage_ ? nextArrow_->setOn() : nextArrow_->setOff();
}

// Builds the list anew for the current page_ instead of changing the old one. page_ must already
// be in range, because the clamp in updatePager comes after this call.
void SceneSetInfo::drawSetDataList() {
    if (listClip_) listClip_->removeFromParent();
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    list_ = vu::TableView::create();
    if (m_mode == 0) {
        list_->initWithSize(g2d::Size(kDesignWidth, height - kOwnListMargin));
        list_->setPosition(g2d::Vec2(0, kOwnListY));
    } else {
        list_->initWithSize(g2d::Size(kDesignWidth, height - kPlainListMargin));
    }
    list_->setGap(5);
    listClip_ = vu::addClippedList(this, list_, 1);

    vu::TableNode* description = vu::TableNode::create();
    description->setContentSize(g2d::Size(kDesignWidth, 20));
    shrinkTo(vu::addLabel(description, text("SETINFO", "SETINFO_DES"), nullptr, 10, kDescriptionColour,
                          g2d::Point(kDesignWidth / 2, 10), 0, kCentre),
             290);
    list_->push_back(description);

    shownKeys_.clear();
    // If a page held 10 sets, page_ 1 would start at entry 10 and stop at entry 19 or the end of
    // the list, whichever came first.
    const std::size_t first = static_cast<std::size_t>(page_) * kSetsPerPage;
    for (std::size_t i = first; i < m_mySetSortList.size() && i < first + kSetsPerPage; ++i)
        shownKeys_.push_back(m_mySetSortList[i]);
    const float panelHeight = framePicture("set_info_box.png")->getContentSize().height;
    vu::TableNode* panels = vu::TableNode::create();
    const auto count = static_cast<float>(shownKeys_.size());
    // Gaps lie only between panels, and the floor of 0 stops an empty page from getting a negative
    // height. Three panels of 200 need 604, with their tops at 604, 402 and 200.
    const float rowHeight = count * panelHeight + std::max(0.0f, count - 1) * kPanelGap;
    panels->setContentSize(g2d::Size(kDesignWidth, rowHeight));
    float top = rowHeight;
    for (int key : shownKeys_) {
        if (const tag_setInfo* set = GameData::getInstance()->getMasterTables().getSetInfo(key))
            addPanel(panels, *set, top);
        // Moves down even when a key has no record, so the later panels keep the places counted in
        // rowHeight.
        top -= panelHeight + kPanelGap;
    }
    list_->push_back(panels);
}

// top is the panel's upper edge within the row. The set's key becomes the panel's tag.
void SceneSetInfo::addPanel(g2d::Node* row, const tag_setInfo& set, float top) {
    g2d::Sprite* panel =
        vu::addSprite(row, framePicture("set_info_box.png"), g2d::Point(kDesignWidth / 2, top), 0,
                      vu::kAlignTop | vu::kAlignHCenter);
    panel->setTag(set.KEY);
    const g2d::Size size = panel->getContentSize();
    shrinkTo(vu::addLabel(panel, text("CARD_SET", set.NAME), nullptr, 12, kNameColour, g2d::Point(15, 178), 1,
                          kMiddleLeft),
             125);
    // CAG counts from 1 while categoryText counts from 0, so CAG 3 shows entry 2. A CAG equal to
    // kCategoryCount gets no title and no log line; other values outside 1 to 4 are logged.
    if (set.CAG >= 1 && set.CAG <= 4)
        shrinkTo(vu::addLabel(panel, categoryText(set.CAG - 1), nullptr, 12, kNameColour,
                              g2d::Point(size.width - 15, 178), 1, kMiddleRight),
                 125);
    else if (set.CAG != kCategoryCount)
        ZRLog::log("SceneSetInfo: no category title for set %d (category %d)", set.KEY, set.CAG);
    // PARA is the bonus value put into the set's description text.
    const std::string bonus = vu::formatText(text("CARD_SET", set.SK_DSC), {vu::FormatArg(set.PARA)});
    shrinkTo(
        vu::addLabel(panel, bonus, nullptr, 12, kBonusColour, g2d::Point(size.width / 2, 142), 1, kCentre),
        200);
    for (int member = 0; member < 4; ++member)
        addMember(panel, set, member, kMemberX0 + kMemberStep * static_cast<float>(member));
}

// The cards come in pairs of alternatives: member 2 reads cards 4 and 5. The first of the pair
// supplies the picture and the name, and holding either one earns the check mark.
void SceneSetInfo::addMember(g2d::Node* panel, const tag_setInfo& set, int member, float x) {
    const tag_setCard& first = set.cards[static_cast<std::size_t>(2 * member)];
    const tag_setCard& second = set.cards[static_cast<std::size_t>(2 * member + 1)];
    // No first card means the set has no such member: its place shows a reduced card back without
    // a name.
    if (first.cardId == 0) {
        vu::addSprite(panel, framePicture("card_back.png"), g2d::Point(x, kMemberY), 1, kCentre)
            ->setScale(0.46f);
        return;
    }
    g2d::Node* picture = Card::createCardView(first.cardId, 4);
    // An empty node stands in for a card without a picture, so placing, mark and name below still
    // work, with a size of zero.
    if (!picture) picture = g2d::Node::create();
    vu::setAnchorAlignment(picture, kCentre, g2d::Point(x, kMemberY));
    panel->addChild(picture, 1);
    picture->setName("member");
    const g2d::Size size = picture->getContentSize();
    if (first.held || second.held)
        vu::addSprite(picture, framePicture("battle_item_check.png"), g2d::Point(size.width, size.height), 2,
                      kCentre)
            ->setName("owned");
    const BaseCard* base = GameData::getInstance()->getMasterTables().getBaseCard(first.cardId);
    shrinkTo(vu::addLabel(panel, base ? base->name : "", nullptr, 9, kNameColour,
                          g2d::Point(x, kMemberY - size.height / 2 - 8), 1, kCentre),
             60);
}

std::vector<int> SceneSetInfo::shownSetKeys() const {
    return shownKeys_;
}

// --- menus ----------------------------------------------------------------------------------------------

void SceneSetInfo::cbShowSortMenu(g2d::Ref* sender) {
    // One menu at a time: a second one would overwrite menu_ and leave the first on screen with
    // nothing to remove it.
    if (menu_) return;
    showSortMenu(CardScreenParts::tagOf(sender, 0));
}

void SceneSetInfo::showSortMenu(int kind) {
    // Remembered until the menu closes, because hideSortMenu needs it to tell what the chosen tag
    // means.
    menuKind_ = kind == 1 ? 1 : 0;
    menu_ = cardbook::addChooserShade(this, this, menu_selector(SceneTabMenuBase::cbGrabEvent), kMenuStyle);
    const int rows = menuKind_ == 0 ? kCategoryCount : kSortCount;
    const float top = menuKind_ == 0 ? 145 : 115;
    for (int i = 0; i < rows; ++i) {
        const std::string caption =
            menuKind_ == 0 ? categoryText(i) : text("SETINFO", kSortTexts[static_cast<std::size_t>(i)]);
        // Rows go down in steps of 50: the category menu starts at 385 and ends at 185, the sort
        // menu runs from 355 to 205. The tag i comes back to hideSortMenu as the choice.
        cardbook::addChooserRow(menu_, caption, i, 240 + top - 50.0f * static_cast<float>(i), this,
                                menu_selector(SceneSetInfo::cbHideSortMenu), kMenuStyle);
    }
    cardbook::addChooserCancel(menu_, kMenuCancelTag, this, menu_selector(SceneSetInfo::cbHideSortMenu),
                               kMenuStyle);
}

void SceneSetInfo::cbHideSortMenu(g2d::Ref* sender) {
    hideSortMenu(CardScreenParts::tagOf(sender, kMenuCancelTag));
}

// Closes the menu, then applies the choice. A tag outside the rows changes nothing and keeps the
// current page, which is how cancelling works, so kMenuCancelTag must stay outside the range of
// both menus.
void SceneSetInfo::hideSortMenu(int tag) {
    if (menu_) menu_->removeFromParent();
    menu_ = nullptr;
    const int choices = menuKind_ == 0 ? kCategoryCount : kSortCount;
    if (tag < 0 || tag >= choices) return;
    if (menuKind_ == 0) {
        // The row's tag is turned into the category value that getSortList filters by.
        m_sortCategoryHash = categoryHashArray[static_cast<std::size_t>(tag)];
        if (categoryLabel_) {
            categoryLabel_->setString(categoryText(tag));
            shrinkTo(categoryLabel_, 35);
        }
    } else {
        sortOrder_ = tag;
        updateSortLabel();
    }
    getSortList(m_mode, m_sortCategoryHash, sortOrder_);
    // Set before the redraw: the new list may be shorter, and an old page_ could then start beyond
    // its end and show no panels.
    page_ = 0;
    drawSetDataList();
    updatePager();
}

// --- paging and leaving ---------------------------------------------------------------------------------

void SceneSetInfo::cbNextPage(g2d::Ref* /*sender*/) {
    // Relies on lastPage_ from the latest updatePager, so that method must run after every change
    // of the list.
    if (page_ >= lastPage_) return;
    ++page_;
    drawSetDataList();
    updatePager();
}

void SceneSetInfo::cbPrevPage(g2d::Ref* /*sender*/) {
    if (page_ <= 0) return;
    --page_;
    drawSetDataList();
    updatePager();
}

void SceneSetInfo::cbHelp(g2d::Ref* /*sender*/) {
    // Set before scene() builds the help screen, as the mode is static and is not passed to it.
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneSetInfo::cbBack(g2d::Ref* /*sender*/) {
    GameData::getInstance()->goPrevPage();
}

// The key undoes the innermost thing first: an open menu is cancelled without a choice, then the
// plain form goes back a page, and only the full form leaves the key to the base class.
void SceneSetInfo::keyBackClicked() {
    if (menu_) {
        hideSortMenu(kMenuCancelTag);
        return;
    }
    if (m_mode != 0) {
        cbBack(nullptr);
        return;
    }
    SceneTabMenuBase::keyBackClicked();
}

}  // namespace KRV

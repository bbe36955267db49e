/*
 * Draws the paged lists of cards, unit figures and monsters and handles their paging, the list
 * chooser and the back key. What is shown is held in statics, so it outlives a single screen
 * object. onEnter branches on mode: the detail modes go to showCard or showMonster, while the
 * lists draw the header, page bar and table once and then call showList. showList refills the
 * table through fillRows, which clamps the page and runs the entry builder of the chosen list.
 * Paging and choosing another list reuse the screen; switchTo replaces it.
 */
#include "scenes/cards/SceneCollection.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sprite.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/model/Collection.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardScreenParts.h"
#include "ui/Button.h"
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

namespace KRV {

// These starting values are repeated in resetStatics; keep the two in step.
int SceneCollection::mode = SceneCollection::kCardList;
int SceneCollection::prevMode = SceneCollection::kCardList;
int SceneCollection::curId = 0;
int SceneCollection::curPage = 0;
int SceneCollection::totalPage = 1;

namespace {

using cardbook::picture;
using cardbook::shrinkTo;
using vu::text;

constexpr int kUnitSheet = 1;
constexpr int kMonsterSheet = 10;
constexpr int kPortraitModuleBase = 351;
constexpr float kPageBarFromBottom = 68;
constexpr float kListGap = 2;

constexpr const char* kCaptions[] = {"CARD", "UNIT", "MONSTER"};

// Four columns, 73 apart: k = 0 to 3 give 50.5, 123.5, 196.5 and 269.5, and k = 4 is back at 50.5.
// The columns are centred on x = 160.
float entryX(std::size_t k) {
    return 50.5f + 73.0f * static_cast<float>(k % 4);
}

}  // namespace

void SceneCollection::resetStatics() {
    mode = kCardList;
    prevMode = kCardList;
    curId = 0;
    curPage = 0;
    totalPage = 1;
}

// --- the rules --------------------------------------------------------------------------------------------

std::vector<int> SceneCollection::listIds(int listMode) {
    // Anything but kMonsterList yields the card table, so the card and unit lists have the same
    // ids and page count. Null records are skipped.
    const MasterTables& tables = GameData::getInstance()->getMasterTables();
    std::vector<int> ids;
    if (listMode == kMonsterList) {
        for (const auto& [id, record] : tables.monsters())
            if (record) ids.push_back(id);
        return ids;
    }
    for (const auto& [id, record] : tables.cards())
        if (record) ids.push_back(id);
    return ids;
}

std::vector<int> SceneCollection::pageIds(const std::vector<int>& ids, int page) {
    // Has to come before the cast: a negative page would turn into a huge unsigned number.
    if (page < 0) return {};
    // With 20 ids, page 1 runs from 16 to min(20, 32) = 20 and returns four ids; page 2 would
    // start at 32 and is empty.
    const std::size_t first = static_cast<std::size_t>(page) * kPerPage;
    if (first >= ids.size()) return {};
    const std::size_t last = std::min(ids.size(), first + kPerPage);
    return std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(first),
                            ids.begin() + static_cast<std::ptrdiff_t>(last));
}

int SceneCollection::pageCount(int count) {
    // Rounds up: 16 entries give 1 page, 17 give (17 + 15) / 16 = 2. At least one page is reported
    // even for no entries, which keeps the range 0 to totalPage - 1 valid for the clamp in
    // fillRows.
    return count <= 0 ? 1 : (count + kPerPage - 1) / kPerPage;
}

int SceneCollection::pageOf(const std::vector<int>& ids, int id) {
    const auto at = std::find(ids.begin(), ids.end(), id);
    // The entry at index 16 is on page 1. A missing id gives 0, which the caller can't tell from
    // an id found on the first page.
    return at == ids.end() ? 0 : static_cast<int>(at - ids.begin()) / kPerPage;
}

std::string SceneCollection::shadowName(const BaseCard* card, bool collected) {
    // A null card, an uncollected one and a class without marks all end in the default picture.
    // addUnitEntry compares against that exact name to decide whether the entry can be tapped.
    const CardSummary::ClassMarks* marks =
        card && collected ? CardSummary::classMarks(card->cardClass) : nullptr;
    return marks ? marks->shadowFor(card->typeCode) : "shadow_normal_default.png";
}

int SceneCollection::nextCollected(const std::set<int>& collected, int id) {
    // Strictly above, and the id itself need not be in the set: in {3, 7, 9}, 7 gives 9 and 9
    // gives 0. The 0 works as "none" only as long as no collected id is 0.
    const auto above = collected.upper_bound(id);
    return above == collected.end() ? 0 : *above;
}

int SceneCollection::prevCollected(const std::set<int>& collected, int id) {
    // Finds the first id not below the given one and steps back: in {3, 7, 9}, 7 gives 3, 10 gives
    // 9 and 3 gives 0. The test against begin() also covers the empty set, where stepping back
    // would be invalid.
    auto below = collected.lower_bound(id);
    if (below == collected.begin()) return 0;
    return *--below;
}

std::string SceneCollection::typeCaptionKey(int cardType) {
    // Indexed by type - 1. Types 7 and 10 share a caption, so the key can't be turned back into a
    // type.
    static constexpr const char* kKeys[] = {
        "CARD_NORMAL",     "CARD_HNORMAL", "CARD_REAR",     "CARD_SREAR",    "CARD_PRINCESS_1",
        "CARD_PRINCESS_2", "CARD_UREAR",   "CARD_MATERIAL", "CARD_TREASURE", "CARD_UREAR"};
    if (cardType < 1 || cardType > 10) return "";
    return kKeys[cardType - 1];
}

// --- entering ---------------------------------------------------------------------------------------------

SceneCollection* SceneCollection::create() {
    return initialisedScreen(new SceneCollection(), kName);
}

// Defined here because figures_ holds unique_ptrs to ZR_Frame, which the header only declares;
// destroying them needs the full type.
SceneCollection::~SceneCollection() = default;

g2d::Scene* SceneCollection::scene() {
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneCollection::scene);
    g2d::Scene* scene = g2d::Scene::create();
    SceneCollection* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    return scene;
}

void SceneCollection::switchTo(int nextMode) {
    // Set before scene() is called, since the new screen's onEnter picks its view from mode.
    mode = nextMode;
    ZR_ENGINE::ZR_Engine::changeScene(
        g2d::TransitionFade::create(0.2f, SceneCollection::scene(), g2d::Color3B(0, 0, 0)));
}

void SceneCollection::onEnter() {
    for (const char* sheet : {"common.plist", "unit.plist", "quest.plist", "fuse.plist", "battle_new.plist",
                              "puzzle.plist", "number.plist", "roulette.plist", "commonlabel.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    chooser_ = nullptr;
    tabIndex = kTabMore;
    // The details bypass SceneTabMenuBase::onEnter and the tab menu, and switch on touch and the
    // back key themselves.
    if (mode == kCardDetail || mode == kMonsterDetail) {
        SceneBase::onEnter();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        GameData::getInstance()->setPrevPage(kName, 0);
        if (mode == kCardDetail)
            showCard();
        else
            showMonster();
        return;
    }
    SceneTabMenuBase::onEnter();
    showTabMenu();
    GameData::getInstance()->setPrevPage(kName, 0);
    // Has to precede showList, which returns at once while list_ is null.
    drawListScreen();
    showList();
}

void SceneCollection::drawListScreen() {
    g2d::Node* header = cardbook::addHeader(this, "topic.png", text("MORE", "COLLECTION"));
    // Moves the title to the left to make room for the selector: starting at 15 and limited to 85,
    // it ends by 100, short of the selector at 105.
    if (auto* title = dynamic_cast<g2d::LabelTTF*>(header->getChildByName("title"))) {
        title->setAnchorPoint(g2d::Vec2(0, 0.5f));
        title->setPositionX(15);
        shrinkTo(title, 85);
    }
    vu::Button* selector = vu::addButton(header, picture("list_selectbox.png"), nullptr, this,
                                         menu_selector(SceneCollection::cbOpenSortList),
                                         g2d::Point(105, header->getContentSize().height / 2), 3,
                                         vu::kAlignMiddle | vu::kAlignLeft, cardbook::kButtonPriority, false);
    selector->setName("view");
    // Left empty here; showList writes the name of the current list into it.
    caption_ = vu::addLabel(selector, "", nullptr, 10, vu::kWhite,
                            g2d::Point(selector->getContentSize().width / 2, 0), 4, vu::kAlignCenter);
    pageBar_ =
        cardbook::addPageBar(this, kPageBarFromBottom, this, menu_selector(SceneCollection::cbPrevPage),
                             menu_selector(SceneCollection::cbNextPage));
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    list_ = CardScreenParts::addClippedList(this, height - kListHeightMargin, kListY, kListGap).list;
}

// --- the lists --------------------------------------------------------------------------------------------

void SceneCollection::showList() {
    // On the detail screens drawListScreen never runs, so there is no list to fill.
    if (!list_) return;
    // The frames are dropped before the table is emptied, while the figure nodes their modules
    // joined are still there.
    figures_.clear();
    list_->clearAllcreate();
    shownIds_.clear();
    openable_.clear();
    // Keeps the index inside kCaptions even if mode holds a detail value: 3 and 5 both become 2.
    const int listMode = std::clamp(mode, 0, 2);
    if (caption_) {
        caption_->setString(text("COLLECTION", kCaptions[listMode]));
        shrinkTo(caption_, 45);
    }
    if (listMode == kCardList)
        showCardList();
    else if (listMode == kUnitList)
        showUnitList();
    else
        showMonsterList();
    // An empty row after the entries, added even when the page has none, leaves 50 units free
    // below the last ones.
    list_->push_back(newRow(50));
    // Comes after the filling, because fillRows may have changed both numbers. The bar counts from
    // 1, curPage from 0.
    pageBar_.show(curPage + 1, totalPage);
}

vu::TableNode* SceneCollection::newRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    return row;
}

// Shared by the three lists. The member pointer chooses how an entry looks, and collected is the
// set its ids are looked up in.
void SceneCollection::fillRows(const std::vector<int>& ids, float rowHeight, float y,
                               void (SceneCollection::*addEntry)(g2d::Node*, int, float, bool),
                               const std::set<int>& collected) {
    totalPage = pageCount(static_cast<int>(ids.size()));
    // curPage is static and may come from a longer list: page 5 of a list with 3 pages becomes 2.
    // With no entries totalPage is 1 and the page becomes 0.
    curPage = std::clamp(curPage, 0, totalPage - 1);
    shownIds_ = pageIds(ids, curPage);
    vu::TableNode* row = nullptr;
    for (std::size_t k = 0; k < shownIds_.size(); ++k) {
        // A row is opened at every fourth entry, so a full page of 16 makes four rows and six
        // entries make rows of four and two.
        if (k % 4 == 0) {
            row = newRow(rowHeight);
            list_->push_back(row);
        }
        const int id = shownIds_[k];
        const bool has = collected.count(id) > 0;
        g2d::Node* holder = g2d::Node::create();
        // The holder carries the column's x, which is why the entry builder is given 0 as its own
        // x.
        holder->setPosition(g2d::Point(entryX(k), y));
        holder->setTag(id);
        holder->setName("entry");
        row->addChild(holder);
        (this->*addEntry)(holder, id, 0, has);
    }
}

void SceneCollection::showCardList() {
    ZRFlurry::EventLogParameter("COLLECTION", "SELECT", "CARD");
    // Remembered for keyBackClicked, which returns from a card's detail to the list it was opened
    // from.
    prevMode = kCardList;
    fillRows(listIds(kCardList), 100, 50, &SceneCollection::addCardEntry, Collection::inst().cards);
}

void SceneCollection::showUnitList() {
    ZRFlurry::EventLogParameter("COLLECTION", "SELECT", "UNIT");
    prevMode = kUnitList;
    // The unit list looks up the same collected card set as the card list, so a card and its
    // figure become available together.
    fillRows(listIds(kUnitList), 90, 10, &SceneCollection::addUnitEntry, Collection::inst().cards);
}

void SceneCollection::showMonsterList() {
    ZRFlurry::EventLogParameter("COLLECTION", "SELECT", "MONSTER");
    // prevMode stays as it is: it only chooses between the card and unit lists when a card's
    // detail is left.
    fillRows(listIds(kMonsterList), 70, 30, &SceneCollection::addMonsterEntry, Collection::inst().monsters);
}

void SceneCollection::addCardEntry(g2d::Node* holder, int id, float x, bool collected) {
    // A collected card whose view can't be made is treated like an uncollected one: it shows the
    // back and is not openable.
    g2d::Node* thumb = collected ? cardbook::cardViewForButton(id, 4) : nullptr;
    if (!thumb) {
        vu::addSprite(holder, picture("card_t_back.png"), g2d::Point(x, 0), 0, vu::kAlignCenter)
            ->setName("back");
        return;
    }
    vu::Button* button =
        vu::addButton(holder, thumb, nullptr, this, menu_selector(SceneCollection::cbShowCard),
                      g2d::Point(x, 0), 0, vu::kAlignCenter, cardbook::kButtonPriority, false);
    button->setTag(id);
    // Reached only when a button was made, so openable_ lists exactly the entries that can be
    // tapped.
    openable_.push_back(id);
}

void SceneCollection::addUnitEntry(g2d::Node* holder, int id, float x, bool collected) {
    const BaseCard* card = GameData::getInstance()->getBaseCard(id);
    const std::string shadow = shadowName(card, collected);
    vu::addSprite(holder, picture(shadow), g2d::Point(x, 0), 0, vu::kAlignCenter)->setName(shadow);
    if (shadow == "shadow_normal_default.png") return;
    // Fully transparent: it gives the button a tap area of 55 by 77 without drawing anything over
    // the shadow.
    g2d::LayerColor* area = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), 55, 77);
    vu::Button* button = vu::addButton(
        holder, area, nullptr, this, menu_selector(SceneCollection::cbShowCard), g2d::Point(x, 0), 2,
        vu::kAlignBottom | vu::kAlignHCenter, cardbook::kButtonPriority, false);
    button->setTag(id);
    openable_.push_back(id);
    // The figure stands inside its tap area, on the button's foot point.
    g2d::Node* figure = g2d::Node::create();
    figure->setName("figure");
    figure->setPosition(g2d::Point(0, 0));
    button->addChild(figure, 1);
    // Without the sheet the entry keeps its shadow and its button, just with no figure on it.
    if (const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kUnitSheet)) {
        // The current parent is shared engine state. It must be the figure before the frame is
        // first placed, and it is handed back to the screen below so that later modules don't join
        // this figure.
        ZR_ENGINE::ZR_Engine::setCurrentParent(figure);
        // figures_ owns the frame, which lasts until the next showList or the end of the screen.
        figures_.emplace_back(sheet->createFrame(id));
        // A module joins the current parent when it is first placed.
        if (figures_.back()) figures_.back()->setPosition(g2d::Point(0, 0));
        ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    }
    // A slow breathing: the height swings between 0.975 and 1.025, one second each way, while the
    // width stays. Scaling works from the figure's origin, its foot point, so the feet stay still.
    figure->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(1, 1, 0.975f), g2d::ScaleTo::create(1, 1, 1.025f))));
}

void SceneCollection::addMonsterEntry(g2d::Node* holder, int id, float x, bool collected) {
    vu::addSprite(holder, picture("boss_pic_frame.png"), g2d::Point(x, 0), 0, vu::kAlignCenter);
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kMonsterSheet);
    // The portrait's module number is 351 plus the id, so monster 5 uses 356.
    g2d::Sprite* portrait = collected && sheet ? sheet->createGxSprite(kPortraitModuleBase + id) : nullptr;
    // A collected monster without a portrait gets an empty sprite, so it can still be tapped; the
    // "?" is kept for uncollected ones.
    if (collected && !portrait) portrait = g2d::Sprite::create();
    if (!portrait) {
        vu::addLabel(holder, "?", nullptr, 18, vu::kWhite, g2d::Point(x, 0), 1, vu::kAlignCenter)
            ->setName("unknown");
        return;
    }
    portrait->setScale(1.2f);
    vu::Button* button =
        vu::addButton(holder, portrait, nullptr, this, menu_selector(SceneCollection::cbShowMonster),
                      g2d::Point(x, 0), 1, vu::kAlignCenter, cardbook::kButtonPriority, false);
    button->setTag(id);
    openable_.push_back(id);
}

std::vector<int> SceneCollection::openableIds() const {
    return openable_;
}

void SceneCollection::cbNextPage(g2d::Ref* /*sender*/) {
    // No paging behind an open chooser or past the end: with three pages the last step is from
    // page 1 to page 2.
    if (chooser_ || curPage >= totalPage - 1) return;
    ++curPage;
    showList();
}

void SceneCollection::cbPrevPage(g2d::Ref* /*sender*/) {
    if (chooser_ || curPage <= 0) return;
    --curPage;
    showList();
}

// --- the chooser ------------------------------------------------------------------------------------------

void SceneCollection::cbOpenSortList(g2d::Ref* /*sender*/) {
    // A second chooser would overwrite the pointer to the first, which could then no longer be
    // removed through chooser_.
    if (chooser_ || tutorialRuns()) return;
    vu::Button* shade = cardbook::addChooserShade(this, this, menu_selector(SceneTabMenuBase::cbGrabEvent));
    chooser_ = shade;
    const float rows[] = {330, 280, 230};
    // The tags 0 to 2 are the list modes themselves, which lets closeChooser store the tag
    // straight into mode. kCancelTag, 3, lies just outside them.
    for (int tag = 0; tag < 3; ++tag)
        cardbook::addChooserRow(shade, text("COLLECTION", kCaptions[tag]), tag, rows[tag], this,
                                menu_selector(SceneCollection::cbCloseSortList));
    cardbook::addChooserCancel(shade, kCancelTag, this, menu_selector(SceneCollection::cbCloseSortList));
}

void SceneCollection::cbCloseSortList(g2d::Ref* sender) {
    closeChooser(CardScreenParts::tagOf(sender, kCancelTag));
}

void SceneCollection::closeChooser(int tag) {
    // The chooser goes away for any tag, before the tag is looked at. Cancel, or picking the list
    // already shown, then leaves the page as it was.
    if (chooser_) chooser_->removeFromParent();
    chooser_ = nullptr;
    if (tag < 0 || tag > 2 || tag == mode) return;
    mode = tag;
    // A newly chosen list starts at its first page; showList then works out the real number of
    // pages.
    curPage = 0;
    totalPage = 1;
    showList();
}

// --- the back key -----------------------------------------------------------------------------------------

void SceneCollection::keyBackClicked() {
    GameData* game = GameData::getInstance();
    // The order decides what one press does: it closes an open dialog first, then the chooser,
    // then leaves a card's detail, and only then the whole page.
    if (!game->getOpenDialogs().empty()) {
        game->closePopup();
        return;
    }
    // While an explanation, a request or the loading bar is active the key is swallowed, though an
    // open dialog has already been dealt with above.
    if (tutorialRuns() || HttpConnector::_requestCount != 0 || vu::isVisibleLoadingBar()) return;
    if (chooser_) {
        closeChooser(kCancelTag);
        return;
    }
    if (mode == kCardDetail) {
        // curPage is not touched here, so the rebuilt list opens on the page that the static
        // holds.
        switchTo(prevMode == kUnitList ? kUnitList : kCardList);
        return;
    }
    // Reached from the three lists and from a monster's detail, which has no return to its list
    // here.
    game->goPrevPage();
}

}  // namespace KRV

/*
 * Shows one owned card, either as a scrolling page of details or, with mode 1, as its large
 * picture alone. The static key and mode pick what is shown; onEnter looks the card up, leaves at
 * once if it is gone and otherwise builds one of the two views. Changing the view sets mode and
 * replaces the whole scene, so a page never rebuilds itself from one view into the other. The row
 * builders read card_ without checking it and rely on onEnter having done so.
 */
#include "scenes/cards/SceneCard.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sprite.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/CardView.h"
#include "data/Item.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/model/CardListModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/entry/SceneTuto.h"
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

namespace KRV {

// The selection is static because each change of view creates a new SceneCard, which has to find
// the same card and the wanted mode when it enters.
std::string SceneCard::curCardKey;
int SceneCard::mode = 0;
int SceneCard::selectedSlot = 0;

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;
constexpr int kButtonPriority = -129;
// These two are positions in SpriteManager's list of sheets and must agree with its order.
constexpr int kUnitSheet = 1;
constexpr int kEquipmentSheet = 3;
constexpr float kListTop = 64;
constexpr float kListMargin = 95;
constexpr float kRowGap = 4;
constexpr float kStatRight = 298;
constexpr float kInfoBoxWidth = 310;
constexpr float kExpBarWidth = 145;
constexpr float kInfoBoxHeight = 232;
constexpr float kTitleWidth = 280;
constexpr float kSetNameWidth = 245;
constexpr float kBattleSkillWidth = 220;
const g2d::Color3B kTitleColour(227, 203, 131);
const g2d::Color3B kSkillColour(102, 205, 170);
const g2d::Color3B kCaptionColour(255, 174, 32);
const g2d::Color3B kSetColour(240, 180, 18);
const g2d::Color3B kDescriptionColour(255, 176, 28);

// The page that entered last; cleared when it leaves, so a late feed result never reaches a gone page.
SceneCard* lastEntered = nullptr;

// Scaled down, never up, to fit the box the layout gives it.
g2d::Sprite* fitTo(g2d::Sprite* sprite, float width, float height) {
    const g2d::Size size = sprite->getContentSize();
    // An empty sprite is returned unscaled, which avoids dividing by zero. Otherwise the tighter
    // side decides and the proportions stay: 200 by 28 in a box of 145 by 14 gives 0.5.
    if (size.width <= 0 || size.height <= 0) return sprite;
    sprite->setScale(std::min({1.0f, width / size.width, height / size.height}));
    return sprite;
}

int itemsShare(const Card& card, bool hp) {
    int sum = 0;
    // An empty slot adds nothing, so a card without items yields 0, which addStatLine takes as the
    // sign to show the total alone.
    for (const Item* item : {card.getItem1(), card.getItem2()})
        if (item) sum += hp ? item->hp : item->atk;
    return sum;
}

}  // namespace

void SceneCard::resetStatics() {
    curCardKey.clear();
    mode = 0;
    selectedSlot = 0;
    lastEntered = nullptr;
}

SceneCard::~SceneCard() {
    // The comparison matters: another page may have entered since, and its pointer must not be
    // cleared by this one.
    if (lastEntered == this) lastEntered = nullptr;
}

SceneCard* SceneCard::create() {
    return initialisedScreen(new SceneCard(), kName);
}

g2d::Scene* SceneCard::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneCard::scene);
}

SceneCard* SceneCard::current() {
    return lastEntered;
}

std::string SceneCard::typeCaption(int typeCode) {
    static const std::array<const char*, 10> keys = {
        "CARD_NORMAL",     "CARD_HNORMAL", "CARD_REAR",     "CARD_SREAR",    "CARD_PRINCESS_1",
        "CARD_PRINCESS_2", "CARD_UREAR",   "CARD_MATERIAL", "CARD_TREASURE", "CARD_UREAR"};
    // Codes count from 1, so code 1 reads keys[0] and code 10 reads keys[9], the same caption as
    // code 7. An unknown code gives an empty text, and addTitleRow then leaves out the brackets.
    if (typeCode < 1 || typeCode > 10) return "";
    return text("CARD", keys[static_cast<std::size_t>(typeCode - 1)]);
}

// --- entering -------------------------------------------------------------------------------------------

void SceneCard::onEnter() {
    // The sheets are loaded before anything is built, because picture() silently gives an empty
    // sprite for a frame that is not cached.
    for (const char* sheet :
         {"common.plist", "card.plist", "number.plist", "unit.plist", "facebook.plist", "fuse.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    lastEntered = this;
    // The key may name a card that no longer exists, so card_ can be null until leaveWhenCardGone
    // has been asked.
    card_ = GameData::getInstance()->getCard(curCardKey);
    // The new mark is cleared both on the list model's entry and on the card found through
    // GameData; either lookup may come up empty.
    if (auto found = CardListModel::inst().cards.find(curCardKey); found != CardListModel::inst().cards.end())
        found->second.isNew = false;
    if (card_) card_->isNew = false;
    // The card-only view enters through SceneBase directly, passing over SceneTabMenuBase, and
    // starts no tick.
    if (mode == 1) {
        SceneBase::onEnter();
        setKeypadEnabled(true);
        if (leaveWhenCardGone()) return;
        showCardOnly();
        return;
    }
    tabIndex = kTabCards;
    SceneTabMenuBase::onEnter();
    setKeypadEnabled(true);
    // Everything built after this point dereferences card_, so the check has to stand before it.
    if (leaveWhenCardGone()) return;
    showCardWithDesc();
    schedule(schedule_selector(SceneCard::tick), kTickSeconds);
    ticking_ = true;
}

bool SceneCard::leaveWhenCardGone() {
    // A result of true means the page is already leaving, and the caller must return without
    // building. The mode goes back to 0 so that the next card opens with its details.
    if (card_) return false;
    // The card was sold, fused or traded meanwhile: nothing to show.
    mode = 0;
    GameData::getInstance()->goPrevPage();
    return true;
}

void SceneCard::onExit() {
    // The tick is scheduled in the details view alone, and not when the card was gone, so ticking_
    // records whether there is anything to stop.
    if (ticking_) unschedule(schedule_selector(SceneCard::tick));
    ticking_ = false;
    // During a fade the next page can enter before this one exits; lastEntered then names that
    // page and has to be kept.
    if (lastEntered == this) lastEntered = nullptr;
    if (mode == 1 && !isTabVisible)
        SceneBase::onExit();
    else
        SceneTabMenuBase::onExit();
}

void SceneCard::tick(float /*dt*/) {
    // Advances the engine's animations, on which the unit figure in the info box depends.
    ZR_ENGINE::ZR_Engine::updateAnimation();
}

void SceneCard::keyBackClicked() {
    // Back does nothing while a request is running or the tutorial is in progress. After that one
    // press undoes one step: an open dialog closes first, then the card-only view returns to the
    // details, and only then is the page left.
    if (HttpConnector::_requestCount != 0 || SceneTuto::saveIndexTutorial > 0) return;
    if (!GameData::getInstance()->getOpenDialogs().empty()) {
        GameData::getInstance()->closePopup();
        return;
    }
    if (mode == 1) {
        cbShowCardWithDesc(nullptr);
        return;
    }
    GameData::getInstance()->goPrevPage();
}

void SceneCard::switchToMode(int nextMode) {
    // The mode is set before the scene is made, because the new page reads it when it enters.
    // curCardKey stays as it is, so the same card is shown.
    mode = nextMode;
    ZR_ENGINE::ZR_Engine::changeScene(
        g2d::TransitionFade::create(kFadeSeconds, SceneCard::scene(), g2d::Color3B(0, 0, 0)));
}

void SceneCard::cbShowCardOnly(g2d::Ref* /*sender*/) {
    switchToMode(1);
}

void SceneCard::cbShowCardWithDesc(g2d::Ref* /*sender*/) {
    switchToMode(0);
}

// --- the card-only view ---------------------------------------------------------------------------------

void SceneCard::showCardOnly() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    addCardPicture(this, largePicture(), g2d::Point(window.width / 2, window.height / 2),
                   menu_selector(SceneCard::cbShowCardWithDesc))
        ->setName("cardOnly");
}

// The large picture with its party marks, and a tap area of its size over it.
g2d::Node* SceneCard::largePicture() {
    // A card without a picture still gives a node, so the callers can measure, place and name it.
    g2d::Node* view = card_->createCardViewWithMark(CardView::kLarge, 0);
    return view ? view : g2d::Node::create();
}

vu::Button* SceneCard::addCardPicture(g2d::Node* parent, g2d::Node* view, const g2d::Point& centre,
                                      g2d::SEL_MenuHandler handler) {
    // The tap area comes from shownSize rather than the view's own content size, because the parts
    // of a card picture can be larger than the node that holds them.
    return vu::addPictureButton(parent, view, shownSize(view), this, handler, centre, 2, kCentre,
                                kButtonPriority, false);
}

// --- the description view -------------------------------------------------------------------------------

void SceneCard::showCardWithDesc() {
    showTabMenu();
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    // The list starts 64 above the bottom and is 95 shorter than the window, which leaves 31 free
    // at the top: in a window 480 high it reaches from 64 to 449.
    list_ = CardScreenParts::addClippedList(this, height - kListMargin, kListTop, kRowGap).list;
    // Rows are appended to the list as they are made, so the order of these calls is the order of
    // the page.
    addTitleRow();
    addPictureRow();
    // The box, the figure and the add-item animations are set up only in here; code that uses them
    // must allow for a page without a box.
    if (!Card::isOnlySourceCard(*card_)) addInfoBox();
    addSetRow();
    addDescriptionRow();
    addInvolveGuideRow();
    addButtonRow();
    addSocialRow();
    // This comes last because the buttons whose states it sets are made by addButtonRow.
    applyButtonStates();
}

g2d::Node* SceneCard::addRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    // list_ must already exist. The row joins it still empty, and the callers fill it afterwards,
    // so its height has to be known beforehand.
    list_->push_back(row);
    return row;
}

void SceneCard::addTitleRow() {
    g2d::Sprite* topic = picture("topic_sub.png");
    // The lower limit keeps room for the title when the backdrop picture is missing and measures
    // 0.
    g2d::Node* row = addRow(std::max(30.0f, topic->getContentSize().height));
    const g2d::Point middle(kDesignWidth / 2, row->getContentSize().height / 2);
    vu::addSprite(row, topic, middle, 0, kCentre);
    const std::string caption = typeCaption(card_->typeCode);
    const std::string title =
        caption.empty() ? card_->name : vu::formatText("%s(%s)", {card_->name, caption});
    g2d::LabelTTF* label = vu::addLabel(row, title, nullptr, 15, kTitleColour, middle, 1, kCentre);
    label->setName("title");
    shrinkTo(label, kTitleWidth);
}

void SceneCard::addPictureRow() {
    g2d::Node* view = largePicture();
    // Measuring with shownSize makes the row as tall as the tap area; an empty view measures 0 and
    // gets the minimum of 40.
    g2d::Node* row = addRow(std::max(40.0f, shownSize(view).height));
    addCardPicture(row, view, g2d::Point(kDesignWidth / 2, row->getContentSize().height / 2),
                   menu_selector(SceneCard::cbShowCardOnly))
        ->setName("cardPicture");
}

void SceneCard::addInfoBox() {
    g2d::Sprite* box = picture("cardinfobox.png");
    // Everything in the box is placed from its lower-left corner; a missing picture keeps its size.
    g2d::Size size = box->getContentSize();
    if (size.width <= 0 || size.height <= 0) size = g2d::Size(kInfoBoxWidth, kInfoBoxHeight);
    g2d::Node* row = addRow(size.height);
    infoBox_ = g2d::Node::create();
    infoBox_->setName("infoBox");
    infoBox_->setContentSize(size);
    infoBox_->setAnchorPoint(g2d::Vec2(0, 0));
    infoBox_->setPosition(g2d::Point((kDesignWidth - size.width) / 2, 0));
    row->addChild(infoBox_, 1);
    vu::addSprite(infoBox_, box, g2d::Point(0, 0), 0, kBottomLeft);
    addLevelLine(infoBox_);
    addStatLine(infoBox_, "att_mi.png", 189, card_->totalATK, itemsShare(*card_, false));
    addStatLine(infoBox_, "hp_mi.png", 164, card_->totalHP, itemsShare(*card_, true));
    vu::addSprite(infoBox_, picture("force_mi.png"), g2d::Point(112, 190), 1, kMiddleLeft);
    // Numbers anchored at their right edge grow to the left as digits are added, so this one
    // always ends at 185.
    addDigits(infoBox_, "num_box_%d.png", card_->force, g2d::Point(185, 189), g2d::Vec2(1, 0.5f), 2)
        ->setName("force");
    addClassAndSkills(infoBox_);
    addFigure(infoBox_);
    g2d::LabelTTF* touch = vu::addLabel(infoBox_, text("CARD", "TOUCH_SLOT"), nullptr, 10, kCaptionColour,
                                        g2d::Point(81, 77), 1, kCentre);
    if (GameData::getInstance()->getLanguageType() == "ja") touch->setScale(0.7f);
    addItemSlots(infoBox_);
    addPartners(infoBox_);
}

void SceneCard::addLevelLine(g2d::Node* box) {
    vu::addSprite(box, picture("lv_mi.png"), g2d::Point(112, 216), 1, kMiddleLeft);
    addDigits(box, "num_box_%d.png", card_->level, g2d::Point(126, 216), g2d::Vec2(0, 0.5f), 2)
        ->setName("level");
    g2d::Sprite* back = vu::addSprite(box, fitTo(picture("exp_bar_bg.png"), kExpBarWidth, 14),
                                      g2d::Point(148, 215), 1, kMiddleLeft);
    g2d::Sprite* bar = vu::addSprite(box, picture("exp_bar.png"), g2d::Point(150, 215), 2, kMiddleLeft);
    bar->setName("expBar");
    // The cast comes before the division, since whole numbers would give 0 for every unfinished
    // level: 150 of 600 is 0.25. A card that needs no experience gets 0 instead of a division by
    // zero.
    const float share = card_->neededExp > 0 ? static_cast<float>(card_->exp) / card_->neededExp : 0;
    // The bar fills the inside of its background at most.
    const float full = bar->getContentSize().width > 0
                           ? std::min(1.0f, (back->getContentSize().width * back->getScaleX() - 4) /
                                                bar->getContentSize().width)
                           : 1.0f;
    // full is the scale of a completely filled bar. A background shown 145 wide leaves 141 inside;
    // a bar picture 282 wide then has full 0.5, and a share of 0.25 draws it at 0.125. The clamp
    // keeps surplus experience from running past the end.
    bar->setScaleX(full * std::clamp(share, 0.0f, 1.0f));
    // A full bar is not enough for the mark; the card has to stand at its highest level too.
    if (card_->exp == card_->neededExp && card_->level == card_->maxLevel)
        vu::addSprite(box, picture("max_img.png"), g2d::Point(190, 215), 3, kCentre)->setName("max");
}

// The total alone, or the card's own part and the items' part when worn items add to it.
void SceneCard::addStatLine(g2d::Node* box, const char* icon, float y, int total, int fromItems) {
    vu::addSprite(box, picture(icon), g2d::Point(198, y), 1, kMiddleLeft);
    // The icon is turned into a string because comparing two character pointers would compare
    // addresses, not text.
    const std::string name = std::string(icon) == "att_mi.png" ? "atk" : "hp";
    if (fromItems == 0) {
        GxLabelNumber* number =
            addDigits(box, "num_box_%d.png", total, g2d::Point(kStatRight, y), g2d::Vec2(1, 0.5f), 2);
        number->setColor(vu::kYellow);
        number->setName(name);
        return;
    }
    GxLabelNumber* items =
        addDigits(box, "num_box_%d.png", fromItems, g2d::Point(kStatRight, y), g2d::Vec2(1, 0.5f), 2, 0.8f);
    items->setColor(vu::kOrange);
    items->setName(name + "Items");
    // The line is laid out from right to left, and content sizes ignore scale, so each width is
    // multiplied by 0.8. Items 20 wide take 16, which puts the plus sign's right edge at 281; a
    // plus 10 wide takes 8, and the card's own number ends at 272.
    const float itemsWidth = items->getContentSize().width * 0.8f;
    g2d::Sprite* plus = vu::addSprite(box, picture("num_stat_plus.png"),
                                      g2d::Point(kStatRight - itemsWidth - 1, y), 2, kMiddleRight);
    plus->setScale(0.8f);
    const float plusWidth = plus->getContentSize().width * 0.8f;
    // The total already contains the items' part, so it is taken off here: a total of 120 with 20
    // from items reads 100 + 20.
    GxLabelNumber* own =
        addDigits(box, "num_box_%d.png", total - fromItems,
                  g2d::Point(kStatRight - itemsWidth - plusWidth - 2, y), g2d::Vec2(1, 0.5f), 2);
    own->setColor(vu::kYellow);
    own->setName(name);
}

void SceneCard::addClassAndSkills(g2d::Node* box) {
    // A class without marks gives null, and its two pictures are left out while the rest of the
    // box is drawn.
    if (const CardSummary::ClassMarks* pictures = CardSummary::classMarks(card_->cardClass)) {
        vu::addSprite(box, fitTo(picture(pictures->caption), 64, 20), g2d::Point(112, 164), 1, kMiddleLeft);
        vu::addSprite(box, fitTo(picture(pictures->mark), 16, 20), g2d::Point(180, 164), 1, kMiddleLeft);
    }
    vu::addSprite(box, picture("skill_mi.png"), g2d::Point(25, 137), 1, kMiddleLeft);
    // Skill 0 means none: the caption picture stays and no text stands beside it.
    if (card_->skill != 0) {
        const std::string skill = vu::formatText(
            "%s(%d)", {text("CARD", "UNIT_SKILL_" + std::to_string(card_->skill)), card_->skillTurn});
        vu::addLabel(box, skill, nullptr, 10, kSkillColour, g2d::Point(kStatRight, 137), 1, kMiddleRight)
            ->setName("skill");
    }
    addBattleSkill(box);
}

void SceneCard::addBattleSkill(g2d::Node* box) {
    g2d::Sprite* icon =
        vu::addSprite(box, picture("battle_skill_mi.png"), g2d::Point(25, 108), 1, kMiddleLeft);
    const auto& skills = GameData::getInstance()->getMasterTables().battleSkillsNew();
    // Skill numbers count from 1, so skill 3 is row 2 and 0 becomes -1. The row is kept signed so
    // that the test below catches this before the cast to an unsigned index.
    const int row = card_->battleSkill - 1;
    // A skill number beyond the table names nothing and has no help.
    if (row < 0 || row >= static_cast<int>(skills.size())) {
        vu::addLabel(box, text("BATTLE_SK_NEW", "BA_NOTHING"), nullptr, 10, vu::kYellow,
                     g2d::Point(kStatRight, 110), 1, kMiddleRight)
            ->setName("battleSkill");
        return;
    }
    g2d::LabelTTF* name = vu::addLabel(box, text("BATTLE_SK_NEW", skills[static_cast<std::size_t>(row)].NAME),
                                       nullptr, 10, vu::kYellow, g2d::Point(255, 110), 1, kMiddleRight);
    name->setName("battleSkill");
    // The name is anchored at its right edge and grows towards the icon, so the icon's width comes
    // off its room: an icon 60 wide leaves 220 - 60 - 30 = 130.
    shrinkTo(name, kBattleSkillWidth - icon->getContentSize().width - 30);
    g2d::Sprite* helpNormal = picture("button_help.png");
    g2d::Sprite* helpPressed = picture("button_help_down.png");
    vu::Button* help =
        vu::addButton(box, helpNormal, helpPressed, this, menu_selector(SceneCard::cbSkillInfo),
                      g2d::Point(280, 106), 2, kCentre, kButtonPriority, false);
    help->setScale(0.8f);
    // The tag holds the skill's number counted from 1, not the table row.
    help->setTag(card_->battleSkill);
    help->setName("skillHelp");
}

void SceneCard::addFigure(g2d::Node* box) {
    const CardSummary::ClassMarks* pictures = CardSummary::classMarks(card_->cardClass);
    if (!pictures) return;
    vu::addSprite(box, picture(pictures->shadowFor(card_->typeCode)), g2d::Point(64, 164), 1, kCentre);
    g2d::Node* figure = g2d::Node::create();
    figure->setName("figure");
    figure->setPosition(g2d::Point(64, 164));
    box->addChild(figure, 2);
    if (const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kUnitSheet)) {
        // The current parent is state shared by the whole engine. It has to be the figure node
        // before the module is placed, or the module would join some other node, and it is handed
        // back to this page afterwards.
        ZR_ENGINE::ZR_Engine::setCurrentParent(figure);
        figure_.reset(sheet->createFrame(card_->id));
        // A module joins the current parent when it is first placed.
        if (figure_) figure_->setPosition(g2d::Point(0, 0));
        ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    }
    // The action runs on the wrapping node, so it does not disturb the module's own animation. The
    // height swings between 0.975 and 1.025 in two seconds while the width stays at 1.
    figure->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(1, 1, 0.975f), g2d::ScaleTo::create(1, 1, 1.025f))));
}

void SceneCard::addItemSlots(g2d::Node* box) {
    const std::array<const Item*, 2> worn = {card_->getItem1(), card_->getItem2()};
    const std::array<g2d::Point, 2> places = {g2d::Point(49, 36), g2d::Point(113, 36)};
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kEquipmentSheet);
    for (std::size_t slot = 0; slot < worn.size(); ++slot) {
        g2d::Sprite* image = worn[slot] ? worn[slot]->createItemView() : nullptr;
        // Frame 0 stands for an empty slot alone. A worn item whose picture is missing gets a
        // blank sprite instead, so that the slot does not look free.
        if (!image && !worn[slot] && sheet) image = sheet->createGxSprite(0);
        if (!image) image = g2d::Sprite::create();
        image->setScale(0.8f);
        vu::Button* button =
            vu::addButton(box, image, nullptr, this, menu_selector(SceneCard::cbSetItemPopup), places[slot],
                          2, kCentre, kButtonPriority, false);
        // The tag, 0 or 1, tells the shared handler which slot was tapped.
        button->setTag(static_cast<int>(slot));
        button->setName(worn[slot] ? "wornSlot" + std::to_string(slot) : "emptySlot" + std::to_string(slot));
        // The entry is cleared for both kinds of slot, so a worn one holds null and only a free
        // one points to its blinking sprite.
        addAnimations_[slot] = nullptr;
        if (worn[slot]) continue;
        g2d::Sprite* blink = vu::addSprite(box, picture("ani_add_0.png"), places[slot], 3, kCentre);
        blink->setName("addAnimation" + std::to_string(slot));
        // Without an animation the sprite stays on its first frame.
        if (g2d::Animate* animate = vu::createAnimateWithFrame("ani_add_%d.png", 0, 7, 0.1f, false))
            blink->runAction(g2d::RepeatForever::create(animate));
        addAnimations_[slot] = blink;
    }
}

void SceneCard::addPartners(g2d::Node* box) {
    vu::addSprite(box, picture("card_text_synthesize.png"), g2d::Point(226, 77), 1, kCentre);
    GameData* game = GameData::getInstance();
    const std::vector<int> partners = game->getInvolveList(card_->id);
    for (std::size_t i = 0; i < partners.size(); ++i) {
        const BaseCard* partner = game->getBaseCard(partners[i]);
        // A partner missing from the card table keeps its number with an empty name, so the
        // numbering follows the list.
        const std::string line =
            vu::formatText("%d. %s", {static_cast<int>(i) + 1, partner ? partner->name : std::string()});
        // Lines step down by 20.5 from 57, so the second stands at 36.5 and the third at 16; a
        // longer list would run below the box.
        vu::addLabel(box, line, nullptr, 10, vu::kWhite, g2d::Point(226, 57 - 20.5f * static_cast<float>(i)),
                     1, kCentre)
            ->setName("partner" + std::to_string(i));
    }
}

void SceneCard::addSetRow() {
    g2d::Sprite* box = picture("set_info_minibox.png");
    g2d::Node* row = addRow(std::max(30.0f, box->getContentSize().height));
    const float middle = row->getContentSize().height / 2;
    vu::addSprite(row, box, g2d::Point(kDesignWidth / 2, middle), 0, kCentre);
    // None of getSortList's arguments names the card, so this static key ties the lookup to it and
    // has to be set first. It keeps its value after the row is built.
    SceneSetInfo::m_modeMyCard = card_->key;
    const tag_setInfo* set = SceneSetInfo::getSortList(2, SceneSetInfo::kAllCategories, 0);
    const std::string name = set ? text("CARD_SET", set->NAME) : text("BATTLE_SK_NEW", "BA_NOTHING");
    g2d::LabelTTF* label =
        vu::addLabel(row, vu::formatText("%s : %s", {text("SETINFO", "SET_NAME"), name}), nullptr, 11,
                     kSetColour, g2d::Point(kDesignWidth / 2 - 10, middle), 1, kCentre);
    label->setName("setName");
    shrinkTo(label, kSetNameWidth);
    vu::Button* help =
        vu::addButton(row, picture("button_help.png"), picture("button_help_down.png"), this,
                      menu_selector(SceneCard::cbShowSetInfo),
                      g2d::Point(kDesignWidth / 2 + box->getContentSize().width / 2 - 14, middle), 2, kCentre,
                      kButtonPriority, false);
    help->setScale(0.8f);
    help->clickSound = "ew_btn_01.mp3";
    help->setName("setHelp");
}

void SceneCard::addDescriptionRow() {
    // The row's height is fixed and does not follow the text, which is wrapped within 280 by 70.
    g2d::Node* row = addRow(75);
    vu::addLabel(row, card_->description, nullptr, 11, kDescriptionColour,
                 g2d::Point(kDesignWidth / 2, 37.5f), g2d::Size(280, 70), g2d::TextHAlignment::CENTER, 1,
                 kCentre)
        ->setName("description");
}

void SceneCard::addInvolveGuideRow() {
    // The guide needs at least two partners. Otherwise no row is added at all, so no gap is left
    // in the list.
    if (card_->cProba != 4 || GameData::getInstance()->getInvolveList(card_->id).size() <= 1) return;
    g2d::Node* row = addRow(40);
    vu::addLabel(row, text("INVOLVE", "INVOLVE_GUIDE"), nullptr, 11, kCaptionColour,
                 g2d::Point(kDesignWidth / 2, 20), g2d::Size(280, 38), g2d::TextHAlignment::CENTER, 1,
                 kCentre)
        ->setName("involveGuide");
}

void SceneCard::addButtonRow() {
    // The row is kept in a member because placeLockButton puts its button there, and so it has to
    // exist before the call below.
    buttonRow_ = addRow(70);
    placeLockButton(card_->lock);
    sellButton_ = GameData::addBlueButton(buttonRow_, text("BUTTON", "SELL"), this,
                                          menu_selector(SceneCard::cbButtonSell), g2d::Point(102, 35), 1,
                                          kCentre, kButtonPriority, false);
    enhanceButton_ = GameData::addBlueButton(buttonRow_, text("BUTTON", "ENHANCE"), this,
                                             menu_selector(SceneCard::cbEnhance), g2d::Point(186, 35), 1,
                                             kCentre, kButtonPriority, false);
    evolveButton_ = GameData::addBlueButton(buttonRow_, text("BUTTON", "INVOLVE"), this,
                                            menu_selector(SceneCard::cbInvolve), g2d::Point(270, 35), 1,
                                            kCentre, kButtonPriority, false);
}

void SceneCard::placeLockButton(bool locked) {
    // The old button is taken out before the new one is made, so that two never lie over each
    // other. Its pointer must not be used after this and is replaced below.
    if (lockButton_) lockButton_->removeFromParent();
    const char* normal = locked ? "card_lock.png" : "card_unlock.png";
    const char* pressed = locked ? "card_lock_down.png" : "card_unlock_down.png";
    // The handler changes together with the pictures, which is why the button is replaced as a
    // whole: a locked card goes to cbUnlockCard, an unlocked one to cbLockPopup.
    const g2d::SEL_MenuHandler handler =
        locked ? menu_selector(SceneCard::cbUnlockCard) : menu_selector(SceneCard::cbLockPopup);
    lockButton_ = vu::addButton(buttonRow_, picture(normal), picture(pressed), this, handler,
                                g2d::Point(35, 35), 1, kCentre, kButtonPriority, false);
    lockButton_->setName(locked ? "locked" : "unlocked");
}

void SceneCard::addSocialRow() {
    g2d::Node* row = addRow(30);
    vu::addLabel(row, text("CARD", "FACEBOOK"), nullptr, 10, vu::kWhite, g2d::Point(kDesignWidth * 0.3f, 15),
                 1, kCentre);
    g2d::Sprite* normal = picture("facebook_b_0.png");
    const float width = normal->getContentSize().width;
    // Half the picture's width is added to the centre, so the button's left edge stays 40 to the
    // right of the caption's middle however wide the picture is.
    vu::Button* share = vu::addButton(
        row, normal, picture("facebook_b_0_down.png"), this, menu_selector(SceneCard::cbFacebookConnect),
        g2d::Point(kDesignWidth * 0.3f + 40 + width / 2, 15), 1, kCentre, kButtonPriority, false);
    share->setName("share");
    // The caption is a child of the button, so it moves and scales with it.
    vu::addLabel(share, text("MYINFO", "FB_BTN"), nullptr, 13, vu::kWhite, g2d::Point(0, 0), 1, kCentre);
}

}  // namespace KRV

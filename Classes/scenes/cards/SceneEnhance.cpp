/*
 * Lets the player pick a main card and materials, shows the price and sends the enhancement to the
 * server. The choice is held as card keys in statics, because each trip to the card picker or help
 * page replaces the scene object. onEnter keeps or clears those keys, then buildRows turns them
 * into Card pointers, the cost and three list rows. A start runs through cbFirstEnhance,
 * cbStartEnhance and calcExceptForEnhance to the request. ncbEnhanceStart receives the reply and
 * hands over to cbShowStartEnhance for the animation.
 */
#include "scenes/cards/SceneEnhance.h"

#include <algorithm>
#include <string>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestFusion.h"
#include "platform/engine/actions/RepeatForever.h"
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
#include "ui/FormatText.h"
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

int SceneEnhance::curCardIndex = -1;
std::string SceneEnhance::mainCardKey;
std::array<std::string, SceneEnhance::kMaterialSlots> SceneEnhance::subCardKey;
bool SceneEnhance::saveSelectedCards = false;

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kButtonPriority = -129;
// Taken off the window height to get the list height: a window 480 high leaves 480 - 152 = 328.
constexpr float kListMargin = 152;
constexpr float kRowGap = 5;
constexpr float kCostRowHeight = 65;
// Holds two lines of slots 100 apart, centred at heights 150 and 50 within the row.
constexpr float kMaterialRowHeight = 200;
constexpr float kSlotScale = 0.75f;
constexpr float kMaterialScale = 0.5f;
constexpr float kHandSeconds = 0.1f;
constexpr int kMediumView = 3;
constexpr int kSmallView = 4;
const g2d::Color3B kTipColour(255, 176, 28);

// Counts keys, not card pointers, so it also works before the rows are built. Gaps are allowed:
// keys in slots 0 and 5 alone give 2.
int filledSlots() {
    return static_cast<int>(std::count_if(SceneEnhance::subCardKey.begin(), SceneEnhance::subCardKey.end(),
                                          [](const std::string& key) { return !key.empty(); }));
}

}  // namespace

// Puts the statics back to their starting values. Unlike clearAllCardKey, this also resets the
// picker slot and drops a pending request to keep the choice.
void SceneEnhance::resetStatics() {
    curCardIndex = -1;
    mainCardKey.clear();
    subCardKey.fill("");
    saveSelectedCards = false;
}

SceneEnhance* SceneEnhance::create() {
    return initialisedScreen(new SceneEnhance(), kName);
}

g2d::Scene* SceneEnhance::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneEnhance::scene);
}

// Empties the choice but leaves curCardIndex and saveSelectedCards as they are.
void SceneEnhance::clearAllCardKey() {
    mainCardKey.clear();
    subCardKey.fill("");
}

// Needs a main key and at least one material key. It reads the static keys alone, so a key must be
// cleared before this is asked again.
bool SceneEnhance::getIsEnableEnhance() {
    return !mainCardKey.empty() && filledSlots() > 0;
}

// True while the saved tutorial index stands at this screen's stage. ncbEnhanceStart moves the
// index to 5 after a successful enhancement, which ends it.
bool SceneEnhance::tutorialRunning() {
    return SceneTuto::saveIndexTutorial == kTutorialStage;
}

// --- entering -------------------------------------------------------------------------------------------

void SceneEnhance::onEnter() {
    // The sheets go into the frame cache first, because the rows below fetch their pictures by
    // frame name.
    for (const char* sheet :
         {"common.plist", "card.plist", "number.plist", "hellgate_new.plist", "tutorial.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    tabIndex = kTabCards;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    showTabMenu();
    // The flag is lowered as soon as it is read, so it covers one entry. The kept keys are cleaned
    // before buildRows, which resolves them to cards. Without the flag the screen starts with no
    // cards chosen.
    if (saveSelectedCards) {
        saveSelectedCards = false;
        cleanKeptChoice();
    } else {
        clearAllCardKey();
    }
    buildRows();
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneAchievementReward::SetPopupAchievementClear();
    // The hints point at slots and buttons that buildRows has just made, so they must come after
    // it. During the tutorial the mission checks are left out.
    if (tutorialRunning()) {
        addTutorialHints();
    } else {
        SceneMissionEvent::achieveSearchKey(this, 4);
        checkMissionComplete();
        checkDailyMissionComplete();
    }
}

void SceneEnhance::onExit() {
    SceneTabMenuBase::onExit();
}

// The order matters: main_ is looked up before addMainRow draws it, and addCostRow fills
// materials_ before addMaterialRow draws them. The rows are laid out once, after the last has been
// pushed.
void SceneEnhance::buildRows() {
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    g2d::Node* bar = addTitleBar(text("ENHANCE", "ENHANCE"), "topic_with_back.png");
    cardbook::addHelpButton(bar, this, menu_selector(SceneEnhance::cbHelp));
    list_ = CardScreenParts::addClippedList(this, height - kListMargin, kListY, kRowGap).list;
    main_ = CardScreenParts::ownedCard(mainCardKey);
    addMainRow();
    addCostRow();
    addMaterialRow();
    list_->resetChildrenPosition();
}

// The card picture and the change button share one callback. Only the picture is given
// kMainSlotTag here, which is how cbSelectMainCard tells a tap on the card from a tap on the
// button.
void SceneEnhance::addMainRow() {
    g2d::Sprite* box = framePicture("enhance_box.png");
    // The row is at least 150 high: a frame picture of 120 gives 150, one of 180 gives 180.
    const g2d::Size size(kDesignWidth, std::max(box->getContentSize().height, 150.0f));
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(size);
    const g2d::Point middle(size.width / 2, size.height / 2);
    vu::addSprite(row, box, middle, 0, kCentre);
    g2d::Node* picture = GrowthStage::scaledSlot(GrowthStage::slotPicture(main_, kMediumView), kSlotScale);
    mainSlot_ = vu::addButton(row, picture, this, menu_selector(SceneEnhance::cbSelectMainCard),
                              middle + g2d::Vec2(-90, 0), 1, kCentre, kButtonPriority, false);
    mainSlot_->setTag(kMainSlotTag);
    GameData::addBlueButton(row, text("BUTTON", "CARD_CHANGE"), this,
                            menu_selector(SceneEnhance::cbSelectMainCard), middle + g2d::Vec2(59, -56), 2,
                            kCentre, kButtonPriority, false);
    // main_ is null while no main card is chosen; the row then has just the slot and the button.
    if (main_) addMainCardDetails(row, *main_, size.height / 2);
    list_->push_back(row);
}

// Positions are taken from the row's middle line and a left edge of 170: most captions start at
// 130, the digits for level and attack at 160 and the name at 170.
void SceneEnhance::addMainCardDetails(g2d::Node* row, const Card& card, float middle) {
    const float left = 170;
    // A class without marks gives null, and the caption is left out.
    if (const CardSummary::ClassMarks* marks = CardSummary::classMarks(card.cardClass))
        vu::addSpriteFrame(row, marks->caption, g2d::Point(left - 40, middle + 55), 2, kMiddleLeft);
    vu::addLabel(row, card.name, nullptr, 12, vu::kWhite, g2d::Point(left, middle + 55), 2, kMiddleLeft);
    vu::addSpriteFrame(row, "lv_mi.png", g2d::Point(left - 40, middle + 35), 2, kMiddleLeft);
    addDigits(row, "num_border_%d.png", card.level, g2d::Point(left - 10, middle + 35), g2d::Vec2(0, 0.5f), 3)
        ->setName("level");
    g2d::Sprite* gauge =
        vu::addSpriteFrame(row, "gauge_card_bg.png", g2d::Point(left - 40, middle + 18), 2, kMiddleLeft);
    g2d::Sprite* fill = vu::addSpriteFrame(gauge, "gauge_card.png",
                                           g2d::Point(0, gauge->getContentSize().height / 2), 1, kMiddleLeft);
    // The fill is anchored at its left edge, so scaling x makes it grow to the right: 30 of 120
    // experience gives 0.25. The cast comes before the division to avoid an integer result, the
    // clamp keeps the fill inside its frame, and a need of zero shows an empty gauge instead of
    // dividing by it.
    fill->setScaleX(card.neededExp > 0 ? std::clamp(static_cast<float>(card.exp) / card.neededExp, 0.0f, 1.0f)
                                       : 0);
    // Both conditions are needed: a card at its last level whose gauge is not yet full gets no
    // mark.
    if (card.exp == card.neededExp && card.level == card.maxLevel)
        vu::addSpriteFrame(gauge, "max_img.png", g2d::Point(gauge->getContentSize().width / 2, 0), 2,
                           kCentre);
    vu::addLabel(row, vu::formatText("%s %d", text("ENHANCE", "MAX_LEVEL_ENCHANT"), card.maxLevel), nullptr,
                 10, vu::kWhite, g2d::Point(left - 40, middle + 2), 2, kMiddleLeft);
    vu::addSpriteFrame(row, "att_mi.png", g2d::Point(left - 40, middle - 16), 2, kMiddleLeft);
    addDigits(row, "num_box_%d.png", card.totalATK, g2d::Point(left - 10, middle - 16), g2d::Vec2(0, 0.5f), 3)
        ->setName("atk");
    vu::addSpriteFrame(row, "hp_mi.png", g2d::Point(left + 50, middle - 16), 2, kMiddleLeft);
    addDigits(row, "num_box_%d.png", card.totalHP, g2d::Point(left + 80, middle - 16), g2d::Vec2(0, 0.5f), 3)
        ->setName("hp");
    // Skill 0 means the card has none, so the line is left out. Otherwise the number picks the
    // text: skill 7 reads UNIT_SKILL_7.
    if (card.skill != 0) {
        vu::addSpriteFrame(row, "skill_mi.png", g2d::Point(left - 40, middle - 34), 2, kMiddleLeft);
        g2d::LabelTTF* skill =
            vu::addLabel(row, text("CARD", vu::formatText("UNIT_SKILL_%d", card.skill)), nullptr, 10,
                         vu::kWhite, g2d::Point(left - 10, middle - 34), 2, kMiddleLeft);
        shrinkTo(skill, 120);
    }
}

// Besides drawing the price, this fills materials_ from the keys, so it has to run before the
// material row is built.
void SceneEnhance::addCostRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kCostRowHeight));
    costRow_ = row;
    vu::addLabelDimention(row, text("ENHANCE", "ENHANCE_TIP"), nullptr, 10, kTipColour, g2d::Point(15, 50),
                          g2d::Size(290, 28), g2d::TextHAlignment::LEFT, g2d::TextVAlignment::CENTER, 1,
                          kMiddleLeft);
    vu::addLabel(row, text("ENHANCE", "ENHANCE_COST"), nullptr, 12, vu::kWhite, g2d::Point(15, 18), 1,
                 kMiddleLeft);
    g2d::Sprite* box = vu::addSpriteFrame(row, "box_money_cost.png", g2d::Point(80, 18), 1, kMiddleLeft);
    // The sum starts afresh and takes in the slots whose key leads to a card: prices of 100 and
    // 250 give 350. A slot without a card stays null and adds nothing.
    cost_ = 0;
    for (int slot = 0; slot < kMaterialSlots; ++slot) {
        Card*& material = materials_[static_cast<std::size_t>(slot)];
        const std::string& key = subCardKey[static_cast<std::size_t>(slot)];
        material = CardScreenParts::ownedCard(key);
        if (material) cost_ += material->enhancePrice;
    }
    // Anchored at the right edge, 8 inside the box, so longer prices grow to the left.
    costNumber_ = addDigits(box, "num_stat_%d.png", cost_,
                            g2d::Point(box->getContentSize().width - 8, box->getContentSize().height / 2),
                            g2d::Vec2(1, 0.5f), 3);
    costNumber_->setName("cost");
    // Set before addStartButton, which reads it to choose the button. refreshEnableEnhance later
    // compares against it.
    enabled_ = getIsEnableEnhance();
    addStartButton();
    list_->push_back(row);
}

// Swaps the whole button instead of restyling it, since the two states come from different
// factories. The disabled one has no target or callback, so a tap on it starts nothing.
void SceneEnhance::addStartButton() {
    if (startButton_) startButton_->removeFromParent();
    const g2d::Point at(250, 18);
    const std::string caption = text("BUTTON", "ENHANCE_START");
    startButton_ = enabled_ ? GameData::addBlueButton(costRow_, caption, this,
                                                      menu_selector(SceneEnhance::cbFirstEnhance), at, 2,
                                                      kCentre, kButtonPriority, false)
                            : GameData::addDisableButton(costRow_, caption, nullptr, nullptr, at, 2, kCentre,
                                                         kButtonPriority, false);
}

void SceneEnhance::addMaterialRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kMaterialRowHeight));
    for (int slot = 0; slot < kMaterialSlots; ++slot) {
        g2d::Node* holder = g2d::Node::create();
        holder->setPosition(g2d::Point(kDesignWidth / 2 + static_cast<float>(slot % 4) * 78 - 117,
                                       kMaterialRowHeight / 2 + 50 - static_cast<float>(slot / 4) * 100));
        row->addChild(holder, 1);
        slotRows_[static_cast<std::size_t>(slot)] = holder;
        setSlotPicture(slot);
    }
    list_->push_back(row);
}

// Used for the first drawing and again when a slot is emptied. It draws from materials_, so that
// entry must be up to date before the call.
void SceneEnhance::setSlotPicture(int slot) {
    g2d::Node* holder = slotRows_[static_cast<std::size_t>(slot)];
    // A reference into the array, so the new button below also replaces the stored pointer.
    vu::Button*& button = materialSlots_[static_cast<std::size_t>(slot)];
    if (button) button->removeFromParent();
    Card* material = materials_[static_cast<std::size_t>(slot)];
    g2d::Node* picture = GrowthStage::slotPicture(material, kSmallView);
    // Only the empty picture is scaled down; a card's small view is used at its own size.
    if (!material) picture = GrowthStage::scaledSlot(picture, kMaterialScale);
    button = vu::addButton(holder, picture, this, menu_selector(SceneEnhance::cbSelectSubCard),
                           g2d::Point(0, 0), 1, kCentre, kButtonPriority, false);
    // cbSelectSubCard reads the slot number back from this tag.
    button->setTag(slot);
}

// Step 4 points at the main slot, step 5 at each material slot and step 6 at the start button. At
// other steps no hand appears, but the text box is still added.
void SceneEnhance::addTutorialHints() {
    const int step = SceneTuto::cntTutorial;
    std::vector<g2d::Node*> targets;
    if (step == 4) targets.push_back(mainSlot_);
    if (step == 5)
        for (vu::Button* slot : materialSlots_) targets.push_back(slot);
    if (step == 6) targets.push_back(startButton_);
    for (g2d::Node* target : targets) {
        // The hand is a child of its target, placed at the middle of the bottom edge, so it goes
        // away when that button is replaced.
        g2d::Sprite* hand = vu::addSpriteFrame(
            target, "hand_click_0.png", g2d::Point(target->getContentSize().width / 2, 0), 10, kCentre);
        // Without the animation frames the hand stays as a still picture.
        if (g2d::Animate* frames = vu::createAnimateWithFrame("hand_click_%d.png", 0, 3, kHandSeconds, false))
            hand->runAction(g2d::RepeatForever::create(frames));
    }
    // The box sits higher at step 5 than at the others. The text is drawn one depth above it, at
    // 21 over 20.
    const float boxY = step == 5 ? 240 : 80;
    vu::addSpriteFrame(this, "tutobox.png", g2d::Point(160, boxY), 20, kCentre);
    vu::addLabelDimention(this, text("TUTO", vu::formatText("TUTO_ENHANCE_%d", step)), nullptr, 12,
                          vu::kWhite, g2d::Point(160, step == 5 ? 240 : 90), g2d::Size(260, 60),
                          g2d::TextHAlignment::CENTER, g2d::TextVAlignment::CENTER, 21, kCentre);
}

// --- buttons --------------------------------------------------------------------------------------------

void SceneEnhance::openPicker(int slot) {
    GameData::getInstance()->setPrevPage(kName, 0);
    // The slot and the list type are static, and both are set before the picker's scene is
    // created.
    curCardIndex = slot;
    SceneMyPageCardList::type = 2;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

// A tap on the filled picture takes the card out, except in the tutorial, where clearMainCard
// leaves it. The change button or an empty picture opens the picker with -1. During the tutorial
// this answers at step 4 alone.
void SceneEnhance::cbSelectMainCard(g2d::Ref* sender) {
    if (busy_) return;
    if (tutorialRunning() && SceneTuto::cntTutorial != 4) return;
    const auto* tapped = dynamic_cast<g2d::Node*>(sender);
    if (main_ && tapped && tapped->getTag() == kMainSlotTag) {
        clearMainCard();
        // The screen is built again, the materials kept.
        saveSelectedCards = true;
        ZR_ENGINE::ZR_Engine::changeScene(scene());
        return;
    }
    openPicker(-1);
}

void SceneEnhance::cbSelectSubCard(g2d::Ref* sender) {
    if (busy_) return;
    if (tutorialRunning() && SceneTuto::cntTutorial != 5) return;
    const auto* tapped = dynamic_cast<g2d::Node*>(sender);
    // The tag becomes an array index below, so a sender without a slot number from 0 to 7 is
    // ignored here.
    if (!tapped || tapped->getTag() < 0 || tapped->getTag() >= kMaterialSlots) return;
    const int slot = tapped->getTag();
    curCardIndex = slot;
    // A filled slot is emptied in place, without building the scene again as the main card does.
    // An empty slot opens the picker.
    if (materials_[static_cast<std::size_t>(slot)]) {
        clearSubCard(slot);
        return;
    }
    openPicker(slot);
}

// The key is cleared before refreshEnableEnhance, which judges by the keys; the start button then
// turns to its disabled form.
void SceneEnhance::clearMainCard() {
    if (tutorialRunning()) return;
    mainCardKey.clear();
    main_ = nullptr;
    refreshEnableEnhance();
}

// The order matters: the price is subtracted while the pointer is still there, the pointer is
// nulled before the slot is redrawn, and the key is cleared before the start button is judged.
// With a cost of 350, removing a material priced 100 leaves 250. An empty slot leaves the cost as
// it is.
void SceneEnhance::clearSubCard(int slot) {
    Card*& material = materials_[static_cast<std::size_t>(slot)];
    if (material) cost_ -= material->enhancePrice;
    material = nullptr;
    subCardKey[static_cast<std::size_t>(slot)].clear();
    if (costNumber_) costNumber_->setNumber(cost_);
    setSlotPicture(slot);
    refreshEnableEnhance();
}

// Rebuilds the button only when the answer changes: taking out one of three materials does nothing
// here, taking out the last one swaps the button.
void SceneEnhance::refreshEnableEnhance() {
    if (getIsEnableEnhance() == enabled_) return;
    enabled_ = !enabled_;
    addStartButton();
}

void SceneEnhance::cbHelp(g2d::Ref* /*sender*/) {
    if (tutorialRunning() || busy_) return;
    ZRFlurry::EventLogParameter("ENHANCE", "EVENT", "HELP BUTTON");
    // Makes the next entry to this screen keep the chosen cards.
    saveSelectedCards = true;
    SceneHelp::mode = 8;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

// Shows a warning before the very first enhancement. The flag is stored before the player answers,
// so the warning counts as seen even if the dialog is dismissed. Confirming goes straight to
// cbStartEnhance.
void SceneEnhance::cbFirstEnhance(g2d::Ref* /*sender*/) {
    if (busy_) return;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    if (!settings->getBoolForKey(kFirstEnhanceKey, false)) {
        settings->setBoolForKey(kFirstEnhanceKey, true);
        settings->flush();
        PopupDialog::addConfirmDialog(this, "", text("ENHANCE", "ENHANCE_WARNING"), this,
                                      menu_selector(SceneEnhance::cbStartEnhance));
        return;
    }
    cbStartEnhance(nullptr);
}

// --- start ----------------------------------------------------------------------------------------------

void SceneEnhance::cbStartEnhance(g2d::Ref* /*sender*/) {
    // The rules get plain values instead of the scene. The loading bar and the request come after
    // this switch, so a refused start sends nothing and leaves the choice as it was.
    switch (checkStart(main_, filledSlots(), UserInfo::instance()->getCardCount(), cost_,
                       AccountModel::inst().money)) {
        // No message here: while the main key or the material keys are missing, the start button
        // has no callback anyway.
        case Refusal::kNothingChosen:
            return;
        case Refusal::kMaxLevel:
            PopupDialog::addAlertDialog(this, text("ENHANCE", "ENHANCE"), text("ENHANCE", "ERROR_MAX_LEVEL"));
            return;
        case Refusal::kTooFewCards:
            PopupDialog::addAlertDialog(this, "", text("CARD", "SELL_WARNING_COUNT"));
            return;
        case Refusal::kNotEnoughMoney:
            PopupDialog::addAlertDialog(this, "", text("SHOP", "NOT_ENOUGH_MONEY"));
            return;
        case Refusal::kNone:
            break;
    }
    // Must run before the request, which takes keptKeys_. It also notes the card ids while the
    // material objects still exist.
    calcExceptForEnhance();
    vu::showLoadingBar(this);
    HttpRequest::Fusion::card(LoginInfoModel::inst().key, mainCardKey, keptKeys_, this,
                              httpcallback_selector(SceneEnhance::ncbEnhanceStart));
}

// Builds two parallel lists, keys for the server and ids for the animation. If keptSlots returns 0
// and 2, both lists hold the entries of slots 0 and 2 in that order.
void SceneEnhance::calcExceptForEnhance() {
    // Emptied first, so another try after a failed request does not add the same materials twice.
    keptKeys_.clear();
    keptIds_.clear();
    if (!main_) return;
    // An array of Card* does not convert to an array of const Card*, so the pointers are copied
    // over.
    std::array<const Card*, kMaterialSlots> materials{};
    std::copy(materials_.begin(), materials_.end(), materials.begin());
    for (int slot : keptSlots(*main_, materials)) {
        keptKeys_.push_back(subCardKey[static_cast<std::size_t>(slot)]);
        keptIds_.push_back(materials_[static_cast<std::size_t>(slot)]->id);
    }
}

// --- reply ----------------------------------------------------------------------------------------------

void SceneEnhance::ncbEnhanceStart(const std::string& error, const Json::Value& /*data*/) {
    // Comes before the error test, so the bar goes away on failure as well as on success.
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The shared error policy shows the dialog; the choice stays for another try.
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    ZRFlurry::EventLogParameter("ENHANCE", "EVENT", "ENHANCE");
    // The shared handler has freed the eaten cards' objects.
    materials_.fill(nullptr);
    if (tutorialRunning()) {
        // Stored only now, so a failed request leaves the tutorial where it stood.
        SceneTuto::saveIndexTutorial = 5;
        // The index is set in memory and in the stored settings. With 5 in place tutorialRunning
        // turns false.
        g2d::UserDefault::getInstance()->setIntegerForKey(SceneTuto::kStageKey, 5);
        g2d::UserDefault::getInstance()->flush();
    }
    // The material keys must still be filled here, because cbShowStartEnhance returns at once when
    // getIsEnableEnhance is false. They are emptied later, in cbEnhanceClose.
    cbShowStartEnhance();
}

}  // namespace KRV

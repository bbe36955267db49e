/*
 * Plays a short story as a chain of pages on one layer: each page empties the layer, draws the
 * frame again, and offers one button whose handler builds the next page. The two clear flags in
 * QuestBossInfoModel choose the branch and are read afresh on each page that differs, so they have
 * to stay unchanged until the end. Story A runs phase1, phase2, phase3 and phase4; story B runs
 * phase1, phase2, phase3, phase3_2 and phase4_2. Both branches finish in the gift popup, whose
 * button leads to phase5, where the flags are reset and the scene changes to SceneMyPage.
 */
#include "scenes/events/SceneCelebration.h"

#include "Engine/ZR_Engine.h"
#include "data/model/QuestBossInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/SceneMyPage.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuActions.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr float kBlinkSeconds = 0.3f;
constexpr float kBoxX = 160;
constexpr float kBoxY = 58;
constexpr float kLineInset = 15;
constexpr float kLineStep = 20;
constexpr float kFirstLine = 100;
// A page with one line starts it halfway between the first two lines of a fuller page, which sit
// at 100 and 80.
constexpr float kSingleLine = 90;
constexpr float kSlide = 200;
constexpr float kSlideSeconds = 0.2f;
const g2d::Point kPrincess(335, -10);

std::string celebrationText(const char* key) {
    return vu::text("CELEBRATION", key);
}

// Draws an icon with its number 24 to the right of the icon's centre. The number is the constant
// kGiftAmount, not a value from a model: this only shows the gift and adds nothing to the player's
// stock.
void addAmount(g2d::Node* parent, const char* icon, float x, float y) {
    vu::addSpriteFrame(parent, icon, g2d::Point(x, y), 2, vu::kAlignCenter);
    GxLabelNumber* amount =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    amount->setColor(vu::kYellow);
    amount->setNumber(SceneCelebration::kGiftAmount);
    amount->setPosition(g2d::Point(x + 24, y));
    parent->addChild(amount, 2);
}

}  // namespace

SceneCelebration* SceneCelebration::create() {
    return initialisedScreen(new SceneCelebration(), kName);
}

g2d::Scene* SceneCelebration::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneCelebration::scene);
}

// With both flags set, or neither, the answer is false and story A is told. Since phase5 clears
// both flags together, a run that starts with both set tells A alone.
bool SceneCelebration::tellsStoryB() {
    const QuestBossInfoModel& boss = QuestBossInfoModel::inst();
    return !boss.allClear && boss.v2AllClear;
}

void SceneCelebration::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    // The pages take their pictures by frame name, so the sheets have to be in the cache before
    // phase1 draws anything.
    for (const char* sheet : {"tutorial.plist", "common.plist", "myinfo.plist", "number.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    phase1();
}

void SceneCelebration::onExit() {
    g2d::Layer::onExit();
}

// The common frame: background and princess over an emptied layer; returns the princess.
g2d::Sprite* SceneCelebration::addFrame() {
    // This also removes the old background, which leaves background_ pointing at a node no longer
    // on the layer until it is set again just below. Nothing may use it in between.
    removeAllChildrenWithCleanup(true);
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    background_ = vu::addSprite(this, "main_bg.jpg", g2d::Point(window.width / 2, window.height / 2), 0,
                                vu::kAlignCenter);
    if (GameData::getInstance()->getRetina() == 0) background_->setScale(0.5f);
    return vu::addSpriteFrame(this, "princess.png", kPrincess, 1, vu::kAlignRight | vu::kAlignBottom);
}

// The text box is the page's button; its lines go down from firstLine above its bottom edge, the
// last one followed by the blinking end mark.
g2d::Node* SceneCelebration::addTextBox(std::initializer_list<const char*> keys, float firstLine,
                                        g2d::SEL_MenuHandler next) {
    g2d::Sprite* picture = SheetPictures::cachedFrame("tutobox.png");
    const g2d::Size size = picture->getContentSize();
    // The box and its lines move together in the entrance.
    g2d::Node* panel = g2d::Node::create();
    // The panel takes the picture's size so that half of it centres the button, and so that the
    // lines can be placed from the panel's bottom left corner.
    panel->setContentSize(size);
    vu::setAnchorAlignment(panel, vu::kAlignCenter, g2d::Point(kBoxX, kBoxY));
    addChild(panel, 2);
    // The same frame is given for both button states, so the box looks no different while it is
    // pressed.
    vu::addButton(panel, picture, SheetPictures::cachedFrame("tutobox.png"), this, next,
                  g2d::Point(size.width / 2, size.height / 2), 0, vu::kAlignCenter, kTouchPriority, true);
    // Each line sits kLineStep below the one before: three keys from 100 land at 100, 80 and 60.
    float y = firstLine;
    g2d::LabelTTF* last = nullptr;
    for (const char* key : keys) {
        last = vu::addLabel(panel, celebrationText(key), nullptr, 13, vu::kWhite, g2d::Point(kLineInset, y),
                            1, vu::kAlignLeft | vu::kAlignTop);
        y -= kLineStep;
    }
    // With no keys there is no last line to measure, so no end mark is drawn. Otherwise the mark
    // starts at the right end of the last line, level with its top.
    if (last) {
        const g2d::Rect line = vu::getRect(last);
        g2d::Sprite* mark =
            vu::addSpriteFrame(panel, "text_end_error.png", g2d::Point(line.getMaxX(), line.getMaxY()), 1,
                               vu::kAlignLeft | vu::kAlignTop);
        mark->runAction(vu::blinking(kBlinkSeconds));
    }
    return panel;
}

// The only page with an entrance: the background fades in over the first second, the princess
// slides in from the right at 0.5 s, and the box rises from below at 1 s. Both slides start from a
// position shifted by kSlide and move back by the same amount, so they end exactly where addFrame
// and addTextBox put them. Later pages draw at those positions at once, and a changed offset here
// must be matched in its MoveBy or the picture would jump on the next page.
void SceneCelebration::phase1() {
    g2d::Sprite* princess = addFrame();
    background_->setOpacity(0);
    background_->runAction(g2d::FadeIn::create(1.0f));
    princess->setPosition(princess->getPosition() + g2d::Vec2(kSlide, 0));
    princess->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.5f),
                                              g2d::MoveBy::create(kSlideSeconds, g2d::Vec2(-kSlide, 0))));
    g2d::Node* box =
        tellsStoryB()
            ? addTextBox({"PHASE5_1", "PHASE5_2"}, kFirstLine, menu_selector(SceneCelebration::phase2))
            : addTextBox({"PHASE1_1", "PHASE1_2"}, kFirstLine, menu_selector(SceneCelebration::phase2));
    box->setPosition(box->getPosition() - g2d::Vec2(0, kSlide));
    box->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.0f),
                                         g2d::MoveBy::create(kSlideSeconds, g2d::Vec2(0, kSlide))));
}

void SceneCelebration::phase2(g2d::Ref* /*sender*/) {
    addFrame();
    if (tellsStoryB()) {
        addTextBox({"PHASE6_1", "PHASE6_2"}, kFirstLine, menu_selector(SceneCelebration::phase3));
    } else {
        addTextBox({"PHASE2_1", "PHASE2_2", "PHASE2_3"}, kFirstLine, menu_selector(SceneCelebration::phase3));
    }
}

// The branches part here: story B has one more text page in phase3_2, while story A goes straight
// to its gift.
void SceneCelebration::phase3(g2d::Ref* /*sender*/) {
    addFrame();
    if (tellsStoryB()) {
        addTextBox({"PHASE7_1", "PHASE7_2"}, kFirstLine, menu_selector(SceneCelebration::phase3_2));
    } else {
        addTextBox({"PHASE3_1", "PHASE3_2"}, kFirstLine, menu_selector(SceneCelebration::phase4));
    }
}

void SceneCelebration::phase3_2(g2d::Ref* /*sender*/) {
    addFrame();
    addTextBox({"PHASE8_1"}, kSingleLine, menu_selector(SceneCelebration::phase4_2));
}

void SceneCelebration::phase4(g2d::Ref* /*sender*/) {
    addFrame();
    addGiftPopup();
}

// Draws the same as phase4; the different gift comes from tellsStoryB inside addGiftPopup, not
// from which of the two was called.
void SceneCelebration::phase4_2(g2d::Ref* /*sender*/) {
    addFrame();
    addGiftPopup();
}

void SceneCelebration::addGiftPopup() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // The dimming layer at 3 covers the frame, which lies at 0 and 1; the popup's own parts follow
    // at 4 to 6 so they stay bright above it.
    vu::addLayerColor(this, g2d::Color4B(0, 0, 0, 127), window, g2d::Point(0, 0), 3,
                      vu::kAlignLeft | vu::kAlignBottom);
    vu::addSpriteFrame(this, "popup_ui_1.png", g2d::Point(160, 250), 4, vu::kAlignCenter);
    vu::addLabel(this, vu::text("TUTO", "TUTO6_1"), nullptr, 10, vu::kWhite, g2d::Point(160, 300), 5,
                 vu::kAlignCenter);
    // The node keeps its default position at the origin, so the amounts inside it use the layer's
    // own coordinates.
    g2d::Node* gift = g2d::Node::create();
    addChild(gift, 5);
    if (tellsStoryB()) {
        addAmount(gift, "icon_small_hellwine.png", 100, 240);
        addAmount(gift, "icon_small_battlewine.png", 180, 240);
    } else {
        addAmount(gift, "icon_small_wine.png", 150, 240);
    }
    GameData::addBlueButton(this, vu::text("BUTTON", "OK"), this, menu_selector(SceneCelebration::phase5),
                            g2d::Point(160, 170), 6, vu::kAlignCenter, kTouchPriority, false);
}

void SceneCelebration::phase5(g2d::Ref* /*sender*/) {
    QuestBossInfoModel& boss = QuestBossInfoModel::inst();
    // Cleared only now because every earlier page still needs them to know its story, and before
    // SceneMyPage::scene() runs so that the home page is built with both flags already down.
    boss.allClear = false;
    boss.v2AllClear = false;
    GameData::getInstance()->clearPrevPage();
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV

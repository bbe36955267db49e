// Home screen: the home tutorial, the one-day offer popup, the game service and the developer
// operations of debug builds.
#include <algorithm>
#include <array>
#include <string>

#include "Engine/ZR_Engine.h"
#include "data/model/AchievementModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "net/HttpRequest/HttpRequestCommon.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/engine/actions/Blink.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneIntro.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneTitle.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuActions.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kTutorialTextSize = 12;
constexpr float kQuestBoxGap = 6;
// The text sits in the box's upper part, as high above its middle as the box is laid out for.
constexpr float kQuestTextAboveBox = 33;
// One lower than the home box's priority; a lower number is asked first for a touch.
constexpr int kQuestBoxPriority = -129;
constexpr int kHomeBoxPriority = -128;
// Taken off the box's whole width and height. As the text area is centred, that leaves 20 free at
// each side and 10 above and below.
const g2d::Size kTextInset(40, 20);
constexpr float kBlinkSeconds = 0.3f;
constexpr float kEndMarkFromRight = 20;
constexpr float kEndMarkBelowMiddle = 35;
constexpr float kArrowTop = 40;
constexpr float kArrowPulseSeconds = 0.5f;
constexpr int kArrowDepth = 1000;
constexpr float kMoreMenuFromRight = 25;

const g2d::Color4B kShade(0, 0, 0, 144);
constexpr int kOnedayDepth = 99;
constexpr int kOnedayRootPriority = -228;
// One lower than the root's, so that the buttons get a touch before the window-wide shade behind
// them takes it.
constexpr int kOnedayButtonPriority = -229;
const g2d::Point kOnedayPanelCentre(160, 270);
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kTurnSeconds = 8;
constexpr float kOnedayTextWidth = 205;
constexpr float kOnedayButtonApart = 50;

std::string texts(const char* group, const std::string& key) {
    return vu::Localization::instance()->getValue(group, key);
}

}  // namespace

// --- home tutorial ---------------------------------------------------------------------------------------

// Stage 3: the player is sent to the first quest, and only the quest button answers. The box
// stands just above the mode buttons: lower down the tab bar would cover it.
void SceneMyPage::addQuestTutorial() {
    // The picture is made ahead of the button because its height is needed for the box's centre.
    // With the quest button's top at 200 and a picture 100 high, the centre lies at 200 + 6 + 50 =
    // 256, the lower edge at 206 and the text at 289.
    g2d::Sprite* picture = framePicture("tutobox.png");
    const float boxY = questButtonTop() + kQuestBoxGap + picture->getContentSize().height / 2;
    // The box has no handler: a tap on it does not move the tutorial on, the player has to press
    // the quest button.
    vu::Button* box = vu::addButton(this, picture, framePicture("tutobox.png"), nullptr, nullptr,
                                    g2d::Point(160, boxY), 10, vu::kAlignCenter, kQuestBoxPriority, true);
    tutorialBox_ = box;
    tutorialLabel_ =
        vu::addLabel(this, texts("TUTO", "TUTO_GO_QUEST_2"), nullptr, kTutorialTextSize, vu::kWhite,
                     g2d::Point(160, boxY + kQuestTextAboveBox), 11, vu::kAlignCenter);
}

// Measures the button's box in its parent's space and turns the upper edge into a world height.
// The caller uses that height as a position in this layer, which holds as long as the layer sits
// unscaled at the world's origin. Without a button, or with one not yet attached, the answer is 0
// and the box ends up at the bottom of the window.
float SceneMyPage::questButtonTop() const {
    const vu::Button* quest = modeButtons_[1];
    if (quest == nullptr || quest->getParent() == nullptr) return 0;
    const g2d::Rect box = vu::getRect(quest);
    return quest->getParent()->convertToWorldSpace(g2d::Point(box.getMinX(), box.getMaxY())).y;
}

void SceneMyPage::initTutorial() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // The count starts at 1 and the call of cbNextTutorial at the end raises it to 2, so the first
    // text shown is TUTO_MYPAGE_2.
    SceneTuto::cntTutorial = 1;
    tutorialLayer_ = g2d::Layer::create();
    tutorialLayer_->setVisible(false);
    addChild(tutorialLayer_, 10);
    tutorialBox_ = vu::addButton(this, framePicture("tutobox.png"), framePicture("tutobox.png"), this,
                                 menu_selector(SceneMyPage::cbNextTutorial),
                                 g2d::Point(window.width / 2, window.height / 2), 11, vu::kAlignCenter,
                                 kHomeBoxPriority, false);
    const g2d::Size box = tutorialBox_->getContentSize();
    // The floor of 0 keeps the area from turning negative if the picture is smaller than the
    // inset. A box of 300 by 120 leaves 260 by 100 for the text.
    const g2d::Size area(std::max(0.0f, box.width - kTextInset.width),
                         std::max(0.0f, box.height - kTextInset.height));
    // The box's children sit around its centre.
    tutorialLabel_ = vu::addLabelDimention(tutorialBox_, "", nullptr, kTutorialTextSize, vu::kWhite,
                                           g2d::Point(0, 0), area, g2d::TextHAlignment::LEFT,
                                           g2d::TextVAlignment::CENTER, 1, vu::kAlignCenter);
    // Measured from the box's centre like the label: in a box 300 wide the mark sits 130 right of
    // the middle and 35 below it.
    g2d::Sprite* endMark = vu::addSpriteFrame(
        tutorialBox_, "text_end_error.png",
        g2d::Point(box.width / 2 - kEndMarkFromRight, -kEndMarkBelowMiddle), 2, vu::kAlignCenter);
    endMark->runAction(vu::blinking(kBlinkSeconds));
    // Comes last because it writes the first text into the label made above and places the arrow.
    cbNextTutorial(nullptr);
}

void SceneMyPage::cbNextTutorial(g2d::Ref* /*sender*/) {
    // Once the last text has been tapped the stage is no longer kTutorialHome, so a further tap
    // before the scene changes cannot build the next scene a second time.
    if (SceneTuto::saveIndexTutorial != kTutorialHome) return;
    const int n = ++SceneTuto::cntTutorial;
    // Texts 2 to 7 are shown, one for each count; the tap on text 7 makes the count 8 and ends
    // this stage.
    if (n > kLastHomeTutorialText) {
        SceneTuto::cntTutorial = 0;
        SceneTuto::saveIndexTutorial = kTutorialAfterHome;
        g2d::UserDefault* settings = g2d::UserDefault::getInstance();
        // The new stage is written out before the scene changes, so that a game closed right after
        // this point does not have the old stage in its settings.
        settings->setIntegerForKey("saveIndexTutorial", kTutorialAfterHome);
        settings->flush();
        ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneTuto", 0));
        return;
    }
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // Gives a node's centre in this layer's space. The buttons hang deeper in the panel while the
    // arrow is a child of the screen, so the point goes through world space. The node must have a
    // parent; a null node gives the origin.
    const auto pointAt = [this](const g2d::Node* node) {
        return node ? convertToNodeSpace(
                          node->getParent()->convertToWorldSpace(vu::getPos(node, vu::kPosCenter)))
                    : g2d::Point();
    };
    // Made once, on the first text, and moved from then on. Text 3 has no branch below, so the
    // arrow stays at the top centre for it.
    if (n == 2 && tutorialArrow_ == nullptr) {
        tutorialArrow_ = framePicture("notice_arrow.png");
        // The middle of the picture's lower edge is the point that setPosition places and the turn
        // goes around. Unturned, the picture stands above its target; turned by 180 degrees it
        // hangs below it.
        tutorialArrow_->setAnchorPoint(g2d::Vec2(0.5f, 0));
        tutorialArrow_->setRotation(180);
        tutorialArrow_->setPosition(g2d::Vec2(window.width / 2, window.height - kArrowTop));
        // Swings between wide and flat and narrow and tall, half a second each way, so a full beat
        // lasts one second.
        tutorialArrow_->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::ScaleTo::create(kArrowPulseSeconds, 1.2f, 0.8f),
                                  g2d::ScaleTo::create(kArrowPulseSeconds, 0.8f, 1.2f))));
        addChild(tutorialArrow_, kArrowDepth);
    }
    if (tutorialArrow_ != nullptr) {
        // Text 4 belongs to the hell-gate button and text 5 to the last mode button, with the
        // arrow hanging below the centre of each.
        if (n == 4 || n == 5) {
            tutorialArrow_->setRotation(180);
            tutorialArrow_->setPosition(pointAt(n == 4 ? hellGateButton_ : lastModeButton_));
        } else if (n == 6 || n == 7) {
            // For texts 6 and 7 the arrow stands upright near the bottom edge, at y 40. In a
            // window 320 wide that is x 160 for text 6 and x 295 for text 7.
            tutorialArrow_->setRotation(0);
            tutorialArrow_->setPosition(
                g2d::Vec2(n == 6 ? window.width / 2 : window.width - kMoreMenuFromRight, kArrowTop));
        }
    }
    if (tutorialLabel_) tutorialLabel_->setString(texts("TUTO", "TUTO_MYPAGE_" + std::to_string(n)));
}

// --- one-day popup ---------------------------------------------------------------------------------------

g2d::Node* SceneMyPage::addOnedayPanel(bool grow) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = g2d::LayerColor::create(kShade, window.width, window.height);
    // The shade is a button without a handler, as large as the window, so it takes the touches
    // that would otherwise reach the screen below. The panel is its child, so removing the root
    // removes the whole popup. onedayRoot_ is overwritten here, so an earlier popup has to be
    // closed first.
    onedayRoot_ = vu::addButton(this, shade, nullptr, nullptr, g2d::Point(0, 0), kOnedayDepth,
                                vu::kAlignBottom | vu::kAlignLeft, kOnedayRootPriority, true);
    g2d::Sprite* panel =
        vu::addSprite(onedayRoot_, framePicture("popup_ui_2.png"), kOnedayPanelCentre, 1, vu::kAlignCenter);
    if (grow) {
        panel->setScale(kGrowFrom);
        panel->runAction(g2d::ScaleTo::create(kGrowSeconds, 1.0f));
    }
    return panel;
}

void SceneMyPage::addOnedayBar(g2d::Node* panel, float y, const std::string& caption, float size,
                               const g2d::Color3B& colour) {
    // Bar and caption share one centre, the caption one depth higher. A caption longer than the
    // bar's text width is squeezed, which lets translations of any length fit.
    const float x = panel->getContentSize().width / 2;
    vu::addSpriteFrame(panel, "oneday_bar.png", g2d::Point(x, y), 1, vu::kAlignCenter);
    vu::squeezeToWidth(
        vu::addLabel(panel, caption, nullptr, size, colour, g2d::Point(x, y), 2, vu::kAlignCenter),
        kOnedayTextWidth);
}

void SceneMyPage::addOnedayPicture(g2d::Node* panel, const std::string& frame, float y) {
    // The glow turns behind the picture, once in eight seconds; both are centred on the same
    // point.
    const g2d::Point point(panel->getContentSize().width / 2, y);
    g2d::Sprite* glow = vu::addSpriteFrame(panel, "onedayimg_bgeffect.png", point, 1, vu::kAlignCenter);
    glow->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(kTurnSeconds, 360)));
    vu::addSpriteFrame(panel, frame, point, 2, vu::kAlignCenter);
}

void SceneMyPage::openOnedayPopup(bool grow) {
    // Only this first page grows into view. Heights are counted from the panel's middle, so the
    // layout follows the picture's size.
    g2d::Node* panel = addOnedayPanel(grow);
    const float x = panel->getContentSize().width / 2;
    const float middle = panel->getContentSize().height / 2;
    addOnedayBar(panel, middle + 115, texts("SHOP", "EVENT_ONEDAY"), 20, vu::kYellow);
    addOnedayPicture(panel, "onedayimg_1.png", middle + 30);
    addOnedayBar(panel, middle - 70, texts("SHOP", "EVENT_GOLDTICKET5"), 15, vu::kWhite);
    GameData::addBlueButton(panel, texts("SHOP", "EVENT_GETBUTTON"), this,
                            menu_selector(SceneMyPage::cbOnedayEvent_1), g2d::Point(x, middle - 130), 3,
                            vu::kAlignCenter, kOnedayButtonPriority, true);
}

void SceneMyPage::cbOnedayEvent_1(g2d::Ref* /*sender*/) {
    // The first page goes before the second is made, because addOnedayPanel would overwrite the
    // only pointer to it. The new panel appears at full size, so the change reads as a turn of the
    // page.
    closeOnedayPopup();
    g2d::Node* panel = addOnedayPanel(false);
    const float x = panel->getContentSize().width / 2;
    const float middle = panel->getContentSize().height / 2;
    addOnedayBar(panel, middle + 115, texts("SHOP", "EVENT_ONECHANCE"), 20, vu::kYellow);
    addOnedayPicture(panel, "onedayimg_2.png", middle + 35);
    g2d::Sprite* bar =
        vu::addSpriteFrame(panel, "oneday_bar.png", g2d::Point(x, middle - 5), 1, vu::kAlignCenter);
    // Stretches only the bar: the four lines are children of the panel, not of the bar, and keep
    // their shape.
    bar->setScaleY(3.0f);
    const float lineY[] = {20, 40, 60, 80};
    const float lineSize[] = {15, 15, 15, 12};
    for (int i = 0; i < 4; ++i) {
        vu::squeezeToWidth(
            vu::addLabel(panel, texts("SHOP", "EVENT_GEM_" + std::to_string(i + 1)), nullptr, lineSize[i],
                         vu::kWhite, g2d::Point(x, middle - lineY[i]), 2, vu::kAlignCenter),
            kOnedayTextWidth);
    }
    GameData::addBlueButton(
        panel, texts("SHOP", "EVENT_GEM_5"), this, menu_selector(SceneMyPage::cbOnedayEvent_2),
        g2d::Point(x - kOnedayButtonApart, middle - 130), 3, vu::kAlignCenter, kOnedayButtonPriority, true);
    GameData::addBlueButton(
        panel, texts("SHOP", "EVENT_GEM_6"), this, menu_selector(SceneMyPage::cbOnedayEvent_3),
        g2d::Point(x + kOnedayButtonApart, middle - 130), 3, vu::kAlignCenter, kOnedayButtonPriority, true);
}

// The purchase is the shop's: until the shop offers it the player is taken to its gem page.
void SceneMyPage::cbOnedayEvent_2(g2d::Ref* /*sender*/) {
    closeOnedayPopup();
    // Set before the shop scene is built, so that the shop opens on this page and not on the one
    // last used.
    SceneShop::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneShop::scene());
}

// Declining needs no more than closing: onEnter lowered the offer's flag before it opened the
// popup.
void SceneMyPage::cbOnedayEvent_3(g2d::Ref* /*sender*/) {
    closeOnedayPopup();
}

void SceneMyPage::closeOnedayPopup() {
    // The pointer is cleared after the removal, so a second call finds nothing to do and does not
    // touch the removed node.
    if (onedayRoot_ == nullptr) return;
    onedayRoot_->removeFromParentAndCleanup(true);
    onedayRoot_ = nullptr;
}

// --- game service ----------------------------------------------------------------------------------------

// From the button: the host shows its achievements. Called without a sender, the values only go to
// the host's store.
void SceneMyPage::cbGameService(g2d::Ref* sender) {
    // Remembered in a member because the reply comes without the sender: 0 shows the achievements,
    // 1 only stores the values. The loading bar belongs to the visible case; a silent call leaves
    // the screen as it is.
    gameServiceMode_ = sender == nullptr ? 1 : 0;
    if (gameServiceMode_ == 0) vu::showLoadingBar(this);
    // The request is kept so that onExit can cut off its callback if the player leaves before the
    // reply.
    pendingRequest_ = HttpRequest::Event::getAchivementList(
        LoginInfoModel::inst().key, staticSceneMyPage, httpcallback_selector(SceneMyPage::ncbGameService));
}

void SceneMyPage::ncbGameService(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // Dropped before the error check, as the request is finished either way and onExit must not
    // reach for it afterwards.
    pendingRequest_ = nullptr;
    // A failure is only logged: the host is sent nothing, so no stale values go out as new ones.
    if (!error.empty()) {
        ZRLog::log("SceneMyPage::ncbGameService error");
        return;
    }
    const AchievementModel& model = AchievementModel::inst();
    // Entry i holds the counter named by counterKey(i), so the order of the keys is what gives the
    // values their meaning for the host. The figures are read from AchievementModel, not from the
    // reply's data argument. The array lives only until this method returns, so the host has to
    // use or copy it within the call.
    std::array<int, AchievementModel::kCounterCount> values{};
    for (int i = 0; i < AchievementModel::kCounterCount; ++i)
        values[static_cast<std::size_t>(i)] = model.current(AchievementModel::counterKey(i));
    JNIController* host = JNIController::sharedJNIcontroller();
    if (gameServiceMode_ == 1) {
        host->setAchievement(values.data(), AchievementModel::kCounterCount);
    } else {
        host->showAchievement(values.data(), AchievementModel::kCounterCount);
    }
}

// --- developer operations ----------------------------------------------------------------------------------

#ifndef NDEBUG
void SceneMyPage::cbCheatAllClear(g2d::Ref* /*sender*/) {}

void SceneMyPage::cbClearUserData(g2d::Ref* /*sender*/) {
    // Settings and stored documents are removed before the intro scene is built, so that it does
    // not start from the old ones.
    g2d::UserDefault::getInstance()->wipe();
    HttpRequest::ResourceDocu::inst().removeDoc();
    ZR_ENGINE::ZR_Engine::changeScene(SceneIntro::scene());
}

void SceneMyPage::cbRequestAllClearQuest(g2d::Ref* /*sender*/) {
    // Shares pendingRequest_ with the game service, so onExit cuts off this reply in the same way.
    pendingRequest_ = HttpRequest::Common::cheatClearAllQuest(
        LoginInfoModel::inst().key, this, httpcallback_selector(SceneMyPage::ncbAllClearQuest));
}

void SceneMyPage::ncbAllClearQuest(const std::string& error, const Json::Value& /*data*/) {
    pendingRequest_ = nullptr;
    // On success the game goes back to the title screen; after an error the player stays here
    // without a message.
    if (error.empty()) ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}
#endif

}  // namespace KRV

// Home screen: the panel with the counters, the side buttons, the mode buttons and their badges.
#include <string>

#include "Engine/ZR_Engine.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/RaidListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "net/JNIController.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/JumpBy.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/TintTo.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/StrokeLabel.h"
#include "ui/TableNode.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV {

namespace {

constexpr float kPanelHeightMargin = 120;
constexpr float kBackgroundTintSeconds = 0.5f;
constexpr float kCounterRight = 320;
constexpr float kGemFromTop = 88;
constexpr float kGoldFromTop = 110;
constexpr float kCounterIconX = 270;
constexpr float kCounterTextX = 315;
constexpr float kCounterTextSize = 10;
// A side button's right edge starts at 520, slides by -205 to 315 and settles by 5 to rest at 320.
constexpr float kSideStartX = 520;
constexpr float kSideSlide = -205;
constexpr float kSideSettle = 5;
constexpr float kSideSlideSeconds = 0.3f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kSideIconX = -110;
constexpr float kSideTextX = -50;
// The service button comes from the other side: its left edge goes from -93 by 105 to 12, then
// back by 5 to rest at 7.
constexpr float kServiceX = -93;
constexpr float kServiceFromTop = 95;
constexpr float kServiceDelay = 0.5f;
constexpr float kServiceSlide = 105;
constexpr float kServicePressTint = 0.1f;
constexpr float kModeY = 80;
constexpr float kBadgeJump = 5;
constexpr float kModeBadgeSeconds = 0.5f;
constexpr float kCountBadgeSeconds = 0.7f;
constexpr float kCountBadgeSize = 13;
// Measured from the side button's right-middle anchor, so the negative x puts the count near the
// button's left end.
const g2d::Point kCountBadgePlace(-103, -8);
// 5 points in from the quest button's lower-left corner; a button's children sit around its middle.
const g2d::Point kTutorialHandPlace(5, 0);
constexpr float kHandFrameSeconds = 0.1f;
constexpr int kHandFrames = 3;
constexpr int kGooglePlay = 0;
constexpr int kDefaultPriority = -128;
const g2d::Color3B kGemColour(225, 225, 225);
const g2d::Color3B kGoldColour(245, 210, 48);
constexpr const char* kSideSound = "ew_btn_04.mp3";
constexpr const char* kModeSound = "ew_btn_02.mp3";
constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;

// One row of the side menu. fromTop is measured down from the top of the panel, not of the window,
// and delay is the wait in seconds before the row slides in.
struct SideButton {
    float fromTop;
    float delay;
    const char* icon;
    const char* caption;
    g2d::SEL_MenuHandler target;
};

// Rows are 45 points apart and start 0.1 s after one another, which gives the staggered entrance.
// The order matters: sideButtons_ is filled by the same index, and the two constants below pick
// rows by position.
const SideButton kSideButtons[] = {
    {35, 0.1f, "main_mail_icon_down.png", "main_text_btn_mailbox.png",
     menu_selector(SceneTabMenuBase::MoveToGift)},
    {80, 0.2f, "main_notice_icon.png", "main_text_btn_notice.png",
     menu_selector(SceneTabMenuBase::MoveToNotice)},
    {125, 0.3f, "main_social_icon.png", "main_text_btn_social.png",
     menu_selector(SceneTabMenuBase::MoveToSocial)},
    {170, 0.4f, "main_mission_icon.png", "main_text_btn_mission.png",
     menu_selector(SceneTabMenuBase::MoveToMission)},
    {215, 0.5f, "main_dailydungeon_icon.png", "main_text_btn_dailydungeon.png",
     menu_selector(SceneTabMenuBase::MoveToDailyDungeon)},
};
// Row numbers in kSideButtons of the two buttons that carry a count badge. Moving the mailbox or
// social row means changing these too.
constexpr int kGiftButton = 0;
constexpr int kSocialButton = 2;

// Waits, slides past the resting place, then corrects with a short opposite move. Both moves are
// relative, so the node must already stand at its start position, and it ends at start + slide +
// settle.
g2d::FiniteTimeAction* slideIn(float delay, float slide, float settle) {
    return g2d::Sequence::create(g2d::DelayTime::create(delay),
                                 g2d::MoveBy::create(kSideSlideSeconds, g2d::Vec2(slide, 0)),
                                 g2d::MoveBy::create(kSettleSeconds, g2d::Vec2(settle, 0)));
}

// A flag that was never stored reads as false, so the pages that depend on it treat a new player
// as not having opted out.
bool storedFlag(const char* key) {
    return g2d::UserDefault::getInstance()->getBoolForKey(key, false);
}

}  // namespace

// Assembles the home panel. The card and item lists are sorted first, then the parts are added to
// two parents: counters, side buttons and the service button go on sideLayer_, while the mode
// buttons, clock and ticker go straight on the panel.
vu::TableNode* SceneMyPage::createView() {
    UserInfo::instance()->sortCardList(0);
    GameData::getInstance()->sortItemList(0);
    const float windowHeight = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    const float panelHeight = windowHeight - kPanelHeightMargin;
    vu::TableNode* panel = vu::TableNode::create();
    panel->setContentSize(g2d::Size(kDesignWidth, panelHeight));
    // Created before the add calls below, which receive it as their parent. Its z-order of 1 draws
    // it above the mode buttons, which are added to the panel at 0.
    sideLayer_ = g2d::Layer::create();
    panel->addChild(sideLayer_, 1);
    // The background may be missing, in which case the fade to full brightness is skipped.
    if (g2d::Sprite* background = getBackground())
        background->runAction(g2d::TintTo::create(kBackgroundTintSeconds, 255, 255, 255));

    addCounters(sideLayer_, windowHeight);
    addSideButtons(sideLayer_, panelHeight);
    if (JNIController::m_marketInfo == kGooglePlay) addGameServiceButton(sideLayer_, windowHeight);
    addModeButtons(panel);
    addCloseClock(panel);
    showNews(panel, 0);
    return panel;
}

// Heights here count down from the window's top, while the side buttons use the panel's, although
// both share one layer. For a window 480 high the gem counter sits at 480 - 88 = 392, above the
// panel's top edge at 360, and the first side button at 360 - 35 = 325.
void SceneMyPage::addCounters(g2d::Node* layer, float windowHeight) {
    const AccountModel& account = AccountModel::inst();
    struct Counter {
        float fromTop;
        const char* icon;
        int value;
        g2d::Color3B colour;
        g2d::SEL_MenuHandler target;
    };
    // Filled on each call because it copies the current cash and money. The labels made from it
    // are not kept in fields, so the amounts shown are those at the time the panel was built.
    const Counter counters[] = {
        {kGemFromTop, "top_gem_icon.png", account.cash, kGemColour,
         menu_selector(SceneTabMenuBase::MoveToShop_Gem)},
        {kGoldFromTop, "top_gold_icon.png", account.money, kGoldColour,
         menu_selector(SceneTabMenuBase::MoveToShop_Etc)},
    };
    for (const Counter& counter : counters) {
        const float y = windowHeight - counter.fromTop;
        // The whole strip is the button and leads to the matching shop page; the icon and amount
        // are separate nodes on the layer, drawn above it at z-order 1.
        vu::Button* button =
            vu::addButton(layer, framePicture("main_side_btn_bg_mini.png"), this, counter.target,
                          g2d::Point(kCounterRight, y), 0, kMiddleRight, kDefaultPriority, true);
        button->clickSound = kSideSound;
        vu::addSpriteFrame(layer, counter.icon, g2d::Point(kCounterIconX, y), 1, vu::kAlignCenter);
        vu::addLabelWithStroke(layer, GameData::insertCommaK(counter.value), nullptr, kCounterTextSize,
                               vu::kBlack, counter.colour, g2d::Point(kCounterTextX, y), 1, kMiddleRight);
    }
}

// Creates the side menu from the table and keeps the buttons in sideButtons_, which therefore
// needs room for as many entries as the table has rows.
void SceneMyPage::addSideButtons(g2d::Node* layer, float panelHeight) {
    // A button's children sit around its anchor: the side buttons' right-middle corner.
    for (std::size_t i = 0; i < std::size(kSideButtons); ++i) {
        const SideButton& side = kSideButtons[i];
        vu::Button* button = vu::addButton(layer, framePicture("main_side_btn_bg.png"),
                                           framePicture("main_side_btn_bg_down.png"), this, side.target,
                                           g2d::Point(kSideStartX, panelHeight - side.fromTop), 0,
                                           kMiddleRight, kDefaultPriority, true);
        button->clickSound = kSideSound;
        vu::addSpriteFrame(button, side.icon, g2d::Point(kSideIconX, 0), 1, vu::kAlignCenter);
        vu::addSpriteFrame(button, side.caption, g2d::Point(kSideTextX, 0), 1, vu::kAlignCenter);
        button->setName("side_button");
        // The icon and caption are children of the button, so this one action carries them along.
        button->runAction(slideIn(side.delay, kSideSlide, kSideSettle));
        sideButtons_[i] = button;
    }
    // The badges come after the loop because they are attached to finished buttons, and as
    // children they slide in with them.
    showGiftCount(sideButtons_[kGiftButton]);
    showNewsCount(sideButtons_[kSocialButton]);
}

// Both states use the same picture. The pressed copy gets its own sprite, so tinting it towards
// green leaves the normal one unchanged.
void SceneMyPage::addGameServiceButton(g2d::Node* layer, float windowHeight) {
    g2d::Sprite* pressed = framePicture("game_center_icon.png");
    pressed->runAction(g2d::TintTo::create(kServicePressTint, 0, 180, 0));
    gameServiceButton_ = vu::addButton(
        layer, framePicture("game_center_icon.png"), pressed, this, menu_selector(SceneMyPage::cbGameService),
        g2d::Point(kServiceX, windowHeight - kServiceFromTop), 0, kMiddleLeft, kDefaultPriority, true);
    gameServiceButton_->setName("game_service_button");
    gameServiceButton_->runAction(slideIn(kServiceDelay, kServiceSlide, -kSideSettle));
}

// Builds one of the large buttons along the bottom, all at height kModeY. The button is anchored
// at its centre, so the caption at (0, 0) lands in its middle.
vu::Button* SceneMyPage::addModeButton(g2d::Node* panel, float x, const std::string& normal,
                                       const std::string& pressed, const std::string& caption,
                                       g2d::SEL_MenuHandler handler) {
    vu::Button* button = vu::addButton(panel, framePicture(normal), framePicture(pressed), this, handler,
                                       g2d::Point(x, kModeY), 0, vu::kAlignCenter, kDefaultPriority, true);
    button->clickSound = kModeSound;
    vu::addSpriteFrame(button, caption, g2d::Point(0, 0), 1, vu::kAlignCenter);
    return button;
}

// The badge is a child of the panel, not of the button it marks, and z-order 2 keeps it above that
// button.
g2d::Sprite* SceneMyPage::addJumpingBadge(g2d::Node* panel, const std::string& frame,
                                          const g2d::Point& point) {
    g2d::Sprite* badge = vu::addSpriteFrame(panel, frame, point, 2, vu::kAlignCenter);
    // The jump has no net displacement, so repeating it forever does not make the badge drift.
    badge->runAction(
        g2d::RepeatForever::create(g2d::JumpBy::create(kModeBadgeSeconds, g2d::Vec2(0, 0), kBadgeJump, 1)));
    return badge;
}

// Places four buttons 76 points apart, at x 46, 122, 198 and 274. The gate's state chooses its
// pictures and badge, and the tutorial may add a hand to the quest button.
void SceneMyPage::addModeButtons(g2d::Node* panel) {
    const AccountModel& account = AccountModel::inst();
    // The gate picture depends on both the world boss notice and the raid's open state. Anything
    // but kPlain switches the button to its open look; kBoss then selects the boss badge and other
    // values the plain entry badge.
    const GatePicture gate = gatePicture(account.worldBossNotice, RaidListModel::inst().isOpen);
    const bool open = gate != GatePicture::kPlain;
    hellGateButton_ = addModeButton(panel, 46, open ? "main_btn_hell_open.png" : "main_btn_hell.png",
                                    open ? "main_btn_hell_open_down.png" : "main_btn_hell_down.png",
                                    "main_text_btn_hell.png", menu_selector(SceneMyPage::moveToHellDeck));
    // Cleared first, so that with a plain gate the field is null and does not keep a badge from an
    // earlier call.
    gateBadge_ = nullptr;
    if (open) {
        gateBadge_ = addJumpingBadge(
            panel, gate == GatePicture::kBoss ? "main_btn_hell_boss.png" : "main_btn_hell_in.png",
            g2d::Point(46, kModeY));
    }
    vu::Button* quest = addModeButton(panel, 122, "main_btn_quest.png", "main_btn_quest_down.png",
                                      "main_text_btn_quest.png", menu_selector(SceneMyPage::moveToQuest));
    // The quest badge is added whatever the account's state, and its pointer is not kept.
    addJumpingBadge(panel, "main_btn_quest_new.png", g2d::Point(122, kModeY));
    lastModeButton_ =
        addModeButton(panel, 198, "main_btn_devil.png", "main_btn_devil_down.png", "main_text_btn_devil.png",
                      menu_selector(SceneTabMenuBase::MoveToDevilCastle));
    // lastModeButton_ holds the devil button just for this moment; the next statement replaces it
    // with the battle button, so the pointer is saved here for modeButtons_.
    vu::Button* devil = lastModeButton_;
    lastModeButton_ = addModeButton(panel, 274, "main_btn_battle.png", "main_btn_battle_down.png",
                                    "main_text_btn_battle.png", menu_selector(SceneMyPage::moveToBattle));
    // Stored from left to right, in the order the buttons appear on screen.
    modeButtons_ = {hellGateButton_, quest, devil, lastModeButton_};
    if (SceneTuto::saveIndexTutorial == kTutorialGoQuest) {
        // Children are placed relative to the button's middle, so half the size is subtracted to
        // count from its lower-left corner. For a button of 70 by 60 the hand goes to (5 - 35, 0 -
        // 30) = (-30, -30).
        const g2d::Size size = quest->getContentSize();
        addTappingHand(quest, kTutorialHandPlace - g2d::Point(size.width / 2, size.height / 2));
    }
}

// The tapping hand of the tutorial and the ticker.
g2d::Sprite* SceneMyPage::addTappingHand(g2d::Node* parent, const g2d::Point& point) {
    g2d::Sprite* hand = framePicture("hand_click_0.png");
    hand->setPosition(point);
    // Frames 0 to 2 are shown for 0.1 s each. Without an animation the hand is still added and
    // simply stays on its first picture.
    if (g2d::Animate* tapping =
            GameData::makeAnimation("hand_click_%d.png", 0, kHandFrames - 1, kHandFrameSeconds))
        hand->runAction(g2d::RepeatForever::create(tapping));
    parent->addChild(hand, 1);
    return hand;
}

// --- navigation ------------------------------------------------------------------------------------------

void SceneMyPage::moveToQuest(g2d::Ref* /*sender*/) {
    // Stage 0 lets the player through freely, and kTutorialGoQuest is the step that asks for this
    // very tap. At other stages the tap is ignored so that the tutorial cannot be left by this
    // button.
    const int stage = SceneTuto::saveIndexTutorial;
    if (stage != 0 && stage != kTutorialGoQuest) return;
    ZRFlurry::EventLogParameter("MAIN", "BUTTON", "QUEST");
    ZRHasOffers::TrackAction("MAIN_QUEST");
    openPage("SceneWorldMap");
}

void SceneMyPage::moveToHellDeck(g2d::Ref* /*sender*/) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    // Until the flag is stored as true, the tap leads to the introduction page and returns before
    // the tracking calls, so an entry is counted only when the gate itself is opened from here.
    if (!storedFlag("nopopup_hellgate")) {
        openPage("ScenePopupHellGate");
        return;
    }
    ZRFlurry::EventLogParameter("MAIN", "BUTTON", "HELLGATE");
    ZRHasOffers::TrackAction("MAIN_HELLGATE");
    openPage("SceneHellGate");
}

void SceneMyPage::moveToBattle(g2d::Ref* /*sender*/) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    // Same pattern as the hell gate: the popup page comes first unless its flag is set, and
    // tracking covers the direct entry alone.
    if (!storedFlag("nopopup_battle")) {
        openPage("ScenePopupBattle");
        return;
    }
    ZRHasOffers::TrackAction("MAIN_BATTLE");
    ZRFlurry::EventLogParameter("MAIN", "BUTTON", "BATTLE");
    openPage("SceneBattle");
}

// --- badges ----------------------------------------------------------------------------------------------

vu::StrokeLabel* SceneMyPage::addBadge(vu::Button* button, vu::StrokeLabel* previous, int count) {
    // The old label goes first, even when no new one follows, so a count that drops to zero clears
    // the badge. previous must be null or a label that still exists, and the caller has to replace
    // its pointer with the result, which is null when nothing is shown.
    if (previous != nullptr) previous->removeFromParentAndCleanup(true);
    if (button == nullptr || count <= 0) return nullptr;
    vu::StrokeLabel* badge =
        vu::addLabelWithStroke(button, std::to_string(count), nullptr, kCountBadgeSize, vu::kBlack,
                               vu::kWhite, kCountBadgePlace, 2, vu::kAlignCenter);
    badge->setTag(kBadgeTag);
    // A jump of 0.7 s is followed by a rest of 0.7 s, so the badge hops once every 1.4 s.
    badge->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::JumpBy::create(kCountBadgeSeconds, g2d::Vec2(0, 0), kBadgeJump, 1),
                              g2d::DelayTime::create(kCountBadgeSeconds))));
    return badge;
}

void SceneMyPage::showGiftCount(vu::Button* button) {
    // The old badge is passed in and the field overwritten in one step, so the call can be
    // repeated whenever the count changes.
    giftBadge_ = addBadge(button, giftBadge_, GiftListModel::inst().giftCount);
}

void SceneMyPage::showNewsCount(vu::Button* button) {
    newsBadge_ = addBadge(button, newsBadge_, BoardListModel::inst().newCount);
}

}  // namespace KRV

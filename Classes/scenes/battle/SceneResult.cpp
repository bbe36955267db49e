/*
 * Runs the battle result screen from entry to exit. On entry the battle kind and outcome choose a
 * panel, which is shown at once, except after a player-against-player battle: there the server is
 * asked first and its reply picks victory or defeat. The statics carry the outcome in, so they
 * must be set before the screen enters. Once the continue button is added, a touch anywhere leads
 * on to the routing, or to an advice dialog on the first recorded defeat.
 */
#include "scenes/battle/SceneResult.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "battle/ScenePuzzle.h"
#include "data/model/BattleModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/ScenePopupStrong.h"
#include "scenes/events/SceneAchievementReward.h"
#include "ui/Localization.h"
#include "ui/VuHelpers.h"

namespace KRV {

int SceneResult::mode = MODE_WON;
int SceneResult::BattleResult = RESULT_WON;
bool SceneResult::isBattleReward = false;
SceneResult* SceneResult::staticSceneResult = nullptr;

namespace {

constexpr const char* kFirstDefeatKey = "firstdefeat";
constexpr const char* kChallengeCompleteKey = "CHALLENGE_COMPLETE";
constexpr int kMenuTouchPriority = -128;
constexpr int kContinueDepth = 90;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kSkipTextRise = 15;

using vu::text;

void loadSheets() {
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    for (const char* sheet : {"stone.plist", "effect.plist", "reward.plist", "result.plist", "join.plist",
                              "number.plist", "effect_ex.plist", "intro.plist", "common.plist"})
        cache->addSpriteFramesWithFile(sheet);
}

}  // namespace

// Dropping the screen pointer as well makes a battle reply that arrives afterwards return without
// touching any screen.
void SceneResult::resetStatics() {
    mode = MODE_WON;
    BattleResult = RESULT_WON;
    isBattleReward = false;
    staticSceneResult = nullptr;
}

SceneResult* SceneResult::create() {
    return initialisedScreen(new SceneResult(), kName);
}

g2d::Scene* SceneResult::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    if (SceneResult* screen = create()) {
        scene->addChild(screen);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    }
    return scene;
}

// The order of the tests matters. Player against player wins over every outcome, so a leftover
// mode has no effect there. The devil's castle takes over only won, defeat and gave up: with
// MODE_LEVEL_UP (1) it falls through to the switch and gives the LevelUp panel.
SceneResult::Panel SceneResult::panelFor(int gameMode, int outcome) {
    if (gameMode == ScenePuzzle::MODE_PVP) return Panel::PvpRequest;
    const bool ended = outcome == MODE_WON || outcome == MODE_DEFEAT || outcome == MODE_GAVE_UP;
    if (gameMode == ScenePuzzle::MODE_DEVIL && ended) return Panel::Devil;
    switch (outcome) {
        case MODE_WON:
            return Panel::Win;
        case MODE_DEFEAT:
        case MODE_GAVE_UP:
            return Panel::Lose;
        case MODE_LEVEL_UP:
            return Panel::LevelUp;
        case MODE_LAND_CLEARED:
            return Panel::ClearLand;
        // Any other value, such as MODE_PVP_DONE (6) outside player against player, draws nothing.
        default:
            return Panel::None;
    }
}

void SceneResult::onEnter() {
    SceneBase::onEnter();
    ZR_ENGINE::ZR_Sound::GetInstance()->stopBGM();
    staticSceneResult = this;
    setTouchEnabled(true);
    // Must come before a panel is shown, since sprites are looked up by frame name in these
    // sheets.
    loadSheets();
    const Panel chosen = panelFor(ScenePuzzle::gameMode, mode);
    // panel_ stays None until the reply arrives, and this path skips the achievement popup below.
    if (chosen == Panel::PvpRequest) {
        sendBattleResult();
        return;
    }
    showPanel(chosen);
    SceneAchievementReward::SetPopupAchievementClear();
}

void SceneResult::onExit() {
    // Clears the pointer only if it is still this screen's; a newer result screen may have entered
    // already and must keep receiving its reply.
    if (staticSceneResult == this) staticSceneResult = nullptr;
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    SceneBase::onExit();
}

void SceneResult::showPanel(Panel chosen) {
    // Stored before drawing so that cbTitle can replay the same panel.
    panel_ = chosen;
    switch (chosen) {
        case Panel::Win:
            showAnimationWin();
            break;
        case Panel::Lose:
            showAnimationLose();
            break;
        case Panel::Devil:
            showAnimationDevil();
            break;
        case Panel::LevelUp:
            showAnimationLevelUp();
            break;
        case Panel::ClearLand:
            showAnimationClearLand();
            break;
        case Panel::None:
        case Panel::PvpRequest:
            break;
    }
}

void SceneResult::cbTitle(g2d::Ref* /*sender*/) {
    showPanel(panel_);
}

void SceneResult::sendBattleResult() {
    vu::showLoadingBar(this);
    HttpRequest::Battle::getBattleResult(LoginInfoModel::inst().key, BattleResult, this,
                                         httpcallback_selector(SceneResult::ncbBattleResult));
}

// Works on the screen registered last and gives up when there is none. The panel follows
// BattleResult, the same static that was sent with the request, so it must not change while the
// request is under way.
void SceneResult::ncbBattleResult(const std::string& error, const Json::Value& /*data*/) {
    SceneResult* screen = staticSceneResult;
    if (screen == nullptr) return;
    if (!error.empty()) {
        // The shared error dialog has been shown; the routing still leads back to the lobby.
        vu::hideLoadingBar();
        // No panel is drawn after an error, so without this button the player would have no way
        // off the screen.
        screen->addSkipButton();
        return;
    }
    vu::hideLoadingBar();
    if (BattleResult == RESULT_WON) {
        // Matches a streak of exactly 8; a win that makes it 9 does not write the flag again.
        if (BattleModel::inst().myBattleResult.winningStreak == kStreakGoal) {
            g2d::UserDefault* settings = g2d::UserDefault::getInstance();
            settings->setBoolForKey(kChallengeCompleteKey, true);
            settings->flush();
        }
        screen->showPanel(Panel::Win);
    } else {
        screen->showPanel(Panel::Lose);
    }
}

void SceneResult::addSkipButton() {
    // The button is found by name, so a replayed entrance does not stack a second one. Returning
    // here also keeps the handler chosen the first time.
    if (getChildByName(kContinueName) != nullptr) return;
    g2d::SEL_MenuHandler handler = menu_selector(SceneResult::cbOK);
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // Giving up does not count as a first defeat. The flag is saved when the button is built, not
    // when it is pressed, so leaving before the touch still uses up the advice.
    if (mode == MODE_DEFEAT && !settings->getBoolForKey(kFirstDefeatKey, false)) {
        handler = menu_selector(SceneResult::cbFirstDefeat);
        settings->setBoolForKey(kFirstDefeatKey, true);
        settings->flush();
    }
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point centre(window.width / 2, window.height / 2);
    // Fully transparent and as large as the window, which makes the whole screen the touch area.
    g2d::LayerColor* cover = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height);
    vu::Button* button = vu::addButton(this, cover, this, handler, centre, kContinueDepth, vu::kAlignCenter,
                                       kMenuTouchPriority, true);
    if (button) button->setName(kContinueName);
    addContinueArt();
}

void SceneResult::addContinueArt() {
    const g2d::Point bottom(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2, 0);
    vu::addSpriteFrame(this, "effectimg_4.png", bottom, kContinueDepth - 1,
                       vu::kAlignBottom | vu::kAlignHCenter);
    const g2d::Point skipAt = bottom + g2d::Point(0, kSkipTextRise);
    // The text and its glowing copy share one position and sit at depth 89, just under the
    // button's 90. Only the copy fades, half a second out and half a second in, so the text stays
    // readable throughout.
    vu::addSpriteFrame(this, "touchtoskip.png", skipAt, kContinueDepth - 1, vu::kAlignCenter);
    if (g2d::Sprite* glow =
            vu::addSpriteFrame(this, "touchtoskip_ov.png", skipAt, kContinueDepth - 1, vu::kAlignCenter)) {
        glow->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeOut::create(kBlinkSeconds), g2d::FadeIn::create(kBlinkSeconds))));
    }
}

// Accepting opens the ScenePopupStrong screen; declining goes through cbOK, the same routing as an
// ordinary continue.
void SceneResult::cbFirstDefeat(g2d::Ref* /*sender*/) {
    PopupDialog::addSelectDialog(this, text("RESULT", "STRONGWAY_TITLE"), text("RESULT", "STRONGWAY_NOTY"),
                                 this, text("RESULT", "WYRDGEM_BTN_GO"),
                                 menu_selector(SceneResult::cbStrongWay),
                                 text("RESULT", "WYRDGEM_BTN_CANCEL"), menu_selector(SceneResult::cbOK));
}

void SceneResult::cbStrongWay(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(ScenePopupStrong::scene());
}

// Both mode and panel_ are checked because a player-against-player battle can show Win or Lose
// whatever mode holds. An open dialog also blocks the touch, so the talk does not advance behind
// it.
void SceneResult::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    // Only the land-cleared panel reads the screen's own touches; every other panel waits for its
    // continue button.
    if (mode != MODE_LAND_CLEARED || panel_ != Panel::ClearLand || dialogOpen()) return;
    cbNextPrincessTalk(this);
}

}  // namespace KRV

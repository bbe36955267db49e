// Home screen: set-up, entry and exit, and the rules the panel follows.
#include "scenes/entry/SceneMyPage.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "net/JNIController.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/ZRLog.h"

namespace KRV {

SceneMyPage* SceneMyPage::staticSceneMyPage = nullptr;

namespace {

constexpr float kListGap = 5;
// Once stored as true, this setting outlives the process, so the event notice in onEnter is
// weighed at most once until the settings are wiped.
constexpr const char* kEventKeyAlert = "isEventKeyAlert";
// openGuide sends both of these guides to SceneSocialCode; on the review server drawGuide swaps
// them for guide 1, the quest page.
constexpr int kGuideReviewReplaced[] = {8, 10};

// The offer wall's free-gem check starts once per process.
bool freeGemCheckStarted = false;

}  // namespace

// Clearing freeGemCheckStarted as well lets the next onEnter start the gem check again.
void SceneMyPage::resetStatics() {
    staticSceneMyPage = nullptr;
    freeGemCheckStarted = false;
}

// --- rules -----------------------------------------------------------------------------------------------

// The boss picture wins while the boss is fresh news, or once seen while no gate competes with it.
SceneMyPage::GatePicture SceneMyPage::gatePicture(int worldBossFlag, bool gateOpen) {
    if (worldBossFlag == AccountModel::kWorldBossNoticeOpen) return GatePicture::kBoss;
    if (worldBossFlag == AccountModel::kWorldBossNoticeSeen && !gateOpen) return GatePicture::kBoss;
    return gateOpen ? GatePicture::kGate : GatePicture::kPlain;
}

// With base 1000 the gate closes at 8200: at server time 1600 the result is 1000 - 1600 + 7200 =
// 6600, at 8200 it is 0, at 8300 it is -100.
std::int64_t SceneMyPage::gateRemaining(std::int64_t base, std::int64_t serverTime) {
    return base - serverTime + kGateSeconds;
}

// The bound handed over is 22 while the highest guide is 21, so the draw counts on getRandom
// leaving its second argument out. On the review server the draws 1, 8 and 10 all end as guide 1.
int SceneMyPage::drawGuide(bool reviewServer) {
    const int guide = ZR_ENGINE::ZR_Math::getRandom(1, kGuideCount + 1);
    if (!reviewServer) return guide;
    for (int replaced : kGuideReviewReplaced)
        if (guide == replaced) return 1;
    return guide;
}

// Must stay in step with openGuide: the numbers refused here are the ones without a case there.
// Numbers outside 1 to 21, such as 0 or 22, are refused too.
bool SceneMyPage::guideHasTarget(int guide) {
    switch (guide) {
        case 2:
        case 13:
        case 14:
        case 20:
        case 21:
            return false;
        default:
            return guide >= 1 && guide <= kGuideCount;
    }
}

void SceneMyPage::openPage(const char* name) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(name, 0));
}

// Where a target screen has a static mode or menu index, it is set before the screen is built, so
// that the screen starts on the wanted part and not on the one last used.
void SceneMyPage::openGuide(int guide) {
    switch (guide) {
        case 1:
            return openPage("SceneQuest");
        case 3:
        case 5:
        case 18:
            SceneSummon::mode = 0;
            return ZR_ENGINE::ZR_Engine::changeScene(SceneSummon::scene());
        case 4:
            return openPage("SceneSocialInvite");
        case 6:
            return openPage("SceneFAQ");
        case 7:
            return openPage("SceneMission");
        case 8:
        case 10:
            return openPage("SceneSocialCode");
        case 9:
            SceneInvolve::inxMenu = 0;
            return openPage("SceneInvolve");
        case 11:
            return openPage("SceneEnhance");
        case 12:
            return openPage("SceneMedal");
        case 15:
        case 16:
            return openPage("SceneHellGate");
        case 17:
            return openPage("SceneBattle");
        case 19:
            return openPage("SceneCollection");
        default:
            return;
    }
}

// --- set-up ----------------------------------------------------------------------------------------------

SceneMyPage* SceneMyPage::create() {
    return initialisedScreen(new SceneMyPage(), kName);
}

g2d::Scene* SceneMyPage::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyPage::scene);
}

void SceneMyPage::onEnter() {
    // Set before anything else, because cbGameService hands this pointer, not its own object, to
    // the request as the receiver of the reply.
    staticSceneMyPage = this;
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    for (const char* sheet : {"common.plist", "main.plist", "mainpage.plist", "number.plist", "oneday.plist"})
        frames->addSpriteFramesWithFile(sheet);
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    eventKeyAlert_ = settings->getBoolForKey(kEventKeyAlert, false);
    tabIndex = kTabHome;

    GameData* game = GameData::getInstance();
    // The history is emptied before the base class enters and gets this page as its entry
    // afterwards, which makes home the root.
    game->clearPrevPage();
    SceneTabMenuBase::onEnter();
    showTabMenu();
    game->setPrevPage(kName, 0);
    setTouchEnabled(true);
    // Forgotten before a new panel is built, since pointers kept from an earlier entry would name
    // that panel's badges.
    giftBadge_ = missionBadge_ = newsBadge_ = nullptr;

    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    if (g2d::ParticleSystemQuad* leaves = g2d::ParticleSystemQuad::create("ptc_leaf.plist")) {
        leaves->setPosition(g2d::Vec2(window.width / 2, window.height / 2));
        addChild(leaves);
    }
    panelList_ = vu::TableView::create();
    panelList_->initWithSize(g2d::Size(kDesignWidth, window.height - kListHeightMargin));
    panelList_->setGap(kListGap);
    panelList_->setPosition(g2d::Vec2(0, kListY));
    panelList_->setTouchEnabled(false);
    addChild(panelList_);
    // The panel has to stand before either tutorial starts: addQuestTutorial measures the quest
    // button and cbNextTutorial aims its arrow at two others.
    panelList_->push_back(createView());

    if (SceneTuto::saveIndexTutorial == kTutorialGoQuest) addQuestTutorial();
    if (SceneTuto::saveIndexTutorial == kTutorialHome) initTutorial();

    AccountModel& account = AccountModel::inst();
    bool showEventNotice = false;
    // The flag is saved even when openEvent holds the notice back, so that one chance is then used
    // up. While a tutorial runs nothing is saved and the chance is kept for a later entry.
    if (!tutorialRuns() && !eventKeyAlert_) {
        eventKeyAlert_ = true;
        settings->setBoolForKey(kEventKeyAlert, true);
        settings->flush();
        showEventNotice = !account.openEvent;
    }
    // The guard is shared by every instance of the screen, so coming home again does not start a
    // second check.
    if (!freeGemCheckStarted) {
        freeGemCheckStarted = true;
        JNIController::sharedJNIcontroller()->startCheckFreeGem(LoginInfoModel::inst().key);
    }
    // Lowered before the popup opens, so a later visit does not repeat the offer. During a
    // tutorial the flag stays up and the offer waits.
    if (account.onedayEvent.show && !tutorialRuns()) {
        account.onedayEvent.show = false;
        openOnedayPopup(true);
    }
    // Opened last: drawn over the one-day popup, it must also be the first to take a touch (its
    // buttons share the popup's priority, and the later registration goes first).
    if (showEventNotice) {
        vu::Localization* texts = vu::Localization::instance();
        PopupDialog::addAlertDialog(this, texts->getValue("COMMON", "NOTICE"),
                                    texts->getValue("TUTO", "TUTO_POPUP_EVENT_1"));
    }
}

void SceneMyPage::onEnterTransitionDidFinish() {
    g2d::Layer::onEnterTransitionDidFinish();
}

void SceneMyPage::onExit() {
    buttonQueue_.clear();
    // A reply that arrives after the exit would call into a screen that is gone, so the callback
    // is cut off before the pointer is dropped.
    if (pendingRequest_ != nullptr) {
        pendingRequest_->cancelUserCallback();
        pendingRequest_ = nullptr;
    }
    unschedule(schedule_selector(SceneMyPage::tickCloseGateCounter));
    // If another home screen has entered in the meantime, the pointer is already that screen's and
    // must be left alone.
    if (staticSceneMyPage == this) staticSceneMyPage = nullptr;
    SceneTabMenuBase::onExit();
}

void SceneMyPage::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    ZRLog::log("Touched!!");
}

// The root of the history has no page to go back to: the back key closes an open dialog, else asks
// whether to close the game, so a stray press never ends it.
void SceneMyPage::keyBackClicked() {
    GameData* game = GameData::getInstance();
    // Each press deals with one layer: with a dialog open it closes that dialog and returns, and
    // only a press with none open brings up the exit question.
    if (!game->getOpenDialogs().empty()) {
        game->closePopup();
        return;
    }
    vu::Localization* texts = vu::Localization::instance();
    PopupDialog::addConfirmDialog(this, texts->getValue("COMMON", "NOTICE"),
                                  texts->getValue("COMMON", "GAME_EXIT"), this,
                                  menu_selector(SceneMyPage::cbGameExit));
}

void SceneMyPage::cbGameExit(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->gameExit();
}

}  // namespace KRV

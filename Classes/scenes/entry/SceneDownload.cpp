/*
 * Runs the resource update screen, from the first version check to the tutorial or the notices.
 * The updater does the downloading and holds the state; this layer starts it once the transition
 * has finished, then polls it on a timer, drawing progress and opening dialogs as its state asks.
 * Dialog buttons feed back into the updater, and the next poll sees the result. When the updater
 * is done, polling stops and a final step records the new version, loads sheets and tables,
 * settles the tutorial stage and changes scene.
 */
#include "scenes/entry/SceneDownload.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestCommon.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/SceneNotice.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

// Static, so a later visit to this screen in the same run doesn't load the sheets and tables
// again.
bool SceneDownload::isLoadedSprite = false;
// The screen now entered, or null. The request callback handed to the updater goes through this
// pointer because the updater is shared and can outlast a screen.
SceneDownload* SceneDownload::live_ = nullptr;

namespace {

using HttpRequest::ResourceDocu;

constexpr const char* kMarkerFont = "Markerfelt";
constexpr const char* kFirstDownloadKey = "FIRST_DOWNLOAD";
constexpr const char* kFirstDownloadEndKey = "FIRST_DOWNLOAD_END";
const g2d::Color3B kGold(227, 203, 131);

std::string localized(const std::string& group, const std::string& key) {
    return vu::Localization::instance()->getValue(group, key);
}

ResourceDocu& updater() {
    return ResourceDocu::inst();
}

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

// Sets a once-per-device flag and reports it the first time.
void reportOnce(const char* key) {
    // An unset key reads as false, so the first call gets past this line and later ones stop here.
    if (settings()->getBoolForKey(key, false)) return;
    settings()->setBoolForKey(key, true);
    ZRFlurry::EventLogParameter("DOWNLOAD", "FLOW", key);
}

std::int64_t freeStorageMB() {
    const ResourceDocu::Options& options = updater().options();
    // A source set in the updater's options takes precedence over asking the device.
    if (options.freeStorageMB) return options.freeStorageMB();
    return JNIController::sharedJNIcontroller()->getAvailableMemorySize();
}

g2d::Node* dialogParent(g2d::Node* fallback) {
    // Dialogs go on the current layer where there is one, which need not be the download screen
    // itself.
    g2d::Node* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    return layer != nullptr ? layer : fallback;
}

}  // namespace

g2d::Scene* SceneDownload::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneDownload::scene);
}

SceneDownload* SceneDownload::create() {
    auto* layer = new SceneDownload();
    layer->init();
    return g2d::autoreleased(layer);
}

SceneDownload::~SceneDownload() {
    // The comparison matters when a newer screen has already entered: clearing without it would
    // wipe the newer screen's pointer.
    if (live_ == this) live_ = nullptr;
}

// --- view --------------------------------------------------------------------------------------

void SceneDownload::onEnter() {
    SceneBase::onEnter();
    // Set before the updater is started, so a version request it makes finds this screen.
    live_ = this;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    addBackground();
    addProgressBar();
    addTexts();
    reportOnce(kFirstDownloadKey);
}

void SceneDownload::onExit() {
    if (live_ == this) live_ = nullptr;
    SceneBase::onExit();
}

void SceneDownload::keyBackClicked() {
    JNIController::sharedJNIcontroller()->gameExit();
}

void SceneDownload::addBackground() {
    const g2d::Vec2 middle(160, ZR_ENGINE::ZR_Engine::WIN_SIZE.height / 2);
    g2d::Sprite* background = addEntryPicture(this, "main_bg.jpg", middle, 0, vu::kAlignCenter);
    background->setColor(g2d::Color3B(32, 32, 32));
    if (GameData::getInstance()->getRetina() == 0) background->setScale(0.5f);
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    // These sheets go in before addProgressBar and addTexts, which look their pictures up by frame
    // name.
    for (const char* sheet : {"unit.plist", "number.plist", "join.plist", "puzzle.plist"}) {
        frames->addSpriteFramesWithFile(sheet);
    }
}

void SceneDownload::addProgressBar() {
    bar_ = addEntryPicture(this, "hp_top0.png", g2d::Vec2(160, 290), 1, vu::kAlignCenter);
    // The fill hangs by its left edge, so raising its X scale from 0 to 1 stretches it to the
    // right only.
    const g2d::Point barLeft = vu::getPos(bar_, vu::kPosLeft);
    fill_ = addEntryPicture(this, "hp_top1.png", g2d::Vec2(barLeft.x + 9.5f, barLeft.y), 2,
                            vu::kAlignMiddle | vu::kAlignLeft);
    fill_->setScaleX(0);

    const g2d::Point barBottomRight = vu::getPos(bar_, vu::kPosBottomRight);
    percentSign_ =
        vu::addLabel(this, "%", kMarkerFont, 20, vu::kWhite,
                     g2d::Vec2(barBottomRight.x, barBottomRight.y - 20), 2, vu::kAlignTop | vu::kAlignRight);
    percent_ = GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_big_%d.png", -2, false, false, 1);
    // Anchored at the bottom right, the number keeps its right edge 5 units from the percent sign
    // and grows to the left as digits are added.
    percent_->setAnchorPoint(g2d::Vec2(1, 0));
    const g2d::Point signBottomLeft = vu::getPos(percentSign_, vu::kPosBottomLeft);
    percent_->setPosition(g2d::Vec2(signBottomLeft.x - 5, signBottomLeft.y));
    addChild(percent_, 2);
    percent_->setNumber(0);

    const g2d::Point barTopRight = vu::getPos(bar_, vu::kPosTopRight);
    fileCount_ =
        vu::addLabel(this, "", kMarkerFont, 20, vu::kWhite, g2d::Vec2(barTopRight.x, barTopRight.y + 10), 2,
                     vu::kAlignBottom | vu::kAlignRight);
    // A starting position only; showProgress moves the label at each poll to follow the number's
    // width.
    state_ = vu::addLabel(this, "", kMarkerFont, 16, vu::kWhite,
                          g2d::Vec2(signBottomLeft.x - 15, signBottomLeft.y), 2,
                          vu::kAlignBottom | vu::kAlignRight);
}

void SceneDownload::addTexts() {
    g2d::Sprite* header = addEntryPicture(this, "friend_pop_2.png", g2d::Vec2(160, 420), 1, vu::kAlignCenter);
    const g2d::Size headerSize = header->getContentSize();
    vu::addLabel(header, localized("DOWNLOAD", "DESC"), nullptr, 14, kGold,
                 g2d::Vec2(headerSize.width / 2, headerSize.height / 2), 1, vu::kAlignCenter);
    vu::addLabel(this, localized("DOWNLOAD", "CAUTION"), nullptr, 12, vu::kWhite, g2d::Vec2(160, 180),
                 g2d::Size(230, 0), g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);

    addEntryPicture(this, "join_des.png", g2d::Vec2(160, 50), 1, vu::kAlignCenter);
    tip_ = vu::addLabel(this, localized("DOWNLOAD", "TIP1"), nullptr, 10, kGold, g2d::Vec2(180, 50),
                        g2d::Size(160, 50), g2d::TextHAlignment::LEFT, 2, vu::kAlignCenter);
    g2d::Sprite* guide = addEntryPicture(this, "join_ch.png", g2d::Vec2(40, 85), 2, vu::kAlignCenter);
    guide->setScale(0.7f);
}

// --- the run -------------------------------------------------------------------------------------

void SceneDownload::onEnterTransitionDidFinish() {
    SceneBase::onEnterTransitionDidFinish();
    // Wired before update, because update is what may ask for the version document.
    wireVersionRequest();
    updater().update(this);
    schedule(schedule_selector(SceneDownload::updateProgress), kPollSeconds);
    schedule(schedule_selector(SceneDownload::tickPrincessComment), kTipSeconds);
}

// The updater asks for the server's document only when the versions differ; the answer comes here.
void SceneDownload::wireVersionRequest() {
    // The options are copied, changed in one field and set back, so the other fields, such as the
    // storage source, keep their values.
    ResourceDocu::Options options = updater().options();
    // Captures nothing and looks the screen up at call time; capturing this would leave a dangling
    // pointer in the updater once the screen is destroyed.
    options.requestVersionDocu = [] {
        if (live_ != nullptr) {
            live_->requestVersionDocument();
        } else {
            // With no screen entered, the request goes out without a receiver or a loading bar.
            HttpRequest::Common::getResourceDocu(LoginInfoModel::inst().key);
        }
    };
    updater().setOptions(std::move(options));
}

void SceneDownload::requestVersionDocument() {
    // Taken off again in ncbGetResourceDocu, on success and on failure alike.
    vu::showLoadingBar(this);
    HttpRequest::Common::getResourceDocu(LoginInfoModel::inst().key, this,
                                         httpcallback_selector(SceneDownload::ncbGetResourceDocu));
}

// The handler has stored the document when there was one. Without it the updater would wait for ever,
// so a failure offers the request again.
void SceneDownload::ncbGetResourceDocu(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // Nothing more to do on success: the poll in updateProgress picks up the updater's new state.
    if (error.empty()) return;
    PopupDialog::addSelectDialog(
        dialogParent(this), localized("COMMON", "NOTICE"), localized("COMMON", "NETWORK_CONNECT_WARNING"),
        this, localized("BUTTON", "RETRY"), menu_selector(SceneDownload::cbRetryVersionRequest),
        localized("BUTTON", "RELOGIN"), menu_selector(SceneBase::cbReLogin));
}

void SceneDownload::cbRetryVersionRequest(g2d::Ref* /*sender*/) {
    // Goes back through the updater instead of sending the request directly, so the version check
    // is run afresh.
    updater().update(this);
}

void SceneDownload::tickPrincessComment(float /*dt*/) {
    const int tip = ZR_ENGINE::ZR_Math::getRandom(1, kTipCount + 1);
    tip_->setString(localized("DOWNLOAD", "TIP" + std::to_string(tip)));
}

void SceneDownload::updateProgress(float /*dt*/) {
    // Failure is checked first; while it lasts, the later checks and the redraw are skipped.
    if (offerDownloadRetry()) return;
    if (updater().checkStateWaiting()) {
        PopupDialog::addOKDialog(dialogParent(this), localized("COMMON", "NOTICE"),
                                 localized("DOWNLOAD", "CAUTION"), this,
                                 menu_selector(SceneDownload::cbConfirmCaution));
        // Moved on at once, so that the next poll doesn't open a second dialog over this one.
        updater().setState(ResourceDocu::kStateCautionShown);
        return;
    }
    if (updater().checkStateDiskSpaceWaiting()) {
        openDiskSpaceWarning();
        return;
    }
    showProgress();
    if (updater().isDone()) {
        // Polling stops before the final step is queued; otherwise another poll could queue it
        // again. The step runs from the scheduler, not inside this callback.
        unschedule(schedule_selector(SceneDownload::updateProgress));
        scheduleOnce(schedule_selector(SceneDownload::next), 0);
    }
}

// A file kept failing and the run stopped: without this the bar would stand still for ever.
bool SceneDownload::offerDownloadRetry() {
    if (updater().getState() != ResourceDocu::kStateFailed) return false;
    // The dialog is already open. Returning true still holds back the rest of the poll, but no
    // second dialog is added.
    if (failureOffered_) return true;
    failureOffered_ = true;
    vu::hideLoadingBar();
    PopupDialog::addSelectDialog(dialogParent(this), localized("COMMON", "NOTICE"),
                                 localized("COMMON", "NETWORK_CONNECT_WARNING"), this,
                                 localized("BUTTON", "RETRY"), menu_selector(SceneDownload::cbRetryDownload),
                                 localized("BUTTON", "RELOGIN"), menu_selector(SceneBase::cbReLogin));
    return true;
}

// Files that arrived before the failure are kept; the new run fetches the rest.
void SceneDownload::cbRetryDownload(g2d::Ref* /*sender*/) {
    // Cleared before the restart, so a further failure is offered to the player again.
    failureOffered_ = false;
    updater().getServerDocu("", Json::Value());
}

void SceneDownload::openDiskSpaceWarning() {
    // With 500 MB needed and 350 free the text names 150. If space was freed meanwhile, say 600
    // free, the difference of -100 becomes 0.
    const std::int64_t missing = std::max<std::int64_t>(updater().getNeededSpace() - freeStorageMB(), 0);
    PopupDialog::addOKDialog(dialogParent(this), localized("COMMON", "NOTICE"),
                             vu::formatText(localized("DOWNLOAD", "CAUTION_DISK"), {missing}), this,
                             menu_selector(SceneDownload::cbConfirmDiskSpaceCaution));
    updater().setState(ResourceDocu::kStateDiskCautionShown);
}

void SceneDownload::showProgress() {
    ResourceDocu& docu = updater();
    const std::int64_t fileTotal = docu.getFileTotal();
    // The division is done in double and narrowed afterwards, so large totals lose little
    // precision: 50 of 200 gives 0.25. A total of 0, before the files are known, gives an empty
    // bar instead of a division by zero.
    const float share =
        fileTotal > 0 ? static_cast<float>(static_cast<double>(docu.getFileDone()) / fileTotal) : 0.0f;
    // The clamp keeps the fill inside the bar even if the done count overshoots the total. The
    // number beside it comes from the updater's own percentage, not from this share.
    fill_->setScaleX(std::clamp(share, 0.0f, 1.0f));
    percent_->setNumber(docu.getPercent());
    const int state = docu.getState();
    if (state == ResourceDocu::kStateChecking) {
        state_->setString(localized("DOWNLOAD", "FILE_DOWN_PROGRESS"));
    } else if (state == ResourceDocu::kStateUnpacking) {
        state_->setString(localized("DOWNLOAD", "FILE_UNCOMP_PROGRESS"));
    } else {
        state_->setString("");
    }
    // The anchor is at the right edge, so position minus width is the number's left edge. At x 200
    // and width 40 that is 160, and the state text ends at 90. It is worked out anew at each poll
    // because the width changes with the digits.
    const float numberLeft = percent_->getPositionX() - percent_->getContentSize().width;
    vu::setAnchorAlignment(state_, vu::kAlignBottom | vu::kAlignRight,
                           g2d::Vec2(numberLeft - 70, percent_->getPositionY()));
    // Before the updater knows its files there is nothing to count: "0/0" would read as a fault.
    const int files = docu.getFileCount();
    fileCount_->setString(files > 0 ? std::to_string(docu.getFileIndex()) + "/" + std::to_string(files) : "");
}

// The updater has moved on by itself (0, or 4 when storage is short); writing 0 here could hide a
// failure its worker reported meanwhile.
void SceneDownload::cbConfirmCaution(g2d::Ref* /*sender*/) {
    updater().getServerDocu("", Json::Value());
}

void SceneDownload::cbConfirmDiskSpaceCaution(g2d::Ref* /*sender*/) {
    // Measures again after the player has closed the notice, since space may have been freed by
    // then.
    updater().checkRemainSpace();
}

// --- completion ----------------------------------------------------------------------------------

void SceneDownload::next(float /*dt*/) {
    updater().writeServerDocu();
    updater().setState(ResourceDocu::kStateUpToDate);
    reportOnce(kFirstDownloadEndKey);
    GameData::getInstance()->reloadFont();
    loadSheetsAndTablesOnce();
    // Read after the level check inside tutorialStage, which may first reset the stored stage; the
    // same value then feeds both the tutorial's index and the choice of scene.
    const int stage = tutorialStage();
    // Assigned on every pass, so a stage left by an earlier log-in never reaches the battle.
    SceneTuto::saveIndexTutorial = stage;
    GameData::getInstance()->setTutorialGate(0);
    AccountModel::inst().beta = false;
    leave(stage);
}

void SceneDownload::loadSheetsAndTablesOnce() {
    if (isLoadedSprite) return;
    // Set ahead of the loading, so a repeated call returns early.
    isLoadedSprite = true;
    SpriteManager::instance()->loadAll();
    GameData::getInstance()->loadAllMasterData();
}

// A player past level 1 has left the tutorial behind, whatever the device remembers.
int SceneDownload::tutorialStage() {
    if (AccountModel::inst().level > 1) {
        // The reset is written to the settings before storedStage is asked, and flushed so it
        // outlasts this run.
        settings()->setIntegerForKey(kTutorialStageKey, 0);
        settings()->flush();
    }
    return SceneTuto::storedStage();
}

void SceneDownload::leave(int stage) {
    // Cards are sorted for both destinations, items only on the way to the notices. SceneBetaEmail
    // also ends here, so changes affect that road too.
    UserInfo::instance()->sortCardList(0);
    // Any stage other than 0 leads to the tutorial: 3 opens SceneTuto, while 0 goes on to
    // SceneNotice and the news banner.
    if (stage != 0) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneTuto::scene());
        return;
    }
    GameData::getInstance()->sortItemList(0);
    ZR_ENGINE::ZR_Engine::changeScene(SceneNotice::scene());
    JNIController::sharedJNIcontroller()->showNewsBanner(2, 0);
}

}  // namespace KRV

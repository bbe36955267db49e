// The ways out of a battle and the requests it sends while it runs: clear and fail by mode, giving
// up, the continue offer, the turn-over replies with their damage logs, the world boss's special time.
#include <algorithm>
#include <string>

#include "Engine/ZR_Engine.h"
#include "battle/PuzzleDataSource.h"
#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "scenes/events/SceneDevilCastle.h"
#include "data/model/AccountModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/HttpConnector.h"
#include "net/HttpRequest/HttpRequestDayDungeon.h"
#include "net/HttpRequest/HttpRequestDevil.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// Feeds both the check in canContinue and the amount named in the quest offer, so the two agree.
// The castle's price comes from DevilInfoModel instead.
constexpr int kQuestContinueGems = 5;
constexpr int kDepthCaption = 100;
// One below the caption, so the dark strip is drawn behind its words.
constexpr int kDepthCaptionStrip = 99;
// One above the damage banners and rank panels, which are added at 30. The wipe layer shares this
// depth.
constexpr int kDepthDefeatLabel = 31;
// Names the polling callback of offerEndRetry so that it can unschedule itself by the same key.
constexpr const char* kRetryWaitKey = "endRetryWait";

using vu::text;

// Reads the key from the shared model at each call, so a request carries the key as it stands when
// it is built. The reference points into that model.
const std::string& loginKey() {
    return LoginInfoModel::inst().key;
}

int stageIndex() {
    return GameData::getInstance()->getStageIndex();
}

// Null when the list holds no boss. The pointer leads into the list itself, so use it at once and
// do not keep it across a reload of the model.
const WorldBossListNodeModel* currentWorldBoss() {
    const WorldBossListModel& list = WorldBossListModel::inst();
    return list.currentBoss.empty() ? nullptr : &list.currentBoss.front();
}

}  // namespace

// --- clear, fail and give-up -------------------------------------------------------------------------

void ScenePuzzle::sendBattleEnd(bool won) {
    ZRLog::log("ScenePuzzle::sendBattleEnd %s", won ? "win" : "defeat");
    if (gameMode == MODE_PVP) {
        SceneResult::BattleResult = won ? SceneResult::RESULT_WON : SceneResult::RESULT_LOST;
        leaveToResult();
        return;
    }
    if (won)
        sendClear();
    else
        sendFail(false);
}

// SceneResult::mode is not set to won before a request goes out: the clear callbacks do that once
// the server has accepted it. A raid has no request here, so it sets the mode itself and leaves
// directly.
void ScenePuzzle::sendClear() {
    const WorldBossResult& scores = WorldBossResult::inst();
    switch (gameMode) {
        case MODE_QUEST:
            sendEndRequest([this] {
                return HttpRequest::Quest::clear(loginKey(), SceneWorldMap::curWorld, stageIndex(), this,
                                                 httpcallback_selector(ScenePuzzle::ncbClearStage));
            });
            break;
        case MODE_RAID:
            SceneResult::mode = SceneResult::MODE_WON;
            leaveToResult();
            break;
        case MODE_DEVIL: {
            const DevilInfoModel& floor = DevilInfoModel::inst();
            // The sequence and floor number are copied into the closure, because the shared model
            // is read again in prepareNextDevilFloor for the floor that follows.
            sendEndRequest([this, seq = floor.seq, number = floor.floor] {
                return HttpRequest::Devil::clear(loginKey(), seq, number, this,
                                                 httpcallback_selector(ScenePuzzle::ncbClearDevil));
            });
            break;
        }
        case MODE_WORLD_BOSS:
            // A win and a loss against the world boss send the same attackEnd with the same
            // scores. What differs is the callback: ncbClearStage marks the result as won,
            // ncbFailStage keeps the mode set by sendFail.
            sendEndRequest([this, damage = scores.damageCount, blocks = scores.blockCount] {
                return HttpRequest::WorldBoss::attackEnd(loginKey(), damage, blocks, this,
                                                         httpcallback_selector(ScenePuzzle::ncbClearStage));
            });
            break;
        case MODE_DAILY:
            sendEndRequest([this] {
                return HttpRequest::DayDungeon::clear(loginKey(), this,
                                                      httpcallback_selector(ScenePuzzle::ncbClearStage));
            });
            break;
        default:
            leaveToResult();
    }
}

// gaveUp is true when the player quits and false when the battle was lost. The result mode is
// fixed here, before the request, since ncbFailStage leaves without touching it.
void ScenePuzzle::sendFail(bool gaveUp) {
    // A lost quest, raid or daily dungeon counts as a defeat; a castle, a world boss or giving up as
    // failed.
    const bool defeatMode = gameMode == MODE_QUEST || gameMode == MODE_RAID || gameMode == MODE_DAILY;
    // For example, a lost quest gives MODE_DEFEAT, the same quest given up gives MODE_GAVE_UP, and
    // a castle floor gives MODE_GAVE_UP either way.
    SceneResult::mode = defeatMode && !gaveUp ? SceneResult::MODE_DEFEAT : SceneResult::MODE_GAVE_UP;
    const WorldBossResult& scores = WorldBossResult::inst();
    switch (gameMode) {
        case MODE_QUEST:
            sendEndRequest([this] {
                return HttpRequest::Quest::fail(loginKey(), SceneWorldMap::curWorld, stageIndex(), this,
                                                httpcallback_selector(ScenePuzzle::ncbFailStage));
            });
            break;
        case MODE_RAID:
            // Only a first attack is closed on the server; later attacks were counted turn by turn.
            if (!raidFirstAttack) {
                leaveToResult();
                break;
            }
            sendEndRequest([this, key = RaidListGameModel::inst().key] {
                return HttpRequest::Raid::firstAttackEnd(loginKey(), key, this,
                                                         httpcallback_selector(ScenePuzzle::ncbFailStage));
            });
            break;
        case MODE_DEVIL:
            sendEndRequest([this, seq = DevilInfoModel::inst().seq] {
                return HttpRequest::Devil::fail(loginKey(), seq, this,
                                                httpcallback_selector(ScenePuzzle::ncbFailStage));
            });
            break;
        case MODE_WORLD_BOSS:
            sendEndRequest([this, damage = scores.damageCount, blocks = scores.blockCount] {
                return HttpRequest::WorldBoss::attackEnd(loginKey(), damage, blocks, this,
                                                         httpcallback_selector(ScenePuzzle::ncbFailStage));
            });
            break;
        case MODE_DAILY:
            sendEndRequest([this] {
                return HttpRequest::DayDungeon::fail(loginKey(), this,
                                                     httpcallback_selector(ScenePuzzle::ncbFailStage));
            });
            break;
        default:
            leaveToResult();
    }
}

// Sends the closing request of a battle and keeps a way to repeat it. The callable must return the
// connector it sent, because the repeat is built from that connector's host, port, path, body and
// receivers. The reply callbacks hide the loading bar shown here.
void ScenePuzzle::sendEndRequest(const std::function<HttpConnector*()>& send) {
    vu::showLoadingBar(this);
    const HttpConnector* sent = send();
    if (!sent) {
        m_endRequest = nullptr;
        return;
    }
    // Everything is copied out of the connector rather than keeping its pointer, so a retry does
    // not depend on that object still existing. It also repeats the exact body of the first
    // attempt, even if the models have changed since.
    m_endRequest = [host = sent->getHost(), port = sent->getPort(), path = sent->getPath(),
                    body = sent->getBody(), receivers = sent->receivers()] {
        // The constructor takes one receiver, so the first goes in there and the loop adds the
        // others from index 1. With no receivers an empty pair is passed and the loop does not
        // run.
        const HttpCallbackPair first = receivers.empty() ? HttpCallbackPair{} : receivers.front();
        auto* again = new HttpConnector(host, port, path, body, first.target, first.handler);
        for (std::size_t i = 1; i < receivers.size(); ++i)
            again->push_callback(receivers[i].target, receivers[i].handler);
    };
}

void ScenePuzzle::cbQuit(g2d::Ref*) {
    // The quit question is answered from the pause menu: the game must not stay frozen.
    closePauseMenu();
    // The tick and the running chain are stopped before the outcome is set and the request goes
    // out, so the board does not play on while the reply is awaited.
    stopTick();
    cancelChain();
    m_outcome = Outcome::Defeat;
    // PVP has no fail request, so quitting is recorded as a lost match and leads straight to the
    // result page.
    if (gameMode == MODE_PVP) {
        SceneResult::BattleResult = SceneResult::RESULT_LOST;
        leaveToResult();
        return;
    }
    sendFail(true);
}

// Used for quest, daily dungeon and world boss wins. On an error the scene stays and the stored
// request is offered again; the result becomes a win only on an accepted reply.
void ScenePuzzle::ncbClearStage(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        offerEndRetry();
        return;
    }
    SceneResult::mode = SceneResult::MODE_WON;
    leaveToResult();
}

// Leaves SceneResult::mode as sendFail set it, so a defeat and a give-up can share this callback.
void ScenePuzzle::ncbFailStage(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        offerEndRetry();
        return;
    }
    leaveToResult();
}

// Closing a castle floor does not end the run by itself. With the castle all clear it goes to the
// result page; otherwise the next floor's inputs are filled first, and then either the reward page
// or the loading page takes over.
void ScenePuzzle::ncbClearDevil(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        offerEndRetry();
        return;
    }
    gameMode = MODE_DEVIL;
    SceneResult::mode = SceneResult::MODE_WON;
    if (SceneDevilCastle::isAllClear) {
        leaveToResult();
        return;
    }
    // Must come before both scene changes below, since this scene is left by either of them and
    // the battle inputs have to be in place by then.
    prepareNextDevilFloor();
    if (SceneReward::isExist()) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
        return;
    }
    SceneEyeCatch::mode = SceneEyeCatch::kModeLoading;
    ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
}

// Turns the castle data now in DevilInfoModel into battle inputs. A failed fill is logged and does
// not stop the caller from changing the scene.
void ScenePuzzle::prepareNextDevilFloor() {
    if (!QuestBattleInputs::fill(DevilInfoModel::inst()))
        ZRLog::log("ScenePuzzle: the castle's next floor came without areas");
}

// The common exit to the result page. Set SceneResult::mode, or BattleResult for PVP, before
// calling it. The stored request is dropped so that a finished battle cannot be sent again.
void ScenePuzzle::leaveToResult() {
    m_endRequest = nullptr;
    ZR_ENGINE::ZR_Engine::changeScene(SceneResult::scene());
}

// A refused end must not leave the battle stopped for good: once the shared error dialog is gone the
// player may send the same request again or leave as having failed.
void ScenePuzzle::offerEndRetry() {
    schedule(
        [this](float) {
            const PopupDialog* open = GameData::getInstance()->getTopDialog();
            if (open && open->isOpen()) return;
            // Unscheduled before the choice opens; otherwise the poll would go on and offer a
            // second dialog as soon as this one closed.
            unschedule(kRetryWaitKey);
            PopupDialog::addSelectDialog(this, text("COMMON", "NOTICE"), text("PUZZLE", "RETRY_END"), this,
                                         text("BUTTON", "RETRY"), menu_selector(ScenePuzzle::cbRetryEnd),
                                         text("BUTTON", "QUIT"), menu_selector(ScenePuzzle::cbQuitEnd));
        },
        kRetryWaitKey);
}

// Repeats the stored request with its original receivers, so the answer comes back to the same
// callback and a new refusal leads to offerEndRetry again. Without a stored request the press does
// nothing.
void ScenePuzzle::cbRetryEnd(g2d::Ref*) {
    if (!m_endRequest) return;
    vu::showLoadingBar(this);
    m_endRequest();
}

// Leaves without the server having accepted the end. The mode is overwritten, so even a battle
// that was won is shown as given up here.
void ScenePuzzle::cbQuitEnd(g2d::Ref*) {
    SceneResult::mode = SceneResult::MODE_GAVE_UP;
    leaveToResult();
}

// --- defeat and the continue offer ---------------------------------------------------------------------

void ScenePuzzle::cbGiveup() {
    setState(STATE_DEFEAT);
    const g2d::Size win = winSize();
    if (g2d::LabelTTF* label = g2d::LabelTTF::create(text("QUEST", "DEFEAT"), "", 30)) {
        label->setPosition(g2d::Vec2(-win.width / 2, win.height - 50));
        // Starts invisible because FadeIn raises the opacity from nothing over two seconds.
        label->setOpacity(0);
        label->setName(kDefeatLabelName);
        addChild(label, kDepthDefeatLabel);
        label->runAction(g2d::FadeIn::create(2.0f));
    }
    wipeLayer()->runAction(g2d::FadeTo::create(3.0f, 255));
    cancelChain();
}

// The overload with a sender has the signature that dialog buttons need; both forms do the same.
void ScenePuzzle::cbGiveup(g2d::Ref*) {
    cbGiveup();
}

// Creates the wipe on first use and finds it again by TAG_WIPE, so the scene has one wipe layer
// however often this is called. It starts as red with zero opacity, and callers fade it as they
// need.
g2d::LayerColor* ScenePuzzle::wipeLayer() {
    auto* wipe = static_cast<g2d::LayerColor*>(getChildByTag(TAG_WIPE));
    if (wipe) return wipe;
    const g2d::Size win = winSize();
    wipe = g2d::LayerColor::create(g2d::Color4B(255, 0, 0, 0), win.width, win.height);
    addChild(wipe, kDepthDefeatLabel, TAG_WIPE);
    return wipe;
}

// Decides from its arguments alone; the parameter gameMode hides the member of that name. Having
// exactly the price is enough: in a quest 5 gems pass and 4 do not. Modes other than quest and
// castle cannot be continued.
bool ScenePuzzle::canContinue(int gameMode, int gems, int castlePrice) {
    if (gameMode == MODE_QUEST) return gems >= kQuestContinueGems;
    if (gameMode == MODE_DEVIL) return gems >= castlePrice;
    return false;
}

// Entry point when the party's health is gone. Modes without a continue go straight to cbGiveup,
// too few gems lead there through an OK dialog, and otherwise the player chooses between cbRevive
// and cbGiveup.
void ScenePuzzle::cbHealthZero() {
    const int gems = AccountModel::inst().cash;
    const int price = DevilInfoModel::inst().continueGem;
    if (gameMode != MODE_QUEST && gameMode != MODE_DEVIL) {
        cbGiveup();
        return;
    }
    if (!canContinue(gameMode, gems, price)) {
        PopupDialog::addOKDialog(this, text("QUEST", "DEFEAT"), text("PUZZLE", "DIALOG_NOT_ENOUGH_GEM"), this,
                                 menu_selector(ScenePuzzle::cbGiveup));
        return;
    }
    // This node carries the line that shows the gems owned. The caption ends at x -10, the icon
    // sits at 2 and the number starts at 28, so longer text and larger numbers grow away from the
    // icon. A piece that cannot be created is left out.
    g2d::Node* node = g2d::Node::create();
    if (GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1)) {
        number->setNumber(gems);
        number->setColor(g2d::Color3B(255, 255, 0));
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(g2d::Vec2(28, -33));
        node->addChild(number);
    }
    if (g2d::LabelTTF* caption =
            g2d::LabelTTF::create(vu::formatText(text("PUZZLE", "DIALOG_CONTINUE2"), gems), "", 10)) {
        caption->setAnchorPoint(g2d::Vec2(1, 0.5f));
        caption->setPosition(g2d::Vec2(-10, -33));
        node->addChild(caption);
    }
    if (g2d::Sprite* gem = g2d::Sprite::createWithSpriteFrameName("icon_gem.png")) {
        gem->setPosition(g2d::Vec2(2, -35));
        node->addChild(gem);
    }
    const std::string offer = gameMode == MODE_QUEST
                                  ? vu::formatText(text("PUZZLE", "DIALOG_CONTINUE1"), kQuestContinueGems)
                                  : vu::formatText(text("DEVIL", "CONTINUE_GEM_POPUP"), price);
    PopupDialog::addSelectDialogWithNode(this, text("QUEST", "DEFEAT"), offer, node, this,
                                         text("PUZZLE", "CONTINUE"), menu_selector(ScenePuzzle::cbRevive),
                                         text("PUZZLE", "QUIT"), menu_selector(ScenePuzzle::cbGiveup));
}

// Spends nothing locally: the castle and quest requests differ, but both answer to ncbRevive,
// which does the reviving.
void ScenePuzzle::cbRevive(g2d::Ref*) {
    vu::showLoadingBar(this);
    if (gameMode == MODE_DEVIL)
        HttpRequest::Devil::revive(loginKey(), stageIndex(), this,
                                   httpcallback_selector(ScenePuzzle::ncbRevive));
    else
        HttpRequest::Quest::continueQuest(loginKey(), SceneWorldMap::curWorld, stageIndex(), this,
                                          httpcallback_selector(ScenePuzzle::ncbRevive));
}

// A refusal ends in cbGiveup once the dialog is confirmed. On success a castle floor is loaded
// anew, while a quest goes on in this scene through showRevive.
void ScenePuzzle::ncbRevive(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), text("PUZZLE", "DIALOG_NOT_ENOUGH_GEM"),
                                 this, menu_selector(ScenePuzzle::cbGiveup));
        return;
    }
    if (gameMode == MODE_DEVIL) {
        // The floor is rebuilt by the loading page with the party back at full health.
        m_partyHP = m_partyHpMax;
        // The party's health is 64-bit but the castle carries it over as an int, so it is capped
        // before the cast: 3,000,000,000 becomes 2,147,483,647 instead of a wrapped value.
        SceneDevilCastle::curPartyHP = static_cast<int>(std::min<std::int64_t>(m_partyHpMax, INT32_MAX));
        SceneEyeCatch::mode = SceneEyeCatch::kModeLoading;
        ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
        return;
    }
    showRevive();
}

// Resumes a quest in place: the red wipe is faded out if there is one, the turn returns to the
// player and the party is healed by its full maximum.
void ScenePuzzle::showRevive() {
    GameData* game = GameData::getInstance();
    ZRFlurry::EventLogParameter(
        "STAGE_USEGEM",
        vu::formatText("%d_%d_%d", game->getLandIndex(), game->getDungeonIndex(), game->getStageIndex()),
        "REVIVE");
    if (g2d::Node* wipe = getChildByTag(TAG_WIPE)) wipe->runAction(g2d::FadeTo::create(1.0f, 0));
    setState(STATE_PLAYER_TURN);
    healParty(m_partyHpMax);
    showPassingCaption(text("PUZZLE", "REVIVE"));
}

void ScenePuzzle::showPassingCaption(const std::string& words) {
    const g2d::Size win = winSize();
    const g2d::Vec2 at(win.width / 2, win.height / 2 + 60);
    if (g2d::LayerColor* strip = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), win.width, 28)) {
        // Half of the strip's 28 points lie below the caption's centre. In a window 480 high the
        // caption is centred at 300 and the strip covers 286 to 314.
        strip->setPosition(g2d::Vec2(0, at.y - 14));
        addChild(strip, kDepthCaptionStrip);
        strip->runAction(g2d::Sequence::create(g2d::FadeTo::create(0.5f, 128), g2d::DelayTime::create(2.0f),
                                               g2d::FadeTo::create(0.5f, 0), g2d::RemoveSelf::create()));
    }
    if (g2d::LabelTTF* caption = g2d::LabelTTF::create(words, "", 14)) {
        caption->setPosition(at);
        caption->setOpacity(0);
        caption->setName(kPassingCaptionName);
        addChild(caption, kDepthCaption);
        caption->runAction(g2d::Sequence::create(g2d::FadeIn::create(0.5f), g2d::DelayTime::create(2.0f),
                                                 g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
    }
}

// --- turn over -----------------------------------------------------------------------------------------

void ScenePuzzle::ncbTurnOver(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    Unit* boss = enemyUnit[0];
    if (boss && boss->hp <= 0) {
        killBoss();
        return;
    }
    if (error == "10000" || error == "20000") {
        ZRLog::log("error = %s", error.c_str());
        showDamageLog_OverKill();
        return;
    }
    // Any other refusal is only logged: the turn goes on as if it had been counted.
    if (!error.empty())
        ZRLog::log("ScenePuzzle::ncbTurnOver: error = %s, the battle goes on", error.c_str());
    else
        showTurnOver();
    // showTurnOver may have killed the boss through showDamageLog, and that state must not be
    // overwritten by STATE_TURN_END. Modes other than the world boss stop here too.
    if (gameMode != MODE_WORLD_BOSS || m_state == STATE_AREA_CLEARED) return;
    setState(STATE_TURN_END);
    resultAction();
    fillBoard();
    highlightStage();
}

// Marks the boss as defeated and the area as cleared. An empty first enemy slot still clears the
// area.
void ScenePuzzle::killBoss() {
    if (Unit* boss = enemyUnit[0]) boss->setState(Unit::STATE_DEFEATED);
    setState(STATE_AREA_CLEARED);
}

// New raid entries are appended behind those still waiting, so a reply that arrives during a
// banner does not cut it short.
void ScenePuzzle::showTurnOver() {
    if (gameMode == MODE_RAID)
        for (const RaidDamageInfoModel& entry : RaidDamageListModel::inst().damageList)
            m_damageLog.push_back(entry);
    showDamageLog();
}

// Takes over the boss's health from the server's model before showing anything. It runs after a
// turn and again after each raid banner. If the boss is dead it returns early, and raid entries
// still queued are not shown.
void ScenePuzzle::showDamageLog() {
    Unit* boss = enemyUnit[0];
    if (gameMode == MODE_RAID && boss) {
        boss->hp = RaidListGameModel::inst().hp;
        if (boss->hp <= 0) {
            killBoss();
            return;
        }
    } else if (gameMode == MODE_WORLD_BOSS && boss && currentWorldBoss()) {
        boss->hp = WorldBossListModel::inst().currentHp;
        if (boss->hp <= 0) {
            killBoss();
            return;
        }
    }
    if (gameMode == MODE_RAID) {
        showNextDamageBanner();
        return;
    }
    // The rank panels are shown only when the server's damageView option is 0.
    if (gameMode == MODE_WORLD_BOSS && WorldBossListModel::inst().option.damageView == 0) showRankPanels();
}

// Shows the front entry of the queue, one at a time. m_damageLogShown blocks a second start until
// nextDamageLog clears it. The entry stays in the queue while its banner is up, so a size of 1
// below means that this is the last one.
void ScenePuzzle::showNextDamageBanner() {
    if (m_damageLogShown || m_damageLog.empty()) return;
    m_damageLogShown = true;
    const RaidDamageInfoModel& entry = m_damageLog.front();
    // A damage of -1 marks an overkill entry, which gets its own picture and neither name nor
    // number.
    const bool overkill = entry.damage == -1;
    g2d::Sprite* banner =
        g2d::Sprite::createWithSpriteFrameName(overkill ? "overkill_img.png" : "damage_img.png");
    if (!banner) {
        // Without a picture the entry is skipped. Each such step removes one entry, so the calls
        // end when the queue is empty; entry must not be used after this, as it refers to the
        // erased element.
        nextDamageLog();
        return;
    }
    const g2d::Size win = winSize();
    banner->setAnchorPoint(g2d::Vec2(1, 0.5f));
    // The right edge starts 160 beyond the window, and the first move of -160 brings it flush with
    // the window's edge.
    banner->setPosition(g2d::Vec2(win.width + 160, 290));
    banner->setName(kDamageBannerName);
    addChild(banner, 30);
    if (!overkill) {
        if (g2d::LabelTTF* name = g2d::LabelTTF::create(entry.nick, "", 10)) {
            name->setAnchorPoint(g2d::Vec2(1, 0.5f));
            name->setPosition(g2d::Vec2(55, 23));
            banner->addChild(name);
        }
        if (GxLabelNumber* number =
                GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_big_%d.png", 0, false, false, 1)) {
            number->setNumber(entry.damage);
            number->setScale(0.8f);
            number->setAnchorPoint(g2d::Vec2(0, 0.5f));
            number->setPosition(g2d::Vec2(65, 15));
            banner->addChild(number);
        }
    }
    auto next = g2d::CallFunc::create([this] { nextDamageLog(); });
    // With more entries waiting, the next banner is started after 1.4 seconds, when this one has
    // moved up by 30 and freed its place, so the two overlap briefly. The last banner stays longer
    // and folds up before the queue is advanced.
    if (m_damageLog.size() > 1)
        banner->runAction(g2d::Sequence::create(g2d::MoveBy::create(0.4f, g2d::Vec2(-160, 0)),
                                                g2d::DelayTime::create(0.6f),
                                                g2d::MoveBy::create(0.4f, g2d::Vec2(0, 30)), next,
                                                g2d::ScaleTo::create(0.2f, 1, 0), g2d::RemoveSelf::create()));
    else
        banner->runAction(
            g2d::Sequence::create(g2d::MoveBy::create(0.4f, g2d::Vec2(-160, 0)), g2d::DelayTime::create(1.0f),
                                  g2d::ScaleTo::create(0.2f, 1, 0), next, g2d::RemoveSelf::create()));
}

// Advances the raid queue. It may already be empty, because an overkill clears it while a banner
// is still running. The flag must be reset before showDamageLog, or the next banner would be
// refused.
void ScenePuzzle::nextDamageLog() {
    if (!m_damageLog.empty()) m_damageLog.erase(m_damageLog.begin());
    m_damageLogShown = false;
    showDamageLog();
}

// Ends the boss at once: waiting entries are dropped and its health is set to zero before
// killBoss. The banner is decoration, so the battle is already settled when the picture cannot be
// created.
void ScenePuzzle::showDamageLog_OverKill() {
    m_damageLog.clear();
    if (Unit* boss = enemyUnit[0]) boss->hp = 0;
    killBoss();
    g2d::Sprite* banner = g2d::Sprite::createWithSpriteFrameName("overkill_img.png");
    if (!banner) return;
    banner->setAnchorPoint(g2d::Vec2(1, 0.5f));
    banner->setPosition(g2d::Vec2(winSize().width + 160, 290));
    banner->setName(kOverkillBannerName);
    addChild(banner, 30);
    banner->runAction(g2d::Sequence::create(g2d::MoveBy::create(0.4f, g2d::Vec2(-160, 0)),
                                            g2d::DelayTime::create(2.0f), g2d::ScaleTo::create(0.2f, 1, 0),
                                            g2d::RemoveSelf::create()));
}

// Slides in the damage and block ranks and starts counting after 0.5 seconds, when the 0.2 second
// slide is over. Counting begins at the ranks last shown, which are kept in members between turns.
void ScenePuzzle::showRankPanels() {
    const g2d::Size win = winSize();
    auto panel = [&](const char* frame, float y, int rank, g2d::RefPtr<GxLabelNumber>& label) {
        g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return static_cast<g2d::Sprite*>(nullptr);
        sprite->setAnchorPoint(g2d::Vec2(1, 0.5f));
        // A negative y asks for the place one panel height above 290, which puts the damage panel
        // over the block panel. The height is known only once the sprite exists.
        sprite->setPosition(g2d::Vec2(win.width + 160, y < 0 ? 290 + sprite->getContentSize().height : y));
        addChild(sprite, 30);
        if (GxLabelNumber* number =
                GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_mid_%d.png", 0, false, false, 1)) {
            // The number shown is never below 1, even when the stored rank is zero or negative.
            number->setNumber(std::max(rank, 1));
            number->setAnchorPoint(g2d::Vec2(1, 0.5f));
            number->setPosition(g2d::Vec2(145, 15));
            sprite->addChild(number);
            label = number;
        }
        sprite->runAction(g2d::MoveBy::create(0.2f, g2d::Vec2(-160, 0)));
        return sprite;
    };
    m_rankPanels[0] = panel("hellboss_rank_damage.png", -1, m_shownDamageRank, m_rankLabels[0]);
    m_rankPanels[1] = panel("hellboss_rank_block.png", 290, m_shownBlockRank, m_rankLabels[1]);
    runAction(g2d::Sequence::create(g2d::DelayTime::create(0.5f),
                                    g2d::CallFunc::create([this] { rankCountLoop(); })));
}

// Calls itself through a short delay until both shown ranks equal the server's. Each pass moves
// each unfinished rank by one digit step, so one may stop earlier than the other.
void ScenePuzzle::rankCountLoop() {
    const WorldBossResult& scores = WorldBossResult::inst();
    const bool damageDone = m_shownDamageRank == scores.damageRank;
    const bool blockDone = m_shownBlockRank == scores.blockRank;
    if (damageDone && blockDone) {
        for (g2d::RefPtr<g2d::Sprite>& panel : m_rankPanels) {
            if (panel)
                panel->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.0f),
                                                       g2d::MoveBy::create(0.2f, g2d::Vec2(200, 0)),
                                                       g2d::RemoveSelf::create()));
            // Drops only this scene's extra reference. The panel is still a child of the scene and
            // slides out before it removes itself.
            panel = nullptr;
        }
        return;
    }
    if (!damageDone) m_shownDamageRank = calcCounting(m_shownDamageRank, scores.damageRank);
    if (!blockDone) m_shownBlockRank = calcCounting(m_shownBlockRank, scores.blockRank);
    if (m_rankLabels[0]) m_rankLabels[0]->setNumber(std::max(m_shownDamageRank, 1));
    if (m_rankLabels[1]) m_rankLabels[1]->setNumber(std::max(m_shownBlockRank, 1));
    runAction(g2d::Sequence::create(g2d::DelayTime::create(0.005f),
                                    g2d::CallFunc::create([this] { rankCountLoop(); })));
}

// Returns the next value to show on the way to the target, changing one digit at a time from the
// right without a carry. From 19 to 21 it gives 10, 11 and then 21; from 23 to 1 it gives 22, 21
// and then 1. A negative value on either side jumps straight to the target.
int ScenePuzzle::calcCounting(int from, int to) {
    if (from == to || from < 0 || to < 0) return to < 0 || from < 0 ? to : from;
    std::int64_t result = 0;
    std::int64_t place = 1;
    std::int64_t a = from;
    std::int64_t b = to;
    while (a > 0 || b > 0) {
        const std::int64_t da = a % 10;
        const std::int64_t db = b % 10;
        if (da != db) {
            if (b == 0) return to;  // the target has no digit here: what matched so far is the target
            // One step up, or one down written as adding 9, both modulo 10: up turns 9 into 0,
            // down turns 0 into 9.
            const std::int64_t stepped = from < to ? (da + 1) % 10 : (da + 9) % 10;
            // Puts the number together again from the untouched higher digits, the stepped digit
            // and the lower digits that already match. For 3 on the way to 23 that is 0 + 1 * 10 +
            // 3 = 13.
            return static_cast<int>((a / 10) * place * 10 + stepped * place + result);
        }
        result += da * place;
        place *= 10;
        a /= 10;
        b /= 10;
    }
    return to;
}

// --- world-boss special time ---------------------------------------------------------------------------

void ScenePuzzle::dialogSpecialTime() {
    m_specialTimeReady = false;
    const WorldBossListModel& list = WorldBossListModel::inst();
    const int gems = AccountModel::inst().cash;
    if (gameMode != MODE_WORLD_BOSS || isSpecialTime || gems < list.timeAttackGem) return;
    setState(STATE_SPECIAL_TIME);
    g2d::Node* node = g2d::Node::create();
    if (GxLabelNumber* price =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1)) {
        price->setNumber(list.timeAttackGem);
        price->setColor(g2d::Color3B(255, 255, 0));
        price->setAnchorPoint(g2d::Vec2(0, 0.5f));
        price->setPosition(g2d::Vec2(5, -25));
        node->addChild(price);
    }
    if (g2d::Sprite* gem = g2d::Sprite::createWithSpriteFrameName("icon_gem.png")) {
        gem->setPosition(g2d::Vec2(-20, -25));
        node->addChild(gem);
    }
    // Falls back to 1 when the list has no attack entry, so the text below still has a number to
    // show.
    const int gemAttack = list.attackPlus.empty() ? 1 : list.attackPlus.front().attack;
    auto line = [node](const std::string& words, float y, const g2d::Color3B& colour) {
        if (g2d::LabelTTF* label = g2d::LabelTTF::create(words, "", 10)) {
            label->setColor(colour);
            label->setPosition(g2d::Vec2(0, y));
            node->addChild(label);
        }
    };
    const g2d::Color3B white(255, 255, 255);
    line(vu::formatText(text("WORLDBOSS", "SPECIAL_TIME_COMBO"), list.timeAttackCombo), 50, white);
    line(vu::formatText(text("WORLDBOSS", "SPECIAL_TIME_DES"), list.timeAttackTime), 20,
         g2d::Color3B(255, 255, 0));
    // The second number is twice the first, matching the factor 2 that ncbSpecialTime sets: an
    // attack of 3 is shown with 6.
    line(vu::formatText(text("WORLDBOSS", "SPECIAL_TIME_DES2"), gemAttack, gemAttack * 2), 3, white);
    line(vu::formatText(text("WORLDBOSS", "MY_GEM"), gems), -50, white);
    PopupDialog::addSelectDialogWithNode(this, text("WORLDBOSS", "SPECIAL_TIME"), "", node, this,
                                         text("COMMON", "OK"), menu_selector(ScenePuzzle::cbSpecialTime),
                                         text("COMMON", "CANCEL"),
                                         menu_selector(ScenePuzzle::cbDialogSpecialTimeCancel));
}

void ScenePuzzle::cbSpecialTime(g2d::Ref*) {
    vu::showLoadingBar(this);
    HttpRequest::WorldBoss::specialTime(loginKey(), this, httpcallback_selector(ScenePuzzle::ncbSpecialTime));
}

// The enemy's turn resumes before the error check, so a refusal does not leave the battle waiting
// in STATE_SPECIAL_TIME. The double damage and the flag that stops a further offer are set only on
// success.
void ScenePuzzle::ncbSpecialTime(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    setState(STATE_ENEMY_TURN);
    if (!error.empty()) {
        PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("PUZZLE", "DIALOG_NOT_ENOUGH_GEM"));
        return;
    }
    wbSpecialTimeDamageX = 2;
    isSpecialTime = true;
}

// Declining changes nothing but the state, which must leave STATE_SPECIAL_TIME for the battle to
// go on.
void ScenePuzzle::cbDialogSpecialTimeCancel(g2d::Ref*) {
    setState(STATE_ENEMY_TURN);
}

}  // namespace KRV

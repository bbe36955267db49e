/*
 * Carries out an input script on the desktop host, frame by frame. Commands that are due run in
 * order; one that needs several frames becomes a Step, kept in running_, and beforeFrame takes no
 * further commands until it reports Done or Failed. The steps read the battle through ScriptBattle
 * and act through the host's touches and taps. A step that fails fills in a reason, which is
 * recorded with its command and ends the script. A tutorial battle also sets the global tutorial
 * index, which goes back to 0 once that battle has left the screen.
 */
#include "host/desktop/ScriptPlayer.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "Engine/ZR_Engine.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "frame/PageFactories.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "net/RewardObject.h"
#include "platform/engine/base/Director.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneCelebration.h"
#include "ui/Localization.h"

namespace krvhost {

namespace {

using Command = InputScript::Command;
using Kind = Command::Kind;
using Result = ScriptPlayer::Step::Result;
using KRV::ScenePuzzle;

std::string cellList(const std::vector<int>& codes) {
    std::string text;
    for (int code : codes) {
        if (!text.empty()) text += ' ';
        text += std::to_string(code);
    }
    return text.empty() ? "none" : text;
}

// Finger down at the start, moved in even steps, up at the end: frames + 1 steps.
class DragSteps : public ScriptPlayer::Step {
  public:
    explicit DragSteps(const Command& command) : command_(command) {}
    // The end point falls on step number frames: a drag from x 100 to 200 over 4 frames goes down
    // at 100, moves through 125, 150 and 175, and lifts at 200. No separate move is sent to the
    // end point, since the lift carries it. The frame count must be at least 1, as it is the
    // divisor.
    Result next(DesktopHost& host, std::string&) override {
        const float t = static_cast<float>(step_) / static_cast<float>(command_.frames);
        const float x = command_.x + (command_.x2 - command_.x) * t;
        const float y = command_.y + (command_.y2 - command_.y) * t;
        if (step_ == 0) {
            host.log().add("input", "drag", command_.line);
            host.touchDown(x, y);
        } else if (step_ < command_.frames) {
            host.touchMove(x, y);
        } else {
            host.touchUp(x, y);
            return Result::Done;
        }
        ++step_;
        return Result::Going;
    }

  private:
    Command command_;
    int step_ = 0;
};

// A finger traced through board cells once the board waits for the player, one cell a frame. With
// checking on, the battle must have taken exactly those cells before the finger lifts.
class TraceSteps : public ScriptPlayer::Step {
  public:
    TraceSteps(std::vector<int> cells, bool check) : cells_(std::move(cells)), check_(check) {}
    // Runs in phases told apart by step_: at 0 it waits for the board, then each call touches one
    // cell, and a last call lifts the finger. Three cells thus need four calls once the board is
    // ready. If the battle leaves the screen before the lift, the trace fails.
    Result next(DesktopHost& host, std::string& failure) override {
        ScenePuzzle* battle = ScriptBattle::running();
        if (!battle) {
            failure = "no battle is on screen";
            return Result::Failed;
        }
        // A tap may also give a tool its target; a chain needs the player's turn. What holds the battle
        // first (a new monster, a notice) is answered as a player would.
        g2d::Node* answer = step_ == 0 ? ScriptBattle::answerNode(battle) : nullptr;
        // The answer is tapped only after it has been seen for kAnswerFrames frames, and the count
        // then starts again, which gives a dialog time to show and to react between taps.
        if (answer && ++answerWait_ >= ScriptPlayer::kAnswerFrames) {
            answerWait_ = 0;
            host.tapNode(answer);
        }
        const bool ready =
            !answer && (check_ ? ScriptBattle::waitsForChain(battle) : ScriptBattle::takesTouches(battle));
        // Readiness matters only before the first touch; once the finger is down, the trace goes
        // on whatever the board reports. Frames spent on answers count as waiting too, so a battle
        // that keeps raising dialogs still runs into the limit.
        if (step_ == 0 && !ready) {
            if (++waited_ <= ScriptPlayer::kBoardWaitFrames) return Result::Going;
            failure = "the board did not wait for the player within " +
                      std::to_string(ScriptPlayer::kBoardWaitFrames) + " frames";
            return Result::Failed;
        }
        if (step_ < cells_.size()) {
            // Looked up afresh for each cell, so the finger goes to where the block is now. An
            // empty cell fails the trace, because there is no block to take a position from.
            const KRV::Block* block = ScriptBattle::blockAt(battle, cells_[step_]);
            if (!block) {
                failure = "cell " + std::to_string(cells_[step_]) + " holds no block";
                return Result::Failed;
            }
            last_ = ScriptBattle::onScreen(battle, block);
            if (step_++ == 0)
                host.touchDown(last_.x, last_.y);
            else
                host.touchMove(last_.x, last_.y);
            return Result::Going;
        }
        // Copied before touchUp, so whatever the lift does to the battle's chain cannot change the
        // comparison. Order counts as well: 62 61 taken for 61 62 is a mismatch.
        const std::vector<int> taken = ScriptBattle::codesOf(battle->chainBlocks());
        host.touchUp(last_.x, last_.y);
        if (check_ && taken != cells_) {
            failure = "the battle took cells " + cellList(taken) + ", not " + cellList(cells_);
            return Result::Failed;
        }
        return Result::Done;
    }

  private:
    std::vector<int> cells_;
    bool check_;
    // The number of cells already touched, and so the index of the next one; 0 means the finger is
    // not down yet.
    std::size_t step_ = 0;
    int waited_ = 0;
    int answerWait_ = 0;
    g2d::Vec2 last_;
};

// Chains found on the board, traced until the battle is over and has left its screen.
class PlayBattleSteps : public ScriptPlayer::Step {
  public:
    explicit PlayBattleSteps(int maxFrames) : maxFrames_(maxFrames) {}
    // The cases are tried in a fixed order: carry on a running trace, answer what holds the
    // battle, follow the tutorial, and only then look for a new chain. Because the trace comes
    // first, answers wait until the finger has lifted.
    Result next(DesktopHost& host, std::string& failure) override {
        ScenePuzzle* battle = ScriptBattle::running();
        // frames_ is still 0 on the first call alone, so a missing battle is an error at the start
        // but the expected end later on.
        if (frames_ == 0 && !battle) {
            failure = "no battle is on screen";
            return Result::Failed;
        }
        // The battle has left: the verb ends on the screen it left to, the result page as a rule.
        if (!battle) return Result::Done;
        if (++frames_ > maxFrames_) {
            failure =
                "the battle did not end within " + std::to_string(maxFrames_) + " frames (" +
                std::to_string(chains_) + " chains traced" +
                (battle->inTutorial() ? ", at tutorial step " + std::to_string(battle->tutorialStep()) : "") +
                ")";
            return Result::Failed;
        }
        shootOpponentMoments(host, battle);
        if (trace_) {
            const Result traced = trace_->next(host, failure);
            // A finished trace is dropped while the verb goes on, so its Done is turned into Going
            // here; only a failed trace ends the verb.
            if (traced != Result::Going) trace_.reset();
            return traced == Result::Failed ? Result::Failed : Result::Going;
        }
        if (battle->outcome() != ScenePuzzle::Outcome::None) noteEnd(host, battle);
        if (g2d::Node* answer = ScriptBattle::answerNode(battle)) {
            // A dialog holds the battle: answered as a player would, once it has had time to show.
            if (++answerWait_ >= ScriptPlayer::kAnswerFrames) {
                answerWait_ = 0;
                if (battle->getState() == ScenePuzzle::STATE_COMBO_TUTORIAL)
                    shotOnce(host, "combo-tutorial-page-" + std::to_string(battle->tutorialStep()));
                if (battle->inTutorial() && battle->tutorialStep() == ScenePuzzle::kTreasureTipStep)
                    shotOnce(host, "tutorial-treasure-tip");
                host.tapNode(answer);
            }
            return Result::Going;
        }
        answerWait_ = 0;
        if (battle->inTutorial()) return followTutorial(host, battle, failure);
        if (!ScriptBattle::waitsForChain(battle)) return Result::Going;
        const std::vector<int> chain = ScriptBattle::codesOf(ScriptBattle::findChain(battle));
        if (chain.empty()) return Result::Going;  // the battle refills a board without moves
        ++chains_;
        // Unchecked, so a chain the battle takes differently does not end the verb; the next turn
        // simply searches the board again. The first call puts the finger down in this same frame.
        trace_ = std::make_unique<TraceSteps>(chain, false);
        return trace_->next(host, failure) == Result::Failed ? Result::Failed : Result::Going;
    }

  private:
    // The tutorial's own chain, box, aim or skill, once its step has had time to show.
    Result followTutorial(DesktopHost& host, ScenePuzzle* battle, std::string& failure) {
        // An open skill dialog comes before the step's own move. The wait starts over after each
        // try, so the button is not tapped on every frame while the dialog is up; if no usable
        // button shows, nothing is tapped and the wait runs again.
        if (battle->skillDialogRoot()) {
            if (++tutorialWait_ < ScriptPlayer::kAnswerFrames) return Result::Going;
            tutorialWait_ = 0;
            shotOnce(host, "tutorial-skill-dialog");
            if (g2d::Node* use = ScriptBattle::buttonShowing("BUTTON", "USE_SKILL")) host.tapNode(use);
            return Result::Going;
        }
        const ScriptBattle::TutorialMove move = ScriptBattle::tutorialMove(battle);
        const bool chain = !move.chain.empty() && ScriptBattle::waitsForChain(battle);
        if (!chain && !move.node && !move.unit) {
            // Reset here, so the wait counts frames in a row in which the tutorial step has
            // something for the finger to do.
            tutorialWait_ = 0;
            return Result::Going;
        }
        if (++tutorialWait_ < ScriptPlayer::kAnswerFrames) return Result::Going;
        tutorialWait_ = 0;
        shotOnce(host, "tutorial-step-" + std::to_string(battle->tutorialStep()));
        if (chain) {
            ++chains_;
            trace_ = std::make_unique<TraceSteps>(move.chain, false);
            return trace_->next(host, failure) == Result::Failed ? Result::Failed : Result::Going;
        }
        host.log().add("input", "tutorial", "step " + std::to_string(battle->tutorialStep()));
        if (move.node) {
            host.tapNode(move.node);
        } else {
            const g2d::Vec2 at = ScriptBattle::onScreen(battle, move.unit);
            host.tap(at.x, at.y);
        }
        return Result::Going;
    }

    // Moments of a battle against another player that pass without the finger: the opponent halfway
    // through its chain, a battle skill's banner in, the end.
    void shootOpponentMoments(DesktopHost& host, ScenePuzzle* battle) {
        if (ScenePuzzle::gameMode != ScenePuzzle::MODE_PVP) return;
        if (battle->isAIActive() && battle->chainBlocks().size() >= 3) shotOnce(host, "pvp-opponent-tracing");
        const int state = battle->getState();
        // The state must have run to tick 9 first, so the shot is not taken in the first moments
        // of the end. The condition can hold for many frames, and shotOnce drops the repeats.
        if ((state == ScenePuzzle::STATE_PVP_WON || state == ScenePuzzle::STATE_PVP_LOST) &&
            battle->stateTick() >= 9)
            shotOnce(host, "pvp-battle-end");
    }

    // Each tutorial step, combo page and dialog is shot once, as it waits for the finger.
    void shotOnce(DesktopHost& host, const std::string& name) {
        if (shots_.insert(name).second) host.takeShot(name);
    }

    void noteEnd(DesktopHost& host, ScenePuzzle* battle) {
        // This is called again on later frames while the battle is still on screen, so only the
        // first call writes the note. frames_ is at least 1 by then, which lets 0 stand for not
        // noted yet.
        if (endFrame_ != 0) return;
        endFrame_ = frames_;
        const bool won = battle->outcome() == ScenePuzzle::Outcome::Victory;
        host.log().add("note", "battle",
                       std::string(won ? "victory" : "defeat") + " after " + std::to_string(chains_) +
                           " chains, " + std::to_string(frames_) + " frames");
    }

    int maxFrames_;
    int frames_ = 0;
    int endFrame_ = 0;
    int answerWait_ = 0;
    int chains_ = 0;
    int tutorialWait_ = 0;
    std::set<std::string> shots_;
    std::unique_ptr<TraceSteps> trace_;
};

// A battle opened against the demo world: the mode's attack (a quest on its stage), its reply, then
// the battle; done once it is the running screen.
class BattleStartSteps : public ScriptPlayer::Step {
  public:
    // The number is a stage id for a quest or the tutorial, and is handed on as the level for the
    // other modes.
    BattleStartSteps(std::string mode, int stageOrLevel, std::vector<int> items = {})
        : mode_(std::move(mode)), number_(stageOrLevel), items_(std::move(items)) {}
    // Moves through the phases one call at a time: boss list, attack, reply, scene change, then
    // waiting for the battle to be the running screen. The phase flags are set once and not
    // cleared, so no request is sent twice.
    Result next(DesktopHost& host, std::string& failure) override {
        if (mode_ == "worldboss" && !listed_) return takeList(failure);
        if (!attacked_) return attack(host, failure);
        if (!started_) {
            if (!hasReply()) return waitFor(kReplyFrames, "the attack got no reply", failure);
            if (!start(failure)) return Result::Failed;
            started_ = true;
            // The reply and the battle's appearance each have their own frame limit, so the count
            // starts again for the second wait.
            waited_ = 0;
            return Result::Going;
        }
        if (ScriptBattle::running()) return Result::Done;
        return waitFor(ScriptPlayer::kBattleStartFrames, "the battle did not come on screen", failure);
    }

  private:
    // The tutorial's battle is the quest on the first stage with the tutorial running.
    bool tutorial() const { return mode_ == "tutorial"; }
    bool quest() const { return mode_ == "quest" || tutorial(); }
    bool hasReply() const {
        // stage_ holds a value by now, because attack fails the step when the demo world has no
        // such stage.
        return quest() ? ScriptBattle::hasQuestReply(*stage_) : ScriptBattle::hasModeReply(mode_);
    }
    // The tutorial index has to be set before startQuest, which builds and shows the battle scene.
    // ScriptPlayer::endTutorialBattle sets it back to 0 after the battle.
    bool start(std::string& failure) const {
        // The battle reads the tutorial index as it opens.
        if (tutorial()) KRV::SceneTuto::saveIndexTutorial = kTutorialBattleIndex;
        return quest() ? ScriptBattle::startQuest(*stage_, failure) : ScriptBattle::startMode(mode_, failure);
    }

    Result attack(DesktopHost& host, std::string& failure) {
        attacked_ = true;
        if (!quest()) {
            ScriptBattle::attackMode(mode_, number_, items_);
            std::string what = mode_;
            // The number is logged only when it is positive: daily with level 2 becomes "daily 2",
            // and pvp with number 0 and items 5 and 7 becomes "pvp 5 7".
            if (number_ > 0) what.append(" ").append(std::to_string(number_));
            for (int item : items_) what.append(" ").append(std::to_string(item));
            host.log().add("input", "battle", what);
            return Result::Going;
        }
        host.gameServer().withWorld([&](krvserver::DemoWorld& world) { stage_ = world.stage(number_); });
        if (!stage_) {
            failure = "the demo world has no stage " + std::to_string(number_);
            return Result::Failed;
        }
        ScriptBattle::attackQuest(*stage_);
        host.log().add("input", "battle", "quest stage " + std::to_string(number_));
        return Result::Going;
    }
    // The hub's boss list names the boss the attack is on.
    Result takeList(std::string& failure) {
        if (!listAsked_) {
            listAsked_ = true;
            ScriptBattle::askWorldBossList();
            return Result::Going;
        }
        if (!ScriptBattle::hasWorldBossList())
            return waitFor(kReplyFrames, "the world-boss list got no reply", failure);
        listed_ = true;
        waited_ = 0;
        return Result::Going;
    }
    // The reply comes through the host's transport, a few frames later.
    static constexpr int kReplyFrames = 120;

    Result waitFor(int frames, const char* missing, std::string& failure) {
        // With a limit of 120, calls 1 to 120 go on waiting and call 121 fails. The caller resets
        // waited_ when one wait is over and another follows.
        if (++waited_ <= frames) return Result::Going;
        failure = missing;
        return Result::Failed;
    }

    static constexpr int kTutorialBattleIndex = 3;
    std::string mode_;
    int number_;
    std::vector<int> items_;
    std::optional<krvserver::DemoWorld::Stage> stage_;
    bool listAsked_ = false;
    bool listed_ = false;
    bool attacked_ = false;
    bool started_ = false;
    int waited_ = 0;
};

// A tap on a party fighter of the running battle, once the battle waits for the player.
class TapFighterSteps : public ScriptPlayer::Step {
  public:
    explicit TapFighterSteps(int slot) : slot_(slot) {}
    // Frames that go to an answer return before waited_ is touched, so unlike in TraceSteps they
    // do not use up the wait for the board. The tap is sent once and the step is done, without
    // looking at what the battle made of it.
    Result next(DesktopHost& host, std::string& failure) override {
        ScenePuzzle* battle = ScriptBattle::running();
        if (!battle) {
            failure = "no battle is on screen";
            return Result::Failed;
        }
        // What holds the battle first (a first sight, a notice) is answered as play-battle does.
        if (g2d::Node* answer = ScriptBattle::answerNode(battle)) {
            if (++answerWait_ >= ScriptPlayer::kAnswerFrames) {
                answerWait_ = 0;
                host.tapNode(answer);
            }
            return Result::Going;
        }
        if (!ScriptBattle::takesTouches(battle)) {
            if (++waited_ > ScriptPlayer::kBoardWaitFrames) {
                failure = "the battle did not wait for the player";
                return Result::Failed;
            }
            return Result::Going;
        }
        // The slot is read only now, after the waiting, because a fighter may fall while the board
        // is still busy. An empty slot and a fallen fighter are both failures.
        const KRV::Unit* fighter = ScenePuzzle::userUnit[slot_];
        if (!fighter || !fighter->isLive) {
            failure = "the party has no standing fighter in slot " + std::to_string(slot_);
            return Result::Failed;
        }
        const g2d::Vec2 point = ScriptBattle::onScreen(battle, fighter);
        host.log().add("input", "tapfighter", std::to_string(slot_));
        host.tap(point.x, point.y);
        return Result::Done;
    }

  private:
    int slot_;
    int waited_ = 0;
    int answerWait_ = 0;
};

}  // namespace

std::unique_ptr<ScriptPlayer::Step> ScriptPlayer::dragSteps(float x1, float y1, float x2, float y2,
                                                            int frames) {
    // Builds the command a script line would give, so a drag asked for in code runs the same
    // DragSteps. The text in line, with its coordinates cut to whole numbers, serves the log; the
    // drag itself uses the floats.
    Command command;
    command.kind = Kind::Drag;
    command.x = x1;
    command.y = y1;
    command.x2 = x2;
    command.y2 = y2;
    // DragSteps divides by the frame count, so 0 or less becomes 1: down on one call, up on the
    // next.
    command.frames = std::max(1, frames);
    command.line = "drag " + std::to_string(static_cast<int>(x1)) + " " +
                   std::to_string(static_cast<int>(y1)) + " " + std::to_string(static_cast<int>(x2)) + " " +
                   std::to_string(static_cast<int>(y2)) + " " + std::to_string(command.frames);
    return std::make_unique<DragSteps>(command);
}

std::unique_ptr<ScriptPlayer::Step> ScriptPlayer::traceSteps(std::vector<int> cells) {
    return std::make_unique<TraceSteps>(std::move(cells), false);
}

ScriptPlayer::ScriptPlayer(InputScript script, DesktopHost& host) : script_(std::move(script)), host_(host) {}

ScriptPlayer::~ScriptPlayer() = default;

void ScriptPlayer::beforeFrame() {
    if (failed()) return;
    endTutorialBattle();
    if (running_) {
        std::string reason;
        const Step::Result result = running_->next(host_, reason);
        if (result == Step::Result::Failed) fail(runningCommand_, reason);
        // A failed step is dropped as well as a finished one. Commands that are due now wait for
        // the next call, even when the step has just ended.
        if (result != Step::Result::Going) running_.reset();
        return;
    }
    for (const Command& command : script_.takeDue()) {
        std::string reason;
        if (!run(command, reason)) {
            fail(command, reason);
            return;
        }
    }
}

// The host has no tutorial screen to hand the account back to: once the tutorial's battle has left,
// the account counts as past its tutorial.
void ScriptPlayer::endTutorialBattle() {
    if (!tutorialBattle_) return;
    if (ScriptBattle::running()) {
        tutorialBattleSeen_ = true;
        return;
    }
    // Before the battle has come up it is off the screen too. Without this flag the index would be
    // cleared before the battle could read it.
    if (!tutorialBattleSeen_) return;
    KRV::SceneTuto::saveIndexTutorial = 0;
    tutorialBattle_ = tutorialBattleSeen_ = false;
}

// Gives false when the command failed, with the reason for fail to record. Kinds that end at once
// return from the switch; those that take several frames break out of it and become a step below.
bool ScriptPlayer::run(const Command& command, std::string& reason) {
    switch (command.kind) {
        case Kind::Tap:
            host_.tap(command.x, command.y);
            return true;
        case Kind::Back:
            host_.pressBack();
            return true;
        case Kind::Text:
            host_.typeNextText(command.text);
            return true;
        case Kind::Store:
            host_.setStoreAnswer(command.text);
            return true;
        case Kind::Social:
            host_.setSocialAnswer(command.text);
            return true;
        case Kind::Press:
            return press(command.text, reason);
        case Kind::PressIfShown:
            return press(command.text, reason, true);
        case Kind::Expect:
            return expect(command.text, reason);
        case Kind::Open:
            return open(command.text, reason);
        case Kind::Grant:
            return grant(command.text, reason);
        case Kind::Celebrate:
            celebrate(command.text);
            return true;
        case Kind::Shot:
            host_.takeShot(command.text);
            return true;
        // A screen that does not match counts as success, so a script can carry taps for screens
        // that may not come up.
        case Kind::TapIf:
            if (ScreenQuery::namesScreen(command.screen, ScreenQuery::runningScreenName()))
                host_.tap(command.x, command.y);
            return true;
        case Kind::ShotIf:
            if (ScreenQuery::namesScreen(command.screen, ScreenQuery::runningScreenName()))
                host_.takeShot(command.text);
            return true;
        case Kind::DragIf:
            if (!ScreenQuery::namesScreen(command.screen, ScreenQuery::runningScreenName())) return true;
            break;
        case Kind::Wait:
            return true;
        default:
            break;
    }
    // The first step runs in this frame, like any other command.
    running_ = stepsOf(command);
    // Kept as a copy, because a later frame may have to report the step's failure when the list
    // this command came from is gone.
    runningCommand_ = command;
    const Step::Result result = running_->next(host_, reason);
    if (result != Step::Result::Going) running_.reset();
    return result != Step::Result::Failed;
}

std::unique_ptr<ScriptPlayer::Step> ScriptPlayer::stepsOf(const Command& command) {
    switch (command.kind) {
        case Kind::Drag:
        case Kind::DragIf:
            return std::make_unique<DragSteps>(command);
        case Kind::TapCell:
            return std::make_unique<TraceSteps>(command.cells, false);
        case Kind::Chain:
            return std::make_unique<TraceSteps>(command.cells, true);
        case Kind::PlayBattle:
            return std::make_unique<PlayBattleSteps>(command.frames);
        case Kind::TapFighter:
            return std::make_unique<TapFighterSteps>(command.stage);
        // Kinds not named above are taken as battle starts, with the mode in text, the stage or
        // level in stage and the battle items in cells.
        default:
            if (command.text == "tutorial") tutorialBattle_ = true;
            return std::make_unique<BattleStartSteps>(command.text, command.stage, command.cells);
    }
}

// The text names a localisation entry, not the caption itself: BUTTON/OK splits at the slash into
// the group BUTTON and the key OK, and the value found there is what the button must show.
bool ScriptPlayer::press(const std::string& groupAndKey, std::string& reason, bool optional) {
    const size_t slash = groupAndKey.find('/');
    const std::string caption =
        vu::Localization::instance()->getValue(groupAndKey.substr(0, slash), groupAndKey.substr(slash + 1));
    if (caption.empty()) {
        reason = "the localisation table has no text " + groupAndKey;
        return false;
    }
    std::vector<ScreenQuery::Captioned> usable;
    int unusable = 0;
    for (const ScreenQuery::Captioned& button : ScreenQuery::buttonsShowing(caption)) {
        if (button.usable)
            usable.push_back(button);
        else
            ++unusable;
    }
    // An optional press excuses only an absent button. Several usable matches still fail, because
    // nothing tells which one is meant, and so does a text missing from the table.
    if (usable.empty() && optional) return true;
    if (usable.size() != 1) {
        reason = (usable.empty() ? "no visible, enabled button shows \"" : "several buttons show \"") +
                 caption + "\"" +
                 (unusable > 0 ? " (" + std::to_string(unusable) + " hidden or disabled)" : "");
        return false;
    }
    host_.log().add("input", "press", caption);
    host_.tapNode(usable.front().node);
    return true;
}

// The script runs before a frame on the game thread, so the screen is built and shown here.
bool ScriptPlayer::open(const std::string& page, std::string& reason) {
    if (!KRV::PageFactories::hasFactory(page)) {
        reason = "the page table has no page " + page;
        return false;
    }
    g2d::Scene* scene = KRV::PageFactories::build(page, 0);
    if (!scene) {
        reason = "the page " + page + " built no scene";
        return false;
    }
    host_.log().add("input", "open", page);
    ZR_ENGINE::ZR_Engine::changeScene(scene);
    return true;
}

bool ScriptPlayer::grant(const std::string& rewardJson, std::string& reason) {
    Json::Value reward;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(rewardJson);
    // Valid JSON of another kind, such as an array, is refused too, since members are looked up by
    // name below.
    if (!Json::parseFromStream(builder, in, &reward, &errors) || !reward.isObject()) {
        reason = "the grant is not a JSON object: " + errors;
        return false;
    }
    getRewards(reward);
    SpinOfWheelModel& wheel = SpinOfWheelModel::inst();
    // The wheel model is shared and outlives a grant, so one without a slot machine clears the
    // done flag instead of leaving an earlier value standing.
    if (reward.isMember("slotMachine")) {
        wheel.parse(reward["slotMachine"]);
    } else {
        wheel.done = false;
    }
    host_.log().add("input", "grant", rewardJson);
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneReward::scene());
    return true;
}

void ScriptPlayer::celebrate(const std::string& story) {
    QuestBossInfoModel& boss = QuestBossInfoModel::inst();
    // Both flags are written on each call, so at most one is set: B clears what an earlier A left,
    // and any other story clears both.
    boss.allClear = story == "A";
    boss.v2AllClear = story == "B";
    host_.log().add("input", "celebrate", story);
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneCelebration::scene());
}

bool ScriptPlayer::expect(const std::string& screen, std::string& reason) {
    if (ScreenQuery::namesScreen(screen, ScreenQuery::runningScreenName())) return true;
    reason = "the running screen is not " + screen;
    return false;
}

void ScriptPlayer::fail(const Command& command, const std::string& reason) {
    // The screen is described at once, so the message shows the state in which the command failed,
    // next to the command's place in the script and its text.
    failure_ = command.where + ": " + command.line + ": " + reason + " (" + ScreenQuery::describe() + ")";
    host_.log().add("note", "script failed", failure_);
}

}  // namespace krvhost

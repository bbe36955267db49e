#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/desktop/InputScript.h"

namespace krvhost {

class DesktopHost;

// Plays an input script on the host, one step before each frame: the commands due, or the next step
// of a command that spans frames (a drag, a chain, a battle). A command that fails stops the script
// with its line, what went wrong and what was on screen.
class ScriptPlayer {
  public:
    // Frames a chain or a cell touch waits for the board to be ready for the player.
    static constexpr int kBoardWaitFrames = 900;
    // Frames a finished battle or a stand-in page may keep the screen before the monkey sends it home.
    static constexpr int kBattleExitFrames = 90;
    // Frames a dialog over the battle gets to show before the player answers it.
    static constexpr int kAnswerFrames = 15;
    // Frames a new battle gets to come on screen.
    static constexpr int kBattleStartFrames = 10;

    // One step of a command that spans frames.
    class Step {
      public:
        enum class Result { Going, Done, Failed };
        virtual ~Step() = default;
        // Runs before a frame; on Failed, the reason is in failure.
        virtual Result next(DesktopHost& host, std::string& failure) = 0;
    };

    // A drag and a finger traced through board cells (unchecked), for the other input makers.
    static std::unique_ptr<Step> dragSteps(float x1, float y1, float x2, float y2, int frames);
    static std::unique_ptr<Step> traceSteps(std::vector<int> cells);

    ScriptPlayer(InputScript script, DesktopHost& host);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    void beforeFrame();
    bool finished() const { return !running_ && script_.finished(); }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

  private:
    // False, with the reason, when the command failed.
    bool run(const InputScript::Command& command, std::string& reason);
    void endTutorialBattle();
    // optional: no matching button is not a failure.
    bool press(const std::string& groupAndKey, std::string& reason, bool optional = false);
    bool expect(const std::string& screen, std::string& reason);
    bool open(const std::string& page, std::string& reason);
    bool grant(const std::string& rewardJson, std::string& reason);
    // Sets the all-clear flags of story A or B and opens the celebration.
    void celebrate(const std::string& story);
    std::unique_ptr<Step> stepsOf(const InputScript::Command& command);
    void fail(const InputScript::Command& command, const std::string& reason);

    InputScript script_;
    DesktopHost& host_;
    std::unique_ptr<Step> running_;
    InputScript::Command runningCommand_;
    // A tutorial battle was started; the tutorial index is handed back once it has left.
    bool tutorialBattle_ = false;
    bool tutorialBattleSeen_ = false;
    std::string failure_;
};

}  // namespace krvhost

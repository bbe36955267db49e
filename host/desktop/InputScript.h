#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krvhost {

// The player's input for a run, one command a line:
//   wait N                  let N frames pass before the next command
//   tap X Y                 touch down and up at screen pixel (X, Y), origin top left
//   back                    the device's back key
//   text WORDS              the answer of the next text-entry box (the rest of the line, as typed)
//   press GROUP/KEY         tap the centre of the one visible, enabled button or menu item whose caption
//                           is that text of the localisation table
//   press-if-shown GROUP/KEY  the same, and nothing when no such button shows (a dialog that only a
//                           first start opens)
//   drag X1 Y1 X2 Y2 N      finger down at (X1, Y1), moved over N frames, up at (X2, Y2)
//   tapcell CELL            touch a board cell of the running battle by its code (column+1)*10 + (row+1)
//   chain CELL CELL...      trace a chain through those cells, one cell a frame; fails when the battle
//                           did not take exactly those cells
//   play-battle [N]         trace chains, answering the battle's dialogs with their first button, until
//                           the battle has left its screen, as a rule for the result page (at
//                           most N frames, default 6000); in the in-battle tutorial it does what each
//                           step asks, with a shot of each step, the skill dialog and the combo pages
//   shot NAME               save a screenshot of this frame as NAME
//   tap-if SCREEN X Y       tap at (X, Y) only while SCREEN is the running screen
//   drag-if SCREEN X1 Y1 X2 Y2 N  drag as drag does only while SCREEN is the running screen
//   shot-if SCREEN NAME     save a screenshot as NAME only while SCREEN is the running screen
//   expect SCENE            fail unless SCENE is the running screen's class ("SceneMyPage" or
//                           "KRV::SceneMyPage")
//   battle quest STAGE      start a quest battle on the demo world's stage of that id
//   battle tutorial         start the tutorial's battle (the first stage) with the tutorial running; the
//                           tutorial index goes back to 0 once the battle has left its screen
//   tapfighter SLOT         touch the party fighter of that slot in the running battle
//   battle daily LEVEL      start a daily dungeon of that level (1 easy .. 4 chaos); its banner shows the
//                           difficulty the daily-dungeon screen last chose
//   battle devil            start a devil's-castle run on its first floor
//   battle raid             open a raid boss with its first attack and fight it
//   battle worldboss        take the world boss from the demo world's list and attack it
//   battle pvp [ITEM...]    a player-against-player battle with up to four battle item keys: the
//                           pre-battle and versus calls, then the battle as the versus screen opens it
//   include FILE            play another script here (FILE relative to this script's folder)
//   open NAME               show the screen or popup the page table builds under NAME ("PopupCardInfo");
//                           fails for a name the table lacks
//   celebrate A|B           the story celebration as the reward screen opens it after the last boss:
//                           A with the first story's all-clear flag set, B with only the second's
//   store ANSWER            how the desktop store answers the next purchases: success, cancel, fail,
//                           refuse (a receipt the server refuses), late (held until "store deliver"),
//                           twice, restart (answered only by the next host process); store deliver
//                           hands over the held answers
//   grant JSON              hand a reward object (one line of JSON) to the game's reward parser, as a
//                           granting reply would, take its "slotMachine" as the roulette's spin, and
//                           show the reward reveal screen
// Blank lines and lines starting with '#' are skipped. A line that does not parse stops the load with
// its file and line; a command that fails at run time stops the run the same way.
class InputScript {
  public:
    static constexpr int kMaxIncludeDepth = 8;
    static constexpr int kDefaultBattleFrames = 6000;
    static constexpr int kTutorialStage = 1;
    static constexpr int kDailyLevels = 4;

    struct Command {
        enum class Kind {
            Wait,
            Tap,
            TapIf,
            DragIf,
            ShotIf,
            Back,
            Text,
            Press,
            PressIfShown,
            Drag,
            TapCell,
            Chain,
            PlayBattle,
            Shot,
            Expect,
            Battle,
            Open,
            TapFighter,
            Grant,
            Store,
            Celebrate,
            Social,
        } kind = Kind::Wait;
        int frames = 0;  // wait, drag, play-battle
        float x = 0;
        float y = 0;
        float x2 = 0;
        float y2 = 0;
        std::string text;  // text, press and press-if-shown (GROUP/KEY), shot, expect, battle (its mode),
                           // open, celebrate
        std::vector<int> cells;  // tapcell, chain; battle pvp: the item keys
        int stage = 0;           // battle: the quest stage id or the daily level; tapfighter: the party slot
        std::string screen;      // tap-if, drag-if and shot-if: the screen they wait for
        std::string line;        // the line as written
        std::string where;       // "file line N", after the lines that included it

        // Takes frames of its own: the commands after it wait until it is done.
        bool spansFrames() const;
    };

    // Nothing, with the reason in error, when a line cannot be read. Includes are found relative to
    // folder (the working folder when empty).
    static std::optional<InputScript> parse(const std::string& source, std::string& error,
                                            const std::string& folder = "",
                                            const std::string& name = "script");
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // The commands due now: everything up to and including the next wait or command that spans
    // frames, once the wait's frames have passed.
    std::vector<Command> takeDue();
    bool finished() const { return next_ >= commands_.size() && waitLeft_ == 0; }
    const std::vector<Command>& commands() const { return commands_; }

  private:
    static bool append(InputScript& script, const std::string& source, const std::string& folder,
                       const std::string& name, int depth, std::string& error);
    static bool appendFile(InputScript& script, const std::string& path, const std::string& from, int depth,
                           std::string& error);

    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitLeft_ = 0;
};

}  // namespace krvhost

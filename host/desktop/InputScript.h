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
//                           the battle has left its screen; its result page is passed with OK (at
//                           most N frames, default 6000)
//   shot NAME               save a screenshot of this frame as NAME
//   expect SCENE            fail unless SCENE is the running screen's class ("SceneMyPage" or
//                           "KRV::SceneMyPage")
//   battle quest STAGE      start a quest battle on the demo world's stage of that id
//   include FILE            play another script here (FILE relative to this script's folder)
//   open NAME               show the screen or popup the page table builds under NAME ("PopupCardInfo");
//                           fails for a name the table lacks
// Blank lines and lines starting with '#' are skipped. A line that does not parse stops the load with
// its file and line; a command that fails at run time stops the run the same way.
class InputScript {
  public:
    static constexpr int kMaxIncludeDepth = 8;
    static constexpr int kDefaultBattleFrames = 6000;

    struct Command {
        enum class Kind {
            Wait,
            Tap,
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
            TapIf,
        } kind = Kind::Wait;
        int frames = 0;  // wait, drag, play-battle
        float x = 0;
        float y = 0;
        float x2 = 0;
        float y2 = 0;
        std::string text;        // text, press and press-if-shown (GROUP/KEY), shot, expect, battle (its mode), open,
                                 // tap-if (the screen)
        std::vector<int> cells;  // tapcell, chain
        int stage = 0;           // battle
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

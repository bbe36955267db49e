#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krvhost {

// The player's input for a run, one command a line:
//   wait N      let N frames pass before the next command
//   tap X Y     touch down and up at screen pixel (X, Y), origin top left
//   back        the device's back key
//   text WORDS  the answer of the next text-entry box (the rest of the line, as typed)
// Blank lines and lines starting with '#' are skipped.
class InputScript {
  public:
    struct Command {
        enum class Kind { Wait, Tap, Back, Text } kind = Kind::Wait;
        int frames = 0;
        float x = 0;
        float y = 0;
        std::string text;
    };

    // Nothing, with the reason in error, when a line cannot be read.
    static std::optional<InputScript> parse(const std::string& source, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // The commands due now: everything up to and including the next wait, once its frames have passed.
    std::vector<Command> takeDue();
    bool finished() const { return next_ >= commands_.size() && waitLeft_ == 0; }
    const std::vector<Command>& commands() const { return commands_; }

  private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitLeft_ = 0;
};

}  // namespace krvhost

#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/desktop/ScreenQuery.h"

namespace g2d {
class Node;
class Scene;
}  // namespace g2d

namespace krvhost {

// Looks at the drawn node tree of a screen, in screen pixels, for what reads to a player as an
// unfinished build: key names or raw formats as text, texts printed over each other, things running
// off the screen or out of their button, the missing-picture mark, impossible numbers and buttons
// that show nothing.
class ScreenCheck {
  public:
    enum class Kind { KeyText, Overlap, OffScreen, TooWide, MissingPicture, BadNumber, EmptyButton };

    struct Finding {
        std::string shot;    // the shot's file name, once the look is filed under one
        std::string screen;  // the screen class shown
        Kind kind = Kind::KeyText;
        std::string what;  // the node's text or picture, and why
        ScreenQuery::Box box;

        // One line of the findings file: shot, kind, screen, what, box.
        std::string line() const;
    };

    static const char* kindName(Kind kind);
    static std::optional<Kind> kindNamed(const std::string& name);

    // Learns the keys of a text table ("localization.json": group -> key -> language -> text); false,
    // with the reason, when the file cannot be read or is not a table.
    bool loadKeys(const std::string& file, std::string& error);
    bool loadKeysFromText(const std::string& json, std::string& error);

    // The findings of the running scene (none without one); each names its screen, not its shot.
    std::vector<Finding> inspectRunning() const;
    std::vector<Finding> inspect(g2d::Scene* scene) const;

  private:
    struct Drawn;
    struct Cover;
    struct Look;

    void addKey(const std::string& key);
    void collect(g2d::Node* node, int depth, Look& look) const;
    void noteCover(const g2d::Node* node, Look& look) const;
    void noteNode(g2d::Node* node, Look& look) const;
    void checkText(const Drawn& text, Look& look) const;
    void checkTextOnPlate(g2d::Node* node, const Drawn& text, Look& look) const;
    bool isHidden(const Drawn& text, const Look& look) const;
    void checkOverlaps(Look& look) const;

    // Text that a key of the table reads as (the key itself, or humanised) -> that key.
    std::unordered_map<std::string, std::string> keyTexts_;
};

}  // namespace krvhost

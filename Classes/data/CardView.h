#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

namespace KRV {

class Card;
struct BaseCardValues;

// Builds the framed card picture: art, frame by type and class, class badge, evolution pips, stars,
// grade badge, and the party marks of the small picture. Every child is named after its picture.
class CardView {
  public:
    static constexpr int kLarge = 2;
    static constexpr int kMedium = 3;
    static constexpr int kSmall = 4;
    static constexpr int kFace = 5;
    static constexpr int kArtSheet = 15;
    static constexpr int kFallbackArtModule = 329;
    // Pips and stars beyond this are not drawn; bad table values must not build thousands of nodes.
    static constexpr int kMaxRowLength = 30;

    // Never null: a kind outside 2 to 5 gives an empty sprite.
    static g2d::Node* build(int id, int kind);
    static void addPartyMarks(g2d::Node* view, const Card* card);

    static std::string frameName(const BaseCardValues& card);
    // Empty for a type code without a badge.
    static std::string gradeBadge(int typeCode, int kind);
    // Empty when the kind draws none for that class.
    static std::string classBadge(int cardClass, int kind);
    static float starStep(int grade, int kind);

  private:
    static g2d::Sprite* makeArt(int id, int kind);
    static g2d::Sprite* makeFrame(const std::string& name, int kind);
    static void addBadges(g2d::Sprite* frame, const BaseCardValues& card, int kind);
    static void addPips(g2d::Sprite* frame, const BaseCardValues& card, int kind);
    static void addStars(g2d::Sprite* frame, const BaseCardValues& card, int kind);
    static void addGradeBadge(g2d::Sprite* frame, const BaseCardValues& card, int kind);
    static void placeArt(g2d::Sprite* frame, g2d::Sprite* art, int kind);
};

}  // namespace KRV

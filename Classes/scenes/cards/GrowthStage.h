#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

namespace KRV {

class Card;

// The temple stage the growth screens (enhancement, evolution and limit break) play their results
// on: the backdrop, the turning magic circle, the touch-eating layer and the revealed card, laid out
// and timed like the card reveal of the reward screen.
namespace GrowthStage {

constexpr int kSwallowPriority = -129;
constexpr int kCloseName = 0;
constexpr const char* kTouchAreaName = "growth_touch_area";
// The depth of the stage over a growth screen's own nodes.
constexpr int kStageDepth = 40;

// The middle of the screen, where the stage is centred.
g2d::Point centre();

// A slot of the growth screens: the card's picture of the view kind, or the small card back with the
// plus mark when the slot is empty (or the card has no picture).
g2d::Node* slotPicture(Card* card, int viewKind);
// The picture shown at the scale inside a node of the scaled size, so that a button made of it takes
// touches only where the picture is drawn.
g2d::Node* scaledSlot(g2d::Node* picture, float scale);
// The two slots of the pair screens (evolution, limit break, composition) on a row of the height:
// the turning, breathing magic circle between the main slot (90 points left) and the partner's.
struct PairSlots {
    vu::Button* main = nullptr;
    vu::Button* partner = nullptr;
};
// The pair screens' cards on entering: the keys kept once for the return from the card picker, else
// none; a key that names no owned card is cleared and its slot shown empty.
struct PairCards {
    Card* main = nullptr;
    Card* partner = nullptr;
};
PairCards restorePair(bool& keepOnce, std::string& mainKey, std::string& partnerKey);
PairSlots addPairSlots(g2d::Node* row, float rowHeight, Card* main, Card* partner, g2d::Ref* target,
                       g2d::SEL_MenuHandler onMain, g2d::SEL_MenuHandler onPartner);
// The effect sheets the stage draws from.
void loadSheets();
// "temple_bg.jpg" fading in over the screen centre in 0.4 s.
g2d::Sprite* addTemple(g2d::Node* parent, int z);
// The magic circle fading in after 0.4 s (0.1 s), then turning 360 degrees every 2 s for ever.
g2d::Sprite* addMagicCircle(g2d::Node* parent, const g2d::Point& at, int z);
// A full-screen layer that takes every touch below the dialogs while the stage plays.
g2d::Node* addSwallowLayer(g2d::Node* parent, int z);
// The revealed card's large picture at the centre with its glow and sparkle, lightning, fireworks
// from 0.6 s, the title pictures and the name sliding in at 1.1 s; returns the picture (or an empty
// node for a card id the table lacks).
g2d::Node* addRevealedCard(g2d::Node* parent, int cardId, const std::string& name);
// The bottom picture and the blinking "touch to skip".
void addTouchToSkip(g2d::Node* parent);
// A transparent full-screen button under the dialogs: a touch anywhere runs the handler.
g2d::Node* addCloseButton(g2d::Node* parent, g2d::Ref* target, g2d::SEL_MenuHandler handler, int z);
// Runs the step after the delay on the node.
void after(g2d::Node* node, float seconds, std::function<void()> step);

}  // namespace GrowthStage

}  // namespace KRV

// The guided first battle (numbered steps over the board: a caption box, arrows, a hand that shows
// the chain to draw) and the three-page combo tutorial of the first battle after it.

#include <algorithm>
#include <string>

#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/effects/ProgressFromTo.h"
#include "platform/engine/effects/ProgressTimer.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

constexpr int kDepthTutorial = 100;
constexpr int kDepthPointer = 10;
constexpr int kBoxPriority = -129;
constexpr int kComboPriority = -229;
constexpr std::uint8_t kComboDimming = 196;
const g2d::Vec2 kBoxAt(160, 20);
const g2d::Vec2 kCaptionAt(160, 35);
constexpr float kCaptionWidth = 290;
constexpr float kCaptionHeight = 32;  // two lines
const g2d::Vec2 kBlinkAt(290, 20);
const g2d::Vec2 kHandOffset(10, -10);
const g2d::Vec2 kAimHandAt(230, 360);
const g2d::Vec2 kSkillHandAt(40, 390);

// Says what a tap on the caption box does: nothing, go to the next step, or draw the same step
// again. Next and Redraw also bring the blinking mark.
enum class BoxHandler { None, Next, Redraw };

// Steps 1, 2, 5 and 6 fall through to None, so the box can't be used to skip what the hand is
// showing there. Steps 10, 12 and 15 take a tap but keep their number, so they too are not passed
// by tapping the box.
BoxHandler boxHandlerOf(int step) {
    switch (step) {
        case 3:
        case 4:
        case 7:
        case 8:
        case 9:
        case 11:
        case 13:
        case 14:
        case 16:
            return BoxHandler::Next;
        case 10:
        case 12:
        case 15:
        case ScenePuzzle::kTreasureTipStep:
            return BoxHandler::Redraw;
        default:
            return BoxHandler::None;
    }
}

g2d::FiniteTimeAction* clickFrames() {
    return BattleSprite::animation("hand_click_%d.png", 0, 2, 0.1f);
}

// Without the frames the hand simply stays still. The cast is needed because RepeatForever takes
// an interval action, which the frame animation is.
void clickForever(g2d::Sprite* hand) {
    if (g2d::FiniteTimeAction* frames = clickFrames())
        hand->runAction(g2d::RepeatForever::create(static_cast<g2d::ActionInterval*>(frames)));
}

// The hand's trace of a chain: a click, the moves, a pause, and back to the start.
void traceForever(g2d::Sprite* hand, const std::vector<g2d::Vec2>& path, float stepSeconds) {
    // The start is read from the hand, so the caller must position it first; Place brings it back
    // here at the end of each round.
    const g2d::Vec2 start = hand->getPosition();
    std::vector<g2d::FiniteTimeAction*> steps;
    if (g2d::FiniteTimeAction* frames = clickFrames()) steps.push_back(frames);
    for (const g2d::Vec2& point : path) steps.push_back(g2d::MoveTo::create(stepSeconds, point));
    steps.push_back(g2d::DelayTime::create(2.0f));
    steps.push_back(g2d::Place::create(start));
    hand->runAction(g2d::RepeatForever::create(g2d::Sequence::createWithVector(steps)));
}

void pulseForever(g2d::Node* node) {
    node->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::ScaleTo::create(0.5f, 1.2f, 0.8f), g2d::ScaleTo::create(0.5f, 0.8f, 1.2f))));
}

}  // namespace

// --- the steps ---------------------------------------------------------------------------------------

void ScenePuzzle::tutorialInGame(g2d::Ref*) {
    // Step 0 means that no tutorial is running. Otherwise this draws the current step from
    // scratch, so it can be called again for the same step.
    if (m_tutorialStep == 0) return;
    if (m_tutorialLayer) m_tutorialLayer->removeAllChildrenWithCleanup(false);
    // A pending step means the treasure tip is showing, and its number must not be taken for the
    // end of the tutorial. The old pictures are cleared before this test because the ending branch
    // builds no new layer to replace them.
    if (m_tutorialStep > kTutorialLastStep && m_pendingTutorialStep == 0) {
        endTutorial();
        return;
    }
    g2d::Layer* layer = freshTutorialLayer();
    addTutorialBox(layer, boxHandlerOf(m_tutorialStep) != BoxHandler::None);
    addTutorialArrow(layer);
    addTutorialHand(layer);
    if (m_tutorialStep == 1) addProgressBar(layer, false);
    if (m_tutorialStep == 2 || m_tutorialStep == 5) addProgressBar(layer, true);
    if (m_tutorialStep == 14 && userUnit[0]) {
        // The skill is ready for the steps that teach it, whatever its countdown said.
        userUnit[0]->skillTurn = 0;
        userUnit[0]->skillOnOff(true);
    }
}

// With a tip pending, this only restores the interrupted step: it neither advances nor redraws.
// Interrupted at step 9, the tutorial is at 9 again, and the next call goes to 10. Going past the
// last step ends the tutorial through tutorialInGame.
void ScenePuzzle::cbNextTutorial(g2d::Ref*) {
    if (m_pendingTutorialStep > 0) {
        m_tutorialStep = m_pendingTutorialStep;
        m_pendingTutorialStep = 0;
        return;
    }
    ++m_tutorialStep;
    tutorialInGame();
}

void ScenePuzzle::endTutorial() {
    m_inTutorial = false;
    ZRFlurry::EventLogParameter("TUTORIAL", "FLOW", "1-8. PUZZLE_TUTO_END");
    g2d::UserDefault::getInstance()->setIntegerForKey("saveIndexTutorial", kTutorialSavedIndex);
    // Writes the saved index out now, so that the finished tutorial is remembered even if the game
    // closes during this battle.
    g2d::UserDefault::getInstance()->flush();
}

// Sets the current step aside and shows the tip in its place. The step must be above 0, since a
// pending 0 means no tip, and the tip must not be up already, or its own number would replace the
// saved step.
void ScenePuzzle::showTreasureTip() {
    m_pendingTutorialStep = m_tutorialStep;
    m_tutorialStep = kTreasureTipStep;
    tutorialInGame();
}

// Does nothing when no tip is up. Otherwise it restores the saved step without drawing it and
// empties the layer, which stays on the scene until freshTutorialLayer replaces it.
void ScenePuzzle::dismissTreasureTip() {
    if (m_pendingTutorialStep <= 0) return;
    m_tutorialStep = m_pendingTutorialStep;
    m_pendingTutorialStep = 0;
    if (m_tutorialLayer) m_tutorialLayer->removeAllChildrenWithCleanup(false);
}

// The guided battle and the combo pages share this one layer. Removing the old one first keeps a
// single tutorial layer on the scene, and its cleanup stops the endless actions of the hand, arrow
// and bars.
g2d::Layer* ScenePuzzle::freshTutorialLayer() {
    if (m_tutorialLayer) m_tutorialLayer->removeFromParentAndCleanup(true);
    g2d::Layer* layer = g2d::Layer::create();
    addChild(layer, kDepthTutorial);
    m_tutorialLayer = layer;
    return layer;
}

// The box is built for every step, with a target and selector only where boxHandlerOf names one.
void ScenePuzzle::addTutorialBox(g2d::Layer* layer, bool withHandler) {
    const BoxHandler handler = boxHandlerOf(m_tutorialStep);
    g2d::SEL_MenuHandler selector = handler == BoxHandler::Next ? menu_selector(ScenePuzzle::cbNextTutorial)
                                    : handler == BoxHandler::Redraw
                                        ? menu_selector(ScenePuzzle::tutorialInGame)
                                        : nullptr;
    vu::Button* box =
        vu::Button::buttonWithSprite(BattleSprite::create("tutobox.png"), BattleSprite::create("tutobox.png"),
                                     selector ? this : nullptr, selector, kBoxPriority, true);
    if (box) {
        box->setName(kTutorialBoxName);
        g2d::Node* picture = box->getNormalImage();
        const g2d::Size size = picture ? picture->getContentSize() : g2d::Size();
        box->setContentSize(size);
        box->setPosition(kBoxAt);  // its picture takes the button's centred anchor
        layer->addChild(box, 0);
    }
    // The step number is part of the text key, so step 7 reads TUTO_IN_GAME_7. Renumbering the
    // steps means renaming the texts too.
    const std::string key = "TUTO_IN_GAME_" + std::to_string(m_tutorialStep);
    // A step's text wraps inside the box rather than running past the screen's edges.
    if (g2d::LabelTTF* caption = g2d::LabelTTF::create(
            vu::Localization::instance()->getValue("TUTO", key), GameData::getInstance()->getFontName(), 12,
            g2d::Size(kCaptionWidth, kCaptionHeight), g2d::TextHAlignment::CENTER,
            g2d::TextVAlignment::CENTER)) {
        caption->setColor(g2d::Color3B::white());
        caption->setPosition(kCaptionAt);
        caption->setName(kTutorialCaptionName);
        layer->addChild(caption, 1);
    }
    // The blinking mark tells the player that the box takes a tap, so steps without a handler go
    // without it.
    if (!withHandler) return;
    g2d::Sprite* mark = BattleSprite::addTo(layer, "text_end_error.png", kDepthPointer);
    mark->setPosition(kBlinkAt);
    mark->runAction(
        g2d::RepeatForever::create(g2d::Sequence::create(g2d::Show::create(), g2d::DelayTime::create(0.3f),
                                                         g2d::Hide::create(), g2d::DelayTime::create(0.3f))));
}

void ScenePuzzle::addTutorialArrow(g2d::Layer* layer) {
    g2d::Sprite* arrow = BattleSprite::addTo(layer, "notice_arrow.png", kDepthPointer);
    arrow->setName(kTutorialArrowName);
    // The anchor is the middle of the bottom edge, so turning and pulsing happen around the point
    // given to place. At 180 degrees the picture hangs down from that point, which keeps it on
    // screen in step 8, only 20 below the top.
    arrow->setAnchorPoint(g2d::Vec2(0.5f, 0));
    // The arrow exists in every step but stays hidden unless the switch below places it.
    arrow->setVisible(false);
    const auto place = [arrow](const g2d::Vec2& at, float degrees, bool pulsing) {
        arrow->setPosition(at);
        arrow->setRotation(degrees);
        arrow->setVisible(true);
        if (pulsing) pulseForever(arrow);
    };
    switch (m_tutorialStep) {
        case 3:
            return place(g2d::Vec2(203, 180), 0, true);
        case 7:
            return place(g2d::Vec2(185, 415), 225, false);
        case 8:
            return place(g2d::Vec2(150, winSize().height - 20), 180, false);
        case 14:
            return place(g2d::Vec2(40, 390), 135, true);
        default:
            return;
    }
}

// Uses the block's present position where there is one, so the hand meets a block that is off its
// cell centre; an absent block or a cell off the board falls back to the computed centre. The
// point is taken once and doesn't follow later moves. A block at (200, 150) gives (210, 140).
g2d::Vec2 ScenePuzzle::tutorialCellPoint(int column, int row) const {
    const Block* block = BoardCell::isOnBoard(column, row) ? cellOf(column, row) : nullptr;
    return (block ? block->getPosition() : Block::cellCentre(column, row)) + kHandOffset;
}

void ScenePuzzle::addTutorialHand(g2d::Layer* layer) {
    const int step = m_tutorialStep;
    // This list and the switch below must be kept together. A step added only to the switch gets
    // no hand, and one added only here gets the hand at kAimHandAt, as steps 10 and 12 do.
    const bool handed =
        step == 1 || step == 2 || step == 5 || step == 6 || step == 10 || step == 12 || step == 15;
    if (!handed) return;
    g2d::Sprite* hand = BattleSprite::addTo(layer, "hand_click_0.png", kDepthPointer);
    hand->setName(kTutorialHandName);
    switch (step) {
        case 1:
            hand->setPosition(tutorialCellPoint(5, 0));
            return traceForever(hand, {tutorialCellPoint(5, 2)}, 0.5f);
        case 2:
        case 5:
            hand->setPosition(tutorialCellPoint(2, 2));
            // Two moves of 0.4 seconds make 0.8, the time the horizontal bar takes to fill in the
            // same steps.
            return traceForever(hand, {tutorialCellPoint(4, 1), tutorialCellPoint(6, 2)}, 0.4f);
        case 6:
            hand->setPosition(tutorialCellPoint(2, 1));
            return clickForever(hand);
        case 15:
            hand->setPosition(kSkillHandAt);
            return clickForever(hand);
        default:
            hand->setPosition(kAimHandAt);
            return clickForever(hand);
    }
}

void ScenePuzzle::addProgressBar(g2d::Layer* layer, bool horizontal) {
    g2d::ProgressTimer* bar = g2d::ProgressTimer::create(
        BattleSprite::create(horizontal ? "tuto_arrow_1.png" : "tuto_arrow_0.png"));
    if (!bar) return;
    bar->setName(kTutorialBarName);
    bar->setType(g2d::ProgressTimer::Type::Bar);
    // The vertical bar fills from its top edge down, the horizontal one from its left edge.
    bar->setMidpoint(horizontal ? g2d::Vec2(0, 0.5f) : g2d::Vec2(0.5f, 1));
    // The change rate picks the axis that grows: the horizontal bar keeps its full height while
    // its width fills, and the vertical one the reverse.
    bar->setBarChangeRate(horizontal ? g2d::Vec2(1, 0) : g2d::Vec2(0, 1));
    bar->setPercentage(0);
    bar->setVisible(false);
    bar->setPosition(horizontal ? g2d::Vec2(205, 150) : g2d::Vec2(248, 150));
    layer->addChild(bar, kDepthPointer);
    // The bar is timed to the hand. The 0.3 second wait matches the hand's three click frames of
    // 0.1, the fill matches its moves (0.5 for one, 0.8 for two of 0.4), and both then pause for 2
    // seconds. Each loop lasts 2.8 or 3.1 seconds, so changing one time without the other makes
    // them drift apart.
    bar->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::DelayTime::create(0.3f), g2d::Show::create(),
                              g2d::ProgressFromTo::create(horizontal ? 0.8f : 0.5f, 0, 100),
                              g2d::DelayTime::create(2.0f), g2d::Hide::create())));
}

// --- the combo tutorial ------------------------------------------------------------------------------

void ScenePuzzle::tutorialCombo(g2d::Ref*) {
    // The step counter doubles as the page number here, counted from 1, with 0 for off. Since the
    // guided battle uses the same counter and layer, the two tutorials can't run at once.
    const int page = m_tutorialStep;
    if (page == 0) return;
    g2d::Layer* layer = freshTutorialLayer();
    const g2d::Size win = winSize();
    // The button needs a normal and a pressed picture, and a node can have only one parent, so the
    // same dimming is made twice. Equal shades also mean that a touch causes no flicker.
    g2d::LayerColor* dim =
        g2d::LayerColor::create(g2d::Color4B(0, 0, 0, kComboDimming), win.width, win.height);
    g2d::LayerColor* dimPressed =
        g2d::LayerColor::create(g2d::Color4B(0, 0, 0, kComboDimming), win.width, win.height);
    if (vu::Button* shade =
            vu::Button::buttonWithSprite(dim, dimPressed, nullptr, nullptr, kComboPriority, false)) {
        // The dimming holds every touch off the board: its box must be the whole screen it covers.
        shade->setAnchorPoint(g2d::Vec2());
        shade->setName(kComboShadeName);
        layer->addChild(shade, 0);
    }
    // The pages are pictures of their own, not frames of a sheet.
    const std::string file = "tuto_combo_" + std::to_string(page) + ".jpg";
    g2d::Sprite* picture = g2d::Sprite::create(file);
    if (!picture) picture = BattleSprite::create(file);
    layer->addChild(picture, 1);
    picture->setName(kComboPageName);
    // The picture is centred 100 above the middle and the words 100 below it. On a screen 480 high
    // that is 340 and 140, with the text box covering 100 to 180 and leaving the button at 40
    // clear.
    picture->setPosition(g2d::Vec2(win.width / 2, win.height / 2 + 100));
    const vu::Localization* texts = vu::Localization::instance();
    if (g2d::LabelTTF* words =
            g2d::LabelTTF::create(texts->getValue("TUTO", "TUTO_COMBO_" + std::to_string(page)),
                                  GameData::getInstance()->getFontName(), 12, g2d::Size(200, 80),
                                  g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP)) {
        words->setColor(g2d::Color3B::white());
        words->setPosition(g2d::Vec2(win.width / 2, win.height / 2 - 100));
        layer->addChild(words, 1);
    }
    // This button is the only way on, since the shade has no handler. It uses the same touch
    // priority as the shade, so the two should be changed together.
    GameData::addBlueButton(layer, texts->getValue("BUTTON", "OK"), this,
                            menu_selector(ScenePuzzle::cbNextTutorialCombo), g2d::Vec2(win.width / 2, 40), 1,
                            0, kComboPriority, true);
}

// Advances the page, or closes the tutorial after the last one: with three pages, the third tap
// makes the counter 4 and falls through to the closing part.
void ScenePuzzle::cbNextTutorialCombo(g2d::Ref*) {
    ++m_tutorialStep;
    if (m_tutorialStep <= kComboTutorialPages) {
        tutorialCombo();
        return;
    }
    if (m_tutorialLayer) m_tutorialLayer->removeAllChildrenWithCleanup(false);
    m_comboTutorial = false;
    // Back to 0, so that later calls of tutorialCombo or tutorialInGame return at once instead of
    // reading the old page number as a step.
    m_tutorialStep = 0;
    // Written only after the last page, so leaving the battle midway keeps the stored value as it
    // was. The player's turn starts after that, once the layer that held off the touches has been
    // emptied.
    g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", false);
    g2d::UserDefault::getInstance()->flush();
    setState(STATE_PLAYER_TURN);
}

}  // namespace KRV

/*
 * Builds a page of question rows, an answer row collapsed below each, and opens or closes one
 * answer at a time. onEnter fills the list through ncbGetList, which calls addNode until a
 * question text is empty. A touch on a row's background or arrow reaches cbOpenContents or
 * cbCloseContents. Both go through beginTurn, which sets busy_, locks the list and swaps the
 * background's handler, and then resize and move the rows. After the arrow's 0.3 seconds endTurn
 * puts in a new arrow, clears busy_ and lays the list out again. A row's tag is its index in the
 * list, which is how an answer is found from its question.
 */
#include "scenes/entry/SceneFAQ.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RotateTo.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr float kTextSize = 10;
constexpr float kQuestionX = 27;
constexpr float kQuestionFromTop = 15;
// Taken off the box width to get the wrapping width: a box 310 wide leaves 230, so the text runs
// from 27 to 257 and stops short of the arrow at 280.
constexpr float kQuestionMargin = 80;
constexpr float kArrowX = 280;
constexpr float kAnswerX = 20;
constexpr float kAnswerY = 15;
constexpr float kAnswerWidth = 280;
constexpr float kOpenAngle = 90;
constexpr int kRowTouchPriority = -128;
// One below the row's priority, which puts the arrow ahead of the background where they overlap.
// Neither button swallows, so one touch may reach both; busy_ then makes the second call do
// nothing.
constexpr int kArrowTouchPriority = -129;
const g2d::Color3B kQuestionColour(255, 255, 255);
const g2d::Color3B kAnswerColour(255, 222, 173);
constexpr int kTopLeft = vu::kAlignTop | vu::kAlignLeft;
constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;
constexpr int kBottomCentre = vu::kAlignBottom | vu::kAlignHCenter;

// Letter and number make the key, so "Q" and 7 look up "Q7" in the FAQ group.
std::string faq(const char* letter, int n) {
    return vu::Localization::instance()->getValue(SceneFAQ::kGroup, letter + std::to_string(n));
}

// The height of 0 leaves the label as tall as its wrapped text; cbOpenContents relies on that
// height to size the answer row.
g2d::LabelTTF* addWrapped(g2d::Node* parent, const std::string& text, const g2d::Color3B& colour,
                          const g2d::Point& point, float width, int flags) {
    return vu::addLabelDimention(parent, text, nullptr, kTextSize, colour, point, g2d::Size(width, 0),
                                 g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP, 0, flags);
}

}  // namespace

SceneFAQ* SceneFAQ::create() {
    return initialisedScreen(new SceneFAQ(), kName);
}

g2d::Scene* SceneFAQ::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneFAQ::scene);
}

void SceneFAQ::onEnter() {
    // The question boxes and arrows are pictures of the common sheet.
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common.plist");
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    // Cleared before the list is built, since new rows have no turn running.
    busy_ = false;
    GameData::getInstance()->setPrevPage(kName, 0);
    ncbGetList("", Json::Value());
}

void SceneFAQ::onExit() {
    SceneTabMenuBase::onExit();
}

// --- building -----------------------------------------------------------------------------------------

void SceneFAQ::ncbGetList(const std::string& /*error*/, const Json::Value& /*data*/) {
    list_ = addTitledList(vu::Localization::instance()->getValue("MORE", "FAQ"), "topic.png", kListGap);
    // The first empty question ends the page: with Q1 to Q12 filled and Q13 empty there are 12
    // pairs of rows, and Q14 is not looked up. Questions must therefore be numbered without gaps.
    for (int n = 1; n <= kMaxQuestions; ++n) {
        if (!addNode(n)) break;
    }
}

bool SceneFAQ::addNode(int n) {
    const std::string question = faq("Q", n);
    if (question.empty()) return false;
    // The index this row is about to get. It must be read before the push, and rows must not be
    // inserted or removed later, or the tags would no longer match the indices.
    const int tag = list_->childrenCount();

    vu::TableNode* questionRow = vu::TableNode::create();
    g2d::Sprite* box = framePicture("box_common.png");
    const g2d::Size size = box->getContentSize();
    questionRow->setContentSize(size);
    questionRow->setTag(tag);
    vu::Button* background =
        vu::addButton(questionRow, box, this, menu_selector(SceneFAQ::cbOpenContents),
                      g2d::Point(size.width / 2, 0), 0, kBottomCentre, kRowTouchPriority, false);
    background->setTag(kBackgroundTag);
    if (g2d::LabelTTF* label = addWrapped(questionRow, question, kQuestionColour,
                                          g2d::Point(kQuestionX, size.height - kQuestionFromTop),
                                          size.width - kQuestionMargin, kTopLeft)) {
        label->setTag(kQuestionTag);
    }
    addArrow(questionRow, false);
    list_->push_back(questionRow);

    vu::TableNode* answerRow = vu::TableNode::create();
    // A closed answer row has no height; cbOpenContents gives it one.
    answerRow->setContentSize(g2d::Size(kDesignWidth, 0));
    answerRow->setTag(tag + 1);
    if (g2d::LabelTTF* answer = addWrapped(answerRow, faq("A", n), kAnswerColour,
                                           g2d::Point(kAnswerX, kAnswerY), kAnswerWidth, kBottomLeft)) {
        answer->setTag(kAnswerTag);
        // Flattened and transparent, but the content size keeps the full text height, so the room
        // needed is known before the answer opens.
        answer->setScaleY(0);
        answer->setOpacity(0);
    }
    // Pushed straight after its question, because answerRowOf looks at the question's tag plus
    // one.
    list_->push_back(answerRow);
    return true;
}

// The arrow of a closed question points along the row; an open one is turned down by 90 degrees.
void SceneFAQ::addArrow(vu::TableNode* questionRow, bool open) {
    g2d::Sprite* normal = framePicture("direction_arrow.png");
    g2d::Sprite* pressed = framePicture("direction_arrow_down.png");
    // Both pictures get the angle, so a pressed arrow points the same way as the one at rest.
    normal->setRotation(open ? kOpenAngle : 0);
    pressed->setRotation(open ? kOpenAngle : 0);
    const g2d::SEL_MenuHandler handler =
        open ? menu_selector(SceneFAQ::cbCloseContents) : menu_selector(SceneFAQ::cbOpenContents);
    vu::Button* arrow = vu::addButton(questionRow, normal, pressed, this, handler,
                                      g2d::Point(kArrowX, questionRow->getContentSize().height / 2), 1,
                                      vu::kAlignCenter, kArrowTouchPriority, false);
    arrow->setTag(kArrowTag);
}

// --- opening and closing --------------------------------------------------------------------------------

vu::TableNode* SceneFAQ::questionRowOf(g2d::Ref* sender) const {
    // The sender is a row's background or arrow, so its parent is the question row. The row counts
    // only if the list holds that very node at the index in its tag.
    auto* button = dynamic_cast<g2d::Node*>(sender);
    if (button == nullptr || list_ == nullptr) return nullptr;
    auto* row = dynamic_cast<vu::TableNode*>(button->getParent());
    if (row == nullptr || list_->childAtIndex(row->getTag()) != row) return nullptr;
    return row;
}

vu::TableNode* SceneFAQ::answerRowOf(g2d::Ref* sender) const {
    const vu::TableNode* question = questionRowOf(sender);
    return question ? list_->childAtIndex(question->getTag() + 1) : nullptr;
}

// The row at index moves too. Opening the question at index 2 moves rows 3, 4 and so on, while
// rows 0 to 2 stay where they are.
void SceneFAQ::moveRowsFrom(int index, float dy) {
    for (int i = index; i < list_->childrenCount(); ++i)
        list_->childAtIndex(i)->runAction(g2d::MoveBy::create(kAnswerSeconds, g2d::Vec2(0, dy)));
}

// Scrolling and position resets are both off while actions move the rows, so that neither works
// against the animation.
void SceneFAQ::lockList(bool locked) {
    list_->setScrollState(!locked);
    list_->setResetPositionState(!locked);
}

// Sets busy, points the row's background at the other action and turns the arrow; the end of the turn
// puts the new arrow in. Null while busy or for a sender outside the list.
vu::TableNode* SceneFAQ::beginTurn(g2d::Ref* sender, bool opening) {
    if (busy_) return nullptr;
    vu::TableNode* question = questionRowOf(sender);
    vu::TableNode* answerRow = answerRowOf(sender);
    // All refusals come before busy_ is set, so a refused touch changes nothing and cannot leave
    // the page locked.
    if (question == nullptr || answerRow == nullptr) return nullptr;
    busy_ = true;
    if (auto* background = dynamic_cast<vu::Button*>(question->getChildByTag(kBackgroundTag)))
        background->setTargetAndHandler(this, opening ? menu_selector(SceneFAQ::cbCloseContents)
                                                      : menu_selector(SceneFAQ::cbOpenContents));
    auto* arrow = dynamic_cast<vu::Button*>(question->getChildByTag(kArrowTag));
    g2d::Node* picture = arrow ? arrow->getCurrentSprite() : nullptr;
    // Only the picture on show turns. The other picture and the arrow's handler stay as they were,
    // which is why endTurn replaces the whole button.
    if (picture) picture->runAction(g2d::RotateTo::create(kArrowSeconds, opening ? kOpenAngle : 0));
    // The replacement runs on the screen, not on the arrow it removes.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kArrowSeconds),
                                    g2d::CallFunc::create([this, question, opening] {
                                        if (opening) {
                                            addCloseBtn(question);
                                        } else {
                                            addOpenBtn(question);
                                        }
                                    })));
    lockList(true);
    return answerRow;
}

void SceneFAQ::cbOpenContents(g2d::Ref* sender) {
    vu::TableNode* answerRow = beginTurn(sender, true);
    if (answerRow == nullptr) return;
    g2d::Node* answer = answerRow->getChildByTag(kAnswerTag);
    // An answer 60 high needs 90: 15 below it from kAnswerY and 15 above. Without a label the row
    // still opens by the bare margin.
    const float grown = (answer ? answer->getContentSize().height : 0) + kAnswerMargin;
    if (answer) {
        answer->runAction(g2d::ScaleTo::create(kAnswerSeconds, 1, 1));
        // The fade runs from 0.1 to 0.3 seconds and so ends with the arrow's turn; the growth is
        // over at 0.2.
        answer->runAction(g2d::Sequence::create(g2d::DelayTime::create(kAnswerFadeDelay),
                                                g2d::FadeTo::create(kAnswerSeconds, 255)));
    }
    answerRow->setContentSize(g2d::Size(kDesignWidth, grown));
    // The y axis points up, so a negative step moves down. The answer row goes along because its
    // content stands on its lower edge.
    moveRowsFrom(answerRow->getTag(), -grown);
}

void SceneFAQ::cbCloseContents(g2d::Ref* sender) {
    vu::TableNode* answerRow = beginTurn(sender, false);
    if (answerRow == nullptr) return;
    // Read before the size is set to 0 below; the rows must rise by exactly what opening moved
    // them down.
    const float former = answerRow->getContentSize().height;
    if (g2d::Node* answer = answerRow->getChildByTag(kAnswerTag)) {
        answer->runAction(g2d::ScaleTo::create(kAnswerSeconds, 1, 0));
        answer->runAction(g2d::FadeTo::create(kCloseFadeSeconds, 0));
    }
    answerRow->setContentSize(g2d::Size(kDesignWidth, 0));
    moveRowsFrom(answerRow->getTag(), former);
}

// Runs after an opening: the arrow it puts in is the one that closes.
void SceneFAQ::addCloseBtn(g2d::Node* questionRow) {
    endTurn(questionRow, true);
}

void SceneFAQ::addOpenBtn(g2d::Node* questionRow) {
    endTurn(questionRow, false);
}

void SceneFAQ::endTurn(g2d::Node* questionRow, bool open) {
    auto* row = dynamic_cast<vu::TableNode*>(questionRow);
    if (row == nullptr) return;
    // The old arrow goes first, so that kArrowTag names a single child when the next turn looks it
    // up.
    row->removeChildByTag(kArrowTag);
    addArrow(row, open);
    busy_ = false;
    lockList(false);
    // Comes after the unlocking, since position resets were off during the turn. It lays the rows
    // out from the sizes set when the turn began.
    list_->resetChildrenPosition();
}

}  // namespace KRV

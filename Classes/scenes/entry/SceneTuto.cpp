/*
 * Plays the tutorial as numbered stages, each a run of texts in one box. onEnter builds the nodes
 * with initTutorial and then calls cbNextTutorial, which counts a step, lets the current stage act
 * on it and shows the matching text; each tap of the box repeats that call. The stage and step
 * live in two statics, while the stage to resume from is kept in the user settings. A stage ends
 * by changing the scene or, after the card explanation, by running straight into the next one.
 * initTutorial has to come first, since the steps use the nodes it creates.
 */
#include "scenes/entry/SceneTuto.h"

#include <algorithm>
#include <string>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/JumpBy.h"
#include "platform/engine/actions/JumpTo.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneNotice.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuActions.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

// The stage being played, loaded from the settings by initTutorial. It can differ from the stored
// stage, as it does once the introduction has ended.
int SceneTuto::saveIndexTutorial = 0;
// The step within the stage: 0 before the first text, then raised by one on each call of
// cbNextTutorial.
int SceneTuto::cntTutorial = 0;

namespace {

constexpr const char* kAnalyticsEvent = "TUTORIAL";
constexpr const char* kMusic = "ui_bgm.mp3";
constexpr float kDesignCentreX = 160;
constexpr float kTextSize = 12;
constexpr float kBlinkSeconds = 0.3f;
constexpr float kSlide = 200;
constexpr float kSlideSeconds = 0.2f;
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpHeight = 100;
constexpr float kHopHeight = 10;
constexpr float kArrowHop = 5;
constexpr float kFadeSeconds = 0.5f;
constexpr int kCentre = vu::kAlignCenter;

// Each stage's texts: the key format and how many it shows before it ends.
struct Stage {
    const char* textFormat;
    int texts;
};
// The index is the stage number. Row 0 stands for a finished tutorial and has a null format, so it
// must never reach showText's string handling.
const Stage kStages[SceneTuto::kLastStage + 1] = {
    {nullptr, 0},           {"TUTO_INTRO_%d", 6},   {"TUTO_EXPLAIN_CARD_%d", 10}, {"TUTO_GO_QUEST_%d", 1},
    {"TUTO_ENHANCE_%d", 3}, {"TUTO_INVOLVE_%d", 2}, {"TUTO_MYPAGE_%d", 1},        {"TUTO_COMPLETE_%d", 8},
};

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

void storeStage(int stage) {
    settings()->setIntegerForKey(SceneTuto::kStageKey, stage);
    // Written out at once, so the stage is not lost if the app ends before the settings are next
    // saved.
    settings()->flush();
}

void report(const std::string& value) {
    ZRFlurry::EventLogParameter(kAnalyticsEvent, "FLOW", value);
}

g2d::Sprite* picture(const std::string& name) {
    return entryFrame(name);
}

// From under the window, growing, in one jump to a point above its centre.
void jumpIn(g2d::Node* node, float aboveCentre, float scale) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // The start is just below the bottom edge at scale 0. In a window 480 high, 40 above the
    // centre means landing at y 280, and the growth ends together with the jump because both take
    // kJumpSeconds.
    node->setPosition(g2d::Point(window.width / 2, -10));
    node->setScale(0);
    node->runAction(g2d::Spawn::create(
        g2d::JumpTo::create(kJumpSeconds, g2d::Point(window.width / 2, window.height / 2 + aboveCentre),
                            kJumpHeight, 1),
        g2d::ScaleTo::create(kJumpSeconds, scale)));
}

}  // namespace

void SceneTuto::resetStatics() {
    saveIndexTutorial = 0;
    cntTutorial = 0;
}

int SceneTuto::storedStage() {
    // Nothing stored means stage 1, so a new player gets the introduction. A value out of range,
    // such as -1, becomes 0 and is treated as a finished tutorial.
    const int stage = settings()->getIntegerForKey(kStageKey, 1);
    return stage >= 0 && stage <= kLastStage ? stage : 0;
}

int SceneTuto::textCount(int stage) {
    // Stage 0 and numbers out of range have no texts; the check also keeps the table from being
    // read outside its rows.
    return stage >= 1 && stage <= kLastStage ? kStages[stage].texts : 0;
}

g2d::Scene* SceneTuto::scene() {
    return screenScene(SceneTuto::create(), PopupStack::kStartOver, &SceneTuto::scene);
}

SceneTuto* SceneTuto::create() {
    return initialisedScreen(new SceneTuto(), kName);
}

void SceneTuto::onEnter() {
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    for (const char* sheet : {"common.plist", "tutorial.plist", "myinfo.plist", "number.plist"})
        frames->addSpriteFramesWithFile(sheet);
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    ZR_ENGINE::ZR_Sound* sound = ZR_ENGINE::ZR_Sound::GetInstance();
    // Music that is already playing goes on without a restart when the player comes from a screen
    // with the same tune.
    if (sound->getCurrentBGM() != kMusic) sound->playBGM(kMusic, true);
    initTutorial();
    // initTutorial leaves the step at 0, so this call makes it 1 and the first text appears
    // without a tap. For stage 0 it leaves for the notices instead.
    cbNextTutorial();
}

void SceneTuto::initTutorial() {
    saveIndexTutorial = storedStage();
    cntTutorial = 0;
    // The card and the arrow are removed here with the other children, so the pointers to them
    // must be cleared before a step tests them.
    removeAllChildren();
    shown_ = nullptr;
    arrow_ = nullptr;
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    background_ =
        addEntryPicture(this, "main_bg.jpg", g2d::Point(kDesignCentreX, window.height / 2), 0, kCentre);
    if (GameData::getInstance()->getRetina() == 0) background_->setScale(0.5f);
    background_->setOpacity(0);
    background_->runAction(g2d::FadeIn::create(1));

    // Starts with its right edge at 535 and, after half a second, slides 200 to the left, to 335.
    guide_ = vu::addSprite(this, picture("princess.png"), g2d::Point(535, -10), 1,
                           vu::kAlignBottom | vu::kAlignRight);
    guide_->setName("guide");
    guide_->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.5f),
                                            g2d::MoveBy::create(kSlideSeconds, g2d::Vec2(-kSlide, 0))));

    // Starts below the window at y -142 and slides up to 58 after one second. Both states use the
    // same picture, so a press does not change its look.
    textBox_ = vu::addButton(this, picture("tutobox.png"), picture("tutobox.png"), this,
                             menu_selector(SceneTuto::nextStep), g2d::Point(kDesignCentreX, -142), 2, kCentre,
                             kBoxPriority, true);
    textBox_->runAction(g2d::Sequence::create(g2d::DelayTime::create(1),
                                              g2d::MoveBy::create(kSlideSeconds, g2d::Vec2(0, kSlide))));
    const g2d::Size box = textBox_->getContentSize();
    // The text keeps a margin of 20 at each side and 10 above and below. The lower bound of 0
    // avoids a negative size if the box is smaller than its margins.
    const g2d::Size area(std::max(0.0f, box.width - 40), std::max(0.0f, box.height - 20));
    textLabel_ = vu::addLabelDimention(textBox_, "", nullptr, kTextSize, vu::kWhite, g2d::Point(0, 0),
                                       area,  // around the box's centre
                                       g2d::TextHAlignment::CENTER, g2d::TextVAlignment::CENTER, 1, kCentre);
    g2d::Sprite* mark = vu::addSprite(textBox_, picture("text_end_error.png"),
                                      g2d::Point(box.width / 2 - 20, -35), 2, kCentre);
    mark->runAction(vu::blinking(kBlinkSeconds));
}

void SceneTuto::nextStep(g2d::Ref* /*sender*/) {
    cbNextTutorial();
}

void SceneTuto::showText(int n) {
    const int stage = saveIndexTutorial;
    // The stage test keeps out row 0, whose null format cannot be turned into a string.
    if (stage < 1 || stage > kLastStage || textLabel_ == nullptr) return;
    std::string key = kStages[stage].textFormat;
    // Stage 2 with n 3 turns "TUTO_EXPLAIN_CARD_%d" into "TUTO_EXPLAIN_CARD_3". Every format in
    // the table needs its "%d", because the result of find is used unchecked.
    key.replace(key.find("%d"), 2, std::to_string(n));
    textLabel_->setString(vu::text(kGroup, key));
}

void SceneTuto::reportOnce(const char* settingKey, const char* value) {
    // The mark is stored on the device, so replaying a stage after a restart does not report it
    // again. The stage steps can therefore call this on every tap.
    if (settings()->getBoolForKey(settingKey, false)) return;
    settings()->setBoolForKey(settingKey, true);
    settings()->flush();
    report(value);
}

// One tap of the text box: the next text of the stage, or the stage's end.
void SceneTuto::cbNextTutorial() {
    // Raised before use, so n is 1 for the first text. A stage with k texts ends when n reaches k
    // + 1: stage 3 has one text and leaves on n 2.
    const int n = ++cntTutorial;
    bool ended = false;
    switch (saveIndexTutorial) {
        case 1:
            ended = stepIntroduction(n);
            break;
        case 2:
            ended = stepCardExplanation(n);
            break;
        case 3:
            ended = n > textCount(3);
            if (ended) cbGoWorldMap();
            break;
        case 4:
            reportOnce("TUTO_FLOW_ENHANCE", "2-1.ENHANCE");
            ended = n > textCount(4);
            // Stages 3 to 6 leave without storing a new stage; the code here stores only 2, 3 and
            // 0.
            if (ended) ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneEnhance", 0));
            break;
        case 5:
            reportOnce("TUTO_FLOW_EVOLVE", "3-1.EVOLVE");
            ended = n > textCount(5);
            if (ended) {
                // A static keeps its last value, so the menu index is set back before the page is
                // built.
                SceneInvolve::inxMenu = 0;
                ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneInvolve", 0));
            }
            break;
        case 6:
            ended = n > textCount(6);
            if (ended) ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
            break;
        case 7:
            ended = stepCompletion(n);
            break;
        default:
            // The tutorial is over: nothing here answers, so the notices take over at once.
            ended = true;
            ZR_ENGINE::ZR_Engine::changeScene(SceneNotice::scene());
            break;
    }
    // A true result means that no text is due for this n, either because the stage is over or
    // because the step shows something else.
    if (!ended) showText(n);
}

bool SceneTuto::stepIntroduction(int n) {
    reportOnce("TUTO_FLOW_INTRO", "1-0.INTRO");
    // Six texts are shown, and the seventh step ends the stage. Stage 2 is stored before the scene
    // changes, so the next build of this screen opens with the card explanation.
    if (n <= textCount(1)) return false;
    // The static keeps 1 until the screen is built again, after the reward screen.
    storeStage(2);
    report("1-1.TUTO_CARD_EXPLAIN");
    cbGetNewCard();
    return true;
}

bool SceneTuto::stepCardExplanation(int n) {
    // endCardExplanation has already shown the first text of stage 3 by the time it returns.
    // Without the true result the caller would go on with its own n and ask for
    // "TUTO_GO_QUEST_11".
    if (n > textCount(2)) {
        endCardExplanation();
        return true;
    }
    static const char* const kGrades[4] = {"grade_n.png", "grade_hn.png", "grade_r.png", "grade_sr.png"};
    // The order in the array is the order on screen from left to right, so picture 3 stands before
    // picture 2.
    static const char* const kKinds[4] = {"uicard_0.png", "uicard_1.png", "uicard_3.png", "uicard_2.png"};
    if (n == 2) {
        // The guide is only faded, not removed, because endCardExplanation fades the same node in
        // again.
        guide_->runAction(g2d::FadeOut::create(kFadeSeconds));
        showFirstCard();
    }
    if (shown_ == nullptr) return false;  // no card: the texts go on without pointing at one
    const float cardHeight = shown_->getContentSize().height;
    if (n == 3) {
        addArrow(g2d::Point(25, cardHeight - 10));
        addPictureRow(kGrades, 40);
    }
    if (n == 4) {
        removePictureRow();
        moveArrow(g2d::Point(40, 20));
    }
    if (n == 5) moveArrow(g2d::Point(15, 30));
    if (n == 6) addPictureRow(kKinds, 80);
    // Steps 7, 9 and 10 have no branch here: they change the text and leave the card, arrow and
    // row as they are.
    if (n == 8) {
        removePictureRow();
        moveArrow(g2d::Point(6, 60));
    }
    return false;
}

void SceneTuto::endCardExplanation() {
    // Both statics must be set before the cbNextTutorial call at the end, which then counts from 0
    // to 1 and shows the first text of stage 3.
    cntTutorial = 0;
    saveIndexTutorial = 3;
    storeStage(3);
    guide_->runAction(g2d::FadeIn::create(kFadeSeconds));
    if (shown_ != nullptr) {
        // The card slides down by a whole window height and then removes itself. The pointer is
        // cleared at once, so no later step touches a card that is on its way out.
        shown_->runAction(g2d::Sequence::create(
            g2d::MoveBy::create(kFadeSeconds, g2d::Vec2(0, -ZR_ENGINE::ZR_Engine::WIN_SIZE.height)),
            g2d::RemoveSelf::create()));
        shown_ = nullptr;
    }
    if (arrow_ != nullptr) arrow_->removeFromParent();
    arrow_ = nullptr;
    removePictureRow();
    cbNextTutorial();
}

void SceneTuto::showFirstCard() {
    UserInfo* user = UserInfo::instance();
    user->sortCardList(1);
    // With no cards, or no view for the first one, shown_ stays null and the later steps show
    // their texts alone.
    Card* card = user->getCardCount() > 0 ? user->getCard(0) : nullptr;
    g2d::Node* view = card != nullptr ? card->createCardView(3) : nullptr;
    if (view == nullptr) return;
    addChild(view, 3);
    jumpIn(view, 40, 1);
    shown_ = view;
}

void SceneTuto::addArrow(const g2d::Point& point) {
    // One arrow at a time, and only on a card. It is a child of the card, so its points are
    // measured from the card's corner and it moves along with it.
    if (arrow_ != nullptr || shown_ == nullptr) return;
    arrow_ =
        vu::addSprite(shown_, picture("notice_arrow.png"), point, 5, vu::kAlignBottom | vu::kAlignHCenter);
    // A jump by a zero distance ends where it began, so the arrow hops 5 points in place twice a
    // second.
    arrow_->runAction(g2d::RepeatForever::create(g2d::JumpBy::create(0.5f, g2d::Vec2(0, 0), kArrowHop, 1)));
}

void SceneTuto::moveArrow(const g2d::Point& point) {
    if (arrow_ != nullptr) arrow_->setPosition(point);
}

// Four pictures in a row below the card's middle, growing in one after the other.
void SceneTuto::addPictureRow(const char* const (&pictures)[4], float spacing) {
    // Clearing the old row first keeps at most one child with kRowTag on the card, which is what
    // removePictureRow looks for. The caller has to make sure that shown_ is set, as
    // stepCardExplanation does before its row steps.
    removePictureRow();
    g2d::Node* row = g2d::Node::create();
    row->setTag(kRowTag);
    const g2d::Size card = shown_->getContentSize();
    row->setPosition(g2d::Point(card.width / 2, card.height / 2 - 30));
    shown_->addChild(row, 4);
    const float delays[4] = {0, 0.2f, 0.4f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four pictures: a spacing of 40 gives x -60, -20, 20 and 60,
        // and 80 gives -120, -40, 40 and 120.
        g2d::Sprite* sprite = vu::addSprite(
            row, picture(pictures[i]), g2d::Point(spacing * (static_cast<float>(i) - 1.5f), 0), 1, kCentre);
        sprite->setScale(0);
        sprite->runAction(
            g2d::Sequence::create(g2d::DelayTime::create(delays[i]), g2d::ScaleTo::create(kFadeSeconds, 1)));
    }
}

void SceneTuto::removePictureRow() {
    if (shown_ == nullptr) return;
    if (g2d::Node* row = shown_->getChildByTag(kRowTag)) row->removeFromParent();
}

bool SceneTuto::stepCompletion(int n) {
    reportOnce("TUTO_FLOW_COMPLETE", "4-1.COMPLETE");
    if (n > textCount(7)) {
        // Stage 0 marks the tutorial as finished: storedStage returns it, and cbNextTutorial then
        // goes directly to the notices.
        saveIndexTutorial = 0;
        cntTutorial = 0;
        storeStage(0);
        ZR_ENGINE::ZR_Engine::changeScene(SceneNotice::scene());
        return true;
    }
    // The second step is the gift popup: no text, the box waits under it.
    if (n == 2) {
        // The box stays hidden until the popup's button calls nextStep, which makes n 3 and shows
        // the box again below.
        textBox_->setVisible(false);
        openGiftPopup();
        return true;
    }
    static const char* const kGifts[4] = {"tuto_gem.png", "tuto_wine.png", "tuto_ticket.png",
                                          "tuto_heart.png"};
    textBox_->setVisible(true);
    // Step 3 takes the first gift and step 6 the fourth, which is drawn larger. Steps 7 and 8
    // leave that last gift standing.
    if (n >= 3 && n <= 6) showGift(kGifts[n - 3], n == 6 ? 1.5f : 1.2f);
    return false;
}

void SceneTuto::showGift(const char* name, float scale) {
    if (shown_ != nullptr) shown_->removeFromParent();
    g2d::Sprite* gift = picture(name);
    addChild(gift, 3);
    jumpIn(gift, 60, scale);
    // The delay is as long as the jump in jumpIn, so the endless hopping starts from the landing
    // point and not in mid-flight.
    gift->runAction(g2d::Sequence::create(g2d::DelayTime::create(kJumpSeconds),
                                          g2d::CallFunc::create([this, gift] { jumpItem(gift); })));
    shown_ = gift;
}

void SceneTuto::jumpItem(g2d::Node* gift) {
    gift->runAction(g2d::RepeatForever::create(g2d::JumpBy::create(0.5f, g2d::Vec2(0, 0), kHopHeight, 1)));
}

// What the completion grants, shown only: the server hands the gifts out.
void SceneTuto::openGiftPopup() {
    g2d::Layer* content = g2d::Layer::create();
    vu::addLabel(content, vu::text(kGroup, "TUTO6_1"), nullptr, 10, vu::kWhite, g2d::Point(0, 30), 1,
                 kCentre);
    struct Gift {
        const char* icon;
        float iconX;
        float numberX;
        int count;
    };
    // Each number stands 24 to the right of its icon, for example -70 and -46. The counts are
    // fixed here, so they have to be kept in step with what is really granted.
    const Gift gifts[] = {{"icon_small_wine.png", -70, -46, 5},
                          {"icon_small_gem.png", -12, 12, 5},
                          {"icon_small_ticket.png", 50, 74, 1}};
    for (const Gift& gift : gifts) {
        vu::addSprite(content, picture(gift.icon), g2d::Point(gift.iconX, -20), 1, kCentre);
        GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
        // If the number label cannot be made, the icon is shown without a count and the other
        // gifts still follow.
        if (number == nullptr) continue;
        number->setNumber(gift.count);
        number->setPosition(g2d::Point(gift.numberX, -20));
        content->addChild(number, 1);
    }
    // The button goes to nextStep like a tap on the box, so confirming the popup moves the stage
    // on from step 2 to step 3.
    PopupDialog::addConfirmDialogWithNode(this, "", content, this, menu_selector(SceneTuto::nextStep), false);
}

void SceneTuto::cbGetNewCard() {
    UserInfo* user = UserInfo::instance();
    user->sortCardList(1);
    // The reward screen takes its cards from static lists, so entries left from an earlier reward
    // are cleared before the new ones are added.
    SceneReward::clearLists();
    // A player with fewer cards than kRewardCards gets just those, and with none the list stays
    // empty. The cards come from the front of the list as sorted above.
    const int count = std::min(kRewardCards, user->getCardCount());
    for (int i = 0; i < count; ++i) {
        const Card* card = user->getCard(i);
        if (card == nullptr) continue;
        CardModel model;
        model.key = card->key;
        model.cardId = card->id;
        // Attack and hit points are the card's totals, copied into the model as they are at this
        // moment.
        model.atk = card->totalATK;
        model.hp = card->totalHP;
        model.force = card->force;
        SceneReward::cardModels.push_back(model);
    }
    GameData* game = GameData::getInstance();
    // The previous page and the gate are set before SceneReward::scene() builds the next screen,
    // so they already hold when that screen is made.
    game->setPrevPage(kName);
    game->setTutorialGate(1);
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

void SceneTuto::cbGoWorldMap() {
    // Sets the same page name and gate as cbGetNewCard, but leads to SceneMyPage, with no reward
    // list to fill.
    GameData* game = GameData::getInstance();
    game->setPrevPage(kName);
    game->setTutorialGate(1);
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV

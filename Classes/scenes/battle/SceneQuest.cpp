/*
 * Lists the stages of one dungeon, newest first, and starts the battle for the one chosen.
 * onEnter() reads the stored dungeon, builds the title and the list, then fills it with stage rows
 * and boss banners from the current world's quest list. Each ATTACK button carries its stage id as
 * tag; cbGoQuest() turns that into the battle's static settings and either opens the boss screen
 * or sends a request, whose reply reaches startBattle(). World and land come from the statics of
 * the map screens, so these must be set before this screen is entered.
 */
#include "scenes/battle/SceneQuest.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sprite.h"
#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "data/BaseMonster.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/QuestModel.h"
#include "frame/EmblemNotice.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "frame/StaminaOffer.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "net/JNIController.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr const char* kSheets[] = {"common.plist", "quest.plist", "myinfo.plist",
                                   "emblem.plist", "card.plist",  "shop.plist"};
constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeft = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRight = vu::kAlignRight | vu::kAlignMiddle;
const g2d::Color3B kGreyTint(128, 128, 128);
constexpr float kRewardScale = 0.64f;
constexpr int kItemSheet = 3;
constexpr int kSmallCardView = 4;
// Emblem numbers below this are platinum, the rest normal; rewardPicture() subtracts it to number
// the normal pictures from 0.
constexpr int kFirstNormalEmblem = 7;
constexpr float kClearedExpShare = 0.2f;
constexpr int kButtonPriority = -128;
constexpr float kWiggleOut = 0.1f;
constexpr float kWiggleBack = 0.5f;
constexpr float kWiggleStep = 5;
constexpr float kBadgeRock = 0.1f;

using vu::text;

const char* font() {
    return GameData::getInstance()->getFontName().c_str();
}

// Offsets in a row are taken from the centre of its box.
g2d::Point fromCentre(const g2d::Node* row, float x, float y) {
    // The row's content size must be set before this is called, otherwise the offsets count from
    // the wrong centre.
    const g2d::Size size = row->getContentSize();
    return g2d::Point(size.width / 2 + x, size.height / 2 + y);
}

// A picture centred on the reward box.
g2d::Node* boxWith(const std::string& inner) {
    // The inner picture is a child of the box, so scaling, moving or tagging the returned node
    // affects both together.
    g2d::Sprite* box = SheetPictures::cachedFrame("reward_box.png");
    const g2d::Size size = box->getContentSize();
    vu::addSprite(box, SheetPictures::cachedFrame(inner), g2d::Point(size.width / 2, size.height / 2), 0,
                  kCentre);
    return box;
}

void wiggle(g2d::Node* node) {
    // Null is accepted because addNormalStage() passes a number label that may not have been
    // created.
    if (!node) return;
    // The two moves cancel out, 5 to the right in 0.1 s and 5 back in 0.5 s, so the node does not
    // drift however long it repeats. It starts from the node's present position, which has to be
    // set first.
    node->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::MoveBy::create(kWiggleOut, g2d::Vec2(kWiggleStep, 0)),
                              g2d::MoveBy::create(kWiggleBack, g2d::Vec2(-kWiggleStep, 0)))));
}

GxLabelNumber* addCostNumber(g2d::Node* parent, int value, const g2d::Color3B& colour) {
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, true, false, 1);
    if (!number) return nullptr;
    number->setNumber(value);
    number->setColor(colour);
    // Anchored at the right edge and placed 6 inside the parent's, so longer numbers grow to the
    // left and stay in the box.
    number->setAnchorPoint(g2d::Vec2(1, 0.5f));
    const g2d::Size size = parent->getContentSize();
    number->setPosition(g2d::Point(size.width - 6, size.height / 2));
    parent->addChild(number);
    return number;
}

// Rows keep their place in the list when the sheet lacks their box picture.
constexpr float kStageRowHeight = 120;
constexpr float kBannerRowHeight = 50;

float rowHeight(const g2d::Node* box, float fallback) {
    // A height of 0 means the picture is missing; the fallback keeps such rows from collapsing
    // onto each other.
    const float height = box->getContentSize().height;
    return height > 0 ? height : fallback;
}

const QuestListModel& currentList() {
    // Rows and the ATTACK handler both read the list through curWorld, so a stage id on a button
    // is looked up in the world it came from as long as curWorld stays the same.
    return *QuestListModel::CreateInstance(SceneWorldMap::curWorld);
}

}  // namespace

bool SceneQuest::isLastQuest = false;

void SceneQuest::resetStatics() {
    isLastQuest = false;
}

SceneQuest* SceneQuest::create() {
    return initialisedScreen(new SceneQuest(), kName);
}

g2d::Scene* SceneQuest::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneQuest::scene);
}

// --- rules ----------------------------------------------------------------------------------------------

SceneQuest::RowRange SceneQuest::rowRange(int dungeon, int stageCount) {
    RowRange range;
    // A negative dungeon or an empty list gives the default range untouched.
    if (dungeon < 0 || stageCount <= 0) return range;
    range.first = dungeon * kStagesPerDungeon;
    // The end is exclusive and never lies before first. If a dungeon has 6 stages and 9 are open,
    // dungeon 1 gives 6 to 9 and dungeon 2 gives 12 to 12, which is empty.
    range.end = std::max(range.first, std::min(stageCount, range.first + kStagesPerDungeon));
    return range;
}

int SceneQuest::shownExp(int exp, int clearCount) {
    if (clearCount == 0) return exp;
    // A repeated stage shows a fifth of its experience, rounded to the nearest whole number and at
    // least 1: 23 gives 4.6 and shows 5, while 2 gives 0.4, rounds to 0 and shows 1.
    return std::max(1, static_cast<int>(std::floor(exp * kClearedExpShare + 0.5f)));
}

std::optional<SceneQuest::RewardCode> SceneQuest::parseReward(const std::string& code) {
    if (code.empty()) return std::nullopt;
    RewardCode reward;
    // The cast to unsigned char is needed because toupper and isdigit are undefined for negative
    // char values.
    reward.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    int number = 0;
    for (std::size_t i = 1; i < code.size() && std::isdigit(static_cast<unsigned char>(code[i])); ++i) {
        // Stops before the next digit could overflow. The limit is 214748363, and 214748363 * 10 +
        // 9 = 2147483639 still fits; a longer number keeps the digits read so far.
        if (number > (INT32_MAX - 9) / 10) break;
        number = number * 10 + (code[i] - '0');
    }
    reward.number = number;
    return reward;
}

bool SceneQuest::hasBossBanner(int world, int index) {
    // World 1 is the second one, as worlds count from 0. index is the position in the world's
    // whole list, not within the dungeon, and 1 is added so that the last stage of each group
    // matches.
    return world == 1 && (index + 1) % kBossBannerEvery == 0;
}

// --- entry ----------------------------------------------------------------------------------------------

void SceneQuest::onEnter() {
    tabIndex = kTabQuest;
    SceneTabMenuBase::onEnter();
    isLastQuest = false;
    for (const char* sheet : kSheets) g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData* game = GameData::getInstance();
    game->setPrevPage(kName, 0);
    g2d::UserDefault::getInstance()->setStringForKey("QUEST_DEPTH", "QUEST");
    // Read before addTitle() and addRows(), which both work from dungeon_. An unset key opens the
    // first dungeon.
    dungeon_ = g2d::UserDefault::getInstance()->getIntegerForKey("DUNGEON", 0);
    // Also creates list_, so it has to run before addRows() pushes into it.
    addTitle();
    game->setWorldIndex(1);
    game->setLandIndex(SceneLandMap::curLand + 1);
    game->setDungeonIndex(1);
    addRows();
    // Building the rows made each of them current in turn; this leaves the screen itself current
    // even when no row was built.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    if (SceneTuto::saveIndexTutorial == 3) addTutorialBox();
    announceEmblems();
}

void SceneQuest::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneQuest::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
    AccountModel& account = AccountModel::inst();
    // The request is served once the transition has ended, and its flag is cleared after the popup
    // opens, so coming back to this screen does not ask again.
    if (!account.reviewRequest) return;
    JNIController::sharedJNIcontroller()->openReviewPopup();
    account.reviewRequest = false;
}

void SceneQuest::addTitle() {
    const std::string group = vu::format("LAND%d", SceneWorldMap::curWorld + 1);
    // The stored dungeon runs through the whole world, while the text key counts from 1 within a
    // land. Adding the divisor before the second remainder keeps a negative value in range: with a
    // divisor of 6, dungeon 7 gives 2 and -1 gives 6.
    const std::string key =
        vu::format("DUNGEON%d_%d", SceneLandMap::curLand + 1,
                   ((dungeon_ % kStagesPerDungeon) + kStagesPerDungeon) % kStagesPerDungeon + 1);
    g2d::Node* bar = addTitleBar(text(group.c_str(), key), "topic_with_back.png");
    list_ = addClippedContentList(kRowGap);
    if (bar) {
        vu::addButton(bar, SheetPictures::cachedFrame("button_help.png"),
                      SheetPictures::cachedFrame("button_help_down.png"), this,
                      menu_selector(SceneQuest::cbHelp),
                      g2d::Point(bar->getContentSize().width - 16, bar->getContentSize().height / 2), 1,
                      kCentre, kButtonPriority, false);
    }
}

void SceneQuest::addRows() {
    const QuestListModel& quests = currentList();
    const RowRange range = rowRange(dungeon_, static_cast<int>(quests.stages.size()));
    // Index of the last stage of the whole world, so a row is marked as current only in the
    // dungeon that holds it. With an empty list it is -1 and the loop below does not run.
    const int newest = static_cast<int>(quests.stages.size()) - 1;
    // Walks backwards because push_back() adds below: the newest stage ends up on top.
    for (int i = range.end - 1; i >= range.first; --i) {
        const QuestModel& stage = quests.stages[i];
        // The banner is pushed before its stage and therefore stands directly above it.
        if (stage.stage == kBossStage && hasBossBanner(SceneWorldMap::curWorld, i))
            list_->push_back(buildBossBanner(stage));
        list_->push_back(buildRow(stage, i == newest));
        // buildRow() made the row the current layer, so the screen is restored after each one.
        ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    }
}

vu::TableNode* SceneQuest::buildRow(const QuestModel& stage, bool newest) {
    vu::TableNode* row = vu::TableNode::create();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(row);
    g2d::Sprite* box =
        SheetPictures::cachedFrame(newest ? "box_dungeon_current.png" : "box_dungeon_clear.png");
    // The box has to exist before the row gets its size, and the size has to be set before
    // anything is placed, since the helpers below measure from the row's centre.
    row->setContentSize(g2d::Size(kDesignWidth, rowHeight(box, kStageRowHeight)));
    box->setTag(kBoxTag);
    vu::addSprite(row, box, fromCentre(row, 0, 0), 0, kCentre);
    if (newest) {
        g2d::Sprite* badge =
            vu::addSprite(row, SheetPictures::cachedFrame("newimg.png"), g2d::Point(15, 100), 2, kCentre);
        badge->setScale(0.5f);
        // RotateTo uses absolute angles, so the badge swings between -10 and -20 degrees without
        // turning further over time.
        badge->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
            g2d::RotateTo::create(kBadgeRock, -10), g2d::RotateTo::create(kBadgeRock, -20))));
    }
    addCosts(row, stage);
    if (stage.stage == kBossStage) {
        addBossStage(row, stage, newest);
    } else {
        addNormalStage(row, stage, newest);
    }
    addAttack(row, stage);
    return row;
}

void SceneQuest::addCosts(g2d::Node* row, const QuestModel& stage) {
    const g2d::Size box = row->getContentSize();
    // Cost boxes are placed from the box's lower left corner.
    const g2d::Point origin(box.width / 2 - kDesignWidth / 2, 0);
    g2d::Sprite* stamina = vu::addSprite(row, SheetPictures::cachedFrame("box_stamina_cost.png"),
                                         g2d::Point(origin.x + 262, origin.y + 94), 1, kCentre);
    // Stamina is passed negated, so a cost of 5 reads as -5. The tag lets the number be found
    // again in its box.
    if (GxLabelNumber* cost = addCostNumber(stamina, -stage.stamina, vu::kOrange)) cost->setTag(kStaminaTag);
    g2d::Sprite* exp = vu::addSprite(row, SheetPictures::cachedFrame("box_exp_cost.png"),
                                     g2d::Point(origin.x + 190, origin.y + 94), 1, kCentre);
    // Shows the reduced experience for a stage already cleared, by the rule in shownExp().
    if (GxLabelNumber* gain = addCostNumber(exp, shownExp(stage.exp, stage.clearCount), vu::kYellow))
        gain->setTag(kExpTag);
}

void SceneQuest::addNormalStage(g2d::Node* row, const QuestModel& stage, bool newest) {
    // The word is aligned to the right at -70 and the number to the left at -65, so the gap
    // between them stays 5 however many digits follow.
    g2d::Sprite* label =
        vu::addSprite(row, SheetPictures::cachedFrame("stagetext.png"), fromCentre(row, -70, 40), 1, kRight);
    g2d::LabelAtlas* number =
        g2d::LabelAtlas::create(std::to_string(stage.stage), "number_dungeon.png", 19, 25, '0');
    if (number) {
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(fromCentre(row, -65, 40));
        number->setScale(0.8f);
        row->addChild(number, 1);
    }
    for (int j = 0; j < QuestModel::kItemCount; ++j) {
        g2d::Node* reward = rewardPicture(stage.items[j]);
        // A code without a picture leaves its place empty; the others do not move up, since
        // position and tag both come from j. The centres lie at -116, -68, -20 and so on, 48
        // apart.
        if (!reward) continue;
        reward->setTag(kRewardTagBase + j);
        reward->setPosition(fromCentre(row, 48.0f * j - 116, -14));
        row->addChild(reward, 1);
    }
    if (newest) {
        wiggle(label);
        wiggle(number);
    }
}

void SceneQuest::addBossStage(g2d::Node* row, const QuestModel& stage, bool newest) {
    g2d::Sprite* label = vu::addSprite(row, SheetPictures::cachedFrame("bossstagetext.png"),
                                       fromCentre(row, -140, 40), 1, kLeft);
    if (newest) wiggle(label);
    // A boss stage shows just the last of its items; its tag keeps that item's index, so the
    // numbering matches a normal row.
    if (g2d::Node* reward = rewardPicture(stage.items[QuestModel::kItemCount - 1])) {
        reward->setTag(kRewardTagBase + QuestModel::kItemCount - 1);
        reward->setPosition(fromCentre(row, -47, -14));
        row->addChild(reward, 1);
    }
    const BaseMonster* boss = GameData::getInstance()->getBaseMonster(stage.bossId);
    // An unknown boss gets 0, which ends up as the first class below.
    const int weak = boss ? boss->weak : 0;
    // A boss the master table does not know has no thumbnail to show.
    g2d::Sprite* face = boss ? vu::addSprite(row, vu::format("qb_t_%03d.png", boss->picture),
                                             fromCentre(row, -108, -14), 1, kCentre)
                             : nullptr;
    if (face) {
        face->setScale(1.2f);
        if (stage.clearCount != 0) {
            face->setColor(kGreyTint);
            const g2d::Size size = face->getContentSize();
            // The label is a child of the face, so it is centred by the face's own size and
            // enlarged with it by 1.2.
            vu::addLabel(face, text("HELLGATE", "CLEAR"), font(), 9, vu::kWhite,
                         g2d::Point(size.width / 2, size.height / 2), 1, kCentre);
        }
    }
    vu::addLabel(row, text("QUEST", "WEAK_POINT1"), font(), 11, vu::kWhite, fromCentre(row, 18, 5), 1,
                 kCentre);
    g2d::LabelTTF* point = vu::addLabel(row, text("QUEST", "WEAK_POINT2"), font(), 11, vu::kYellow,
                                        fromCentre(row, 18, -10), 1, kCentre);
    // Text wider than 80 is squeezed sideways to fit: a width of 100 gets a scale of 0.8. Shorter
    // text keeps its shape.
    if (point && point->getContentSize().width > 80) point->setScaleX(80 / point->getContentSize().width);
    // Both arrays are indexed by the same weak value, so their order must stay in step: 2 gives
    // the wizard block and the CLASS_MAGICIAN text.
    static constexpr const char* kClassBlocks[] = {"class_block_thief.png", "class_block_warrior.png",
                                                   "class_block_wizard.png", "class_block_archer.png"};
    static constexpr const char* kClassNames[] = {"CLASS_THIEF", "CLASS_WARRIOR", "CLASS_MAGICIAN",
                                                  "CLASS_ARCHER"};
    // A value outside 1 to 3 is mapped to 0, which keeps the index inside the arrays.
    const int kind = weak >= 1 && weak <= 3 ? weak : 0;
    vu::addSprite(row, SheetPictures::cachedFrame(kClassBlocks[kind]), fromCentre(row, -10, -30), 1, kCentre);
    vu::addLabel(row, text("CARD", kClassNames[kind]), font(), 10, vu::kOrange, fromCentre(row, 2, -30), 1,
                 kLeft);
}

vu::TableNode* SceneQuest::buildBossBanner(const QuestModel& stage) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* glass = SheetPictures::cachedFrame("box_glass.png");
    row->setContentSize(g2d::Size(kDesignWidth, rowHeight(glass, kBannerRowHeight)));
    vu::addSprite(row, glass, fromCentre(row, 0, 0), 0, kCentre);
    vu::addLabel(row, text("QUEST", "GET_BOSSCARD"), font(), 10, vu::kWhite, fromCentre(row, 0, 10),
                 g2d::Size(260, 40), g2d::TextHAlignment::CENTER, 1, kCentre);
    vu::addLabel(row, text("QUEST", "COMPLETE"), font(), 14, vu::kWhite, fromCentre(row, -20, -12), 1,
                 kCentre);
    // The count is capped at the target, so 7 clears of 5 needed read 5/5.
    const std::string count = vu::format("%d/%d", std::min(stage.clearCount, stage.bossGet), stage.bossGet);
    vu::addLabel(row, count, font(), 14, vu::kWhite, fromCentre(row, 30, -12), 1, kCentre);
    return row;
}

void SceneQuest::addAttack(g2d::Node* row, const QuestModel& stage) {
    const g2d::Point place = fromCentre(row, 99, -15);
    vu::Button* attack =
        GameData::addBlueButton(row, text("BUTTON", "ATTACK"), this, menu_selector(SceneQuest::cbGoQuest),
                                place, 2, kCentre, kButtonPriority, false);
    if (!attack) return;
    // cbGoQuest() reads the stage from this tag, so it has to hold the stage id and not the row's
    // position.
    attack->setTag(stage.stageId);
    if (SceneTuto::saveIndexTutorial != 3) return;
    // During tutorial step 3 a hand points at the button, well above it in layer order; each row
    // built in that step gets one.
    g2d::Sprite* hand = vu::addSpriteFrame(row, "hand_click_0.png", place + g2d::Vec2(30, -10), 10, kCentre);
    g2d::Animate* animation = GameData::makeAnimation("hand_click_%d.png", 0, 2, 0.1f);
    if (hand && animation) hand->runAction(g2d::RepeatForever::create(animation));
}

// A reward code's picture, or none for a letter the game does not know.
g2d::Node* SceneQuest::rewardPicture(const std::string& code) {
    const std::optional<RewardCode> reward = parseReward(code);
    // An empty code shows a question mark, in contrast to an unknown letter, which gives null and
    // is skipped by the callers.
    if (!reward) return boxWith("reward_question.png");
    g2d::Node* node = nullptr;
    switch (reward->letter) {
        case 'I': {
            const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kItemSheet);
            node = sheet ? sheet->createGxSprite(reward->number) : nullptr;
            if (node) node->setScale(kRewardScale);
            break;
        }
        case 'C':
            node = Card::createCardView(reward->number, kSmallCardView);
            if (node) node->setScale(kRewardScale);
            break;
        case 'M':
            // Emblems count from 1 but their pictures from 0 in two series: 1 to 6 use platinum 0
            // to 5, and 7 uses normal 0.
            node = boxWith(reward->number < kFirstNormalEmblem
                               ? vu::format("platinum_emblem_%d.png", reward->number - 1)
                               : vu::format("normal_emblem_%d.png", reward->number - kFirstNormalEmblem));
            break;
        case 'G':
            // The number is ignored here, so a coin reward has the same picture whatever its
            // amount.
            node = SheetPictures::cachedFrame("coin_card.png");
            break;
        case 'R':
            node = boxWith(vu::format("key_%d.png", reward->number));
            break;
        default:
            break;
    }
    return node;
}

void SceneQuest::addTutorialBox() {
    // Layers 20 and 21 put the box and its text above the list and keep the text in front.
    vu::addSprite(this, SheetPictures::cachedFrame("tutobox.png"), g2d::Point(160, 80), 20, kCentre);
    vu::addLabel(this, text("TUTO", "TUTO_GO_QUEST_3"), font(), 12, vu::kWhite, g2d::Point(160, 90), 21,
                 kCentre);
}

void SceneQuest::announceEmblems() {
    // Accepting the notice is routed to cbShowEmblemReward(), which takes the rewards and changes
    // the screen.
    EmblemNotice::offer(this, this, menu_selector(SceneQuest::cbShowEmblemReward));
}

// --- ATTACK ----------------------------------------------------------------------------------------------

void SceneQuest::cbGoQuest(g2d::Ref* sender) {
    // During the tutorial an attack goes through only while the mark is 1. startBattle() sets it
    // to 2, so further taps are ignored until it is set back.
    if (SceneTuto::saveIndexTutorial != 0 && GameData::tutorialMark != 1) return;
    auto* button = dynamic_cast<g2d::Node*>(sender);
    const QuestListModel& quests = currentList();
    // The list must not be empty, because front() and back() are used below.
    if (!button || quests.stages.empty()) return;
    const int stageId = button->getTag();
    GameData* game = GameData::getInstance();
    // The battle gets the stage's offset from the world's first one, while the game data keeps the
    // full id: with a first id of 101, stage 105 gives 4.
    ScenePuzzle::stageID = stageId - quests.stages.front().stageId;
    game->setStageIndex(stageId);
    // The newest stage is the list's last entry, whatever id the world's first stage has.
    if (stageId == quests.stages.back().stageId) isLastQuest = true;
    ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
    // A boss stage goes to its own screen and sends no attack request from here.
    if (isBossStageId(stageId)) {
        game->setPrevPage(kName, 0);
        ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneBossRaid", 0));
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Quest::attack(LoginInfoModel::inst().key, SceneWorldMap::curWorld, stageId, this,
                               httpcallback_selector(SceneQuest::ncbGoQuest));
}

void SceneQuest::ncbGoQuest(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error is looked at, so that refusals and successes alike remove the bar
    // that cbGoQuest() put up.
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        // Three refusals have an answer for the player; any other error is just logged, and the
        // player stays on the list.
        if (error == kStaminaRefused) {
            StaminaOffer::on(this)->offerWithChoices();
        } else if (error == kNoSpace) {
            PopupDialog::addAlertDialog(this, text("QUEST", "ATTACK_DENY"),
                                        text("QUEST", "NOT_ENOUGH_SPACE"));
        } else if (error == kNoMoney) {
            PopupDialog::addAlertDialog(this, text("QUEST", "ATTACK_DENY"),
                                        text("QUEST", "NOT_ENOUGH_MONEY"));
        }
        return;
    }
    // The reply's data is not read here, as startBattle() takes its input from QuestInfoModel.
    startBattle();
}

bool SceneQuest::startBattle() {
    // A stage with no area has no battle to fight; the player stays on the list.
    if (!QuestBattleInputs::fill(QuestInfoModel::inst())) return false;
    GameData* game = GameData::getInstance();
    game->setPrevPage(kName, 0);
    unsetUpdateStamina();
    ZRFlurry::EventLogParameter("STAGE_ATTACK",
                                vu::format("%d_%d", game->getLandIndex(), game->getDungeonIndex()),
                                vu::format("STAGE%d", game->getStageIndex()));
    // The mode is static and has to be set before scene() builds the screen that uses it.
    SceneEyeCatch::mode = SceneEyeCatch::kModeLoading;
    ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
    GameData::tutorialMark = 2;
    return true;
}

// --- help and emblems ------------------------------------------------------------------------------------

void SceneQuest::cbHelp(g2d::Ref* /*sender*/) {
    // Help is closed off during the tutorial, so the player cannot leave the guided path through
    // it.
    if (SceneTuto::saveIndexTutorial != 0) return;
    ZRFlurry::EventLogParameter("QUEST", "BUTTON", "HELP BUTTON");
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneHelp::mode = 1;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneHelp", 0));
}

void SceneQuest::cbShowEmblemReward(g2d::Ref* /*sender*/) {
    GameData::getInstance()->setPrevPage(kName, 0);
    // The rewards are taken over before the reward scene is created, so that they are in place
    // when it is built.
    SceneReward::takeEmblemRewards();
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV

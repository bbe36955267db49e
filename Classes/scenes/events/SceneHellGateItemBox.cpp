/*
 * Plays the opening of one raid's chest and then hands over to the reward screen. Entering looks
 * up the player's row and the chest kind, and either leaves at once or builds the closed chest
 * with the rewards hidden behind it. The first tap on the chest starts a timed animation whose
 * callbacks reveal the rewards, send them flying, and finally bring up the name and the close
 * button. The later steps rely on the nodes, row and shuffled position stored while building, so
 * building has to come first. The static lookups read the raid's result list and report failure as
 * negative numbers.
 */
#include "scenes/events/SceneHellGateItemBox.h"

#include <algorithm>
#include <array>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "Engine/ZR_Sprite.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/RaidListModel.h"
#include "frame/GameData.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/touch/Touch.h"
#include "scenes/events/RaidResults.h"
#include "scenes/events/RewardKinds.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateReward.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr const char* kGroup = "HELLREWARD";
constexpr int kCentre = vu::kAlignCenter;
constexpr int kCardKind = 1;
constexpr float kShownCardScale = 0.7f;
// Row 1 is shown alone, so the shuffled set starts at row 2. With kShownRewards at 4 it covers
// rows 2 to 5, which is why kLastRankedRow is 5. These three values must change together, or a
// player's row could match none of the pictures.
constexpr int kFirstShownRow = 2;
constexpr int kLastRankedRow = 5;
// Indexed by the shuffled position, not by the row, so the place a reward flies to says nothing
// about its rank. Position 2, for example, moves 50 left and 50 down.
const std::array<g2d::Vec2, SceneHellGateItemBox::kShownRewards> kFlyOffsets = {
    g2d::Vec2(-50, 25), g2d::Vec2(50, 25), g2d::Vec2(-50, -50), g2d::Vec2(50, -50)};

g2d::Point centre() {
    const g2d::Size size = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    return g2d::Point(size.width / 2, size.height / 2);
}

// Placed at the point, hidden until the opening shows it.
g2d::Sprite* addHidden(g2d::Node* parent, const std::string& frame, const g2d::Point& at, int z) {
    g2d::Sprite* sprite = vu::addSpriteFrame(parent, frame, at, z, kCentre);
    // Hidden through opacity rather than visibility, because the opening reveals these sprites
    // with FadeIn, which changes only the opacity.
    sprite->setOpacity(0);
    return sprite;
}

// A row's reward, or its fallback (row 3 a gem, row 4 gold, row 5 a heart; row 2 keeps the failure).
int rewardOfRow(int raid, int row, int* value) {
    const int kind = SceneHellGateItemBox::GetItemByRanking(raid, row, value);
    // Failures are negative, so a found reward passes through with the value GetItemByRanking
    // wrote.
    if (kind >= 0) return kind;
    *value = 0;
    switch (row) {
        // The top rank shares the fallback of row 5.
        case 1:
        case 5:
            return 9;
        case 3:
            return 5;
        case 4:
            return 3;
        default:
            return kind;
    }
}

}  // namespace

SceneHellGateItemBox* SceneHellGateItemBox::create() {
    return initialisedScreen(new SceneHellGateItemBox(), kName);
}

g2d::Scene* SceneHellGateItemBox::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

SceneHellGateItemBox::~SceneHellGateItemBox() = default;

void SceneHellGateItemBox::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    // The sheets have to be in the cache before OpenBox_Phase1 creates sprites by frame name.
    for (const char* sheet : {"hellgate_new.plist", "common.plist", "item_icon.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    opened_ = false;
    g2d::Sprite* background = vu::addSprite(this, "main_bg.jpg", g2d::Point(160, centre().y), 0, kCentre);
    // The tint multiplies each colour channel by 32/255, leaving about an eighth of the picture's
    // brightness.
    background->setColor(g2d::Color3B(32, 32, 32));
    if (GameData::getInstance()->getRetina() == 0) background->setScale(0.5f);
    // The raid is chosen through this static index before the scene is entered. addReward and
    // ccTouchesBegan read it again, so it must not change while the chest is on screen.
    const int raid = SceneHellGateReward::indexHellGate;
    myRow_ = GetMyRaidRanking(raid);
    // myRow_ may be negative here; GetChestKind answers that with kNoRow, so the lookup can
    // precede the range check below.
    chestKind_ = GetChestKind(raid, myRow_);
    // The key is stored when the chest is opened, so a visit left before the tap shows it again.
    const bool shown = SceneHellGate::ChestEven_WasShown(raid);
    // The row is tested as well as the chest, because a chest on row 6 or later would have no
    // picture among the shown rows. Leaving here keeps lid_ and base_ null, which ccTouchesBegan
    // checks.
    if (chestKind_ < 0 || myRow_ < 1 || myRow_ > kLastRankedRow || shown) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateReward::scene());
        return;
    }
    OpenBox_Phase1();
}

void SceneHellGateItemBox::onExit() {
    SceneBase::onExit();
}

void SceneHellGateItemBox::onEnterTransitionDidFinish() {
    SceneBase::onEnterTransitionDidFinish();
}

int SceneHellGateItemBox::GetMyRaidRanking(int raid) {
    const RaidListResultModel* result = RaidResults::of(raid);
    if (result == nullptr) return kNoRaid;
    const std::string& nick = AccountModel::inst().nick;
    // Starting at 1 makes the returned index equal to the rank. If a nick occurs twice the better
    // rank wins, and a list with nothing after row 0 gives kNoRaid.
    for (std::size_t row = 1; row < result->rewardList.size(); ++row)
        if (result->rewardList[row].nick == nick) return static_cast<int>(row);
    return kNoRaid;
}

int SceneHellGateItemBox::GetChestKind(int raid, int row) {
    const RaidListResultModel* result = RaidResults::of(raid);
    if (result == nullptr) return kNoRaid;
    if (row < 0 || row >= static_cast<int>(result->rewardList.size())) return kNoRow;
    const RaidRewardNodeModel& entry = result->rewardList[static_cast<std::size_t>(row)];
    // The order of this array defines the kind numbers that addTitles and chestPicture turn into
    // text and pictures. Counts of 0, 0, 2, 1 give kind 2, even though a later chest is present
    // too.
    const std::array<int, 4> counts = {entry.hellchest, entry.dragonchest, entry.goblinchest, entry.batchest};
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        if (counts[kind] > 0) return static_cast<int>(kind);
    return kNoChest;
}

std::array<int, SceneHellGateItemBox::kShownRewards> SceneHellGateItemBox::shuffledRows() {
    std::array<int, kShownRewards> rows{};
    for (int i = 0; i < kShownRewards; ++i) rows[static_cast<std::size_t>(i)] = kFirstShownRow + i;
    // The draws are used directly as indexes, so they must lie in 0 to 3. Equal draws change
    // nothing, and since values are only exchanged, each of the rows 2 to 5 stays in the array
    // exactly once.
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const auto a = static_cast<std::size_t>(ZR_ENGINE::ZR_Math::getRandom(0, kShownRewards));
        const auto b = static_cast<std::size_t>(ZR_ENGINE::ZR_Math::getRandom(0, kShownRewards));
        std::swap(rows[a], rows[b]);
    }
    return rows;
}

// The layers hide the rewards until the burst: the second effect lies at depth 1, the rewards at 2
// and the chest at 3, all around the same point 100 above the centre.
void SceneHellGateItemBox::OpenBox_Phase1() {
    const g2d::Point c = centre();
    const g2d::Point p = c + g2d::Vec2(0, 100);
    addTitles(c);
    effects_[1] = addHidden(this, "hellgate_new_effect2.png", p, 1);
    addRewards(p);
    addChest(p);
    addRules(c);
}

void SceneHellGateItemBox::addTitles(const g2d::Point& c) {
    // Chest kinds count from 0 and the text keys from 1, so kind 2 reads BOXTYPE_3.
    const std::string chest = vu::text(kGroup, vu::formatText("BOXTYPE_%d", chestKind_ + 1).c_str());
    title_ = vu::addLabel(this, vu::formatText(vu::text(kGroup, "PAGE1_TITLE_1"), chest), nullptr, 12,
                          vu::kWhite, c + g2d::Vec2(0, 200), 5, kCentre);
    subtitle_ = vu::addLabel(this, vu::text(kGroup, "PAGE1_TITLE_2"), nullptr, 12, vu::kWhite,
                             c + g2d::Vec2(0, 186), 5, kCentre);
    vu::addSpriteFrame(this, "spliter.png", c + g2d::Vec2(0, 170), 1, kCentre);
    vu::addSpriteFrame(this, "spliter.png", c + g2d::Vec2(0, 10), 1, kCentre);
}

g2d::Node* SceneHellGateItemBox::addReward(int row, const g2d::Point& at, bool mine) {
    int value = 0;
    const int kind = rewardOfRow(SceneHellGateReward::indexHellGate, row, &value);
    g2d::Node* picture = GetRewardSprite(kind, value);
    // An empty node stands in when no picture exists, so that each shown position holds a node the
    // reveal and flight can act on.
    if (picture == nullptr) picture = g2d::Node::create();
    picture->setPosition(at);
    // The tag carries the reward kind to cbShowReward and flyOut, which treat cards differently
    // from the rest.
    picture->setTag(kind);
    picture->setVisible(false);
    addChild(picture, 2);
    // Only the player's own reward gets a name label; it stays transparent until cbChangeTitle.
    if (mine) {
        name_ = GetRewardNameLabel(kind, value);
        name_->setPosition(at + g2d::Vec2(0, 50));
        name_->setOpacity(0);
        addChild(name_, 5);
    }
    return picture;
}

void SceneHellGateItemBox::addRewards(const g2d::Point& at) {
    if (myRow_ == 1) {
        rewards_[0] = addReward(1, at, true);
        // The count keeps the reveal loop away from the three positions that stay null for the top
        // rank.
        rewardCount_ = 1;
        return;
    }
    const std::array<int, kShownRewards> rows = shuffledRows();
    for (int i = 0; i < kShownRewards; ++i) {
        const int row = rows[static_cast<std::size_t>(i)];
        const bool mine = row == myRow_;
        // Remembers where the shuffle put the player's reward. With rows 4, 2, 5, 3 and myRow_ 3
        // the position is 3, and flyOut brings that one back to stay.
        if (mine) myPosition_ = i;
        rewards_[static_cast<std::size_t>(i)] = addReward(row, at, mine);
    }
    rewardCount_ = kShownRewards;
}

// The safe formatter fills no character conversions: the chest's letter is joined in.
std::string SceneHellGateItemBox::chestPicture(int kind, const char* part) {
    // The clamp keeps the letter within a to d, so kind 2 with part "down" gives
    // "hellgate_box_c_down.png".
    return std::string("hellgate_box_") + static_cast<char>('a' + std::clamp(kind, 0, 3)) + "_" + part +
           ".png";
}

void SceneHellGateItemBox::addChest(const g2d::Point& at) {
    // Kinds 0 and 1 share the white pictures of kind 0, and kinds 2 and 3 those of kind 2.
    const int white = chestKind_ < 2 ? 0 : 2;
    // These sprites share depth 3, so the order of adding decides what covers what: the first
    // effect shines between base and lid, and the white copies cover both coloured parts.
    base_ = vu::addSpriteFrame(this, chestPicture(chestKind_, "down"), at, 3, kCentre);
    effects_[0] = addHidden(this, "hellgate_new_effect1.png", at, 3);
    lid_ = vu::addSpriteFrame(this, chestPicture(chestKind_, "up"), at, 3, kCentre);
    whiteBase_ = addHidden(this, chestPicture(white, "down_white"), at, 3);
    whiteLid_ = addHidden(this, chestPicture(white, "up_white"), at, 3);
    effects_[2] = addHidden(this, "hellgate_new_effect3.png", at, 3);
}

void SceneHellGateItemBox::addRules(const g2d::Point& c) {
    vu::addLabel(this, vu::text(kGroup, "RULE_TITLE"), nullptr, 12, vu::kWhite, c - g2d::Vec2(0, 10), 1,
                 kCentre);
    // The boxes are 40 high and 40 apart, so the rules stack without gaps: the first starts 25
    // below the centre and the fifth 185 below.
    for (int i = 1; i <= 5; ++i)
        vu::addLabelDimention(this, vu::text(kGroup, vu::formatText("RULE_INFO_%d", i).c_str()), nullptr, 12,
                              vu::kWhite, c + g2d::Vec2(-135, -25 - 40 * static_cast<float>(i - 1)),
                              g2d::Size(270, 40), g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP, 1,
                              vu::kAlignLeft | vu::kAlignTop);
}

void SceneHellGateItemBox::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    // opened_ stops a second tap from restarting the animation while the chest is still bursting.
    if (opened_ || touches.empty() || lid_ == nullptr || base_ == nullptr) return;
    // The bounding boxes are in this layer's coordinates, so the touch must be converted before
    // the comparison.
    const g2d::Vec2 at = convertToNodeSpace(touches.front()->getLocation());
    if (!lid_->boundingBox().containsPoint(at) && !base_->boundingBox().containsPoint(at)) return;
    opened_ = true;
    // Recorded before the animation runs, so leaving halfway through still counts as opened.
    SceneHellGate::ChestEven_Remember(SceneHellGateReward::indexHellGate);
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("ew_btn_02.mp3", false);
    OpenBoxAnimation();
}

// The separate sequences are tuned to meet at 1.3 seconds. The first effect is gone by then (0.5 +
// 0.5 + 0.3), the white copies have faded in over the chest from 0.8, both chest layers hide, and
// the third effect calls cbShowReward. Changing one duration means adjusting the others, or the
// rewards appear before or after the chest vanishes.
void SceneHellGateItemBox::OpenBoxAnimation() {
    title_->setString("");
    subtitle_->setString(vu::text(kGroup, "REWARD_WHATITEM"));
    using namespace g2d;
    lid_->runAction(MoveBy::create(0.2f, Vec2(0, 4)));
    effects_[0]->runAction(
        Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f)));
    for (Sprite* part : {lid_, base_})
        part->runAction(Sequence::create(DelayTime::create(1.3f), Hide::create()));
    for (Sprite* part : {whiteLid_, whiteBase_})
        part->runAction(Sequence::create(DelayTime::create(0.8f), FadeIn::create(0.5f), Hide::create()));
    effects_[1]->runAction(
        Sequence::create(DelayTime::create(0.8f), FadeIn::create(0.5f), FadeOut::create(0.3f)));
    effects_[2]->runAction(Sequence::create(
        DelayTime::create(0.8f), Spawn::create(FadeIn::create(0.5f), ScaleBy::create(0.5f, 1.5f)),
        CallFunc::create([this] { cbShowReward(); }), FadeOut::create(0.3f)));
}

void SceneHellGateItemBox::cbShowReward() {
    const g2d::Point p = centre() + g2d::Vec2(0, 100);
    for (int i = 0; i < rewardCount_; ++i) {
        g2d::Node* picture = rewards_[static_cast<std::size_t>(i)];
        picture->setVisible(true);
        // Cards were created at kCardScale, 0.3, and grow to 0.7 here; other kinds keep the scale
        // they were made with.
        if (picture->getTag() == kCardKind) picture->setScale(kShownCardScale);
    }
    // With a single reward there is no flight whose end could trigger the title and button, so
    // both come at once.
    if (myRow_ == 1) {
        cbChangeTitle();
        cbShowCloseBtn();
        return;
    }
    for (int i = 0; i < rewardCount_; ++i) flyOut(i, p);
}

void SceneHellGateItemBox::flyOut(int position, const g2d::Point& at) {
    using namespace g2d;
    Node* picture = rewards_[static_cast<std::size_t>(position)];
    const bool mine = position == myPosition_;
    FiniteTimeAction* back = nullptr;
    // Only the player's own sequence carries the callback, so the title changes and the button
    // appears once, 2.8 seconds after the reveal (0.1 + 0.3 + 2.0 + 0.4).
    if (mine)
        back = Sequence::create(MoveTo::create(0.4f, at), CallFunc::create([this] {
                                    cbChangeTitle();
                                    cbShowCloseBtn();
                                }));
    else if (picture->getTag() == kCardKind)
        back = Sequence::create(Spawn::create(MoveTo::create(0.4f, at), ScaleTo::create(0.4f, 0)),
                                Hide::create());
    else
        back = Spawn::create(MoveTo::create(0.4f, at), FadeOut::create(0.4f));
    // The way out is relative and the way back absolute, so each picture returns to the starting
    // point whatever its offset was.
    picture->runAction(Sequence::create(DelayTime::create(0.1f),
                                        MoveBy::create(0.3f, kFlyOffsets[static_cast<std::size_t>(position)]),
                                        DelayTime::create(2.0f), back));
}

void SceneHellGateItemBox::cbChangeTitle() {
    title_->setString("");
    subtitle_->setString(vu::text(kGroup, "REWARD_CONFIRM"));
    // The label exists only once addReward has handled the player's own row.
    if (name_) name_->setOpacity(255);
}

void SceneHellGateItemBox::cbShowCloseBtn() {
    GameData::addBlueButton(this, vu::text("POPUP_BATTLE", "CLOSE"), this,
                            menu_selector(SceneHellGateItemBox::cbClose), centre() + g2d::Vec2(0, 35), 6,
                            kCentre, -128, true);
}

void SceneHellGateItemBox::cbClose(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateReward::scene());
}

void SceneHellGateItemBox::GetRewardName(std::string& text, int kind, int value) {
    RewardKinds::appendRewardName(text, kind, value);
}

g2d::LabelTTF* SceneHellGateItemBox::GetRewardNameLabel(int kind, int value) {
    std::string name;
    GetRewardName(name, kind, value);
    return g2d::LabelTTF::create(name, GameData::getInstance()->getFontName(), kNameTextSize);
}

g2d::Node* SceneHellGateItemBox::GetRewardSprite(int kind, int value) {
    g2d::Node* node = nullptr;
    if (kind == 1) {
        node = Card::createCardView(value, kCardViewType);
        if (node) node->setScale(kCardScale);
    } else if (kind == 2) {
        const ZR_ENGINE::ZR_Sprite* sheet =
            SpriteManager::instance()->getSpriteAtIndex(RewardKinds::kItemSheet);
        node = sheet ? sheet->createGxSprite(value) : nullptr;
        if (node) node->setScale(kItemScale);
    }
    // A card or item that could not be made falls through to the frame for its kind. The result
    // can still be null, which addReward handles.
    if (node) return node;
    return SheetPictures::cachedFrame(RewardKinds::largeFrame(kind));
}

g2d::Sprite* SceneHellGateItemBox::GetRewardSprite_Mini(int kind, int /*value*/) {
    return SheetPictures::cachedFrame(RewardKinds::smallFrame(kind));
}

int SceneHellGateItemBox::GetItemByRanking(int raid, int row, int* value) {
    const RaidListResultModel* result = RaidResults::of(raid);
    if (result == nullptr) return kNoRaid;
    if (row < 0 || row >= static_cast<int>(result->rewardList.size())) return kNoRow;
    const RaidRewardNodeModel& entry = result->rewardList[static_cast<std::size_t>(row)];
    // The order is the priority: with no card, gold 500 and item 7, the result is kind 3 with
    // value 500. For cards and items the number is not an amount, since GetRewardSprite uses it to
    // pick the card or the sheet's picture.
    const std::array<std::array<int, 2>, 9> counts = {{{1, entry.card},
                                                       {3, entry.gold},
                                                       {2, entry.item},
                                                       {4, entry.emblem},
                                                       {5, entry.gem},
                                                       {6, entry.wine},
                                                       {7, entry.locker},
                                                       {8, entry.ticket},
                                                       {9, entry.fp}}};
    for (const auto& [kind, count] : counts) {
        if (count <= 0) continue;
        if (value) *value = count;
        return kind;
    }
    // Chests are considered only when no plain reward is set. The chest's count just selects the
    // entry; the kind and value returned are those of the reward inside it.
    const std::array<std::pair<int, const RewardEntry*>, 4> chests = {
        {{entry.hellchest, &entry.hellchestReward},
         {entry.dragonchest, &entry.dragonchestReward},
         {entry.goblinchest, &entry.goblinchestReward},
         {entry.batchest, &entry.batchestReward}}};
    for (const auto& [count, reward] : chests) {
        if (count <= 0) continue;
        if (value) *value = reward->value;
        return reward->type;
    }
    return kNoReward;
}

}  // namespace KRV

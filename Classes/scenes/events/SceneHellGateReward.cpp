/*
 * Builds the hell gate reward screen as one list of rows, shown in the order they are pushed. With
 * a gate chosen in indexHellGate, onEnter first draws that gate's result ranking. The reward table
 * then follows at once if RaidListModel is marked as loaded, or after a server reply if it is not.
 * The reply takes two steps: ncbViewReward marks the data as loaded, and drawRewardPerfom draws it
 * through the static current pointer. The builders read shared models and append to list_, so
 * list_ has to exist before they run.
 */
#include "scenes/events/SceneHellGateReward.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListModel.h"
#include "frame/CardSummarySheet.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/SceneTabMenuBase.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/RaidResults.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

// scene() takes no arguments, so the choice of gate travels through this static and has to be set
// before the screen is entered. Within this class only resetStatics puts it back to -1; leaving
// the screen does not.
int SceneHellGateReward::indexHellGate = -1;
SceneHellGateReward* SceneHellGateReward::current = nullptr;

namespace {

constexpr const char* kGroup = "HELLGATE";
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kLeftTop = vu::kAlignLeft | vu::kAlignTop;
// Half of the 320 design width, so x = 160 is the middle of a row.
constexpr float kHalf = SceneHellGateReward::kWidth / 2;
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kHeadingColour(227, 203, 131);
const g2d::Color3B kCaptionGrey(192, 192, 192);
const g2d::Color3B kBandGrey(166, 166, 166);
const g2d::Color3B kRewardColour(255, 174, 32);
const g2d::Color3B kOwnNick(34, 179, 224);
const g2d::Color3B kPeriodColour(0, 255, 240);

std::string hellText(const char* key) {
    return vu::text(kGroup, key);
}

// The title bar's box, centred on a 20-high header row.
g2d::Node* addHeaderBar(g2d::Node* row) {
    g2d::Node* bar = g2d::Node::create();
    bar->setContentSize(g2d::Size(SceneTabMenuBase::kTitleBarWidth, 20));
    vu::setAnchorAlignment(bar, vu::kAlignCenter, g2d::Point(kHalf, 10));
    row->addChild(bar, 1);
    return bar;
}

// Ownership is decided by nick alone; it only picks the colours and the box picture of a row.
bool isOwn(const RaidRewardNodeModel& row) {
    return row.nick == AccountModel::inst().nick;
}

// Characters at..at+1 of a date text as a number.
int twoDigits(const std::string& text, std::size_t at) {
    // atoi drops a leading zero, so the characters "03" give 3, and text that is no number gives
    // 0. substr throws when at lies past the end of the text, which is why addPeriodRow checks the
    // lengths first.
    return std::atoi(text.substr(at, 2).c_str());
}

// Levels count from 1 and rows from 0: level 12, row 0 is the first entry of pages[11]. Anything
// outside the loaded pages gives null, so callers can ask for a level or row that the data lacks.
// The pointer refers into the vector and holds only while that vector is unchanged.
const RaidRewardNodeModel* tableRow(const std::vector<std::vector<RaidRewardNodeModel>>& pages, int level,
                                    int row) {
    if (level < 1 || level > static_cast<int>(pages.size())) return nullptr;
    const auto& page = pages[static_cast<std::size_t>(level - 1)];
    if (row < 0 || row >= static_cast<int>(page.size())) return nullptr;
    return &page[static_cast<std::size_t>(row)];
}

}  // namespace

void SceneHellGateReward::resetStatics() {
    indexHellGate = -1;
    current = nullptr;
}

SceneHellGateReward* SceneHellGateReward::create() {
    return initialisedScreen(new SceneHellGateReward(), kName);
}

g2d::Scene* SceneHellGateReward::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellGateReward::scene);
}

SceneHellGateReward::~SceneHellGateReward() {
    // Another instance may have taken over current by now, so the pointer is cleared only while it
    // still refers to this screen.
    if (current == this) current = nullptr;
}

void SceneHellGateReward::onEnter() {
    // The sheets are loaded before any row is built, because the builders below look up their
    // pictures by frame name.
    for (const char* sheet : {"common.plist", "commonlabel.plist", "hellgate.plist", "hellgate_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneBase::onEnter();
    setKeypadEnabled(true);
    // Set before the request goes out, since the drawing after the reply finds its screen only
    // through this pointer.
    current = this;
    list_ = EventRows::addBackdropList(this, kRowGap);
    // The ranking needs no request here and is pushed first, which keeps it above the reward table
    // even when the table arrives later.
    if (indexHellGate != -1) addResultRanking();
    if (RaidListModel::inst().rewardListLoaded) {
        addRewardTable();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Raid::getRewardList(LoginInfoModel::inst().key, this,
                                     httpcallback_selector(SceneHellGateReward::ncbViewReward));
}

void SceneHellGateReward::onExit() {
    SceneBase::onExit();
}

void SceneHellGateReward::keyBackClicked() {
    cbBack(nullptr);
}

void SceneHellGateReward::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGate::scene());
}

void SceneHellGateReward::cbHellBoss(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellBossReward::scene());
}

void SceneHellGateReward::ncbViewReward(const std::string& error, const Json::Value& /*data*/) {
    // On an error the loaded flag stays as it was and no table is drawn.
    if (!error.empty()) return;
    // Once this is set, a later visit draws the table straight from RaidListModel without another
    // request.
    RaidListModel::inst().rewardListLoaded = true;
    g2d::Node* running = g2d::Director::getInstance()->getRunningScene();
    if (running == nullptr) return;
    // Drawn on the next frame, on whatever reward screen is shown then (none: nothing is drawn).
    running->runAction(g2d::CallFunc::create([] {
        if (current) current->drawRewardPerfom();
    }));
}

void SceneHellGateReward::drawRewardPerfom() {
    // Only the path that waited for a reply comes through here; when the list was already loaded,
    // onEnter calls addRewardTable itself and never shows the bar.
    vu::hideLoadingBar();
    addRewardTable();
}

// --- result ranking --------------------------------------------------------------------------------------

int SceneHellGateReward::GetRank(int raid, int row) {
    const RaidRewardNodeModel* entry = RaidResults::row(raid, row);
    return entry ? entry->rank : -1;
}

// Rows keep the order of the result list; nothing is sorted here. Ranks 0 to 5 get a full box
// each, and every other rank gets a plain nick row under one shared heading.
void SceneHellGateReward::addResultRanking() {
    addResultHeader();
    EventRows::pushRow(list_, 15);
    const RaidListResultModel* result = RaidResults::of(indexHellGate);
    bool unrankedHeadingShown = false;
    // A gate without a result counts as zero rows, which leaves just the header and the two
    // spacers.
    const int rows = result ? static_cast<int>(result->rewardList.size()) : 0;
    for (int i = 0; i < rows; ++i) {
        const int rank = GetRank(indexHellGate, i);
        if (rank >= 0 && rank < kRankedRows) {
            addRankedRow(i, rank);
            continue;
        }
        // The heading appears once, before the first unranked row, and takes its reward from that
        // row. With ranks 0, 1, 2, 9, 10 it is added at i = 3, and the reward of row 3 stands for
        // the whole group.
        if (!unrankedHeadingShown) addUnrankedHeading(i);
        unrankedHeadingShown = true;
        addUnrankedRow(i);
    }
    EventRows::pushRow(list_, 10);
}

// This header carries the close cross for the screen when a gate is chosen; addTableHeader then
// draws only a title.
void SceneHellGateReward::addResultHeader() {
    vu::TableNode* row = EventRows::pushRow(list_, 20);
    g2d::Node* bar = addHeaderBar(row);
    g2d::Sprite* plate = vu::addSpriteFrame(bar, "topic_with_back.png", g2d::Point(0, 10), 0, kLeftMiddle);
    vu::addLabel(bar, hellText("VIEW_RESULT"), nullptr, 14, kTitleColour, vu::getPos(plate, vu::kPosCenter),
                 1, vu::kAlignCenter);
    vu::addButton(bar, SheetPictures::cachedFrame("button_x_original.png"),
                  SheetPictures::cachedFrame("button_x_original_down.png"), this,
                  menu_selector(SceneHellGateReward::cbBack),
                  g2d::Point(SceneTabMenuBase::kTitleBarWidth, 10), 2, kRightMiddle, kButtonTouchPriority,
                  false);
}

// The reward of row i: a row without any reward reads as hearts formatted with 0.
g2d::Node* SceneHellGateReward::addRowReward(g2d::Node* parent, int row, const g2d::Point& at, int flags) {
    int value = 0;
    // GetItemByRanking hands back two results: the kind as its return value and the amount through
    // the pointer. A negative kind means that there is no reward, and both are then replaced.
    int kind = SceneHellGateItemBox::GetItemByRanking(indexHellGate, row, &value);
    if (kind < 0) {
        kind = 9;
        value = 0;
    }
    g2d::LabelTTF* label = SceneHellGateItemBox::GetRewardNameLabel(kind, value);
    // The font size is set before the label is returned, because addRankedRow measures its width
    // to decide on scaling.
    label->setFontSize(10);
    label->setColor(vu::kYellow);
    vu::setAnchorAlignment(label, flags, at);
    parent->addChild(label, 2);
    return label;
}

void SceneHellGateReward::addRankedRow(int index, int rank) {
    // The entry is dereferenced without a test, so index has to name an existing result row.
    // addResultRanking ensures this: GetRank gives -1 for a missing row, and that never reaches
    // this method.
    const RaidRewardNodeModel& entry = *RaidResults::row(indexHellGate, index);
    const bool own = isOwn(entry);
    vu::TableNode* row = EventRows::pushPictureRow(list_, own ? "hellgatebox_4.png" : "hellgatebox_2.png");
    // Rank 0 has a picture of its own; the others build the name from the number, so rank 3 uses
    // no3.png.
    vu::addSpriteFrame(row, rank == 0 ? std::string("detecter.png") : vu::formatText("no%d.png", rank),
                       g2d::Point(66, 58), 1, vu::kAlignCenter);
    vu::addLabel(row, hellText("HELLGATE_DAMAGE"), nullptr, 10, kCaptionGrey, g2d::Point(66, 38), 1,
                 kLeftMiddle);
    g2d::LabelTTF* rewardCaption = vu::addLabel(row, hellText("HELLGATE_REWARD"), nullptr, 10, kCaptionGrey,
                                                g2d::Point(66, 18), 1, kLeftMiddle);
    EventRows::fitWidth(rewardCaption, 40);
    vu::Button* view = GameData::addBlueButton(
        row, vu::text("SOCIAL", "VIEW"), this, menu_selector(SceneHellGateReward::cbViewFriend),
        g2d::Point(255, 25), 2, vu::kAlignCenter, kButtonTouchPriority, false);
    // The tag carries the row's place in the result list, not its rank, and cbViewFriend uses it
    // to find the entry again. The list must keep its order while the button is on screen.
    view->setTag(index);
    // Ranks 2 to 5 share one frame; only ranks 0 and 1 have their own.
    const char* frame = rank == 0 ? "box_Discovery.png" : (rank == 1 ? "box_no1.png" : "box_no2.png");
    vu::addSpriteFrame(row, frame, g2d::Point(30, 37), 1, vu::kAlignCenter);
    // Without a card view the frame stays empty and the rest of the row is still built.
    if (g2d::Node* leader = Card::createCardView(entry.leaderCard, 4)) {
        leader->setScale(0.58f);
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(30, 37));
        row->addChild(leader, 2);
    }
    if (rank == 1) vu::addSpriteFrame(row, "crown_no1.png", g2d::Point(10, 68), 3, vu::kAlignCenter);
    vu::addLabel(row, entry.nick, nullptr, 10, own ? kOwnNick : vu::kYellow, g2d::Point(205, 58), 1,
                 kRightMiddle);
    GxLabelNumber* damage =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -1, false, false, 1);
    damage->setScale(0.8f);
    // Anchored at its right edge, so a longer number grows to the left and its end stays in line
    // with the nick and the reward at x = 205.
    damage->setAnchorPoint(g2d::Vec2(1, 0.5f));
    damage->setNumber(entry.damage);
    damage->setPosition(g2d::Point(205, 38));
    row->addChild(damage, 1);
    g2d::Node* reward = addRowReward(row, index, g2d::Point(205, 17), kRightMiddle);
    // The reward ends at x = 205 and the caption starts at 66. A reward 100 wide reaches back to
    // 105, just about where a caption of 40 ends, so a wider one hides the caption. Beyond 140 it
    // would run past the caption's start and is shrunk: a width of 175 gets the scale 0.8.
    const float width = reward->getContentSize().width;
    if (width > 100) rewardCaption->setVisible(false);
    if (width > 140) reward->setScale(140 / width);
}

// The index is that of the first unranked row, which supplies the reward text for the group. The
// nick rows that follow show no reward of their own.
void SceneHellGateReward::addUnrankedHeading(int index) {
    EventRows::pushHeadingRow(list_, "topic_sub.png", hellText("HELL_REWARD_UNRANK"), kHeadingColour);
    vu::TableNode* row = EventRows::pushPictureRow(list_, "box_rank_1.png");
    g2d::LabelTTF* caption = vu::addLabel(row, hellText("HELL_REWARD_UNRANK_REWARD"), nullptr, 10,
                                          kCaptionGrey, g2d::Point(38, 9), 1, vu::kAlignCenter);
    EventRows::fitWidth(caption, 70);
    addRowReward(row, index, g2d::Point(82, 9), kLeftMiddle);
}

void SceneHellGateReward::addUnrankedRow(int index) {
    // As in addRankedRow, index has to name an existing result row; addResultRanking passes only
    // indexes below the list's size.
    const RaidRewardNodeModel& entry = *RaidResults::row(indexHellGate, index);
    vu::TableNode* row = EventRows::pushPictureRow(list_, "box_rank_2.png");
    vu::addLabel(row, entry.nick, nullptr, 10, isOwn(entry) ? kOwnNick : vu::kYellow, g2d::Point(10, 9), 1,
                 kLeftMiddle);
}

// The profile opens straight away for a friend; anyone else's is asked for first.
void SceneHellGateReward::cbViewFriend(g2d::Ref* sender) {
    const auto* button = dynamic_cast<const g2d::Node*>(sender);
    // The tag is read against the current indexHellGate, so both must belong to the same ranking.
    // A sender that is null or no node gives no entry, and the tap then does nothing.
    const RaidRewardNodeModel* entry = button ? RaidResults::row(indexHellGate, button->getTag()) : nullptr;
    if (entry == nullptr) return;
    if (const FriendModel* found = FriendListModel::inst().findFriend(entry->frCode)) {
        SceneSocialFriendInfo::open(*found);
        return;
    }
    // The bar stays up until ncbShowUserInfo takes it down.
    vu::showLoadingBar(this);
    HttpRequest::Account::getUserInfoByCode(LoginInfoModel::inst().key, entry->frCode, this,
                                            httpcallback_selector(SceneHellGateReward::ncbShowUserInfo));
}

// The reply handler has filled the looked-up player before this runs.
void SceneHellGateReward::ncbShowUserInfo(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error test, so a failed lookup also takes the bar away and leaves this
    // screen usable.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    SceneSocialFriendInfo::open(RankingUserInfoModel::inst());
}

// --- reward table ----------------------------------------------------------------------------------------

void SceneHellGateReward::addRewardTable() {
    // list_ is null until onEnter has run, while drawRewardPerfom is public and can be called
    // earlier.
    if (list_ == nullptr) return;
    const RaidListModel& raids = RaidListModel::inst();
    addTableHeader();
    addPeriodRow();
    addWeekCardRow();
    addCheckRow();
    addRulesRow();
    // Both passes show the same four level bands with the same captions; only the page set and the
    // title differ.
    addRewardPass(raids.rewardPages, "REWARD_TITLE_1");
    addRewardPass(raids.rewardPages2, "REWARD_TITLE_2");
    addCloseRow();
}

void SceneHellGateReward::addTableHeader() {
    vu::TableNode* row = EventRows::pushRow(list_, 20);
    // With a gate chosen, the ranking above already has the cross and the table needs just a
    // title. Otherwise this is the top row and holds two tabs and the cross.
    if (indexHellGate != -1) {
        g2d::Node* bar = addHeaderBar(row);
        const g2d::Point middle(SceneTabMenuBase::kTitleBarWidth / 2, 10);
        vu::addSpriteFrame(bar, "topic.png", middle, 0, vu::kAlignCenter);
        vu::addLabel(bar, hellText("HELLGATE_REWARD_LIST"), nullptr, 14, kTitleColour, middle, 1,
                     vu::kAlignCenter);
        return;
    }
    vu::Button* boss = vu::addButton(row, SheetPictures::cachedFrame("topic_tab1d2.png"),
                                     SheetPictures::cachedFrame("topic_tab1d2_selected.png"), this,
                                     menu_selector(SceneHellGateReward::cbHellBoss), g2d::Point(74, 0), 1,
                                     vu::kAlignCenter, kButtonTouchPriority, false);
    vu::addLabel(boss, hellText("HELLBOSS_DES_5"), nullptr, 14, kTitleColour, g2d::Point(0, 0), 1,
                 vu::kAlignCenter);
    // The tab of this screen is a plain sprite in its selected look, not a button, because it
    // leads nowhere else.
    g2d::Sprite* lit =
        vu::addSpriteFrame(row, "topic_tab1d2_selected.png", g2d::Point(205, 0), 1, vu::kAlignCenter);
    vu::addLabel(row, hellText("HELLBOSS_DES_6"), nullptr, 14, vu::kWhite, vu::getPos(lit, vu::kPosCenter), 2,
                 vu::kAlignCenter);
    const float right = ZR_ENGINE::ZR_Engine::WIN_SIZE.width - 10;
    vu::addButton(row, SheetPictures::cachedFrame("button_x_original.png"),
                  SheetPictures::cachedFrame("button_x_original_down.png"), this,
                  menu_selector(SceneHellGateReward::cbBack), g2d::Point(right, 0), 2, kRightMiddle,
                  kButtonTouchPriority, false);
}

// "YYYY-MM-DD..." texts; a shorter one has no month and day to read and hides the row.
void SceneHellGateReward::addPeriodRow() {
    const RaidListModel& raids = RaidListModel::inst();
    constexpr std::size_t kDateLength = 10;
    // The month is read at offset 5 and the day at offset 8, so the last character needed is at
    // offset 9 and ten characters are enough.
    if (raids.periodBegin.size() < kDateLength || raids.periodEnd.size() < kDateLength) return;
    vu::TableNode* row = EventRows::pushRow(list_, 20);
    const std::string period =
        vu::formatText("%d/%d ~ %d/%d", twoDigits(raids.periodBegin, 5), twoDigits(raids.periodBegin, 8),
                       twoDigits(raids.periodEnd, 5), twoDigits(raids.periodEnd, 8));
    // Formatting happens in two stages: the finished "month/day ~ month/day" text is itself the
    // argument of the localized sentence.
    vu::addLabel(row, vu::formatText(vu::text("BATTLE", "REWARD_CARD_PERIOD"), period), nullptr, 13,
                 kPeriodColour, g2d::Point(kHalf, 10), 1, vu::kAlignCenter);
}

void SceneHellGateReward::addWeekCardRow() {
    // The card of the week comes from the lastreward of level 1's first row. If that row or its
    // base card is missing, the whole row is left out and no gap remains.
    const RaidRewardNodeModel* first = tableRow(RaidListModel::inst().rewardPages, 1, 0);
    const BaseCard* card = first ? GameData::getInstance()->getBaseCard(first->lastreward) : nullptr;
    if (card == nullptr) return;
    constexpr float kHeight = 220;
    vu::TableNode* row = EventRows::pushRow(list_, kHeight);
    const float windowWidth = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    if (g2d::Node* view = Card::createCardView(first->lastreward, 3)) {
        view->setScale(0.85f);
        // Half the scaled height places the card by its top edge: whatever its size, the top lies
        // at 220 - 25 = 195, and the caption's bottom sits 10 above it at 205.
        const float half = view->getContentSize().height * 0.85f / 2;
        vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(windowWidth * 0.25f, kHeight - half - 25));
        row->addChild(view, 1);
        vu::addLabel(row, hellText("REWARD_CARD_WEEK_HELL"), nullptr, 12, vu::kWhite,
                     g2d::Point(windowWidth * 0.25f, kHeight - 25 + 10), 1,
                     vu::kAlignHCenter | vu::kAlignBottom);
    }
    CardSummary::addCardSheet(row, *card, kHalf);
}

void SceneHellGateReward::addCheckRow() {
    vu::TableNode* row = EventRows::pushRow(list_, 20);
    g2d::LabelTTF* check = vu::addLabel(row, hellText("HELL_REWARD_CHECK"), nullptr, 12, vu::kYellow,
                                        g2d::Point(160, 11), 1, vu::kAlignCenter);
    EventRows::fitWidth(check, 290);
    vu::addSpriteFrame(row, "spliter.png", g2d::Point(kHalf, 0), 1, vu::kAlignHCenter | vu::kAlignBottom);
}

void SceneHellGateReward::addRulesRow() {
    constexpr float kHeight = 230;
    vu::TableNode* row = EventRows::pushRow(list_, kHeight);
    vu::addLabel(row, vu::text("HELLREWARD", "RULE_TITLE"), nullptr, 12, vu::kWhite,
                 g2d::Point(kHalf, kHeight - 15), 1, vu::kAlignCenter);
    for (int rule = 1; rule <= 5; ++rule) {
        // The tops step down by 42 from 195, giving 195, 153, 111, 69 and 27 for the five rules.
        const float top = kHeight - 35 - 42 * static_cast<float>(rule - 1);
        vu::addLabelDimention(row, vu::text("HELLREWARD", vu::formatText("RULE_INFO_%d", rule)), nullptr, 10,
                              vu::kWhite, g2d::Point(kHalf - 135, top), g2d::Size(270, 50),
                              g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP, 1, kLeftTop);
    }
}

void SceneHellGateReward::addRewardPass(const std::vector<std::vector<RaidRewardNodeModel>>& pages,
                                        const char* title) {
    EventRows::pushRow(list_, 30);
    EventRows::pushHeadingRow(list_, "topic.png", vu::text("HELLREWARD", title), kTitleColour, 10);
    // The count must match the entries of kBandLevels and kLowest, which addBand indexes with
    // band.
    for (int band = 0; band < 4; ++band) addBand(pages, band);
}

// A band covers several levels but shows the rewards of one, the level in kBandLevels. Band 1 is
// headed with 7 and 11 and reads the page of level 11; band 0 has 12 as both ends and so takes the
// heading with a single number.
void SceneHellGateReward::addBand(const std::vector<std::vector<RaidRewardNodeModel>>& pages, int band) {
    // The position of a caption is also the row read from the level's page, so the order here has
    // to follow the order of the reward data: row 0 first, the entry reward at row 6.
    static constexpr std::array<const char*, 7> kCaptions = {
        "HELL_REWARD_DETECTER", "HELL_REWARD_RANK1", "HELL_REWARD_RANK2", "HELL_REWARD_RANK3",
        "HELL_REWARD_RANK4",    "HELL_REWARD_RANK5", "HELL_REWARD_ENTRY"};
    // The bands' lowest levels: a band of one level has a heading of one number.
    static constexpr std::array<int, 4> kLowest = {12, 7, 6, 1};
    const int level = kBandLevels[band];
    const int lowest = kLowest[static_cast<std::size_t>(band)];
    const std::string heading = lowest == level
                                    ? vu::formatText(hellText("HELL_REWARD_TOPIC2"), level)
                                    : vu::formatText(hellText("HELL_REWARD_TOPIC"), lowest, level);
    EventRows::pushHeadingRow(list_, "topic_sub.png", heading, kHeadingColour);
    vu::TableNode* row = EventRows::pushPictureRow(list_, "box_rank_3.png");
    for (int line = 0; line < static_cast<int>(kCaptions.size()); ++line) {
        // Seven lines, 16 apart, run from y = 104 down to y = 8 within the box picture.
        const float y = 104 - 16 * static_cast<float>(line);
        g2d::LabelTTF* caption = vu::addLabel(row, hellText(kCaptions[static_cast<std::size_t>(line)]),
                                              nullptr, 10, kBandGrey, g2d::Point(60, y), 1, vu::kAlignCenter);
        // Captions are centred at x = 60, so one 70 wide ends at 95, just short of the rewards
        // that start at 100.
        if (line == 0 || line == 6) EventRows::fitWidth(caption, 70);
        // A level or row absent from the data leaves its caption standing with nothing beside it.
        if (const RaidRewardNodeModel* rewards = tableRow(pages, level, line))
            vu::addLabel(row, rewardRowText(*rewards), nullptr, 10, kRewardColour, g2d::Point(100, y), 1,
                         kLeftMiddle);
    }
}

void SceneHellGateReward::addCloseRow() {
    EventRows::pushButtonRow(list_, 60, vu::text("POPUP_BATTLE", "CLOSE"), this,
                             menu_selector(SceneHellGateReward::cbBack), kButtonTouchPriority);
}

std::string SceneHellGateReward::rewardRowText(const RaidRewardNodeModel& row) {
    std::string text;
    // The separator goes in front of a part and only when text is already there, so no comma leads
    // or trails. A card without base data adds an empty part first, and the next reward still
    // starts without a comma.
    auto add = [&text](const std::string& part) {
        if (!text.empty()) text += ", ";
        text += part;
    };
    if (row.card > 0) {
        const BaseCard* card = GameData::getInstance()->getBaseCard(row.card);
        add(card ? card->name : "");
    }
    // The order of this array is the order of the text. Each entry pairs an amount with the key of
    // a format text that takes the amount, so a new reward needs both, and the array size has to
    // grow with it.
    const std::array<std::pair<int, const char*>, 15> counted = {
        {{row.gold, "HELLGATE_REWARD_GOLD"},
         {row.item, "HELLGATE_REWARD_ITEM"},
         {row.emblem, "HELLGATE_REWARD_EMBLEM"},
         {row.gem, "HELLGATE_REWARD_GEM"},
         {row.wine, "HELLGATE_REWARD_WINE"},
         {row.locker, "HELLGATE_REWARD_LOCKER"},
         {row.ticket, "HELLGATE_REWARD_TICKET"},
         {row.fp, "HELLGATE_REWARD_FP"},
         {row.hellenvelope, "REWARD_CARD_REWARD19"},
         {row.hellchest, "HELLGATE_REWARD_BOXTYPE_1"},
         {row.dragonchest, "HELLGATE_REWARD_BOXTYPE_2"},
         {row.goblinchest, "HELLGATE_REWARD_BOXTYPE_3"},
         {row.batchest, "HELLGATE_REWARD_BOXTYPE_4"},
         {row.battlecoin, "HELLBOSS_REWARD_21"},
         {row.hellwine, "HELLBOSS_REWARD_20"}}};
    for (const auto& [count, key] : counted)
        if (count > 0) add(vu::formatText(hellText(key), count));
    return text;
}

}  // namespace KRV

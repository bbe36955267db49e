/*
 * Shows either a list of help topics or the page of one topic, with the same layer class for both.
 * The static mode carries the choice between scenes: openTopic stores a topic number and changes
 * to a new scene, whose onEnter moves the number into topic_, sets mode back to 0 and calls
 * showList or showContents. The texts come from a table built once by buildTopics, where a topic
 * is a caption key and a sequence of typed rows. Topic numbers are indices into that table, and
 * listedTopics, the handlers in showList and the callbacks all have to agree on them.
 */
#include "scenes/entry/SceneHelp.h"

#include <array>
#include <initializer_list>

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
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

// The topic the next entered page will show; 0 stands for the list.
int SceneHelp::mode = 0;

namespace {

using Row = SceneHelp::Row;

constexpr float kCaptionSize = 13;
constexpr float kTitleSize = 15;
constexpr float kContentsSize = 13;
constexpr float kTitleX = 20;
constexpr float kContentsX = 25;
constexpr float kContentsWidth = 300;
// Applied after wrapping: lines break at 300 and are drawn 285 wide, so a paragraph starting at 25
// ends at 310 at most.
constexpr float kContentsSqueeze = 0.95f;
constexpr int kRowTouchPriority = -128;
const g2d::Color3B kCaptionColour(255, 255, 0);
const g2d::Color3B kTitleColour(255, 255, 0);
const g2d::Color3B kContentsColour(255, 255, 255);
constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;

// The rows of one topic, written the way the topics read: a title, paragraphs, numbered runs of
// paragraphs ("PREFIX1" to "PREFIX6"), and spaces between sections.
class Rows {
  public:
    Rows& title(const char* key) { return add(Row::kTitle, key); }
    Rows& text(std::initializer_list<const char*> keys) {
        for (const char* key : keys) add(Row::kContents, key);
        return *this;
    }
    // Both ends are included: "QUEST_CONTENTS2-" with 1 and 6 adds the six keys
    // "QUEST_CONTENTS2-1" to "QUEST_CONTENTS2-6". A last below first adds nothing.
    Rows& run(const char* prefix, int first, int last) {
        for (int i = first; i <= last; ++i) add(Row::kContents, prefix + std::to_string(i));
        return *this;
    }
    // The empty key is not looked up, because showContents uses just the kind of a space row.
    Rows& space() { return add(Row::kSpace, ""); }
    std::vector<Row> rows;

  private:
    // Returns the builder itself, so calls can be chained and the rows keep the order of the
    // calls.
    Rows& add(Row::Kind kind, const std::string& key) {
        rows.push_back({kind, key});
        return *this;
    }
};

// Caption and row keys are localization keys, not texts; they are looked up when a page is built.
struct Topic {
    const char* caption;
    std::vector<Row> rows;
};

std::vector<Topic> buildTopics() {
    // One entry more than there are topics, so that a topic number is its own index and entry 0
    // stays empty. The highest entry written below is 14, so kTopicCount must not be less than
    // that.
    std::vector<Topic> topics(SceneHelp::kTopicCount + 1);
    // The builder is a temporary that lives to the end of the statement, and its rows are copied
    // into the topic before it goes. This topic gets nine rows: one title, two paragraphs and a
    // run of six.
    topics[1] = {"TITLE_QUEST", Rows()
                                    .title("QUEST_TITLE1")
                                    .text({"QUEST_CONTENTS1", "QUEST_CONTENTS2"})
                                    .run("QUEST_CONTENTS2-", 1, 6)
                                    .rows};
    // There is no BATTLE_CONTENTS3.
    topics[2] = {"TITLE_BATTLE", Rows()
                                     .title("BATTLE_TITLE1")
                                     .text({"BATTLE_CONTENTS1", "BATTLE_CONTENTS2", "BATTLE_CONTENTS4",
                                            "BATTLE_CONTENTS4-1", "BATTLE_CONTENTS4-2"})
                                     .rows};
    topics[3] = {
        "TITLE_HELLGATE",
        Rows()
            .title("HELLGATE_TITLE1")
            .text({"HELLGATE_CONTENTS1", "HELLGATE_CONTENTS1-1", "HELLGATE_CONTENTS1-2", "HELLGATE_CONTENTS2",
                   "HELLGATE_CONTENTS2-1", "HELLGATE_CONTENTS2-2", "HELLGATE_CONTENTS3"})
            .rows};
    // Rows appear in the order added, so the runs stand between the texts: "PARTY_CONTENTS2-2-1"
    // to "PARTY_CONTENTS2-2-4" come before "PARTY_CONTENTS2-3".
    topics[4] = {"TITLE_PARTY", Rows()
                                    .title("PARTY_TITLE1")
                                    .run("PARTY_CONTENTS1-", 1, 4)
                                    .space()
                                    .title("PARTY_TITLE2")
                                    .text({"PARTY_CONTENTS2-1", "PARTY_CONTENTS2-2"})
                                    .run("PARTY_CONTENTS2-2-", 1, 4)
                                    .text({"PARTY_CONTENTS2-3", "PARTY_CONTENTS2-4"})
                                    .run("PARTY_CONTENTS2-4-", 1, 3)
                                    .space()
                                    .title("PARTY_TITLE3")
                                    .text({"PARTY_CONTENTS3-1", "PARTY_CONTENTS3-2"})
                                    .rows};
    topics[5] = {"TITLE_ACCOUNT", Rows().title("ACCOUNT_TITLE1").text({"ACCOUNT_CONTENTS1"}).rows};
    topics[6] = {"TITLE_FRIEND", Rows()
                                     .title("FRIEND_TITLE1")
                                     .text({"FRIEND_CONTENTS1", "FRIEND_CONTENTS2"})
                                     .run("FRIEND_CONTENTS2-", 1, 4)
                                     .space()
                                     .title("CODE_TITLE1")
                                     .text({"CODE_CONTENTS1"})
                                     .rows};
    topics[7] = {"TITLE_CHEST", Rows()
                                    .title("PCHEST_TITLE1")
                                    .text({"PCHEST_CONTENTS1"})
                                    .space()
                                    .title("NCHEST_TITLE1")
                                    .text({"NCHEST_CONTENTS1"})
                                    .space()
                                    .title("WINE_TITLE1")
                                    .text({"WINE_CONTENTS1"})
                                    .space()
                                    .title("GOLD_TITLE1")
                                    .text({"GOLD_CONTENTS1"})
                                    .rows};
    topics[8] = {"TITLE_ENHANCE", Rows()
                                      .title("ENHANCE_TITLE1")
                                      .text({"ENHANCE_CONTENTS1"})
                                      .space()
                                      .title("EVOLVE_TITLE1")
                                      .text({"EVOLVE_CONTENTS1"})
                                      .run("EVOLVE_CONTENTS1-", 1, 3)
                                      .rows};
    topics[9] = {"TITLE_TRADE",
                 Rows().title("TRADE_TITLE1").text({"TRADE_CONTENTS1"}).run("TRADE_CONTENTS1-", 1, 3).rows};
    topics[10] = {"TITLE_EMBLEM",
                  Rows().title("PEMBLEM_TITLE1").text({"PEMBLEM_CONTENTS1", "PEMBLEM_CONTENTS1-1"}).rows};
    topics[11] = {"TITLE_MISSION", Rows()
                                       .title("MISSION_TITLE1")
                                       .text({"MISSION_CONTENTS1"})
                                       .space()
                                       .title("STONE_TITLE1")
                                       .text({"STONE_CONTENTS1"})
                                       .rows};
    // These prefixes have no dash, so the first run gives "STORY1_CONTENTS1" to
    // "STORY1_CONTENTS7".
    topics[12] = {"TITLE_STORY", Rows()
                                     .title("STORY1_TITLE1")
                                     .run("STORY1_CONTENTS", 1, 7)
                                     .space()
                                     .title("STORY2_TITLE1")
                                     .run("STORY2_CONTENTS", 1, 5)
                                     .space()
                                     .title("STORY3_TITLE1")
                                     .text({"STORY3_CONTENTS1"})
                                     .rows};
    topics[13] = {"TITLE_ENERGYBALL", Rows().title("ENERGYBALL_TITLE1").text({"ENERGYBALL_CONTENTS1"}).rows};
    topics[14] = {"TITLE_RANKING",
                  Rows().title("RANK_TITLE1").text({"RANK_CONTENTS1", "RANK_CONTENTS2"}).rows};
    return topics;
}

const std::vector<Topic>& topics() {
    // Built on the first call and kept until the program ends, so references into it, such as
    // those topicRows returns, stay valid.
    static const std::vector<Topic> all = buildTopics();
    return all;
}

// Guards the table: 0, negative numbers and numbers above kTopicCount are refused before they are
// used as an index.
bool isTopic(int topic) {
    return topic >= 1 && topic <= SceneHelp::kTopicCount;
}

std::string help(const std::string& key) {
    return vu::Localization::instance()->getValue(SceneHelp::kGroup, key);
}

// Rows take the size of what they hold.
vu::TableNode* rowHolding(g2d::Node* content, float x) {
    vu::TableNode* row = vu::TableNode::create();
    // Without a label the row is still made, empty and with no size set, so callers can push the
    // result unchecked.
    if (content == nullptr) return row;
    const g2d::Rect box = vu::getRect(content);
    // The indent counts towards the width: content 100 wide at x 20 makes a row 120 wide. Only the
    // size of the box is used, as the content is placed anew below.
    row->setContentSize(g2d::Size(x + box.size.width, box.size.height));
    row->addChild(content);
    vu::setAnchorAlignment(content, kBottomLeft, g2d::Point(x, 0));
    return row;
}

}  // namespace

void SceneHelp::resetStatics() {
    mode = 0;
}

std::string SceneHelp::captionKey(int topic) {
    return isTopic(topic) ? topics()[static_cast<std::size_t>(topic)].caption : "";
}

const std::vector<SceneHelp::Row>& SceneHelp::topicRows(int topic) {
    // Gives an unknown topic something lasting to refer to. Both choices below are const objects
    // that outlive the call, so no temporary is returned.
    static const std::vector<Row> none;
    return isTopic(topic) ? topics()[static_cast<std::size_t>(topic)].rows : none;
}

const std::vector<int>& SceneHelp::listedTopics() {
    // The order on screen, not the order of the table. Topics 9 and 14 have rows in the table but
    // no line here. A change here needs the same change in the handlers of showList.
    static const std::vector<int> order = {5, 4, 1, 3, 2, 6, 7, 8, 10, 11, 12, 13};
    return order;
}

SceneHelp* SceneHelp::create() {
    return initialisedScreen(new SceneHelp(), kName);
}

// Takes no topic: the page is chosen through mode when the layer is entered, so calling this
// without setting mode gives the list.
g2d::Scene* SceneHelp::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHelp::scene);
}

void SceneHelp::onEnter() {
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common.plist");
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    setTouchEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    topic_ = mode;
    // The number is used up on entering; otherwise the next help page opened without a topic would
    // show this one again.
    mode = 0;
    if (topic_ == 0) {
        GameData::getInstance()->setPrevPage(kName, 0);
        showList();
    } else {
        // The topic number is stored with the page name, so the record tells one topic page from
        // another; the list stores 0.
        GameData::getInstance()->setPrevPage(kTopicPageName, topic_);
        showContents();
    }
}

void SceneHelp::onExit() {
    SceneTabMenuBase::onExit();
}

// --- the topic list -----------------------------------------------------------------------------------

void SceneHelp::showList() {
    list_ = addTitledList(help("TITLE"), "topic.png", kListGap);
    // Paired by position with listedTopics: both have twelve entries in the same order. A longer
    // list of topics would read past the end of this array.
    const g2d::SEL_MenuHandler handlers[] = {
        menu_selector(SceneHelp::cbAccount), menu_selector(SceneHelp::cbParty),
        menu_selector(SceneHelp::cbQuest),   menu_selector(SceneHelp::cbHellgate),
        menu_selector(SceneHelp::cbBattle),  menu_selector(SceneHelp::cbFriend),
        menu_selector(SceneHelp::cbShop),    menu_selector(SceneHelp::cbEnhance),
        menu_selector(SceneHelp::cbEmblem),  menu_selector(SceneHelp::cbMission),
        menu_selector(SceneHelp::cbStory),   menu_selector(SceneHelp::cbEnergyball),
    };
    const std::vector<int>& order = listedTopics();
    // For i = 1 the topic is 4, so the line shows the text of "TITLE_PARTY" and its handler is
    // cbParty, which opens topic 4.
    for (std::size_t i = 0; i < order.size(); ++i) addNodeToList(help(captionKey(order[i])), handlers[i]);
}

// The row is exactly as large as its picture, so the button centred in it covers the whole row.
void SceneHelp::addNodeToList(const std::string& caption, g2d::SEL_MenuHandler callback) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* picture = framePicture("topic_sub.png");
    const g2d::Size size = picture->getContentSize();
    row->setContentSize(size);
    // Not swallowing: a drag that starts on a row still scrolls the list.
    vu::Button* button =
        vu::addButton(row, picture, this, callback, g2d::Point(size.width / 2, size.height / 2), 0,
                      vu::kAlignCenter, kRowTouchPriority, false);
    button->clickSound = "ew_btn_01.mp3";
    // The caption belongs to the button, centred on its picture.
    vu::addButtonCaption(button, caption, nullptr, kCaptionSize, kCaptionColour, 1);
    list_->push_back(row);
}

void SceneHelp::openTopic(int topic) {
    // Set before the scene is made and entered, because onEnter is where the new layer reads it.
    mode = topic;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

// These callbacks hold the topic numbers as literals. Renumbering buildTopics means changing them
// and listedTopics together, or a line would open a page other than its caption says.
void SceneHelp::cbAccount(g2d::Ref* /*sender*/) {
    openTopic(5);
}
void SceneHelp::cbParty(g2d::Ref* /*sender*/) {
    openTopic(4);
}
void SceneHelp::cbQuest(g2d::Ref* /*sender*/) {
    openTopic(1);
}
void SceneHelp::cbHellgate(g2d::Ref* /*sender*/) {
    openTopic(3);
}
void SceneHelp::cbBattle(g2d::Ref* /*sender*/) {
    openTopic(2);
}
void SceneHelp::cbFriend(g2d::Ref* /*sender*/) {
    openTopic(6);
}
// Topic 7 has the caption "TITLE_CHEST" and covers the PCHEST, NCHEST, WINE and GOLD sections.
void SceneHelp::cbShop(g2d::Ref* /*sender*/) {
    openTopic(7);
}
void SceneHelp::cbEnhance(g2d::Ref* /*sender*/) {
    openTopic(8);
}
// The number goes from 8 to 10 here, as topic 9 is not in the list.
void SceneHelp::cbEmblem(g2d::Ref* /*sender*/) {
    openTopic(10);
}
void SceneHelp::cbMission(g2d::Ref* /*sender*/) {
    openTopic(11);
}
void SceneHelp::cbStory(g2d::Ref* /*sender*/) {
    openTopic(12);
}
void SceneHelp::cbEnergyball(g2d::Ref* /*sender*/) {
    openTopic(13);
}

// --- a topic page -------------------------------------------------------------------------------------

void SceneHelp::showContents() {
    // The list has to exist before the loop below, since the add methods push their rows into it.
    list_ = addContentList(kContentsGap);
    // mode may hold any number. One that is no topic, such as 99, still gives a page, with nothing
    // after the dash in the title and no rows.
    const std::string caption = isTopic(topic_) ? help(captionKey(topic_)) : "";
    addTitleBar(help("TITLE") + " - " + caption, "topic.png");
    for (const Row& row : topicRows(topic_)) {
        switch (row.kind) {
            case Row::kTitle:
                addTitle(help(row.key), kTitleSize, kTitleColour);
                break;
            case Row::kContents:
                addContents(help(row.key), kContentsSize, kContentsColour);
                break;
            case Row::kSpace:
                addSpace(kSpaceHeight);
                break;
        }
    }
}

void SceneHelp::addTitle(const std::string& text, float size, const g2d::Color3B& colour) {
    // Made without a parent, because rowHolding adds it to its row. No width is given, so unlike a
    // paragraph a title is not wrapped to one.
    g2d::LabelTTF* label = vu::addLabel(nullptr, text, nullptr, size, colour, g2d::Point(), 0, kBottomLeft);
    list_->push_back(rowHolding(label, kTitleX));
}

void SceneHelp::addContents(const std::string& text, float size, const g2d::Color3B& colour) {
    // The width is fixed and the height of 0 lets the label grow with its lines, so the row
    // becomes as tall as the wrapped paragraph.
    g2d::LabelTTF* label = vu::addLabelDimention(nullptr, text, nullptr, size, colour, g2d::Point(),
                                                 g2d::Size(kContentsWidth, 0), g2d::TextHAlignment::LEFT,
                                                 g2d::TextVAlignment::TOP, 0, kBottomLeft);
    // Squeezed before rowHolding measures the label and fixes its left edge at kContentsX.
    if (label) label->setScaleX(kContentsSqueeze);
    list_->push_back(rowHolding(label, kContentsX));
}

// An empty row works as the gap: the list places it like the others, and its height keeps the
// sections apart.
void SceneHelp::addSpace(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    list_->push_back(row);
}

}  // namespace KRV

/*
 * Checks the help pages and the FAQ through their rows, titles and page history. Help is one
 * screen class whose static mode picks what it shows: 0 is the list of topics, another number the
 * rows of that topic. Both screens record themselves in GameData's page history, from which a page
 * can be rebuilt later. The FAQ keeps each question and its answer as neighbouring rows and
 * animates the answer's height, so those tests must tick the clock before they read the final
 * layout.
 */
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneFAQ.h"
#include "scenes/entry/SceneHelp.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::SceneFAQ;
using KRV::SceneHelp;

class HelpAndFaqTest : public MenuFixture {
  protected:
    // The mode is static and has to be set before the scene is built. The cast gives null if
    // another screen comes up.
    SceneHelp* enterHelp(int topic) {
        SceneHelp::mode = topic;
        return dynamic_cast<SceneHelp*>(enter(SceneHelp::scene()));
    }
    SceneFAQ* enterFaq() { return dynamic_cast<SceneFAQ*>(enter(SceneFAQ::scene())); }
    // The texts of a help page's rows, "" for a space row.
    static std::vector<std::string> rowTexts(const vu::TableView* list) {
        // Each row yields one entry, so indexes here match those of the list. If a row holds
        // several labels, the last one found wins.
        std::vector<std::string> texts;
        for (int i = 0; i < list->childrenCount(); ++i) {
            std::string text;
            for (g2d::Node* child : list->childAtIndex(i)->getChildren()) {
                if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) text = label->getString();
                for (g2d::Node* inner : child->getChildren())  // a list row's caption sits on its button
                    if (auto* label = dynamic_cast<g2d::LabelTTF*>(inner)) text = label->getString();
            }
            texts.push_back(text);
        }
        return texts;
    }
    // The title bar is recognised by its size of 295 by 31, so changing that size breaks this
    // lookup. The fallback text makes such a failure readable in the test output.
    static std::string titleOf(const g2d::Node* screen) {
        for (g2d::Node* child : screen->getChildren()) {
            if (child->getContentSize() != g2d::Size(295, 31)) continue;
            for (g2d::Node* part : child->getChildren())
                if (auto* label = dynamic_cast<g2d::LabelTTF*>(part)) return label->getString();
        }
        return "<no title bar>";
    }
    // The y axis points up, so a row that is pushed down gets a smaller value.
    static float bottomOf(const vu::TableView* list, int row) {
        return list->childAtIndex(row)->getPositionY();
    }
};

TEST_F(HelpAndFaqTest, TopicKeysByMode) {
    // The order is that of the list on screen, not of the numbers. Topics 9 and 14 are absent
    // here, yet they have captions and can be opened by mode.
    EXPECT_EQ(SceneHelp::listedTopics(), (std::vector<int>{5, 4, 1, 3, 2, 6, 7, 8, 10, 11, 12, 13}));
    std::vector<std::string> battle;
    for (const SceneHelp::Row& row : SceneHelp::topicRows(2)) battle.push_back(row.key);
    // Row keys do not run without gaps: BATTLE_CONTENTS3 is skipped, so a key cannot be worked out
    // from its row number.
    EXPECT_EQ(battle,
              (std::vector<std::string>{"BATTLE_TITLE1", "BATTLE_CONTENTS1", "BATTLE_CONTENTS2",
                                        "BATTLE_CONTENTS4", "BATTLE_CONTENTS4-1", "BATTLE_CONTENTS4-2"}));
    const auto& party = SceneHelp::topicRows(4);
    // Stops the test on a wrong size, since the checks below index as far as row 17.
    ASSERT_EQ(party.size(), 22u);
    EXPECT_EQ(party[5].kind, SceneHelp::Row::kSpace);
    EXPECT_EQ(party[9].key, "PARTY_CONTENTS2-2-1");
    EXPECT_EQ(party[17].key, "PARTY_CONTENTS2-4-3");
    EXPECT_EQ(SceneHelp::topicRows(12).size(), 18u);
    EXPECT_EQ(SceneHelp::topicRows(12)[7].key, "STORY1_CONTENTS7");
    EXPECT_EQ(SceneHelp::captionKey(9), "TITLE_TRADE");
    EXPECT_EQ(SceneHelp::captionKey(14), "TITLE_RANKING");
    EXPECT_EQ(SceneHelp::topicRows(14).size(), 3u);
    // A number past the table gives no rows, and topic 0, the list itself, has an empty caption;
    // neither is an error.
    EXPECT_TRUE(SceneHelp::topicRows(15).empty());
    EXPECT_EQ(SceneHelp::captionKey(0), "");
}

TEST_F(HelpAndFaqTest, TheListOpensATopicAndRecordsBothPages) {
    SceneHelp* list = enterHelp(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(titleOf(list), "Help");
    ASSERT_EQ(list->getList()->childrenCount(), 12);
    EXPECT_EQ(rowTexts(list->getList())[0], "Account");
    EXPECT_EQ(rowTexts(list->getList())[2], "Quests");
    EXPECT_EQ(list->getList()->getContentSize(), g2d::Size(320, kHeight - 123));
    EXPECT_EQ(list->getList()->getPosition(), g2d::Vec2(0, 56));

    // Row 2 is the third entry of listedTopics, 5, 4, 1, so the tap must open topic 1.
    tapNode(list->getList()->childAtIndex(2));  // quests
    frame();
    auto* topic = dynamic_cast<SceneHelp*>(runningScreen());
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->shownTopic(), 1);
    EXPECT_EQ(titleOf(topic), "Help - Quests");
    EXPECT_EQ(topic->getList()->childrenCount(), 9);
    // The mode is back at 0 once the topic is up, so the next help page opened without a mode
    // shows the list. The open page keeps its own number in shownTopic.
    EXPECT_EQ(SceneHelp::mode, 0);
    const KRV::PageHistory::Page expected{"SceneHelpContents", 1};
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false), expected);

    // Back returns to the list; a later help page without a mode is the list again.
    topic->keyBackClicked();
    frame();
    ASSERT_NE(dynamic_cast<SceneHelp*>(runningScreen()), nullptr);
    EXPECT_EQ(dynamic_cast<SceneHelp*>(runningScreen())->shownTopic(), 0);
}

TEST_F(HelpAndFaqTest, TopicsReachedOnlyFromOtherScreensAndModesBeyondTheTable) {
    // The page history rebuilds the trade topic, which the list does not offer.
    KRV::GameData::getInstance()->setPrevPage("SceneHelpContents", 9);
    KRV::GameData::getInstance()->setPrevPage("SceneGift", 0);
    KRV::GameData::getInstance()->goPrevPage();
    frame();
    auto* trade = dynamic_cast<SceneHelp*>(runningScreen());
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->shownTopic(), 9);
    // A missing key still gives its row, empty.
    EXPECT_EQ(rowTexts(trade->getList()),
              (std::vector<std::string>{"Trading cards", "Offer a card.", "", "Wait for an answer.", ""}));

    SceneHelp* ranking = enterHelp(14);
    EXPECT_EQ(ranking->getList()->childrenCount(), 3);
    // An unknown topic still opens as an empty page: the title keeps its "Help - " prefix with no
    // caption, and the page is recorded like the others.
    SceneHelp* beyond = enterHelp(15);
    EXPECT_EQ(beyond->getList()->childrenCount(), 0);
    EXPECT_EQ(titleOf(beyond), "Help - ");
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false),
              (KRV::PageHistory::Page{"SceneHelpContents", 15}));
}

TEST_F(HelpAndFaqTest, FaqListsQuestionsUpToTheFirstGapEachWithItsCollapsedAnswer) {
    SceneFAQ* faq = enterFaq();
    ASSERT_NE(faq, nullptr);
    EXPECT_EQ(titleOf(faq), "FAQ");
    vu::TableView* list = faq->getList();
    ASSERT_EQ(list->childrenCount(), 6);  // Q1 to Q3: Q4 is missing, so Q5 never shows
    // Tags equal row indexes, with questions on even rows and answers on odd ones: Q1 is row 0
    // with its answer in row 1, and Q3 is row 4 with its answer in row 5.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list->childAtIndex(i)->getTag(), i);
    // A closed answer keeps its full width but has no height, so it takes no room between two
    // questions.
    EXPECT_EQ(list->childAtIndex(1)->getContentSize(), g2d::Size(320, 0));
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false), (KRV::PageHistory::Page{"SceneFAQ", 0}));
}

TEST_F(HelpAndFaqTest, FaqOpensPushingLaterRowsDownAndClosesBack) {
    SceneFAQ* faq = enterFaq();
    vu::TableView* list = faq->getList();
    // Rows 2 and 4 are the questions below the one being opened; their resting places are kept to
    // measure the shift and the way back.
    const float before[] = {bottomOf(list, 2), bottomOf(list, 4)};
    g2d::Node* answer = list->childAtIndex(1)->getChildByTag(SceneFAQ::kAnswerTag);
    ASSERT_NE(answer, nullptr);
    // An open answer row is 30 points higher than its text: a text 40 high would give a row of 70.
    const float grown = answer->getContentSize().height + 30;

    faq->cbOpenContents(list->childAtIndex(0)->getChildByTag(SceneFAQ::kArrowTag));
    // While the rows move, the screen is busy and the list cannot be scrolled; both must be undone
    // when the animation ends.
    EXPECT_TRUE(faq->isBusy());
    EXPECT_FALSE(list->getScrollState());
    // A second question while the arrow turns does nothing.
    faq->cbOpenContents(list->childAtIndex(2)->getChildByTag(SceneFAQ::kArrowTag));
    tick(10);
    EXPECT_FALSE(faq->isBusy());
    EXPECT_TRUE(list->getScrollState());
    EXPECT_FLOAT_EQ(list->childAtIndex(1)->getContentSize().height, grown);
    EXPECT_FLOAT_EQ(bottomOf(list, 2), before[0] - grown);
    // Row 4 moves by the same amount as row 2. Had the second question opened too, row 4 would lie
    // lower still by the height of that answer.
    EXPECT_FLOAT_EQ(bottomOf(list, 4), before[1] - grown);
    EXPECT_FLOAT_EQ(answer->getScaleY(), 1);
    EXPECT_EQ(answer->getOpacity(), 255);
    EXPECT_EQ(list->childAtIndex(3)->getContentSize().height, 0);  // the second stayed closed
    auto* arrow = dynamic_cast<vu::Button*>(list->childAtIndex(0)->getChildByTag(SceneFAQ::kArrowTag));
    ASSERT_NE(arrow, nullptr);
    // The quarter turn is on the button's normal image, not on the button node, and marks the row
    // as open.
    EXPECT_FLOAT_EQ(arrow->getNormalImage()->getRotation(), 90);

    // The row's background now closes it.
    faq->cbCloseContents(list->childAtIndex(0)->getChildByTag(SceneFAQ::kBackgroundTag));
    tick(10);
    EXPECT_FALSE(faq->isBusy());
    // Closing must restore the exact starting positions; any remainder would add up each time a
    // question is opened and closed.
    EXPECT_FLOAT_EQ(bottomOf(list, 2), before[0]);
    EXPECT_FLOAT_EQ(bottomOf(list, 4), before[1]);
    EXPECT_EQ(answer->getOpacity(), 0);
    arrow = dynamic_cast<vu::Button*>(list->childAtIndex(0)->getChildByTag(SceneFAQ::kArrowTag));
    EXPECT_FLOAT_EQ(arrow->getNormalImage()->getRotation(), 0);
}

TEST_F(HelpAndFaqTest, AnAnswerWithoutTextOpensThirtyPointsHigh) {
    SceneFAQ* faq = enterFaq();
    vu::TableView* list = faq->getList();
    // Row 4 holds Q3 and row 5 its answer. With no text the height is 0 + 30, so the row still
    // opens visibly and can be closed again.
    faq->cbOpenContents(list->childAtIndex(4)->getChildByTag(SceneFAQ::kBackgroundTag));  // Q3 has no A3
    tick(10);
    EXPECT_FLOAT_EQ(list->childAtIndex(5)->getContentSize().height, 30);
}

}  // namespace
}  // namespace menutest

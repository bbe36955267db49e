// The guided tutorial screen: the texts of each stage, the tap that ends it, the stage and gate
// stored after it, the cards handed to the reward screen and the analytics sent once per device.
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/CardModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"
#include "ui/Button.h"

namespace entrytest {
namespace {

using KRV::SceneTuto;

class SceneTutoTest : public EntryScreenFixture {
  protected:
    void SetUp() override {
        EntryScreenFixture::SetUp();
        addFrame("tutobox.png", 280, 100);
        addFrame("princess.png", 200, 300);
        vu::Localization::instance()->loadLocalizationText(texts());
        // The tutorial stage and the reward cards are static, so values from an earlier test would
        // otherwise leak into this one.
        SceneTuto::resetStatics();
        KRV::SceneReward::resetStatics();
    }
    // Gives every text its own key as its value, so a label reading TUTO_ENHANCE_2 tells both the
    // stage and the step. Ten texts are made for each of the seven groups, whether or not a stage
    // uses them all.
    static std::string texts() {
        std::string json = R"({"TUTO": {"TUTO6_1": {"EN": "Gifts"})";
        for (const char* format : {"TUTO_INTRO_", "TUTO_EXPLAIN_CARD_", "TUTO_GO_QUEST_", "TUTO_ENHANCE_",
                                   "TUTO_INVOLVE_", "TUTO_MYPAGE_", "TUTO_COMPLETE_"})
            for (int n = 1; n <= 10; ++n)
                json += std::string(", \"") + format + std::to_string(n) + "\": {\"EN\": \"" + format +
                        std::to_string(n) + "\"}";
        return json + "}}";
    }
    static g2d::UserDefault* settings() { return g2d::UserDefault::getInstance(); }
    // The stage is written to the settings first, because the screen reads its starting point from
    // there.
    SceneTuto* enterAtStage(int stage) {
        settings()->setIntegerForKey(SceneTuto::kStageKey, stage);
        return dynamic_cast<SceneTuto*>(enter(SceneTuto::scene()));
    }
    // Taps the text box once it has risen into place (or the gift popup's OK while it is up).
    static void tapBox(SceneTuto* tutorial) {
        const KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
        // An open dialog takes the tap before the text box, which is hidden while the gift popup
        // is up. One helper can therefore step through a stage that has a popup in the middle.
        const g2d::Node* target = dialog && dialog->isOpen() ? dialog->getButton(1) : tutorial->getTextBox();
        // The box moves into place, and a tap sent before it can be reached would miss it.
        tickUntilReachable(target);
        tapNode(target);
        tick(2);
    }
    // Counts TUTORIAL events whose first parameter has this value. Events without parameters are
    // skipped before begin() is read.
    static int tutorialReports(const std::string& value) {
        int count = 0;
        for (const auto& event : analytics::AnalyticsClient::getInstance()->getEvents())
            if (event.value == "TUTORIAL" && !event.parameters.empty() &&
                event.parameters.begin()->second == value)
                ++count;
        return count;
    }
    // Owned cards whose attack grows with their number.
    static void giveCards(int count) {
        // Replaces the whole collection, so a test can call this again with another count. All the
        // cards share one master entry, which has to be loaded before cards are created from the
        // records.
        Json::Value table;
        Json::Reader().parse(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2}]})", table);
        KRV::GameData::getInstance()->getMasterTables().loadCards(table, "EN");
        KRV::UserInfo* user = KRV::UserInfo::instance();
        user->clearDeck();
        CardListModel::inst().cards.clear();
        for (int i = 0; i < count; ++i) {
            CardModel record;
            record.key = "card-" + std::to_string(i);
            record.cardId = 1;
            record.level = 1;
            // Ten cards get attacks from 100 to 190, so card-9 is the strongest and the order by
            // attack is the reverse of the order of creation.
            record.atk = 100 + 10 * i;
            // Each card goes into both the server-side records and the user's own cards, keeping
            // the two in step.
            CardListModel::inst().cards.emplace(record.key, record);
            user->addCard(KRV::Card::createFromRecord(record));
        }
    }
};

TEST_F(SceneTutoTest, EachStageShowsItsTextsAndEndsWhereItHandsOver) {
    const struct {
        int stage;
        int texts;
        const char* format;
        const char* nextScreen;
        int storedAfter;
        int gateAfter;
    } cases[] = {
        {3, 1, "TUTO_GO_QUEST_", "SceneMyPage", 3, 1},
        {4, 3, "TUTO_ENHANCE_", "SceneEnhance", 4, 0},
        {5, 2, "TUTO_INVOLVE_", "SceneInvolve", 5, 0},
        {6, 1, "TUTO_MYPAGE_", "SceneMyPage", 6, 0},
    };
    for (const auto& c : cases) {
        // The gate is shared and stage 3 leaves it at 1, so it is cleared for each case; otherwise
        // the later zeros would prove nothing.
        KRV::GameData::getInstance()->setTutorialGate(0);
        // Starts at 1 so that the change to 0 made by stage 5 can be seen.
        KRV::SceneInvolve::inxMenu = 1;
        SceneTuto* tutorial = enterAtStage(c.stage);
        ASSERT_NE(tutorial, nullptr) << c.stage;
        tick(40);
        // The text is read before each tap: the tap on the last text leaves the screen, after
        // which tutorial must not be used.
        for (int n = 1; n <= c.texts; ++n) {
            EXPECT_EQ(tutorial->getTextLabel()->getString(), c.format + std::to_string(n)) << c.stage;
            EXPECT_EQ(runningName(), "SceneTuto");
            tapBox(tutorial);
        }
        EXPECT_EQ(runningName(), c.nextScreen) << c.stage;
        // Leaving for another screen does not advance the stored stage; 4 stays 4 after the
        // hand-over to the enhance screen.
        EXPECT_EQ(settings()->getIntegerForKey(SceneTuto::kStageKey, -1), c.storedAfter) << c.stage;
        EXPECT_EQ(KRV::GameData::getInstance()->getTutorialGate(), c.gateAfter) << c.stage;
        if (c.stage == 5) {
            EXPECT_EQ(KRV::SceneInvolve::inxMenu, 0);
        }
    }
}

TEST_F(SceneTutoTest, TheIntroductionHandsTheStrongestEightCardsToTheRewardScreenThenTheCardsAreExplained) {
    giveCards(10);
    ASSERT_EQ(KRV::UserInfo::instance()->getCardCount(), 10);
    SceneTuto* tutorial = enterAtStage(1);
    tick(40);
    // Six texts, then the sixth tap hands over. The stage is already stored as 2 at that point, so
    // the tutorial goes on with the card explanation when it is next entered.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(tutorial->getTextLabel()->getString(), "TUTO_INTRO_" + std::to_string(n));
        tapBox(tutorial);
    }
    EXPECT_EQ(runningName(), "SceneReward");
    EXPECT_EQ(settings()->getIntegerForKey(SceneTuto::kStageKey, -1), 2);
    EXPECT_EQ(KRV::GameData::getInstance()->getTutorialGate(), 1);
    // Ten cards are owned and eight passed on, so the two weakest are left out.
    ASSERT_EQ(KRV::SceneReward::cardModels.size(), 8u);
    EXPECT_EQ(KRV::SceneReward::cardModels.front().key, "card-9");  // by attack, strongest first
    // The reward screen records itself after the tutorial, so going back from it rebuilds the tutorial.
    const auto& pages = KRV::GameData::getInstance()->pageHistory().getPages();
    ASSERT_GE(pages.size(), 2u);
    // The last page is the reward screen itself, so the one before it is where going back leads.
    EXPECT_EQ(pages[pages.size() - 2].name, "SceneTuto");

    // Back from the reward screen: ten texts with the first card shown, then stage 3 on the same screen.
    tutorial = enterAtStage(2);
    tick(40);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(tutorial->getTextLabel()->getString(), "TUTO_EXPLAIN_CARD_" + std::to_string(n));
        // The marked row appears on the card at step 3 and is gone at step 4, while the card
        // itself stays up.
        if (n == 3) {
            ASSERT_NE(tutorial->getShownPicture(), nullptr);
            EXPECT_NE(tutorial->getArrow(), nullptr);
            EXPECT_NE(tutorial->getShownPicture()->getChildByTag(SceneTuto::kRowTag), nullptr);
        }
        if (n == 4) {
            EXPECT_EQ(tutorial->getShownPicture()->getChildByTag(SceneTuto::kRowTag), nullptr);
        }
        tapBox(tutorial);
    }
    // The tenth tap moves on to stage 3 within the same screen object, which is why tutorial can
    // still be used below. The card picture is taken down with the change.
    EXPECT_EQ(runningName(), "SceneTuto");
    EXPECT_EQ(SceneTuto::saveIndexTutorial, 3);
    EXPECT_EQ(settings()->getIntegerForKey(SceneTuto::kStageKey, -1), 3);
    EXPECT_EQ(tutorial->getTextLabel()->getString(), "TUTO_GO_QUEST_1");
    EXPECT_EQ(tutorial->getShownPicture(), nullptr);
}

TEST_F(SceneTutoTest, FewCardsGiveAShorterListAndNoCardShowsNoCardView) {
    giveCards(3);
    SceneTuto* tutorial = enterAtStage(1);
    for (int n = 1; n <= 6; ++n) tapBox(tutorial);
    // With fewer than eight cards all of them are passed on, and the list is not padded.
    EXPECT_EQ(KRV::SceneReward::cardModels.size(), 3u);

    // Without cards the explanation still runs through its ten texts and reaches stage 3, just
    // with no picture at any step.
    giveCards(0);
    tutorial = enterAtStage(2);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(tutorial->getShownPicture(), nullptr);
        tapBox(tutorial);
    }
    EXPECT_EQ(SceneTuto::saveIndexTutorial, 3);
}

TEST_F(SceneTutoTest, TheCompletionShowsTheGiftPopupAtItsSecondStepAndEndsTheTutorialAtItsNinth) {
    SceneTuto* tutorial = enterAtStage(7);
    tick(40);
    EXPECT_EQ(tutorial->getTextLabel()->getString(), "TUTO_COMPLETE_1");
    tapBox(tutorial);  // step 2: the popup, the box hidden
    ASSERT_NE(KRV::GameData::getInstance()->getTopDialog(), nullptr);
    EXPECT_FALSE(tutorial->getTextBox()->isVisible());
    // The dialog is open here, so this tap goes to its OK button and not to the hidden box.
    tapBox(tutorial);  // its OK: step 3, the gem
    EXPECT_TRUE(tutorial->getTextBox()->isVisible());
    EXPECT_EQ(tutorial->getTextLabel()->getString(), "TUTO_COMPLETE_3");
    EXPECT_NE(tutorial->getShownPicture(), nullptr);
    // Five taps bring up texts 4 to 8. The tap after the loop reaches the ninth step, which has no
    // text of its own and ends the tutorial.
    for (int n = 4; n <= 8; ++n) {
        tapBox(tutorial);
        EXPECT_EQ(tutorial->getTextLabel()->getString(), "TUTO_COMPLETE_" + std::to_string(n));
    }
    EXPECT_EQ(runningName(), "SceneTuto");
    tapBox(tutorial);
    EXPECT_EQ(runningName(), "SceneNotice");
    EXPECT_EQ(SceneTuto::saveIndexTutorial, 0);
    EXPECT_EQ(settings()->getIntegerForKey(SceneTuto::kStageKey, -1), 0);
}

TEST_F(SceneTutoTest, AStoredStageOutsideTheTutorialCountsAsDoneAndGoesToTheNotices) {
    // Covers the values just outside stages 1 to 7, plus one far below and one far above. All of
    // them are treated as stage 0, which is a finished tutorial.
    for (int stored : {0, 8, -3, 1000}) {
        enterAtStage(stored);
        tick(1);
        EXPECT_EQ(runningName(), "SceneNotice") << stored;
        EXPECT_EQ(SceneTuto::saveIndexTutorial, 0) << stored;
    }
}

TEST_F(SceneTutoTest, EachStageIsReportedOncePerDeviceAndTheCardExplanationEveryTime) {
    giveCards(2);
    for (int play = 0; play < 2; ++play) {
        for (int stage : {1, 4, 5, 7}) {
            SceneTuto* tutorial = enterAtStage(stage);
            // The bound allows two taps more than the stage has texts, enough for steps without
            // one, such as the gift popup. The name check stops the tapping once the stage has
            // moved to another screen.
            for (int n = 0; n <= SceneTuto::textCount(stage) + 1; ++n)
                if (runningName() == "SceneTuto") tapBox(tutorial);
        }
    }
    EXPECT_EQ(tutorialReports("1-0.INTRO"), 1);
    // Stage 2 is not entered here, so both reports come from the two runs of stage 1.
    EXPECT_EQ(tutorialReports("1-1.TUTO_CARD_EXPLAIN"), 2);
    EXPECT_EQ(tutorialReports("2-1.ENHANCE"), 1);
    EXPECT_EQ(tutorialReports("3-1.EVOLVE"), 1);
    EXPECT_EQ(tutorialReports("4-1.COMPLETE"), 1);
    // These stored flags are what holds back the second report, and being settings they outlast a
    // restart.
    EXPECT_TRUE(settings()->getBoolForKey("TUTO_FLOW_INTRO", false));
    EXPECT_TRUE(settings()->getBoolForKey("TUTO_FLOW_COMPLETE", false));
}

}  // namespace
}  // namespace entrytest

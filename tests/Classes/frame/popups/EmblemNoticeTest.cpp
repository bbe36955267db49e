// The completed-emblem notice the quest and hell-gate screens open: which set it names, its analytics
// event, and nothing at all when no set is complete.
#include "data/model/MedalListModel.h"
#include "frame/EmblemNotice.h"
#include "frame/PopupDialog.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/label/LabelTTF.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"

namespace menutest {
namespace {

// Just the two texts the notice can show, in English and different from each other, so the text
// shown tells which set was chosen.
constexpr const char* kMedalTexts = R"({
    "MEDAL": {"COMPLETE_PLETINUM": {"EN": "Platinum done"}, "COMPLETE_NORMAL": {"EN": "Emblem done"}}
})";

// The completed sets an emblem reward leaves for the notice.
void leaveCompleted(int platinumCards, int normalCards, int pendingBoxes) {
    // The model is one shared object, so all three lists are overwritten on each call and nothing
    // is left from the case before. Blank cards will do, as the cases vary only how many there
    // are.
    MedalListModel& medals = MedalListModel::inst();
    medals.pletinumCompleteCards.assign(static_cast<std::size_t>(platinumCards), CardModel());
    medals.normalCompleteCards.assign(static_cast<std::size_t>(normalCards), CardModel());
    medals.pendingRandomBoxes.assign(static_cast<std::size_t>(pendingBoxes), 1);
}

class EmblemNoticeTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Loaded after the base set-up, so that the notice finds these texts when a case runs.
        vu::Localization::instance()->loadLocalizationText(kMedalTexts);
    }
    void TearDown() override {
        // The lists live in the shared model and outlast the test, so they are emptied for the
        // tests that follow.
        leaveCompleted(0, 0, 0);
        MenuFixture::TearDown();
    }
};

TEST_F(EmblemNoticeTest, ThePlatinumSetComesFirstAndEachNoticeLogsItsEvent) {
    struct Case {
        const char* name;
        int platinumCards;
        int normalCards;
        int pendingBoxes;
        const char* key;    // null: no notice
        const char* event;  // the "COMPLET" parameter logged
        const char* shown;
    };
    // Boxes still to reveal count as a completed platinum set even without platinum cards. With
    // both sets complete, platinum wins and the normal set brings no second event or dialog.
    const Case cases[] = {
        {"nothing complete", 0, 0, 0, nullptr, nullptr, nullptr},
        {"platinum cards", 2, 0, 0, "COMPLETE_PLETINUM", "PLATINUM EMBLEM COMPLET", "Platinum done"},
        {"boxes still to reveal", 0, 0, 1, "COMPLETE_PLETINUM", "PLATINUM EMBLEM COMPLET", "Platinum done"},
        {"normal cards", 0, 1, 0, "COMPLETE_NORMAL", "EMBLEM COMPLET", "Emblem done"},
        {"both sets", 1, 1, 0, "COMPLETE_PLETINUM", "PLATINUM EMBLEM COMPLET", "Platinum done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaveCompleted(c.platinumCards, c.normalCards, c.pendingBoxes);
        // Cleared for each case, so the count of one event below belongs to this case alone.
        analytics::AnalyticsClient::getInstance()->clearRecords();
        g2d::Node* layer = enterMenu();

        // The return value says whether a notice was opened, and must agree with the event and the
        // dialog checked below.
        EXPECT_EQ(KRV::EmblemNotice::offer(layer, nullptr, nullptr), c.key != nullptr);

        const auto events = analytics::AnalyticsClient::getInstance()->getEvents();
        KRV::PopupDialog* dialog = nullptr;
        // Dialogs are looked for among the layer's children, and closed ones are passed over, so
        // null means that none is open.
        for (g2d::Node* child : layer->getChildren())
            if (auto* open = dynamic_cast<KRV::PopupDialog*>(child); open && open->isOpen()) dialog = open;
        if (c.key == nullptr) {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(dialog, nullptr);
            // The checks below need an event and a dialog, which this case must not have.
            continue;
        }
        // Asserted before events[0] is read, since an empty list has no first element.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].value, "EMBLEM");
        EXPECT_EQ(events[0].parameters.at("COMPLET"), c.event);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getContent(), nullptr);
        EXPECT_EQ(dialog->getContent()->getString(), c.shown);
    }
}

}  // namespace
}  // namespace menutest

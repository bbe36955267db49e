/*
 * Drives the notices screen without a window and checks its main view, paged list, single-notice
 * view and banner links. The static mode, page and selected index pick what a newly entered screen
 * shows, so tests set them before entering, and the values carry over to the next entry. The main
 * view takes its data from two server replies, banners first and then notices, while the list and
 * single-notice views read BoardListModel, which the tests fill directly. Checks look at the nodes
 * the screen exposes, the name of the running screen and the calls the host recorded.
 */
#include "scenes/entry/SceneNotice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/BoardListModel.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/FileUtils.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/events/SceneMissionCommon.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"
#include "tests/support/FingerReach.h"
#include "ui/TableView.h"
#include "ui/VuLoadingBar.h"

namespace {

using KRV::SceneNotice;

const std::string kBanners = "/vobrkdnn11/vobrkevent/event_getbannerlist";
const std::string kNotices = "/vobrkdnn11/vobrkboard/board_getnotices";

// Builds a successful board reply with ids 0 to count - 1. Entry 1 gets an empty title on purpose,
// so a test can see what the screen uses as headline then. A count of 0 gives an empty list, not
// an error.
std::string noticeList(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (!list.empty()) list += ",";
        const std::string title = i == 1 ? "" : "Title " + std::to_string(i);
        // The day is the index plus one, padded to two digits: index 1 gives 2026-12-02 and index
        // 9 gives 2026-12-10. Counts above 31 would produce days that do not exist.
        list += R"({"msgId":)" + std::to_string(i) + R"(,"date":"2026-12-)" + (i + 1 < 10 ? "0" : "") +
                std::to_string(i + 1) + R"( 09:00:00","title":")" + title + R"(","msg":"Text )" +
                std::to_string(i) + R"("})";
    }
    return R"({"error":"","data":{"list":[)" + list + "]}}";
}

class NoticeTest : public entrytest::EntryScreenFixture {
  protected:
    void SetUp() override {
        EntryScreenFixture::SetUp();
        // The base SetUp has to run first, since it prepares the environment that the texts and
        // folder_ are used in.
        vu::Localization::instance()->loadLocalizationText(
            R"({"NOTICE": {"GOMAIN": {"EN": "OK"}, "MORE": {"EN": "More"}, "TITLE": {"EN": "Notices"},
                           "TITLE2": {"EN": "Events"}}})");
        // Banner pictures are files named by the server; two of them are in the folder.
        for (const char* name : {"web_en.png", "shop_en.png", "review_en.png"}) writePicture(name, 300, 90);
        // With the test folder on the search path, a bare name such as web_en.png from a server
        // reply is found. No missing_en.png is written, so a banner asking for it has no picture.
        g2d::FileUtils::getInstance()->addSearchPath(folder_.file(""), true);
    }
    void writePicture(const std::string& name, int width, int height) {
        // Four bytes per pixel, all 200: a 300 by 90 picture takes 108000 bytes before encoding.
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
        const std::vector<uint8_t> png = g2d::testing::encodePng(width, height, rgba);
        // Binary mode keeps the PNG bytes unchanged on every platform. The stream is a temporary,
        // so the file is flushed and closed at the end of this statement, before a screen can look
        // for it.
        std::ofstream(folder_.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Gives null when the entered screen is not a SceneNotice. What the screen shows depends on
    // the statics and models as they stand at this moment.
    SceneNotice* enterNotices() { return dynamic_cast<SceneNotice*>(enter(SceneNotice::scene())); }
    // Replaces the held list without a server call. Id, list position and the number in the texts
    // are all the same, so a tag or text identifies its notice directly.
    static void holdNotices(int count) {
        BoardListModel::inst().messages.clear();
        for (int i = 0; i < count; ++i) {
            BoardMessageModel notice;
            notice.msgId = i;
            notice.title = "Title " + std::to_string(i);
            notice.msg = "Text " + std::to_string(i);
            notice.date = "2026-12-24 09:00:00";
            BoardListModel::inst().messages.push_back(notice);
        }
    }
    // An arrow with a page to go to is a vu::Button, while an inactive one is another kind of
    // node. The cast tells them apart, and a null arrow also counts as not live.
    static bool isLiveArrow(const g2d::Node* arrow) {
        return dynamic_cast<const vu::Button*>(arrow) != nullptr;
    }
};

// A name may hold at most one "%s", which takes the language: "event_%s.png" with "en" becomes
// "event_en.png". Names with path parts, backslashes, control characters or other format fields
// give no file at all, and so does an empty name.
TEST_F(NoticeTest, BannerPictureNames) {
    struct Case {
        const char* imageName;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"event_%s.png", "event_en.png"},
        {"event_banner.png", "event_banner.png"},  // no "%s": the name as it stands
        {"a_%s_%s.png", std::nullopt},             // a second field is left over
        {"x%n.png", std::nullopt},
        {"../x_%s.png", std::nullopt},
        {"dir/x_%s.png", std::nullopt},
        {"x..%s.png", std::nullopt},
        {"x\\%s.png", std::nullopt},
        {"x\n%s.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneNotice::bannerPictureName(c.imageName, "en"), c.file) << c.imageName;
}

// The second argument is the language index. Index 5 puts the day first, so March 7 reads 07/03
// there and 03/07 for indexes 0 and 2. Text that cannot be read as a date gives zeros in both
// places.
TEST_F(NoticeTest, DatesAreMonthDayExceptDayMonthForSpanish) {
    EXPECT_EQ(SceneNotice::noticeDate("2026-03-07 10:20:30", 0), "03/07");
    EXPECT_EQ(SceneNotice::noticeDate("2026-03-07 10:20:30", 2), "03/07");
    EXPECT_EQ(SceneNotice::noticeDate("2026-03-07 10:20:30", 5), "07/03");
    EXPECT_EQ(SceneNotice::noticeDate("broken", 0), "00/00");
}

TEST_F(NoticeTest, MainViewDrawsBannersThenTheFiveNewestNoticesAndOkLeadsOnToAttendance) {
    // Set before entering. The kind 7 banner below has its picture in the folder, so its absence
    // from the shown banners comes from its kind and not from a missing file.
    AccountModel::inst().reviewServer = true;
    SceneNotice* notices = enterNotices();
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    EXPECT_EQ(hostCallsNamed("hideNewsBanner").size(), 2u);
    ASSERT_TRUE(answer(kBanners, R"({"error":"","data":{"list":[
        {"imageName":"web_%s.png","pageNumber":0,"url":"https://example.com"},
        {"imageName":"shop_%s.png","pageNumber":22},
        {"imageName":"review_%s.png","pageNumber":7},
        {"imageName":"missing_%s.png","pageNumber":31}]}})"));
    // The values are positions in the reply, not banner kinds: 0 is the web banner and 1 the shop
    // banner.
    EXPECT_EQ(notices->getShownBanners(),
              (std::vector<int>{0, 1}));  // kind 7 and the missing picture left out
    ASSERT_NE(notices->getCloseButton(), nullptr);
    // The close button already exists after the banner reply but stays switched off until the
    // notices have been answered too.
    EXPECT_FALSE(notices->getCloseButton()->getOnOff());
    EXPECT_EQ(notices->getCloseButton()->getTag(), SceneNotice::kCloseTag);
    EXPECT_NE(lastBody(kNotices).find("goanftlfgdj_language=1"), std::string::npos);

    // Seven notices arrive and five get a row, so the main view's limit is really exercised.
    ASSERT_TRUE(answer(kNotices, noticeList(7)));
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_TRUE(notices->getCloseButton()->getOnOff());
    // A fatal check, because row 1 is indexed right after it.
    ASSERT_EQ(notices->getNoticeButtons().size(), 5u);
    // The untitled notice shows its text as the headline.
    const auto& children = notices->getNoticeButtons()[1]->getChildren();
    std::vector<std::string> texts;
    // A row also may hold nodes that are not labels, so just the label texts are collected, in
    // child order: date first, then headline.
    for (const g2d::Node* child : children)
        if (auto* label = dynamic_cast<const g2d::LabelTTF*>(child)) texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"12/02", "Text 1"}));
    ASSERT_NE(notices->getOkButton(), nullptr);
    EXPECT_NE(notices->getMoreButton(), nullptr);

    tapNode(notices->getOkButton());
    frame(3);
    EXPECT_EQ(runningName(), "SceneAttendance");
}

// Either request can fail. A failed banner reply ends the loading by itself, with no notices reply
// needed; in the second pass the banners succeed with an empty list and the notices fail. Both
// must end with the loading bar gone and the close button switched on.
TEST_F(NoticeTest, AFailedReplyStillLetsThePlayerLeave) {
    for (const char* failing : {"banners", "notices"}) {
        SCOPED_TRACE(failing);
        SceneNotice* notices = enterNotices();
        const std::string banners = std::string(failing) == "banners" ? R"({"error":"1","data":{}})"
                                                                      : R"({"error":"","data":{"list":[]}})";
        ASSERT_TRUE(answer(kBanners, banners));
        if (std::string(failing) == "notices") {
            ASSERT_TRUE(answer(kNotices, R"({"error":"1","data":{}})"));
        }
        EXPECT_FALSE(vu::isVisibleLoadingBar());
        ASSERT_NE(notices->getCloseButton(), nullptr);
        EXPECT_TRUE(notices->getCloseButton()->getOnOff());
        EXPECT_EQ(notices->getOkButton(), nullptr);
        // Popups belong to the shared GameData, so one left by this pass would still be there in
        // the next.
        KRV::GameData::getInstance()->closePopup();
    }
}

TEST_F(NoticeTest, PagedListTenAPageWithArrowsOnlyTowardsAPage) {
    struct Case {
        int notices;
        int page;
        int rows;
        const char* pageText;
        bool left;
        bool right;
    };
    // Ten rows fill a page, so 23 notices make three pages, the last with 3 rows. Exactly 10 still
    // make one page, and an empty list reads "1 / 0" with no arrow live.
    const Case cases[] = {
        {0, 1, 0, "1 / 0", false, false},   {5, 1, 5, "1 / 1", false, false},
        {10, 1, 10, "1 / 1", false, false}, {23, 1, 10, "1 / 3", false, true},
        {23, 2, 10, "2 / 3", true, true},   {23, 3, 3, "3 / 3", true, false},
        {23, 9, 3, "3 / 3", true, false},  // a page beyond the list held now is brought back to its last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.notices) + " notices, page " + std::to_string(c.page));
        holdNotices(c.notices);
        SceneNotice::mode = SceneNotice::kViewList;
        // The page must be set before entering, since the screen builds its rows from it. Page 9
        // of 23 notices is shown as page 3.
        SceneNotice::currentPage = c.page;
        SceneNotice* notices = enterNotices();
        EXPECT_EQ(static_cast<int>(notices->getNoticeButtons().size()), c.rows);
        EXPECT_EQ(notices->getPageLabel()->getString(), c.pageText);
        EXPECT_EQ(isLiveArrow(notices->getLeftArrow()), c.left);
        EXPECT_EQ(isLiveArrow(notices->getRightArrow()), c.right);
        if (!c.left) {
            EXPECT_EQ(notices->getLeftArrow()->getOpacity(), SceneNotice::kInactiveArrowOpacity);
        }
        EXPECT_TRUE(host_.sent().empty() || lastBody(kBanners).empty());  // only the main view asks
    }
    // The left arrow on page 2 goes to page 1.
    holdNotices(23);
    SceneNotice::currentPage = 2;
    SceneNotice* notices = enterNotices();
    tapNode(notices->getLeftArrow());
    frame();
    EXPECT_EQ(SceneNotice::currentPage, 1);
    EXPECT_EQ(notices->getPageLabel()->getString(), "1 / 3");
    // Tag 0 is the first notice of the whole list, which proves the rows were rebuilt; page 2
    // starts ten notices later.
    EXPECT_EQ(notices->getNoticeButtons().front()->getTag(), 0);
}

// The drawn box of a node in window points: bottom and top edges.
struct Span {
    float bottom;
    float top;
};
// Converts two opposite corners and sorts their heights, so the result holds even if a parent's
// transform turns the node upside down. Heights grow upwards, so the larger value is the top edge.
Span drawnSpan(const g2d::Node* node) {
    const g2d::Size size = node->getContentSize();
    const float a = node->convertToWorldSpace(g2d::Point(0, 0)).y;
    const float b = node->convertToWorldSpace(g2d::Point(size.width, size.height)).y;
    return {std::min(a, b), std::max(a, b)};
}

TEST_F(NoticeTest, AFullPageEndsAboveItsPager) {
    holdNotices(23);
    SceneNotice::mode = SceneNotice::kViewList;
    // Page 2 of 3 is both full and has a neighbour on each side, so ten rows and two live arrows
    // compete for the space.
    SceneNotice::currentPage = 2;
    SceneNotice* notices = enterNotices();
    ASSERT_EQ(notices->getNoticeButtons().size(), 10u);
    // The last row is the lowest one, so clearing it clears the whole list.
    const Span lastRow = drawnSpan(notices->getNoticeButtons().back());
    const std::vector<const g2d::Node*> pager = {notices->getPageLabel(), notices->getLeftArrow(),
                                                 notices->getRightArrow()};
    for (const g2d::Node* part : pager) {
        const Span drawn = drawnSpan(part);
        EXPECT_LT(drawn.top, lastRow.bottom) << krvtest::describeNode(part);
        EXPECT_GE(drawn.bottom, 0.f) << krvtest::describeNode(part);
    }
}

TEST_F(NoticeTest, ANoticeOpensItsTextAndTheIndexIsKeptInsideTheList) {
    holdNotices(3);
    SceneNotice::mode = SceneNotice::kViewList;
    SceneNotice* list = enterNotices();
    tapNode(list->getNoticeButtons()[2]);
    frame(2);
    // The tap opens the notice as a newly built SceneNotice, so the running screen is fetched
    // again instead of going on with list.
    auto* notice = dynamic_cast<SceneNotice*>(runningScreen());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(SceneNotice::mode, SceneNotice::kViewNotice);
    ASSERT_NE(notice->getMessageLabel(), nullptr);
    EXPECT_EQ(notice->getMessageLabel()->getString(), "Text 2");

    holdNotices(1);
    // The mode is still the single-notice view set by the tap. With one notice held, index 7 is
    // brought back to 0, and the corrected value is written to the static.
    SceneNotice::selectNotiIndex = 7;
    notice = enterNotices();
    EXPECT_EQ(notice->getMessageLabel()->getString(), "Text 0");
    EXPECT_EQ(SceneNotice::selectNotiIndex, 0);
}

TEST_F(NoticeTest, BannerLinkKinds) {
    struct Case {
        int kind;
        const char* url;
        const char* screen;  // empty: stays
        int shopMode;
        int summonMode;
        int missionMode;
        size_t webPages;
    };
    // Kind 0 opens a web page, and just for an https address; plain http and an empty address do
    // nothing. For shop and summon kinds the last digit less one is the mode: 23 opens the shop in
    // mode 2 and 32 the summon screen in mode 1. Kind 7 leads nowhere.
    const Case cases[] = {
        {0, "https://example.com/event", "", 0, 0, 0, 1},
        {0, "http://example.com/event", "", 0, 0, 0, 0},
        {0, "", "", 0, 0, 0, 0},
        {1, "", "SceneMissionCommon", 0, 0, 0, 0},
        {2, "", "SceneMissionCommon", 0, 0, 1, 0},
        {3, "", "SceneMissionEvent", 0, 0, 0, 0},
        {21, "", "SceneShop", 0, 0, 0, 0},
        {23, "", "SceneShop", 2, 0, 0, 0},
        {32, "", "SceneSummon", 0, 1, 0, 0},
        {33, "", "SceneSummon", 0, 2, 0, 0},
        {7, "", "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // These modes are static and outlive their screens, so each case starts them at 0;
        // otherwise one case's mode could pass for the next one's.
        KRV::SceneShop::mode = KRV::SceneSummon::mode = KRV::SceneMissionCommon::mode = 0;
        // Starting from the menu makes "stays" visible: the running name is still MenuScreen.
        enterMenu();
        // Recorded host calls add up over the cases, so the difference is compared, not the total.
        const size_t pagesBefore = hostCallsNamed("showWeb").size();
        SceneNotice::openBannerTarget(c.kind, c.url);
        frame();
        EXPECT_EQ(runningName(), std::string(c.screen).empty() ? "MenuScreen" : c.screen);
        EXPECT_EQ(KRV::SceneShop::mode, c.shopMode);
        EXPECT_EQ(KRV::SceneSummon::mode, c.summonMode);
        EXPECT_EQ(KRV::SceneMissionCommon::mode, c.missionMode);
        EXPECT_EQ(hostCallsNamed("showWeb").size() - pagesBefore, c.webPages);
    }
}

TEST_F(NoticeTest, BackKeyAsksTheHostToCloseTheGame) {
    holdNotices(0);
    // The list view is entered because it needs no server reply before the key can be handled.
    SceneNotice::mode = SceneNotice::kViewList;
    enterNotices()->keyBackClicked();
    frame();
    EXPECT_EQ(host_.callCount("ndkFinish"), 1u);
}

}  // namespace

#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class BoardMessageModel;

namespace KRV {

// The notice page, the first page after the download once the tutorial is over and a page of the
// more-menu: the event banners and the five newest notices (view 0), the paged list of all notices
// (view 1) and one notice's text (view 2). Each view is a fresh instance; the statics carry the
// choice across the rebuild. OK leads on to attendance.
class SceneNotice : public SceneBase {
  public:
    static constexpr const char* kName = "SceneNotice";
    static constexpr int kViewMain = 0;
    static constexpr int kViewList = 1;
    static constexpr int kViewNotice = 2;
    static constexpr int kMainNoticeCount = 5;
    static constexpr int kNoticesPerPage = 10;
    static constexpr int kCloseTag = 2;
    static constexpr int kOkTag = 1;
    static constexpr int kReviewOnlyKind = 7;
    static constexpr unsigned char kInactiveArrowOpacity = 127;

    // 0 main view, 1 paged list, 2 one notice.
    static int mode;
    // The notice view 2 shows.
    static int selectNotiIndex;
    // The page of view 1, from 1; kept for the whole process.
    static int currentPage;
    // Page count, recomputed whenever the list is drawn.
    static int totalPage;
    static void resetStatics();

    // --- rules -----------------------------------------------------------------------------------------
    // The banner's picture file: the first "%s" of the server's name replaced by the language code.
    // None when the result is not a plain file name (a folder part, "..", a '%' left, control bytes).
    static std::optional<std::string> bannerPictureName(const std::string& imageName,
                                                        const std::string& language);
    // "%02d/%02d" of a "%Y-%m-%d %H:%M:%S" date: month/day, day/month for engine language code 5.
    static std::string noticeDate(const std::string& date, int engineCode);
    // Pages of ten; 0 notices give 0 pages.
    static int pageCount(int notices);
    // Rows on a page (counted from 1) of a list of that many notices.
    static int rowsOnPage(int notices, int page);
    // The title, or the text when the title is empty.
    static std::string headline(const BoardMessageModel& notice);
    // The board's language number: the option index + 1.
    static int languageNumber();
    // What a banner of this link kind opens (a screen, the web view, or nothing).
    static void openBannerTarget(int kind, const std::string& url);

    // A new notice layer made current; the popup stack holds only this page.
    static g2d::Scene* scene();
    static SceneNotice* create();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    // --- views -----------------------------------------------------------------------------------------
    void drawBanners();
    void drawNoticeColumns();
    void showNoticeList();
    void showNoticeDescription();

    // --- replies ---------------------------------------------------------------------------------------
    void drawBanner(const std::string& error, const Json::Value& data);
    void drawColumns(const std::string& error, const Json::Value& data);

    // --- buttons ---------------------------------------------------------------------------------------
    void cbBannerClick(g2d::Ref* sender);
    void cbShowMsg(g2d::Ref* sender);
    void cbMore(g2d::Ref* sender);
    void cbToMain(g2d::Ref* sender);
    void cbListPageLeft(g2d::Ref* sender);
    void cbListPageRight(g2d::Ref* sender);
    void cbOK(g2d::Ref* sender);

    // --- what the views show (tests) -------------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    vu::Button* getCloseButton() const { return closeButton_; }
    vu::Button* getOkButton() const { return okButton_; }
    vu::Button* getMoreButton() const { return moreButton_; }
    // The banner rows' records, by their index in the banner list.
    const std::vector<int>& getShownBanners() const { return shownBanners_; }
    const std::vector<vu::Button*>& getNoticeButtons() const { return noticeButtons_; }
    g2d::Node* getLeftArrow() const { return leftArrow_; }
    g2d::Node* getRightArrow() const { return rightArrow_; }
    g2d::LabelTTF* getPageLabel() const { return pageLabel_; }
    g2d::LabelTTF* getMessageLabel() const { return messageLabel_; }

  protected:
    SceneNotice() = default;

  private:
    static void rebuild();
    static int clampedNoticeIndex(int index);
    void createList(float y);
    void addBannerRow(int index, const std::string& file);
    void addTitleRow(const char* key, float height);
    void addNoticeRow(int index);
    void addOkRow();
    void addBackButton(float y);
    g2d::Node* addNoticePicture(g2d::Node* parent, int index, const g2d::Point& point, bool button);
    g2d::Node* addArrow(float x, float y, bool live, bool flipped, g2d::SEL_MenuHandler handler);
    void clearView();
    void redrawListLater();
    static float frameBottom();

    vu::TableView* list_ = nullptr;
    vu::Button* closeButton_ = nullptr;
    vu::Button* okButton_ = nullptr;
    vu::Button* moreButton_ = nullptr;
    std::vector<int> shownBanners_;
    std::vector<vu::Button*> noticeButtons_;
    g2d::Node* leftArrow_ = nullptr;
    g2d::Node* rightArrow_ = nullptr;
    g2d::LabelTTF* pageLabel_ = nullptr;
    g2d::LabelTTF* messageLabel_ = nullptr;
};

}  // namespace KRV

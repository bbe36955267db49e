/*
 * Draws the notice page in one of three views, chosen in onEnter from the static mode. The main
 * view is built from two chained server replies: drawBanner adds the close row and the banners,
 * then asks for the notices, and drawColumns adds the notice rows and the OK row. The other two
 * views send no request and draw straight from the notices that BoardListModel holds. Taps store
 * their choice in the statics and then call rebuild(), which swaps in a new layer, while the page
 * arrows redraw inside the same layer. Node pointers are kept for later use and are dropped in
 * clearView() together with the nodes.
 */
#include "scenes/entry/SceneNotice.h"

#include <algorithm>
#include <cstdio>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/BannerListModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestBoard.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "net/JNIController.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/FileUtils.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/events/SceneAttendance.h"
#include "scenes/events/SceneMissionCommon.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"

namespace KRV {

// These starting values are repeated in resetStatics(), so a change here belongs there too.
int SceneNotice::mode = SceneNotice::kViewMain;
int SceneNotice::selectNotiIndex = 0;
int SceneNotice::currentPage = 1;
int SceneNotice::totalPage = 1;

namespace {

constexpr float kWidth = 320;
constexpr float kListGap = 2;
constexpr float kCloseRowHeight = 25;
constexpr float kCloseX = 290;
// Lowers the close button within its row: 25 / 2 - 10 puts its centre 2.5 points above the row's
// bottom.
constexpr float kCloseBelowMiddle = 10;
constexpr float kBannerTitleExtra = 20;
constexpr float kNoticeTitleHeight = 50;
constexpr float kOkRowHeight = 60;
constexpr float kMoreRowHeight = 40;
constexpr float kMoreX = 310;
constexpr float kDateX = 16;
constexpr float kHeadlineX = 57;
constexpr float kTitleSize = 18;
constexpr float kOkCaptionSize = 15;
constexpr float kDateSize = 11;
constexpr float kMainHeadlineSize = 14;
constexpr float kListHeadlineSize = 15;
constexpr float kMessageSize = 12;
constexpr float kMessageWidth = 270;
constexpr float kMessageX = 25;
constexpr float kMessageExtra = 20;
constexpr float kFrameHeight = 480;
constexpr float kBackInset = 15;
constexpr float kHeaderBelowTop = 65;
constexpr float kFirstRowBelowHeader = 20;
constexpr float kRowStep = 30;
// Ten rows 30 points apart end 79 points above the frame's bottom, so the pager sits below them.
constexpr float kSpliterAboveBottom = 70;
constexpr float kPageLineAboveBottom = 48;
constexpr float kPageTextSize = 20;
constexpr float kLeftArrowX = 80;
constexpr float kRightArrowX = 240;
// View 2 shifts its whole list down by this much, because the back button hangs from the top of
// the window outside the list.
constexpr float kNoticeDescriptionDrop = 32;
constexpr float kDescriptionBackBelowTop = 10;
// Row pictures use this priority and are added without swallowing the touch, so the list under the
// finger can still receive it. The other buttons use the neighbouring priority and do swallow.
constexpr int kRowPriority = -128;
constexpr int kButtonPriority = -129;
constexpr int kSpanishCode = 5;
constexpr int kTopLeft = vu::kAlignTop | vu::kAlignLeft;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr const char* kClick = "ew_btn_01.mp3";
constexpr const char* kBackClick = "back_btn.mp3";
constexpr const char* kGroup = "NOTICE";

std::string text(const char* key) {
    return vu::Localization::instance()->getValue(kGroup, key);
}

// Both pictures are looked up by frame name among the cached sheets, so onEnter has to load the
// sheets before a view calls this.
vu::Button* addFrameButton(g2d::Node* parent, const std::string& frame, const std::string& pressed,
                           g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& point, int flags,
                           int priority, bool swallow, const char* sound) {
    vu::Button* button =
        vu::addButton(parent, SheetPictures::cachedFrame(frame), SheetPictures::cachedFrame(pressed), target,
                      handler, point, 0, flags, priority, swallow);
    button->clickSound = sound;
    return button;
}

// An allow-list of ASCII letters, digits, '_', '-' and '.', so slashes, spaces, '%' and bytes
// above 127 are refused. "event_en.png" passes; "a/b.png", ".png" and "a..png" do not. An empty
// name is refused first, which also keeps front() valid.
bool plainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
               u == '-' || u == '.';
    });
}

// A reference into the shared model, not a copy. Button tags and selectNotiIndex are positions in
// this vector, so they are checked or clamped again after a rebuild, when the list may have
// another length.
const std::vector<BoardMessageModel>& notices() {
    return BoardListModel::inst().messages;
}

// Signed on purpose: the paging sums and the clamping work with ints, and count - 1 must not wrap
// round on an empty list.
int noticeCount() {
    return static_cast<int>(notices().size());
}

// Gives -1 for a sender that is not a node. cbBannerClick ignores that value, while cbShowMsg
// stores it and view 2 later clamps it to the first notice.
int senderTag(g2d::Ref* sender) {
    auto* node = dynamic_cast<g2d::Node*>(sender);
    return node ? node->getTag() : -1;
}

}  // namespace

void SceneNotice::resetStatics() {
    mode = kViewMain;
    selectNotiIndex = 0;
    currentPage = 1;
    totalPage = 1;
}

// --- rules -----------------------------------------------------------------------------------------------

std::optional<std::string> SceneNotice::bannerPictureName(const std::string& imageName,
                                                          const std::string& language) {
    std::string name = imageName;
    const std::size_t field = name.find("%s");
    if (field != std::string::npos) name.replace(field, 2, language);
    // Checked after the replacement, so the language code has to pass as well. "event_%s.png" with
    // "en" gives "event_en.png"; a second "%s" would stay in the name and its '%' makes the result
    // empty.
    if (!plainFileName(name)) return std::nullopt;
    return name;
}

// Month 3 and day 9 give "03/09", or "09/03" when the language code is 5. The code compared here
// comes from getLanguage(), which is not the number languageNumber() sends to the board.
std::string SceneNotice::noticeDate(const std::string& date, int engineCode) {
    const g2d::CalendarTime time = GameData::strToTime(date);
    const bool dayFirst = engineCode == kSpanishCode;
    char textOut[16];
    std::snprintf(textOut, sizeof textOut, "%02d/%02d", dayFirst ? time.day : time.month,
                  dayFirst ? time.month : time.day);
    return textOut;
}

int SceneNotice::pageCount(int count) {
    // Whole pages plus one for a remainder: 23 notices give 2 + 1 = 3 pages, 20 give exactly 2.
    if (count <= 0) return 0;
    return count / kNoticesPerPage + (count % kNoticesPerPage != 0 ? 1 : 0);
}

int SceneNotice::rowsOnPage(int count, int page) {
    // With 23 notices page 3 starts at index 20 and has 3 rows. Page 4 would start at 30, past the
    // end, so it has none; pages below 1 are refused by the next line.
    const int first = (page - 1) * kNoticesPerPage;
    if (page < 1 || first >= count) return 0;
    return std::min(kNoticesPerPage, count - first);
}

std::string SceneNotice::headline(const BoardMessageModel& notice) {
    return notice.title.empty() ? notice.msg : notice.title;
}

int SceneNotice::languageNumber() {
    // A negative option index means there is none to use, so it is derived from the language code
    // instead. If that is negative too, max() lifts it to 0 and the result is 1, so the server is
    // never sent a number below 1.
    const GameData* game = GameData::getInstance();
    int index = game->getLanguageIndex();
    if (index < 0) index = GameData::indexForCode(game->getLanguage());
    return std::max(index, 0) + 1;
}

// Pages are opened after their mode is set; a web banner goes only to a secure address.
void SceneNotice::openBannerTarget(int kind, const std::string& url) {
    // Kinds without a case do nothing, so a banner of an unknown kind is still shown and logged
    // but opens no page.
    switch (kind) {
        case 0:
            // The search is pinned to position 0, so this is a prefix test. It is case-sensitive,
            // and an address with another beginning is dropped without a message.
            if (url.rfind("https:", 0) == 0) JNIController::sharedJNIcontroller()->showWeb(url);
            return;
        case 1:
        case 2:
            // Kinds 1 and 2 become modes 0 and 1 of the same page.
            SceneMissionCommon::mode = kind - 1;
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneMissionCommon", 0));
            return;
        case 3:
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneMissionEvent", 0));
            return;
        case 21:
        case 22:
        case 23:
            // The kinds follow on from 21, so the difference is the mode: kind 22 opens mode 1.
            // The group from 31 works the same way.
            SceneShop::mode = kind - 21;
            ZR_ENGINE::ZR_Engine::changeScene(SceneShop::scene());
            return;
        case 31:
        case 32:
        case 33:
            SceneSummon::mode = kind - 31;
            ZR_ENGINE::ZR_Engine::changeScene(SceneSummon::scene());
            return;
        default:
            return;
    }
}

// --- set-up ----------------------------------------------------------------------------------------------

SceneNotice* SceneNotice::create() {
    return initialisedScreen(new SceneNotice(), kName);
}

g2d::Scene* SceneNotice::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneNotice::scene);
}

void SceneNotice::rebuild() {
    // The statics must be set before this call, because the new layer picks its view from them in
    // onEnter.
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneNotice::onEnter() {
    SceneBase::onEnter();
    // The sheets come first because the views below take their pictures from the frame cache by
    // name.
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"common.plist", "attendance.plist", "notice.plist", "shop.plist", "quest.plist"})
        frames->addSpriteFramesWithFile(sheet);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    clearView();
    if (mode == kViewList) {
        showNoticeList();
    } else if (mode == kViewNotice) {
        createList(-kNoticeDescriptionDrop);
        showNoticeDescription();
    } else {
        // The list has to exist before the request goes out, since drawBanner pushes rows into it
        // without a check.
        createList(0);
        // The spinner stays up across both requests. drawBanner takes it down if the first one
        // fails, otherwise drawColumns does.
        vu::showLoadingBar(this);
        HttpRequest::Event::getBannerList(LoginInfoModel::inst().key, this,
                                          httpcallback_selector(SceneNotice::drawBanner));
    }
    JNIController* host = JNIController::sharedJNIcontroller();
    host->hideNewsBanner(0, 1000);
    host->hideNewsBanner(1, 1000);
}

void SceneNotice::onEnterTransitionDidFinish() {
    g2d::Layer::onEnterTransitionDidFinish();
}

void SceneNotice::onExit() {
    SceneBase::onExit();
}

void SceneNotice::keyBackClicked() {
    // The same in all three views: the back key asks the host to leave the game. Returning to the
    // main view goes through the on-screen back button and cbToMain.
    JNIController::sharedJNIcontroller()->gameExit();
}

// The view starts from the background alone; the page arrows redraw the list this way too.
void SceneNotice::clearView() {
    removeAllChildrenWithCleanup(true);
    // The nodes have just been removed and may be gone, so the pointers to them are cleared as
    // well. Otherwise the getters and the closeButton_ test in drawColumns could reach a dead
    // node. Views that need a list call createList() afterwards.
    list_ = nullptr;
    closeButton_ = okButton_ = moreButton_ = nullptr;
    leftArrow_ = rightArrow_ = nullptr;
    pageLabel_ = messageLabel_ = nullptr;
    shownBanners_.clear();
    noticeButtons_.clear();
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::Sprite* background =
        vu::addSprite(this, "back_0.jpg", g2d::Point(kWidth / 2, window.height / 2), -1, vu::kAlignCenter);
    background->setScale(2);
}

void SceneNotice::createList(float y) {
    // Made for views 0 and 2. View 1 puts its nodes directly on the layer, so list_ stays null
    // there.
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height));
    list_->setGap(kListGap);
    list_->setPosition(g2d::Vec2(0, y));
    vu::addClippedList(this, list_, 0);
}

float SceneNotice::frameBottom() {
    // The 480-point frame is centred in the window: a height of 568 gives 44. A window lower than
    // the frame gives a negative value, so the frame runs over both edges equally.
    return (ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kFrameHeight) / 2;
}

// --- main view -------------------------------------------------------------------------------------------

void SceneNotice::drawBanner(const std::string& error, const Json::Value& /*data*/) {
    // Reply to the banner request. The reply's data is not read here; the banners are taken from
    // BannerListModel. The close row goes in before the error is looked at, so it is the first row
    // either way.
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kCloseRowHeight));
    closeButton_ = addFrameButton(row, "button_x_original.png", "button_x_original_down.png", this,
                                  menu_selector(SceneNotice::cbOK),
                                  g2d::Point(kCloseX, kCloseRowHeight / 2 - kCloseBelowMiddle),
                                  vu::kAlignCenter, kButtonPriority, true, kClick);
    closeButton_->setTag(kCloseTag);
    list_->push_back(row);
    // A failed list still lets the player leave instead of leaving the spinner over a dead page.
    if (!error.empty()) {
        vu::hideLoadingBar();
        return;
    }
    // Switched off while the notices are still on their way; drawColumns switches it on again,
    // whether that request succeeds or fails.
    closeButton_->setOff();
    drawBanners();
    // Sent only after the banner rows are in place. Rows are appended in order of arrival, so this
    // chain is what keeps the notices below the banners.
    HttpRequest::Board::getNotices(LoginInfoModel::inst().key, languageNumber(), this,
                                   httpcallback_selector(SceneNotice::drawColumns));
}

void SceneNotice::addTitleRow(const char* key, float height) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* title = SheetPictures::cachedFrame("topic_sub.png");
    // A height of 0 means "fit the picture": a 30-point title picture gives a 50-point row. A
    // positive height is used as it is.
    const float rowHeight = height > 0 ? height : title->getContentSize().height + kBannerTitleExtra;
    row->setContentSize(g2d::Size(kWidth, rowHeight));
    vu::addSprite(row, title, g2d::Point(kWidth / 2, rowHeight / 2), 0, vu::kAlignCenter);
    vu::addLabel(row, text(key), nullptr, kTitleSize, vu::kWhite, g2d::Point(kWidth / 2, rowHeight / 2), 1,
                 vu::kAlignCenter);
    list_->push_back(row);
}

void SceneNotice::drawBanners() {
    addTitleRow("TITLE2", 0);
    // When this flag is set, banners with page number 7 are left out; otherwise they are listed
    // like the rest.
    const bool review = AccountModel::inst().reviewServer;
    const std::string language = GameData::getInstance()->getLanguageType();
    const std::vector<BannerModel>& banners = BannerListModel::inst().banners;
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const BannerModel& banner = banners[i];
        if (review && banner.pageNumber == kReviewOnlyKind) continue;
        const std::optional<std::string> file = bannerPictureName(banner.imageName, language);
        // A banner with a refused name, or whose picture is not on the device, is passed over
        // without leaving a gap in the list.
        if (!file || !g2d::FileUtils::getInstance()->isFileExist(*file)) continue;
        // The position in the full banner list is handed on, not the row number. If banner 1 is
        // skipped, the rows carry 0 and 2, and cbBannerClick still finds the right record.
        addBannerRow(static_cast<int>(i), *file);
    }
}

void SceneNotice::addBannerRow(int index, const std::string& file) {
    g2d::Sprite* picture = g2d::Sprite::create(file);
    // Returns before a row or an index is added, so shownBanners_ keeps matching the rows on
    // screen.
    if (picture == nullptr) return;
    // Without the retina setting the picture is shown at half size. The row height uses the same
    // factor, so a 200-point picture gets a 100-point row and the scaled button fills it.
    const float scale = GameData::getInstance()->getRetina() ? 1.0f : 0.5f;
    const float height = picture->getContentSize().height * scale;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    vu::Button* button =
        vu::addButton(row, picture, this, menu_selector(SceneNotice::cbBannerClick),
                      g2d::Point(kWidth / 2, height / 2), 0, vu::kAlignCenter, kRowPriority, false);
    button->setScale(scale);
    button->setTag(index);
    list_->push_back(row);
    shownBanners_.push_back(index);
}

void SceneNotice::drawColumns(const std::string& error, const Json::Value& /*data*/) {
    // Reply to the notice request. The spinner goes and the close button comes back before the
    // error is tested, so after a failure the banners stay and the player can still move on. The
    // OK row is added only on success.
    vu::hideLoadingBar();
    if (closeButton_) closeButton_->setOn();
    if (!error.empty()) return;
    drawNoticeColumns();
    addOkRow();
}

void SceneNotice::addOkRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kOkRowHeight));
    okButton_ = addFrameButton(row, "quest_button.png", "quest_button_ov.png", this,
                               menu_selector(SceneNotice::cbOK), g2d::Point(kWidth / 2, kOkRowHeight / 2),
                               vu::kAlignCenter, kButtonPriority, true, kClick);
    okButton_->setTag(kOkTag);
    vu::addLabel(okButton_, text("GOMAIN"), nullptr, kOkCaptionSize, vu::kWhite, g2d::Point(0, 0), 1,
                 vu::kAlignCenter);
    list_->push_back(row);
}

void SceneNotice::drawNoticeColumns() {
    addTitleRow("TITLE", kNoticeTitleHeight);
    // Three notices give three rows; with none, just the title and the MORE button appear.
    const int shown = std::min(kMainNoticeCount, noticeCount());
    for (int i = 0; i < shown; ++i) addNoticeRow(i);
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kMoreRowHeight));
    moreButton_ = GameData::addSmallGreenButton(row, text("MORE"), this, menu_selector(SceneNotice::cbMore),
                                                g2d::Point(kMoreX, kMoreRowHeight / 2), 0, vu::kAlignCenter,
                                                kButtonPriority, true);
    // Right-aligned at x 310, kept centre-anchored so its caption stays centred on it.
    moreButton_->setPositionX(kMoreX - moreButton_->getContentSize().width / 2);
    list_->push_back(row);
}

void SceneNotice::addNoticeRow(int index) {
    // The index is not checked here, so the caller must keep it below noticeCount().
    const BoardMessageModel& notice = notices()[static_cast<std::size_t>(index)];
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* picture = SheetPictures::cachedFrame("notice_1.png");
    const g2d::Size size = picture->getContentSize();
    row->setContentSize(g2d::Size(kWidth, size.height));
    vu::Button* button =
        vu::addButton(row, picture, this, menu_selector(SceneNotice::cbShowMsg),
                      g2d::Point(kWidth / 2, size.height / 2), 0, vu::kAlignCenter, kRowPriority, false);
    // cbShowMsg reads this tag back as the notice to open.
    button->setTag(index);
    // A button's children sit around its anchor, here its centre.
    const float left = -size.width / 2;
    // With a 300-point picture left is -150, so the date starts at -134 and the headline at -93.
    vu::addLabel(button, noticeDate(notice.date, GameData::getInstance()->getLanguage()), nullptr, kDateSize,
                 vu::kWhite, g2d::Point(left + kDateX, 0), 1, kMiddleLeft);
    vu::addLabel(button, headline(notice), nullptr, kMainHeadlineSize, vu::kWhite,
                 g2d::Point(left + kHeadlineX, 0), 1, kMiddleLeft);
    noticeButtons_.push_back(button);
    list_->push_back(row);
}

// --- view 1: the paged list ------------------------------------------------------------------------------

void SceneNotice::addBackButton(float y) {
    // Added to the layer and not to the list, so it stays in place while the text of view 2
    // scrolls. The y given is that of its top edge.
    addFrameButton(this, "button_back1.png", "button_back1_down.png", this,
                   menu_selector(SceneNotice::cbToMain), g2d::Point(kBackInset, y), kTopLeft, kButtonPriority,
                   true, kBackClick);
}

// A notice picture with its date (black) and headline; a button when it opens the notice.
g2d::Node* SceneNotice::addNoticePicture(g2d::Node* parent, int index, const g2d::Point& point, bool button) {
    // Shared by view 1 and the head of view 2; the index must be valid. The point is the picture's
    // top centre in both forms.
    const BoardMessageModel& notice = notices()[static_cast<std::size_t>(index)];
    g2d::Sprite* picture = SheetPictures::cachedFrame("notice_1.png");
    g2d::Node* holder = picture;
    if (button) {
        vu::Button* row = vu::addButton(parent, picture, this, menu_selector(SceneNotice::cbShowMsg), point,
                                        0, vu::kAlignTop | vu::kAlignHCenter, kRowPriority, false);
        // Only the tappable form is tagged and recorded, so the heading of view 2 does not show up
        // in noticeButtons_.
        row->setTag(index);
        noticeButtons_.push_back(row);
        holder = row;
    } else {
        vu::addSprite(parent, picture, point, 0, vu::kAlignTop | vu::kAlignHCenter);
    }
    // A button's children sit around its anchor (its top centre); a sprite's from its corner.
    const g2d::Size size = holder->getContentSize();
    // The middle of the left edge in either coordinate system. For a 300 by 28 picture that is
    // (-150, -14) in a button and (0, 14) in a sprite, so both forms look the same.
    const g2d::Point origin =
        button ? g2d::Point(-size.width / 2, -size.height / 2) : g2d::Point(0, size.height / 2);
    vu::addLabel(holder, noticeDate(notice.date, GameData::getInstance()->getLanguage()), nullptr, kDateSize,
                 vu::kBlack, g2d::Point(origin.x + kDateX, origin.y), 1, kMiddleLeft);
    vu::addLabel(holder, headline(notice), nullptr, kListHeadlineSize, vu::kWhite,
                 g2d::Point(origin.x + kHeadlineX, origin.y), 1, kMiddleLeft);
    return holder;
}

g2d::Node* SceneNotice::addArrow(float x, float y, bool live, bool flipped, g2d::SEL_MenuHandler handler) {
    g2d::Sprite* normal = SheetPictures::cachedFrame("page_arrow.png");
    normal->setFlipX(flipped);
    // An arrow with nowhere to go is a plain half-transparent sprite without a handler, so it
    // cannot be tapped.
    if (!live) {
        vu::addSprite(this, normal, g2d::Point(x, y), 0, vu::kAlignCenter);
        normal->setOpacity(kInactiveArrowOpacity);
        return normal;
    }
    g2d::Sprite* pressed = SheetPictures::cachedFrame("page_arrow_down.png");
    // The pressed picture is flipped along with the normal one, or the right arrow would turn
    // round while held down.
    pressed->setFlipX(flipped);
    vu::Button* button = vu::addButton(this, normal, pressed, this, handler, g2d::Point(x, y), 0,
                                       vu::kAlignCenter, kButtonPriority, true);
    button->clickSound = kClick;
    return button;
}

void SceneNotice::showNoticeList() {
    // Positions here are measured from the centred frame and not from the window, so the layout
    // keeps its proportions on taller screens.
    const float bottom = frameBottom();
    const float top = bottom + kFrameHeight;
    addBackButton(top - kBackInset);
    g2d::Sprite* header = vu::addSprite(this, SheetPictures::cachedFrame("topic_sub.png"),
                                        g2d::Point(kWidth / 2, top - kHeaderBelowTop), 0, vu::kAlignCenter);
    vu::addLabel(header, text("TITLE"), nullptr, kTitleSize, vu::kWhite,
                 g2d::Point(header->getContentSize().width / 2, header->getContentSize().height / 2), 1,
                 vu::kAlignCenter);
    const int count = noticeCount();
    totalPage = pageCount(count);
    // The remembered page may lie past the end if the list has become shorter: page 4 of 2 becomes
    // 2. The inner max() is needed for an empty list, where totalPage is 0 and std::clamp would
    // get an upper bound below its lower one.
    currentPage = std::clamp(currentPage, 1, std::max(totalPage, 1));
    const float headerBottom = vu::getRect(header).getMinY();
    const int rows = rowsOnPage(count, currentPage);
    for (int i = 0; i < rows; ++i) {
        // Turns the page and row into a position in the whole list: row 2 of page 3 is (3 - 1) *
        // 10 + 2 = 22.
        const int index = (currentPage - 1) * kNoticesPerPage + i;
        addNoticePicture(this, index,
                         g2d::Point(kWidth / 2, headerBottom - kFirstRowBelowHeader - kRowStep * i), true);
    }
    vu::addSprite(this, SheetPictures::cachedFrame("spliter.png"),
                  g2d::Point(kWidth / 2, bottom + kSpliterAboveBottom), 0, vu::kAlignCenter);
    char page[32];
    std::snprintf(page, sizeof page, "%d / %d", currentPage, totalPage);
    const float line = bottom + kPageLineAboveBottom;
    pageLabel_ = vu::addLabel(this, page, nullptr, kPageTextSize, vu::kWhite, g2d::Point(kWidth / 2, line), 0,
                              vu::kAlignCenter);
    // Whether an arrow is live is settled here, after the page has been clamped. On a single page,
    // or with no notices at all, both are dead.
    leftArrow_ =
        addArrow(kLeftArrowX, line, currentPage > 1, false, menu_selector(SceneNotice::cbListPageLeft));
    rightArrow_ = addArrow(kRightArrowX, line, currentPage < totalPage, true,
                           menu_selector(SceneNotice::cbListPageRight));
}

// --- view 2: one notice ----------------------------------------------------------------------------------

int SceneNotice::clampedNoticeIndex(int index) {
    const int count = noticeCount();
    // Handled first because std::clamp(index, 0, -1) would be undefined. With 5 notices an index
    // of -1 becomes 0 and 12 becomes 4.
    if (count == 0) return -1;
    return std::clamp(index, 0, count - 1);
}

void SceneNotice::showNoticeDescription() {
    // Added before the index is checked, so the player can go back even when there is no notice to
    // show.
    addBackButton(ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kDescriptionBackBelowTop);
    const int index = clampedNoticeIndex(selectNotiIndex);
    if (index < 0) return;
    // The corrected index is written back, so the static matches the notice on screen.
    selectNotiIndex = index;
    vu::TableNode* headRow = vu::TableNode::create();
    // This picture is fetched just for its size: the row needs its height before the heading can
    // be hung from the row's top edge.
    const g2d::Size size = SheetPictures::cachedFrame("notice_1.png")->getContentSize();
    headRow->setContentSize(g2d::Size(kWidth, size.height));
    addNoticePicture(headRow, index, g2d::Point(kWidth / 2, size.height), false);
    list_->push_back(headRow);

    vu::TableNode* textRow = vu::TableNode::create();
    // A height of 0 lets the label grow with its text, wrapped at 270 points. Its size is known
    // only once it exists, so the row is sized and the label moved afterwards.
    messageLabel_ = vu::addLabelDimention(textRow, notices()[static_cast<std::size_t>(index)].msg, nullptr,
                                          kMessageSize, vu::kWhite, g2d::Point(kMessageX, 0),
                                          g2d::Size(kMessageWidth, 0), g2d::TextHAlignment::LEFT,
                                          g2d::TextVAlignment::TOP, 0, vu::kAlignBottom | vu::kAlignLeft);
    const float height =
        messageLabel_ ? messageLabel_->getContentSize().height + kMessageExtra : kMessageExtra;
    textRow->setContentSize(g2d::Size(kWidth, height));
    // An 80-point text gives a 100-point row. Anchored at its top left and placed at y 90, it has
    // 10 points free above and below.
    if (messageLabel_) messageLabel_->setPosition(g2d::Vec2(kMessageX, height - kMessageExtra / 2));
    if (messageLabel_) messageLabel_->setAnchorPoint(g2d::Vec2(0, 1));
    list_->push_back(textRow);
}

// --- buttons ---------------------------------------------------------------------------------------------

void SceneNotice::cbBannerClick(g2d::Ref* sender) {
    const int index = senderTag(sender);
    const std::vector<BannerModel>& banners = BannerListModel::inst().banners;
    // The banner list may have changed since the rows were drawn, so the tag is checked against
    // its present size.
    if (index < 0 || index >= static_cast<int>(banners.size())) return;
    // A copy and not a reference, so the record stays valid while the target page is being opened,
    // whatever happens to the list.
    const BannerModel banner = banners[static_cast<std::size_t>(index)];
    char value[32];
    std::snprintf(value, sizeof value, "BANNER%d", banner.pageNumber);
    ZRFlurry::EventLogParameter("NOTICE", "BANNER", value);
    openBannerTarget(banner.pageNumber, banner.url);
}

void SceneNotice::cbShowMsg(g2d::Ref* sender) {
    // Stored unchecked; showNoticeDescription() clamps it against the list as it is then.
    selectNotiIndex = senderTag(sender);
    mode = kViewNotice;
    rebuild();
}

void SceneNotice::cbMore(g2d::Ref* /*sender*/) {
    // currentPage is left alone, so the list opens on the page last looked at.
    mode = kViewList;
    rebuild();
}

void SceneNotice::cbToMain(g2d::Ref* /*sender*/) {
    // Serves the back buttons of views 1 and 2 alike, so a notice opened from the list also goes
    // back to the main view. That view then requests its banners and notices afresh.
    mode = kViewMain;
    rebuild();
}

void SceneNotice::cbListPageLeft(g2d::Ref* /*sender*/) {
    // The old arrow stays until the redraw, so a second tap could arrive first. Going from page 2
    // to 1, this test stops it from reaching 0.
    if (currentPage <= 1) return;
    --currentPage;
    redrawListLater();
}

void SceneNotice::cbListPageRight(g2d::Ref* /*sender*/) {
    // The same guard at the upper end, using the totalPage worked out when the list was last
    // drawn.
    if (currentPage >= totalPage) return;
    ++currentPage;
    redrawListLater();
}

// The arrow that was tapped goes with the redraw, so the redraw waits for the next frame.
void SceneNotice::redrawListLater() {
    runAction(g2d::CallFunc::create([this] {
        // Unlike rebuild(), this keeps the layer and the scene, so onEnter does not run again and
        // the sheets are not added a second time.
        clearView();
        showNoticeList();
    }));
}

void SceneNotice::cbOK(g2d::Ref* /*sender*/) {
    // Both the close button and the OK button end here; the sender and its tag are not looked at.
    ZR_ENGINE::ZR_Engine::changeScene(SceneAttendance::scene());
}

}  // namespace KRV

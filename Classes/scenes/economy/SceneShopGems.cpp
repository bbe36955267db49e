// The gem page: the offer wall, the bonus period and the seven packages bought for money through the
// host's store.
#include <array>

#include "Engine/ZR_Engine.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/SheetPictures.h"
#include "net/JNIController.h"
#include "net/ShopStore.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/economy/EconomyRows.h"
#include "scenes/economy/PriceScreenFrame.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using namespace EconomyRows;
using namespace PriceScreenFrame;

// Rows from this index on get the discount picture and a text from kBadges; rows 0 and 1 go
// without. Change it together with kBadges.
constexpr int kFirstBadgeRow = 2;
// The three row heights are fallbacks for pictureRow, used only when the background picture
// reports no height. Otherwise the picture decides how tall the row is.
constexpr float kOfferRowHeight = 50;
constexpr float kBonusRowHeight = 30;
constexpr float kPackageRowHeight = 80;

using PriceTable = std::array<const char*, SceneShop::kGemPackages>;
// The index is the package row, the same number cbBuyGem hands to the store. A list with fewer
// than kGemPackages entries would still compile and leave null pointers at its end, and
// gemPriceText would then build a std::string from null, which is undefined.
constexpr PriceTable kDollars = {"$0.99", "$1.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"};
// The currency sign is written as UTF-8 bytes in a literal of its own. A hex escape takes in every
// hex digit that follows, so joining it to "1,100" would read the first digits of the price as
// part of the escape.
constexpr PriceTable kWon = {
    "\xEF\xBF\xA6"
    "1,100",
    "\xEF\xBF\xA6"
    "2,200",
    "\xEF\xBF\xA6"
    "5,500",
    "\xEF\xBF\xA6"
    "11,000",
    "\xEF\xBF\xA6"
    "22,000",
    "\xEF\xBF\xA6"
    "55,000",
    "\xEF\xBF\xA6"
    "110,000"};
constexpr PriceTable kYen = {
    "\xC2\xA5"
    "100",
    "\xC2\xA5"
    "200",
    "\xC2\xA5"
    "500",
    "\xC2\xA5"
    "1,000",
    "\xC2\xA5"
    "2,000",
    "\xC2\xA5"
    "5,000",
    "\xC2\xA5"
    "9,800"};
// Here the sign stands last and no digit follows it, so each price fits in one literal.
constexpr PriceTable kEuro = {"0.89\xE2\x82\xAC", "1.79\xE2\x82\xAC",  "4.49\xE2\x82\xAC",
                              "8.99\xE2\x82\xAC", "17.99\xE2\x82\xAC", "44.99\xE2\x82\xAC",
                              "89.99\xE2\x82\xAC"};
constexpr PriceTable kBadges = {"", "", "+6%", "+10%", "+15%", "+20%", "+30%"};

// A picture centred in a new row of its height; a missing picture leaves the row its usual height.
vu::TableNode* pictureRow(vu::TableView* list, const char* picture, float usualHeight) {
    g2d::Sprite* box = SheetPictures::cachedFrame(picture);
    const float height = box->getContentSize().height;
    // Callers read the height back from the row and place their texts by it, so they work with
    // either height.
    vu::TableNode* row = newRow(height > 0 ? height : usualHeight);
    const g2d::Size size = row->getContentSize();
    vu::addSprite(row, box, g2d::Point(size.width / 2, size.height / 2), 0, vu::kAlignCenter);
    list->push_back(row);
    return row;
}

// Month and day of a "%Y-%m-%d %H:%M:%S" text; 0 where the text is too short or not a number.
std::pair<int, int> monthAndDay(const std::string& date) {
    // Reads two digits at a fixed position. With "03" at position 5 and "07" at position 8 the
    // result is {3, 7}.
    auto number = [&date](std::size_t at) {
        // The month needs 7 characters and the day 10, so a text cut off after the month still
        // gives the month, with day 0.
        if (date.size() < at + 2) return 0;
        const char tens = date[at];
        const char ones = date[at + 1];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
        return (tens - '0') * 10 + (ones - '0');
    };
    // The separators are not checked; only the positions count.
    return {number(5), number(8)};
}

}  // namespace

// The market is tested before the country: market 1 gives won even when the country is "JP". An
// unknown or empty country ends at dollars.
SceneShop::Currency SceneShop::currencyFor(int marketInfo, const std::string& country) {
    if (marketInfo == 1 || country == "KR") return Currency::Won;
    if (country == "JP") return Currency::Yen;
    if (country == "ES" || country == "DE" || country == "FR") return Currency::Euro;
    return Currency::Dollar;
}

// Looks up the price text for display only. The store gets just the row number in cbBuyGem, so
// changing a text here does not change what is charged. A row outside the seven packages gives an
// empty text instead of reading past the table.
std::string SceneShop::gemPriceText(Currency currency, int row) {
    if (row < 0 || row >= kGemPackages) return "";
    const auto index = static_cast<std::size_t>(row);
    switch (currency) {
        case Currency::Won:
            return kWon[index];
        case Currency::Yen:
            return kYen[index];
        case Currency::Euro:
            return kEuro[index];
        // Dollars leave the switch and share the last return, which also serves as the result for
        // an unlisted currency value.
        case Currency::Dollar:
            break;
    }
    return kDollars[index];
}

std::string SceneShop::gemBadgeText(int row) {
    if (row < 0 || row >= kGemPackages) return "";
    return kBadges[static_cast<std::size_t>(row)];
}

// Appends rows to the list from top to bottom: the offer wall if the host enables it, the bonus
// bar during a sale period, then the seven packages. The list is not emptied here.
void SceneShop::showGemMenu(vu::TableView* list) {
    JNIController* bridge = JNIController::sharedJNIcontroller();
    // A missing country code becomes an empty text, so the page shows dollars unless the market is
    // 1.
    const Currency currency = currencyFor(JNIController::m_marketInfo, bridge->getCountryCode().value_or(""));
    if (bridge->isOfferWallEnabled()) {
        vu::TableNode* row = pictureRow(list, "box_common.png", kOfferRowHeight);
        const float height = row->getContentSize().height;
        addText(row, vu::text("SHOP", "GEM_FREE_GET"), 14, kWhite, g2d::Point(15, height / 2), kLeftMiddle);
        GameData::addBlueButton(row, vu::text("SHOP", "GET_FREE"), this,
                                menu_selector(SceneShop::cbFreeGemDialog), g2d::Point(260, height / 2), 2,
                                kCentred, kButtonTouchPriority, false);
    }
    const GemTableModel& gems = ShopNewPricesModel::inst().gemTable;
    // The flag alone decides whether the bar appears. The two dates are only printed and are not
    // compared with the clock.
    if (gems.salePeriod) {
        vu::TableNode* row = pictureRow(list, "top_sale_bar.png", kBonusRowHeight);
        const g2d::Size size = row->getContentSize();
        addText(row, vu::text("SHOP", "GEM_BONUS"), 18, kWhite, g2d::Point(size.width - 100, size.height / 2),
                kCentred);
        // A date that cannot be read does not hide the bar; its half simply prints as 0/0, as in
        // "3/1 ~ 0/0".
        const auto [beginMonth, beginDay] = monthAndDay(gems.saleBeginDate);
        const auto [endMonth, endDay] = monthAndDay(gems.saleEndDate);
        addText(row, vu::formatText("%d/%d ~ %d/%d", {beginMonth, beginDay, endMonth, endDay}), 18, kWhite,
                g2d::Point(100, 13), kCentred);
    }
    for (int i = 0; i < kGemPackages; ++i) {
        // The index is not checked, so the price model has to hold at least kGemPackages rows.
        const GemTableRow& package = gems.rows[static_cast<std::size_t>(i)];
        vu::TableNode* row = pictureRow(list, "box_dungeon_clear.png", kPackageRowHeight);
        const g2d::Size size = row->getContentSize();
        vu::addSprite(row, SheetPictures::cachedFrame("shop_spliter.png"),
                      g2d::Point(size.width / 2, size.height / 2), 0, vu::kAlignCenter);
        // The row number is part of the text key and of the picture name: GEM0 to GEM6, and
        // shop_item_gem_0.png to shop_item_gem_6.png. Adding a package needs both, plus an entry
        // in each price table.
        addText(row, vu::text("SHOP", vu::formatText("GEM%d", {i})), 15, kSilver,
                g2d::Point(25, size.height - 16), kLeftMiddle);
        vu::addSprite(row, SheetPictures::cachedFrame(vu::formatText("shop_item_gem_%d.png", {i})),
                      g2d::Point(70, 40), 1, vu::kAlignCenter);
        addText(row, vu::text("SHOP", "GEM_VALUE"), 12, kWhite, g2d::Point(145, 55), kLeftMiddle);
        vu::addSprite(row, SheetPictures::cachedFrame("icon_gem.png"), g2d::Point(155, 40), 1,
                      vu::kAlignCenter);
        addText(row, vu::formatText("%d", {package.count}), 14, kWhite, g2d::Point(170, 40), kLeftMiddle);
        // A package without a bonus leaves out both the bonus picture and its "+" text.
        if (package.bonus > 0) {
            vu::addSprite(row, SheetPictures::cachedFrame("shop_bonus.png"), g2d::Point(155, 20), 1,
                          vu::kAlignCenter);
            addText(row, vu::formatText("+%d", {package.bonus}), 10, kYellow, g2d::Point(180, 20),
                    kLeftMiddle);
        }
        // The gem count and bonus come from the price model, but the money price comes from the
        // fixed tables above, so the two have to be kept in step by row.
        addText(row, gemPriceText(currency, i), 14, kYellow, g2d::Point(260, 60), kCentred);
        if (i >= kFirstBadgeRow) {
            vu::addSprite(row, SheetPictures::cachedFrame("sale_img1.png"), g2d::Point(187, 60), 1,
                          vu::kAlignCenter);
            addText(row, gemBadgeText(i), 12, kWhite, g2d::Point(187, 60), kCentred);
        }
        vu::Button* buy =
            GameData::addBlueButton(row, vu::text("BUTTON", "BUY"), this, menu_selector(SceneShop::cbBuyGem),
                                    g2d::Point(260, 30), 2, kCentred, kButtonTouchPriority, false);
        // The tag carries the package row to cbBuyGem, which has no other way to tell the seven
        // buttons apart.
        if (buy) buy->setTag(i);
    }
}

// Only starts the host's offer wall and reads no result. The notice about earned gems is a
// separate step in freeGemDialogEnd.
void SceneShop::cbFreeGemDialog(g2d::Ref* /*sender*/) {
    ZRLog::log("SceneShop::cbFreeGemDialog >>");
    JNIController::sharedJNIcontroller()->freeGemCall();
    ZRLog::log("SceneShop::cbFreeGemDialog <<");
}

void SceneShop::freeGemDialogEnd(int gems) {
    // A negative count shows nothing, while 0 still opens the notice.
    if (gems < 0) return;
    ZRLog::log("SceneShop::FreeGemDialogEnd >>");
    // The notice goes on whichever scene is running, with the current layer as fallback, because
    // the player may have left the shop by then. With neither, it is dropped.
    g2d::Node* parent = g2d::Director::getInstance()->getRunningScene();
    if (parent == nullptr) parent = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (parent != nullptr)
        PopupDialog::addOKDialog(parent, vu::text("COMMON", "NOTICE"),
                                 vu::formatText(vu::text("SHOP", "GEM_FREE_END"), {gems}), nullptr, nullptr);
    ZRLog::log("SceneShop::FreeGemDialogEnd <<");
}

// Takes the tag set in showGemMenu as the package and starts the store purchase. It does nothing
// while a tutorial step is active, that is, while saveIndexTutorial is not 0.
void SceneShop::cbBuyGem(g2d::Ref* sender) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    // One store purchase at a time: its spinner covers the page until the store answers.
    if (ShopStore::instance().purchaseOpen()) return;
    auto* node = dynamic_cast<g2d::Node*>(sender);
    // A sender that is null or not a node counts as package 0. The choice stays in buyGemIndex
    // after the call.
    buyGemIndex = node ? node->getTag() : 0;
    ShopStore::instance().buy(buyGemIndex);
}

}  // namespace KRV

// The summon pages' row kinds (banner, header, grade line, sale row, ticket row, price row with its
// price cell) and the card, equipment and special pages made of them.
#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Sprite.h"
#include "data/BaseCard.h"
#include "data/BaseItem.h"
#include "data/Card.h"
#include "data/CardView.h"
#include "data/Item.h"
#include "data/model/AccountModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/economy/EconomyRows.h"
#include "scenes/economy/PriceScreenFrame.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using namespace EconomyRows;
using namespace PriceScreenFrame;

const g2d::Color3B kMagenta(255, 0, 255);
const g2d::Color3B kPaleGold(227, 203, 131);
// Height of the thin text rows: the grade line, the ticket count and the heart count.
constexpr float kLineRowHeight = 16;
constexpr float kSpacerHeight = 10;
constexpr float kDailyRowHeight = 40;
constexpr float kSaleNumberRise = 15;
// Length of the strike line on rows where it is not fitted to the number.
constexpr float kStrikeScale = 0.7f;
// The strike line's own width the silver rows stretch to their price.
constexpr float kStrikeUnit = 34;
// The figure put into the "current heart" caption; the player's own count is drawn beside it as a
// separate number.
constexpr int kHeartsShown = 200;
// Six entries fill two rows of three. The layout below knows a first row and one row under it, so
// a larger count would put later entries on top of the second row.
constexpr int kShowcaseEntries = 6;
constexpr int kShowcaseColumns = 3;
constexpr float kShowcaseScale = 0.9f;
constexpr float kFitWidth = 290;
constexpr float kDescriptionFit = 250;

void addDividerAlongBottom(g2d::Node* row) {
    addFrame(row, "spliter.png", g2d::Point(kListWidth / 2, 0), vu::kAlignHCenter | vu::kAlignBottom);
}

// The number is anchored at its right end, so longer values grow to the left and prices line up in
// a column. It is drawn at depth 2, which leaves depth 3 for a strike line over it.
GxLabelNumber* addNumber(g2d::Node* parent, int value, const g2d::Point& rightEnd) {
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    number->setNumber(value);
    number->setAnchorPoint(g2d::Vec2(1, 0.5f));
    number->setPosition(rightEnd);
    parent->addChild(number, 2);
    return number;
}

std::string summonText(const char* key) {
    return vu::text("SUMMON", key);
}

// Puts the current language into the file name's `%s`, since these banners have text painted in
// them.
std::string pictureFile(const char* format) {
    return vu::formatText(format, {GameData::getInstance()->getLanguageType()});
}

}  // namespace

// How a price row looks: its caption, currency picture, button and handler.
struct SceneSummon::PriceRowLook {
    std::string caption;
    const char* currency = nullptr;  // a picture name, or null for the row's own "priceType"
    float currencyInset = 80;        // from the row's right end
    // True stretches the strike line to the number's width, as the silver card rows ask; false
    // uses a line of fixed length and place.
    bool strikeOnNumber = false;
    // Null leaves the row without a button.
    g2d::SEL_MenuHandler buy = nullptr;
    // The row's index in the slot's price table, or the job for a job pack. The purchase code gets
    // it back from the pressed button.
    int tag = 0;
};

std::string SceneSummon::discountText(const ShopNewPriceModel& price) {
    // Without a regular price there is nothing to take a share of.
    if (price.price <= 0 || price.sale == price.price) return "";
    // The product is taken before the division, as whole numbers would otherwise give 0. A price
    // of 300 on sale at 200 gives 100 * 100 / 300 = 33, shown as "33%".
    return vu::formatText("%d%%", {(price.price - price.sale) * 100 / price.price});
}

// --- row kinds -------------------------------------------------------------------------------------

void SceneSummon::addBanner(vu::TableView* list, const char* fileFormat) {
    g2d::Sprite* banner = SheetPictures::cachedFrame(pictureFile(fileFormat));
    // The pictures are drawn at half size when the retina setting is 0.
    if (GameData::getInstance()->getRetina() == 0) banner->setScale(0.5f);
    // The content size does not follow the scale, so the drawn height is worked out here. A
    // picture 200 high at scale 0.5 gives a row of 105, and the extra 5 stay free below it because
    // the banner is aligned to the top.
    vu::TableNode* row = newRow(banner->getContentSize().height * banner->getScaleY() + 5);
    vu::addSprite(row, banner, g2d::Point(kListWidth / 2, row->getContentSize().height), 0,
                  vu::kAlignTop | vu::kAlignHCenter);
    list->push_back(row);
}

void SceneSummon::addHeader(vu::TableView* list, const std::string& caption, const g2d::Color3B& colour) {
    g2d::Sprite* plate = SheetPictures::cachedFrame("topic_sub.png");
    // The row takes the plate's height, so one middle point serves both the plate and its caption.
    vu::TableNode* row = newRow(plate->getContentSize().height);
    const float middle = row->getContentSize().height / 2;
    vu::addSprite(row, plate, g2d::Point(kListWidth / 2, middle), 0, vu::kAlignCenter);
    addText(row, caption, 14, colour, g2d::Point(kListWidth / 2, middle), kCentred);
    list->push_back(row);
}

// Two labels in different colours are made to read as one centred line. They are first placed at x
// 0 because their widths are known only once they exist.
void SceneSummon::addGradeLine(vu::TableView* list, const char* grade, const g2d::Color3B& colour,
                               const char* kind) {
    vu::TableNode* row = newRow(kLineRowHeight);
    addDividerAlongBottom(row);
    g2d::LabelTTF* left = addText(row, summonText(grade), 12, colour, g2d::Point(0, 6), kLeftMiddle);
    g2d::LabelTTF* right = addText(row, summonText(kind), 12, vu::kOrange, g2d::Point(0, 6), kLeftMiddle);
    const float leftWidth = left->getContentSize().width;
    // Labels 100 and 80 wide make, with the gap of 4, a line of 184; half of the width left over
    // goes in front of it.
    const float start = (kListWidth - leftWidth - 4 - right->getContentSize().width) / 2;
    left->setPosition(g2d::Point(start, left->getPositionY()));
    right->setPosition(g2d::Point(start + leftWidth + 4, right->getPositionY()));
    list->push_back(row);
}

// The shared helper returns the countdown label, or null when it made none; in that case the
// slot's entry is left untouched.
void SceneSummon::addSaleRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, int countdown) {
    // The summon's sale row leaves a margin around its picture.
    if (g2d::LabelTTF* label = PriceScreenFrame::addSaleRow(list, slot, 10))
        countdowns_[static_cast<std::size_t>(countdown)] = label;
}

// One pointer is enough for the label, since a page has at most one pack with a ticket count: gold
// cards on one page, gold equipment on the other.
void SceneSummon::addTicketRow(vu::TableView* list, int tickets) {
    vu::TableNode* row = newRow(kLineRowHeight);
    addDividerAlongBottom(row);
    ticketLabel_ = addText(row, vu::formatText(vu::text("DEVIL", "MY_TICKET_VAL"), {tickets}), 12, kYellow,
                           g2d::Point(kListWidth / 2, kLineRowHeight / 2 + 3), kCentred);
    list->push_back(row);
}

// The regular price in yellow; on sale it turns white under a strike line, with the sale price above
// it and the badge with the share taken off.
void SceneSummon::addPriceCell(vu::TableNode* row, const ShopNewPriceModel& price, bool strikeOnNumber) {
    const float middle = row->getContentSize().height / 2;
    // At the usual width of 300 the numbers end at x 202, to the left of the currency picture at
    // 220 or 215.
    const float rightEnd = rowWidth_ - 98;
    GxLabelNumber* regular = addNumber(row, price.price, g2d::Point(rightEnd, middle));
    // Equal prices mean there is no sale, so the row needs neither strike line, second number nor
    // badge.
    if (price.sale == price.price) {
        regular->setColor(kYellow);
        return;
    }
    regular->setColor(kWhite);
    g2d::Sprite* line = SheetPictures::cachedFrame("sale_img_line.png");
    const float numberWidth = regular->getContentSize().width;
    if (strikeOnNumber) {
        // The line is scaled from its own width of 34: a number 51 wide gives 1.5. Its centre is
        // half the number's width left of the right end, so it covers the digits exactly.
        line->setScaleX(numberWidth / kStrikeUnit);
        vu::addSprite(row, line, g2d::Point(rightEnd - numberWidth / 2, middle), 3, vu::kAlignCenter);
    } else {
        // Here the line keeps one length and is centred at x 192 for a width of 300, however many
        // digits the price has.
        line->setScaleX(kStrikeScale);
        vu::addSprite(row, line, g2d::Point(rowWidth_ - 108, middle), 3, vu::kAlignCenter);
    }
    addNumber(row, price.sale, g2d::Point(rightEnd, middle + kSaleNumberRise))->setColor(kYellow);
    const std::string discount = discountText(price);
    // Reached with a sale price but no positive regular price: the sale number stays, and the
    // badge is left out because no share can be worked out.
    if (discount.empty()) return;
    const float height = row->getContentSize().height;
    // The badge picture is at depth 2 and its text at depth 3, so the text is drawn over it.
    addFrame(row, "sale_img.png", g2d::Point(45, height - 4), vu::kAlignCenter, 2);
    addText(row, discount, 9, kYellow, g2d::Point(47, height - 4), kLeftMiddle, 3);
}

// Builds the whole row from the price and its look, then appends it. The order of calls on the
// page is therefore the order on screen.
vu::TableNode* SceneSummon::addPriceRow(vu::TableView* list, const ShopNewPriceModel& price,
                                        const PriceRowLook& look) {
    vu::TableNode* row = newRow(kPriceRowHeight);
    const float middle = kPriceRowHeight / 2;
    addDividerAlongBottom(row);
    addText(row, look.caption, 12, kWhite, g2d::Point(20, middle), kLeftMiddle);
    // Without a picture name in the look, the currency comes from the price's own type, as on the
    // silver card rows.
    g2d::Sprite* currency = look.currency ? SheetPictures::cachedFrame(look.currency)
                                          : SceneHellGateItemBox::GetRewardSprite_Mini(price.priceType, 1);
    // With no picture the row is still built, just without a currency mark.
    if (currency)
        vu::addSprite(row, currency, g2d::Point(rowWidth_ - look.currencyInset, middle), 1, vu::kAlignCenter);
    addPriceCell(row, price, look.strikeOnNumber);
    if (look.buy) {
        vu::Button* button = GameData::addBlueButton(row, summonText("SUMMON_BTN1"), this, look.buy,
                                                     g2d::Point(rowWidth_ - 25, middle), 2, kCentred,
                                                     PriceScreenFrame::kButtonTouchPriority, false);
        // The button itself is the sender of the press, so the tag must be on it and not on the
        // row.
        if (button) button->setTag(look.tag);
    }
    list->push_back(row);
    return row;
}

// --- card page -------------------------------------------------------------------------------------

struct SceneSummon::PackSection {
    // Points into the shared price model and is not owned; a section lasts no longer than the page
    // method that lists it.
    const ShopNewPriceInfoModel* slot;
    int countdown;
    const char* groupOfTitle;
    const char* title;
    const char* grade;
    g2d::Color3B gradeColour;
    const char* kind;
    int tickets;  // -1: no ticket row
    const char* currency;
    const char* const* captions;
    // Must be at least 1: the last caption is found by subtracting 1, and an unsigned 0 would wrap
    // to a huge index.
    std::size_t captionCount;
    g2d::SEL_MenuHandler buy;
};

// A pack's header, grade line, sale row, ticket row and one price row per price.
void SceneSummon::addPackSection(vu::TableView* list, const PackSection& section) {
    addHeader(list, vu::text(section.groupOfTitle, section.title), kWhite);
    addGradeLine(list, section.grade, section.gradeColour, section.kind);
    addSaleRow(list, *section.slot, section.countdown);
    // A count of 0 still draws the row, so a player without tickets sees that there are none.
    if (section.tickets >= 0) addTicketRow(list, section.tickets);
    for (std::size_t i = 0; i < section.slot->table.size(); ++i) {
        PriceRowLook look;
        // Prices beyond the captions reuse the last one. With three captions a fourth price has i
        // = 3, and min(3, 2) picks caption 2 again instead of reading past the array.
        look.caption = summonText(section.captions[std::min(i, section.captionCount - 1)]);
        look.currency = section.currency;
        look.buy = section.buy;
        // The tag must stay the index in the price table: the price check looks the row up with
        // it, and the request sends it plus 1.
        look.tag = static_cast<int>(i);
        addPriceRow(list, section.slot->table[i], look);
    }
}

void SceneSummon::showCardMenu(vu::TableView* list) {
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    const AccountModel& account = AccountModel::inst();
    addBanner(list, "shop_img_goldpack_%s.png");
    static const char* const kPlatinum[] = {"1CARD", "5CARD", "11CARD_UR"};
    static const char* const kGold[] = {"1CARD", "5CARD", "11CARD_SR"};
    // The packs appear in this order. Captions and their count are given side by side, so a change
    // to a caption array needs the count changed with it.
    const PackSection sections[] = {
        {&prices.platinumCardPack, kCountPlatinumCard, "SHOP", "PLATINUMPACK", "CARD_SR6_UR9", kMagenta,
         "SUMMON_CARD", -1, "icon_gem.png", kPlatinum, 3,
         menu_selector(SceneSummon::cbBuyPlatinumPackDialog)},
        {&prices.goldCardPack, kCountGoldCard, "SHOP", "PREMIUM_CHEST", "CARD_R_SR7", vu::kRed, "SUMMON_CARD",
         account.goldTicket, "icon_goldticket.png", kGold, 3,
         menu_selector(SceneSummon::cbBuyGoldPackDialog)},
    };
    for (const PackSection& section : sections) {
        // A closed pack leaves nothing behind, not even its spacer.
        if (!section.slot->open) continue;
        addPackSection(list, section);
        list->push_back(newRow(kSpacerHeight));
    }
    // The silver section and the daily row are drawn whatever the silver slot's `open` says.
    addSilverCardSection(list);
    addDailyFreeRow(list);
    list->push_back(newRow(kSpacerHeight));
}

void SceneSummon::addSilverCardSection(vu::TableView* list) {
    // This slot's price table is mixed: row 0 is the price in hearts and the rows after it are the
    // silver packs.
    const ShopNewPriceInfoModel& slot = ShopNewPricesModel::inst().silverCardPack;
    const int hearts = AccountModel::inst().heart;
    addHeader(list, vu::text("SHOP", "NORMAL_CHEST"), kWhite);
    addGradeLine(list, "CARD_N_SR5", kYellow, "SUMMON_CARD");
    addSaleRow(list, slot, kCountSilverCard);

    vu::TableNode* heartRow = newRow(kLineRowHeight);
    const float lineY = kLineRowHeight / 2 + 3;
    addDividerAlongBottom(heartRow);
    addFrame(heartRow, "icon_heart.png", g2d::Point(rowWidth_ - 35, lineY));
    // Shows the player's own hearts, read when the page is built.
    addNumber(heartRow, hearts, g2d::Point(rowWidth_ - 50, lineY));
    addText(heartRow, vu::formatText(vu::text("SHOP", "CURRENT_HEART"), {kHeartsShown}), 10, kGrey,
            g2d::Point(rowWidth_ - 90, lineY), kRightMiddle);
    list->push_back(heartRow);

    // Rows the server did not send are left out.
    if (slot.table.empty()) return;
    // `front()` needs the emptiness test above. Without any price the section ends after the heart
    // count, with no row to buy from.
    const ShopNewPriceModel& heartPrice = slot.table.front();
    vu::TableNode* row = newRow(kPriceRowHeight);
    const float middle = kPriceRowHeight / 2;
    addDividerAlongBottom(row);
    vu::addLabel(row, vu::text("SHOP", "FRIEND_POINT"), nullptr, 12, kWhite, g2d::Point(20, middle - 4),
                 g2d::Size(120, 40), g2d::TextHAlignment::LEFT, 1, kLeftMiddle);
    addFrame(row, "icon_heart.png", g2d::Point(rowWidth_ - 85, middle), vu::kAlignCenter, 1);
    addPriceCell(row, heartPrice, false);
    const g2d::Point buttonAt(rowWidth_ - 25, middle);
    // The sale price decides, not the regular one: at a sale price of 200, a player with 199
    // hearts gets the disabled button and one with 200 the live one. No tag is set, because the
    // heart purchase reads none.
    if (hearts < heartPrice.sale)
        GameData::addDisableButton(row, summonText("SUMMON_BTN1"), nullptr, nullptr, buttonAt, 2, kCentred,
                                   PriceScreenFrame::kButtonTouchPriority, false);
    else
        GameData::addBlueButton(row, summonText("SUMMON_BTN1"), this,
                                menu_selector(SceneSummon::cbBuyNormalHeartDialog), buttonAt, 2, kCentred,
                                PriceScreenFrame::kButtonTouchPriority, false);
    list->push_back(row);

    static const char* const kSilver[] = {"1CARD", "10CARD", "20CARD"};
    // Four is the heart row plus the three captions, which keeps `kSilver[i - 1]` in range. With
    // six prices sent, rows 1 to 3 are shown and the rest are left out.
    const std::size_t rows = std::min<std::size_t>(slot.table.size(), 4);
    for (std::size_t i = 1; i < rows; ++i) {
        PriceRowLook look;
        look.caption = summonText(kSilver[i - 1]);
        look.strikeOnNumber = true;
        look.buy = menu_selector(SceneSummon::cbBuySilverPackDialog);
        // The tag counts from the table's start, heart row included, so the silver rows send types
        // 2 to 4 and stay apart from the heart summon's 1.
        look.tag = static_cast<int>(i);
        addPriceRow(list, slot.table[i], look);
    }
}

void SceneSummon::addDailyFreeRow(vu::TableView* list) {
    vu::TableNode* row = newRow(kDailyRowHeight);
    const float middle = kDailyRowHeight / 2;
    addDividerAlongBottom(row);
    addFrame(row, "daily.png", g2d::Point(20, middle), kLeftMiddle);
    const g2d::Point buttonAt(rowWidth_ - 25, middle);
    const std::string caption = vu::text("SHOP", "GET_FREE");
    // Once there is no free summon to take, the row keeps its place with a disabled button and no
    // glow.
    if (!AccountModel::inst().dailySurprise) {
        GameData::addDisableButton(row, caption, nullptr, nullptr, buttonAt, 2, kCentred,
                                   PriceScreenFrame::kButtonTouchPriority, false);
        list->push_back(row);
        return;
    }
    // The bright picture lies exactly over the plain one and fades out and in, one second each
    // way, without end, so the icon seems to pulse.
    g2d::Sprite* glow = addFrame(row, "daily_ov.png", g2d::Point(20, middle), kLeftMiddle, 1);
    glow->runAction(
        g2d::RepeatForever::create(g2d::Sequence::create(g2d::FadeOut::create(1), g2d::FadeIn::create(1))));
    // This button leads directly to the request; the other buttons on the page open a dialog
    // first.
    GameData::addBlueButton(row, caption, this, menu_selector(SceneSummon::cbGetFreeNormal), buttonAt, 2,
                            kCentred, PriceScreenFrame::kButtonTouchPriority, false);
    list->push_back(row);
}

// --- equipment page --------------------------------------------------------------------------------

void SceneSummon::showEquipMenu(vu::TableView* list) {
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    addBanner(list, "shop_img_equipmentpack_%s.png");
    static const char* const kPlatinum[] = {"1ITEM", "5ITEM", "11ITEM_UR"};
    static const char* const kGold[] = {"1ITEM", "5ITEM", "11ITEM_SR"};
    static const char* const kSilver[] = {"1ITEM", "10ITEM"};
    // The silver pack has two captions where the others have three, so from its second price on it
    // shows "10ITEM".
    const PackSection sections[] = {
        {&prices.platinumItemPack, kCountPlatinumItem, "SUMMON", "PLATINUM_ITMEPACK", "EQUIP_R_UR", kMagenta,
         "SUMMON_ITEM", -1, "icon_gem.png", kPlatinum, 3,
         menu_selector(SceneSummon::cbBuyPlatinumEquipPackDialog)},
        {&prices.goldItemPack, kCountGoldItem, "SUMMON", "GOLD_ITEMPACK", "EQUIP_R_SR", vu::kRed,
         "SUMMON_ITEM", AccountModel::inst().itemTicket, "icon_equipticket.png", kGold, 3,
         menu_selector(SceneSummon::cbBuyGoldEquipPackDialog)},
        {&prices.silverItemPack, kCountSilverItem, "SUMMON", "SLIVER_ITEMPACK", "EQUIP_N_R", kYellow,
         "SUMMON_ITEM", -1, "icon_gold.png", kSilver, 2,
         menu_selector(SceneSummon::cbBuySilverEquipPackDialog)},
    };
    for (const PackSection& section : sections) {
        // The silver pack is always on sale.
        const bool always = section.countdown == kCountSilverItem;
        if (!always && !section.slot->open) continue;
        addPackSection(list, section);
        // The silver pack is last and drawn every time, so its spacer is left to the line after
        // the loop; adding one here would double the gap at the end.
        if (!always) list->push_back(newRow(kSpacerHeight));
    }
    list->push_back(newRow(kSpacerHeight));
}

// --- special page ----------------------------------------------------------------------------------

void SceneSummon::showSpecialMenu(vu::TableView* list) {
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    // Notes whether any offer was drawn, so that the page is never left blank.
    bool drawn = false;
    if (prices.FavoriteCardPack.open) {
        addShowcaseBox(list, true);
        drawn = true;
    }
    if (prices.FavoriteItemPack.open) {
        addShowcaseBox(list, false);
        drawn = true;
    }
    // The call stands before `|| drawn` on purpose. The other way round, an offer already drawn
    // would short-circuit the expression and the job packs would not be added.
    drawn = addJobPacks(list) || drawn;
    drawn = addGradePack(list, true) || drawn;
    drawn = addGradePack(list, false) || drawn;
    if (!drawn) addNothingOpenRow(list);
}

// Six sample cards or items of a favourite pack on its box, with the countdown, the price and BUY.
void SceneSummon::addShowcaseBox(vu::TableView* list, bool cards) {
    const ShopNewPriceInfoModel& slot =
        cards ? ShopNewPricesModel::inst().FavoriteCardPack : ShopNewPricesModel::inst().FavoriteItemPack;
    g2d::Sprite* box = SheetPictures::cachedFrame("summon_special_box.png");
    const g2d::Size boxSize = box->getContentSize();
    // The 50 points under the box hold the countdown, the price and the button.
    vu::TableNode* row = newRow(boxSize.height + 50);
    vu::addSprite(row, box, g2d::Point(kListWidth / 2, row->getContentSize().height), 0,
                  vu::kAlignTop | vu::kAlignHCenter);
    // The texts and pictures are children of the box, so their positions count from the box's
    // corner and not from the row's.
    addText(box, summonText(cards ? "HOT_CARDPACK" : "HOT_ITEMPACK"), 15, kSilver,
            g2d::Point(boxSize.width / 2, boxSize.height - 16), kCentred);
    squeezeTo(addText(box, summonText(cards ? "HOT_CARDPACK_DES" : "HOT_ITEMPACK_DES"), 10, kSilver,
                      g2d::Point(boxSize.width / 2, boxSize.height - (cards ? 37 : 42)), kCentred),
              kDescriptionFit);
    // The server may send fewer than six: those it sent are shown.
    const int shown = std::min(static_cast<int>(slot.list.size()), kShowcaseEntries);
    for (int i = 0; i < shown; ++i) {
        const int id = slot.list[static_cast<std::size_t>(i)].value;
        g2d::Node* view = nullptr;
        std::string name;
        if (cards) {
            view = Card::createCardView(id, CardView::kSmall);
            // An id missing from the game data still shows its picture, with an empty name.
            if (const BaseCard* base = GameData::getInstance()->getBaseCard(id)) name = base->name;
        } else {
            const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(Item::kItemSheet);
            view = sheet ? sheet->createGxSprite(id) : nullptr;
            // An empty sprite stands in when the sheet or its picture is missing, so the scaling
            // and placing below have a node to work on.
            if (view == nullptr) view = g2d::Sprite::create();
            if (const BaseItem* base = GameData::getInstance()->getBaseItem(id)) name = base->name;
        }
        view->setScale(kShowcaseScale);
        // A card picture is laid out by the small card's size, whatever its frame draws. The columns
        // stand one card width apart in both boxes (an item is narrower, its names as wide as a card's);
        // the rows are as far apart as what they show.
        const g2d::Size card = SheetPictures::cachedFrame("card_t_back.png")->getContentSize();
        const float width = card.width * kShowcaseScale;
        // Sizes are taken after scaling: a card of 60 by 80 counts as 54 by 72.
        const float height = (cards ? card.height : view->getContentSize().height) * kShowcaseScale;
        const int column = i % kShowcaseColumns;
        // Columns 0, 1 and 2 give offsets of -1, 0 and +1 card widths, so the middle one stands on
        // the box's centre line.
        const float x = boxSize.width / 2 + static_cast<float>(column - 1) * width;
        const float firstRowTop = boxSize.height - 95;
        // Entries 3 to 5 move down by one picture plus room for the names. A card 72 high after
        // scaling puts the second row 72 + 15 = 87 lower; items leave 25 for the names.
        const float top = i < kShowcaseColumns ? firstRowTop : firstRowTop - (height + (cards ? 15 : 25));
        // The view is placed by its centre, hence half its height below the row's top; the name
        // follows 7 points under its lower edge.
        vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(x, top - height / 2));
        box->addChild(view, 1);
        g2d::LabelTTF* label = addText(box, name, 9, kYellow, g2d::Point(x, top - height - 7), kCentred, 5);
        squeezeTo(label, width);
    }
    const int countdown = cards ? kCountFavoriteCard : kCountFavoriteItem;
    // Stored under the pack's own slot. The label belongs to the row and not to the box, so it
    // sits in the strip below.
    countdowns_[static_cast<std::size_t>(countdown)] =
        addText(row, vu::text("SHOP", "S_RANDOMBOX_TIME"), 12, kSilver, g2d::Point(18, 22), kLeftMiddle);
    // Without a price the box and its countdown are still shown, but there is neither a price nor
    // a button.
    if (!slot.table.empty()) {
        addFrame(row, "icon_small_gem.png", g2d::Point(220, 23))->setScale(0.8f);
        addText(row, vu::formatText("%d", {slot.table.front().price}), 14, kYellow, g2d::Point(207, 24),
                kRightMiddle);
        // No tag is needed: a favourite pack has one price, and its purchase checks row 0.
        GameData::addBlueButton(row, summonText("SUMMON_BTN1"), this,
                                cards ? menu_selector(SceneSummon::cbBuyHotCardPackDialog)
                                      : menu_selector(SceneSummon::cbBuyHotEquipPackDialog),
                                g2d::Point(270, 26), 2, kCentred, PriceScreenFrame::kButtonTouchPriority,
                                false);
    }
    addFrame(row, "spliter.png", g2d::Point(kListWidth / 2, 5));
    list->push_back(row);
}

namespace {

// A banner with a countdown label 10 points in from its right edge and 13 above its bottom.
g2d::LabelTTF* addCountdownBanner(vu::TableView* list, const std::string& file) {
    g2d::Sprite* banner = SheetPictures::cachedFrame(file);
    if (GameData::getInstance()->getRetina() == 0) banner->setScale(0.5f);
    // The content size ignores the scale, so the drawn size is worked out here. The row's height
    // and the label's place both depend on it.
    const g2d::Size drawn(banner->getContentSize().width * banner->getScaleX(),
                          banner->getContentSize().height * banner->getScaleY());
    vu::TableNode* row = newRow(drawn.height);
    vu::addSprite(row, banner, g2d::Point(kListWidth / 2, drawn.height / 2), 0, vu::kAlignCenter);
    // A picture 600 wide at scale 0.5 is drawn 300 wide, so the label ends 140 points right of the
    // list's middle.
    const float right = kListWidth / 2 + drawn.width / 2 - 10;
    g2d::LabelTTF* label = addText(row, vu::text("SHOP", "S_RANDOMBOX_TIME"), 12, kWhite,
                                   g2d::Point(right, 13), kRightMiddle, 2);
    list->push_back(row);
    return label;
}

}  // namespace

bool SceneSummon::addJobPacks(vu::TableView* list) {
    struct JobPack {
        int countdown;
        const char* banner;
        const char* caption;
    };
    // Listed in the order of the `Job` enum, because the loop index becomes the button's tag and
    // later picks the request.
    static const JobPack kJobPacks[kJobs] = {
        {kCountWarrior, "shop_img_warrior_%s.png", "GET_WR_CARD"},
        {kCountMage, "shop_img_wizard_%s.png", "GET_WZ_CARD"},
        {kCountArcher, "shop_img_archer_%s.png", "GET_AR_CARD"},
        {kCountThief, "shop_img_thief_%s.png", "GET_TH_CARD"},
    };
    bool any = false;
    // All four slots are looked at before the shared header is added, so no header is left
    // standing over an empty section.
    for (const JobPack& pack : kJobPacks) any = any || slotOf(pack.countdown).open;
    if (!any) return false;
    addHeader(list, vu::text("SHOP", "JOB_CARDPACK"), kPaleGold);
    for (int job = 0; job < kJobs; ++job) {
        const JobPack& pack = kJobPacks[job];
        const ShopNewPriceInfoModel& slot = slotOf(pack.countdown);
        if (!slot.open) continue;
        // The banner and its countdown are drawn for every open pack, even one without a price row
        // below.
        countdowns_[static_cast<std::size_t>(pack.countdown)] =
            addCountdownBanner(list, pictureFile(pack.banner));
        PriceRowLook look;
        look.caption = vu::text("SHOP", pack.caption);
        look.currency = "icon_gem.png";
        look.currencyInset = 85;
        look.buy = menu_selector(SceneSummon::cbBuyJobPackDialog);
        // The job itself is the tag here, not a price index; a job pack sells its first price
        // only.
        look.tag = job;
        // A pack the server sent no price for cannot be bought.
        if (!slot.table.empty()) addPriceRow(list, slot.table.front(), look);
    }
    list->push_back(newRow(kSpacerHeight));
    return true;
}

bool SceneSummon::addGradePack(vu::TableView* list, bool ur) {
    const int countdown = ur ? kCountUR : kCountSR;
    // The emerald and SR packs differ in their slot, texts, banner and handler; the rest of the
    // section is common to both.
    const ShopNewPriceInfoModel& slot = slotOf(countdown);
    // False tells the special page that this pack added nothing.
    if (!slot.open) return false;
    addHeader(list, ur ? summonText("URPACK") : vu::text("SHOP", "SRPACK_TITTLE"), kPaleGold);
    countdowns_[static_cast<std::size_t>(countdown)] =
        addCountdownBanner(list, pictureFile(ur ? "shop_img_emeraldpack_%s.png" : "shop_img_srpack_%s.png"));
    for (std::size_t i = 0; i < slot.table.size(); ++i) {
        PriceRowLook look;
        // The first price is the single card; any later price gets the four-card caption.
        look.caption = summonText(i == 0 ? "1CARD" : "4CARD");
        look.currency = "icon_gem.png";
        look.currencyInset = 85;
        look.buy = ur ? menu_selector(SceneSummon::cbBuyURPackDialog)
                      : menu_selector(SceneSummon::cbBuySRPackDialog);
        // Goes into `buyProductID`, so the first row sends type 1 and the second type 2.
        look.tag = static_cast<int>(i);
        addPriceRow(list, slot.table[i], look);
    }
    list->push_back(newRow(kSpacerHeight));
    return true;
}

// Fills the special page when none of its offers is open, with one box and a caption fitted to its
// width.
void SceneSummon::addNothingOpenRow(vu::TableView* list) {
    g2d::Sprite* box = SheetPictures::cachedFrame("box_glass.png");
    vu::TableNode* row = newRow(box->getContentSize().height);
    const g2d::Point middle(kListWidth / 2, row->getContentSize().height / 2);
    vu::addSprite(row, box, middle, 0, vu::kAlignCenter);
    squeezeTo(addText(row, summonText("NO_ITEM"), 14, vu::kOrange, middle, kCentred), kFitWidth);
    list->push_back(row);
}

}  // namespace KRV

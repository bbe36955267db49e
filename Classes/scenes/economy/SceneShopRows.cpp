// The row kinds of the price pages (special pack, section header, sale row, price rows) and the wine
// and etc pages made of them.
#include <algorithm>

#include "data/model/AccountModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/economy/EconomyRows.h"
#include "scenes/economy/PriceScreenFrame.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using namespace EconomyRows;
using namespace PriceScreenFrame;

const g2d::Color3B kOrange(255, 174, 32);
constexpr float kCurrencyScale = 0.8f;
// Width limit for a content's name under its small box; longer names are squeezed sideways by
// squeezeTo.
constexpr float kMiniBoxFit = 64;
constexpr float kPackDescriptionFit = 250;
// Room below the special pack's box for the countdown, the price and the buy button. The box hangs
// from the top of the row, so this strip stays free at the bottom.
constexpr float kPackRowExtra = 50;

// The tag has to be the index in the slot's price table, because openPurchase stores it as the
// chosen row and looks up the price with it.
vu::Button* addBuyButton(g2d::Node* row, SceneShop* shop, g2d::SEL_MenuHandler buy, int tag) {
    vu::Button* button =
        GameData::addBlueButton(row, vu::text("BUTTON", "BUY"), shop, buy, g2d::Point(270, 26), 2, kCentred,
                                kButtonTouchPriority, false);
    if (button) button->setTag(tag);
    return button;
}

void addCurrency(g2d::Node* row, int priceType) {
    g2d::Sprite* currency = SceneHellGateItemBox::GetRewardSprite_Mini(priceType, 1);
    // A price kind without a picture leaves the price standing without an icon.
    if (currency == nullptr) return;
    currency->setScale(kCurrencyScale);
    vu::addSprite(row, currency, g2d::Point(220, 23), 1, vu::kAlignCenter);
}

// One price in yellow, or the regular price struck through with the sale price above it and a badge.
void addPrice(g2d::Node* row, const ShopNewPriceModel& price) {
    // Equal prices mean no sale, and a single yellow price is enough. Otherwise the regular price
    // turns white at the same place and the sale price goes 16 above it.
    if (price.price == price.sale) {
        addText(row, vu::formatText("%d", {price.price}), 14, kYellow, g2d::Point(207, 24), kRightMiddle);
        return;
    }
    addText(row, vu::formatText("%d", {price.price}), 14, kWhite, g2d::Point(207, 24), kRightMiddle);
    g2d::Sprite* line = SheetPictures::cachedFrame("sale_img_line.png");
    // Anchored at its right end, the line keeps that end at x 209, just past the price's right
    // edge at 207, and any change of scale moves only the left end.
    line->setAnchorPoint(g2d::Vec2(1, 0.5f));
    line->setPosition(g2d::Point(209, 24));
    line->setScaleX(0.55f);
    row->addChild(line, 2);
    addText(row, vu::formatText("%d", {price.sale}), 14, kYellow, g2d::Point(207, 40), kRightMiddle);
    // A regular price of 0 has no discount to show.
    if (price.price <= 0) return;
    addFrame(row, "sale_img.png", g2d::Point(50, 45));
    // Multiplying before dividing keeps the integer division from giving 0. The result is cut, not
    // rounded: from 30 to 20 is 1000 / 30, shown as 33%.
    const int percent = (price.price - price.sale) * 100 / price.price;
    addText(row, vu::formatText("%d%%", {percent}), 9, kYellow, g2d::Point(61, 45), kCentred);
}

// The spacing of n contents on the special pack's box: fixed for two and three, and for more the
// width the box leaves once the outer contents touch its edges.
float packSpacing(float boxWidth, float contentWidth, int count) {
    // Two and three contents have fixed distances. For more, a box 300 wide with contents 80 wide
    // and a count of 5 gives (300 - 80) / 4 = 55. With one or none there is no distance to
    // compute.
    if (count == 2) return 100;
    if (count == 3) return 85;
    // The lower limit of 0 keeps contents from running backwards when a single one is wider than
    // the box.
    if (count > 3) return std::max(0.0f, boxWidth - contentWidth) / static_cast<float>(count - 1);
    return 0;
}

// The x of content i of n on the special pack's box.
float packContentX(float boxWidth, float spacing, int count, int index) {
    // Half the distance between the first and last content, cut to whole units before and after
    // halving: four contents at 55.5 span 166.5, which becomes 166 and then 83.
    const float spread = static_cast<float>(static_cast<int>((count - 1) * spacing) / 2);
    // Three contents spaced 85 apart on a box 300 wide land at 65, 150 and 235, centred on the
    // box.
    return boxWidth / 2 - spread + index * spacing;
}

}  // namespace

// Builds one tall row: the box with its contents on top, and below it the countdown, the first
// price and the buy button. The countdown argument is the slot in countdowns_ where the time label
// is kept.
void SceneShop::addSpecialPackRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, int countdown,
                                  g2d::SEL_MenuHandler buy) {
    g2d::Sprite* box = SheetPictures::cachedFrame("shop_special_box.png");
    const g2d::Size boxSize = box->getContentSize();
    vu::TableNode* row = newRow(boxSize.height + kPackRowExtra);
    const float height = row->getContentSize().height;
    // Texts and contents below are children of the box and use its coordinates; the countdown,
    // price and button belong to the row and are measured from its bottom.
    vu::addSprite(row, box, g2d::Point(kListWidth / 2, height), 0, vu::kAlignTop | vu::kAlignHCenter);
    addText(box, vu::text("SHOP", "SPECIAL_OFFER"), 15, kSilver,
            g2d::Point(boxSize.width / 2, boxSize.height - 16), kCentred);
    g2d::LabelTTF* description = addText(box, vu::text("SHOP", "SPECIAL_OFFER_DES"), 10, kSilver,
                                         g2d::Point(boxSize.width / 2, boxSize.height - 37), kCentred);
    squeezeTo(description, kPackDescriptionFit);
    const int count = static_cast<int>(slot.list.size());
    // This picture is fetched only to measure it; the loop adds a sprite for each content.
    const float miniWidth = SheetPictures::cachedFrame("shop_special_box_mini.png")->getContentSize().width;
    const float spacing = packSpacing(boxSize.width, miniWidth, count);
    // Many contents shrink to their share of the box.
    const float miniScale = count > 3 && miniWidth > spacing && miniWidth > 0 ? spacing / miniWidth : 1;
    for (int i = 0; i < count; ++i) {
        const RewardEntry& content = slot.list[static_cast<std::size_t>(i)];
        const g2d::Point at(packContentX(boxSize.width, spacing, count, i), boxSize.height / 2 - 8);
        g2d::Sprite* mini = addFrame(box, "shop_special_box_mini.png", at);
        // With the spacing of 55 from a box 300 wide and contents 80 wide, the scale is 55 / 80,
        // about 0.69. Picture and name are children of the small box and shrink along with it.
        mini->setScale(miniScale);
        const g2d::Size miniSize = mini->getContentSize();
        // A reward kind without a picture leaves the small box empty, but its name can still be
        // shown.
        if (g2d::Node* picture = SceneHellGateItemBox::GetRewardSprite(content.type, 1)) {
            picture->setPosition(g2d::Point(miniSize.width / 2, miniSize.height / 2));
            mini->addChild(picture, 1);
        }
        if (g2d::LabelTTF* name = SceneHellGateItemBox::GetRewardNameLabel(content.type, content.value)) {
            name->setFontSize(10);
            name->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
            // Measured from the middle of the small box; the 73 moves the name down towards its
            // lower edge or beyond, depending on the picture's height.
            name->setPosition(g2d::Point(miniSize.width / 2, miniSize.height / 2 - 73));
            mini->addChild(name, 1);
            squeezeTo(name, kMiniBoxFit);
        }
    }
    // Starts with zeros as a placeholder. The label is kept so that its text can be replaced with
    // the remaining time later, and it is created even for a pack without a price.
    countdowns_[static_cast<std::size_t>(countdown)] = addText(
        row, vu::formatText("%s %dd:%02d:%02d:%02d", {vu::text("SHOP", "S_RANDOMBOX_TIME"), 0, 0, 0, 0}), 12,
        kSilver, g2d::Point(18, 22), kLeftMiddle);
    // A pack without a price row cannot be bought.
    if (!slot.table.empty()) {
        // Only the first price row is offered, matching chosenPrice, which uses row 0 for members
        // without a row memory. That is why the button's tag of 0 is never read for them.
        const ShopNewPriceModel& price = slot.table.front();
        addCurrency(row, price.priceType);
        addText(row, vu::formatText("%d", {price.price}), 14, kYellow, g2d::Point(207, 24), kRightMiddle);
        addBuyButton(row, this, buy, 0);
    }
    addFrame(row, "spliter.png", g2d::Point(kListWidth / 2, 5));
    list->push_back(row);
}

// Adds the banner row that opens a section and returns it so the caller can adjust it. A negative
// countLabel means the section shows no owned count, and counts_ is left alone.
vu::TableNode* SceneShop::addHeaderRow(vu::TableView* list, const char* picture, const std::string& title,
                                       const std::string& description, int countLabel,
                                       const std::string& count) {
    g2d::Sprite* banner = SheetPictures::cachedFrame("banner_box.png");
    vu::TableNode* row = newRow(banner->getContentSize().height);
    const float height = row->getContentSize().height;
    vu::addSprite(row, banner, g2d::Point(kListWidth / 2, height / 2), 0, vu::kAlignCenter);
    g2d::Sprite* product = addFrame(row, picture, g2d::Point(55, 40));
    product->setScale(0.7f);
    g2d::LabelTTF* titleLabel = addText(row, title, 15, kSilver, g2d::Point(90, height - 25), kLeftMiddle);
    // Tags 1 and 2 mark the title and the description; showEtcMenu finds the labels by these
    // numbers to move, squeeze or remove them.
    titleLabel->setTag(1);
    addText(row, description, 10, kOrange, g2d::Point(90, height - 45), kLeftMiddle)->setTag(2);
    if (countLabel >= 0) {
        // The count starts 5 past the title's end: the title begins at 90, so a title 60 wide puts
        // the count at 155. The width is taken now, so squeezing the title later does not move the
        // count. The label is kept for showCount.
        counts_[static_cast<std::size_t>(countLabel)] =
            addText(row, count, 12, kYellow, g2d::Point(95 + titleLabel->getContentSize().width, height - 25),
                    kLeftMiddle);
    }
    list->push_back(row);
    return row;
}

// The qualified call is needed because this method hides the shared function of the same name. If
// that returns no label, the countdown slot keeps its previous value.
void SceneShop::addSaleRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, int countdown) {
    // The shop's sale row is shorter than its picture.
    if (g2d::LabelTTF* label = PriceScreenFrame::addSaleRow(list, slot, -10))
        countdowns_[static_cast<std::size_t>(countdown)] = label;
}

// Adds one row for each entry of the slot's price table; an empty table adds nothing. The buy
// handler passed in has to belong to the same slot, since the tag is looked up in that member's
// table.
void SceneShop::addPriceRows(vu::TableView* list, const ShopNewPriceInfoModel& slot,
                             const SmallPicture& small, g2d::SEL_MenuHandler buy) {
    for (std::size_t j = 0; j < slot.table.size(); ++j) {
        const ShopNewPriceModel& price = slot.table[j];
        vu::TableNode* row = newRow(kPriceRowHeight);
        addFrame(row, "spliter.png", g2d::Point(kListWidth / 2, 5));
        // A frame name takes precedence over the reward kind, which is used only when no frame is
        // given.
        g2d::Sprite* picture = small.frame ? SheetPictures::cachedFrame(small.frame)
                                           : SceneHellGateItemBox::GetRewardSprite_Mini(small.rewardKind, 1);
        if (picture) {
            picture->setScale(small.scale);
            vu::addSprite(row, picture, g2d::Point(small.x, 23), 1, vu::kAlignCenter);
        }
        addText(row, vu::formatText("x %d", {price.amount}), 14, kWhite, g2d::Point(small.amountX, 23),
                kLeftMiddle);
        addCurrency(row, price.priceType);
        addPrice(row, price);
        // The loop index becomes the tag, so the rows must be shown in table order without
        // skipping any.
        addBuyButton(row, this, buy, static_cast<int>(j));
        list->push_back(row);
    }
}

// --- wine page ----------------------------------------------------------------------------------------

void SceneShop::addWineSection(vu::TableView* list, int countdown) {
    // One wine section of the page. The three differ only in this data and share the header, sale
    // row and price rows.
    struct Section {
        const ShopNewPriceInfoModel* slot;
        const char* picture;
        const char* title;
        const char* description;
        int owned;
        int countLabel;
        int rewardKind;
        g2d::SEL_MenuHandler buy;
    };
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    const AccountModel& account = AccountModel::inst();
    // Built on each call, so the owned counts are those of the account at that moment.
    const Section sections[] = {
        {&prices.wine, "shop_item_wine.png", "WINE", "ETC_WINE_DES", account.wine, kLabelWine, 6,
         menu_selector(SceneShop::cbBuyWineDialog)},
        {&prices.battleWine, "shop_item_battlewine.png", "BATTLE_WINE", "ETC_BATTLE_WINE_DES",
         account.battleWine, kLabelBattleWine, 18, menu_selector(SceneShop::cbBuyBattleWineDialog)},
        {&prices.hellWine, "shop_item_hellwine.png", "HELL_WINE", "ETC_HELL_WINE_DES", account.hellWine,
         kLabelHellWine, 25, menu_selector(SceneShop::cbBuyHellWineDialog)},
    };
    // The countdown number also selects the section, so kCountWine, kCountBattleWine and
    // kCountHellWine have to follow one another in the order of this table. A number outside that
    // range would read past it.
    const Section& section = sections[countdown - kCountWine];
    addHeaderRow(list, section.picture, vu::text("SHOP", section.title),
                 vu::text("SHOP", section.description), section.countLabel,
                 vu::formatText(vu::text("SHOP", "WINE_NUM"), {section.owned}));
    addSaleRow(list, *section.slot, countdown);
    SmallPicture small;
    // Only the reward kind differs between the wines; position, scale and the amount's place stay
    // at the defaults of SmallPicture.
    small.rewardKind = section.rewardKind;
    addPriceRows(list, *section.slot, small, section.buy);
}

// Fills the wine page: the special pack if it is open, then the three wine sections, which are
// shown whether or not they have prices.
void SceneShop::showWineMenu(vu::TableView* list) {
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    if (prices.SpecialWinePack.open)
        addSpecialPackRow(list, prices.SpecialWinePack, kCountSpecialWine,
                          menu_selector(SceneShop::cbBuyWineSpecialDialog));
    for (int section : {kCountWine, kCountBattleWine, kCountHellWine}) addWineSection(list, section);
    // Comes last so that all rows are in the list before it is scrolled.
    scrollToContentOnce();
}

// --- etc page -----------------------------------------------------------------------------------------

void SceneShop::showEtcMenu(vu::TableView* list) {
    // The special pack and the lamp appear only while open; battle coins, devil tickets and gold
    // are always listed.
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    const AccountModel& account = AccountModel::inst();
    if (prices.SpecialEtcPack.open)
        addSpecialPackRow(list, prices.SpecialEtcPack, kCountSpecialEtc,
                          menu_selector(SceneShop::cbBuyEtcSpecialDialog));
    if (prices.ramp.open) {
        // The lamp has no owned count, hence the -1. Its description is passed empty because a
        // differently placed one is put in below.
        vu::TableNode* lamp =
            addHeaderRow(list, "shop_item_gacha.png", vu::text("SHOP", "LUCKEY_LAMP"), "", -1, "");
        const float height = lamp->getContentSize().height;
        lamp->getChildByTag(1)->setPosition(g2d::Point(90, height - 22));
        // The header's own description is replaced by one aligned to its top left, so that a
        // longer text grows downwards from under the title.
        lamp->removeChildByTag(2, true);
        g2d::LabelTTF* description = addText(lamp, vu::text("SHOP", "LUCKEY_LAMP_DES"), 10, kOrange,
                                             g2d::Point(90, height - 35), vu::kAlignLeft | vu::kAlignTop);
        squeezeTo(description, 185);
        addSaleRow(list, prices.ramp, kCountRamp);
        SmallPicture small;
        small.frame = "icon_small_gacha.png";
        addPriceRows(list, prices.ramp, small, menu_selector(SceneShop::cbBuyRampDialog));
    }

    vu::TableNode* coin =
        addHeaderRow(list, "shop_item_battlecoin.png", vu::text("SHOP", "BATTLE_COIN"),
                     vu::text("SHOP", "BATTLE_COIN_DES"), kLabelBattleCoin,
                     vu::formatText(vu::text("SHOP", "ITEM_HAVE"), {account.newbattleCoin}));
    squeezeTo(coin->getChildByTag(1), 130);
    // addHeaderRow has just stored this label, so the squeeze must come after it. Title and count
    // have separate limits here, 130 and 70, and may end up with different factors.
    squeezeTo(counts_[kLabelBattleCoin], 70);
    addSaleRow(list, prices.battleCoin, kCountBattleCoin);
    SmallPicture coinPicture;
    coinPicture.rewardKind = 24;
    addPriceRows(list, prices.battleCoin, coinPicture, menu_selector(SceneShop::cbBuyBattleCoinDialog));

    vu::TableNode* ticket =
        addHeaderRow(list, "devil_envelope.png", vu::text("SHOP", "DEVIL_CASTLE_TICKET"),
                     vu::text("SHOP", "DEVIL_CASTLE_TICKET_DES"), kLabelDevilTicket,
                     vu::formatText(vu::text("SHOP", "ITEM_HAVE"), {account.devilTicket}));
    // The count beside the title is squeezed by the title's factor.
    const float factor = squeezeTo(ticket->getChildByTag(1), 125);
    // Using the title's factor keeps both texts looking alike, where a limit of its own could give
    // the count another width.
    counts_[kLabelDevilTicket]->setScaleX(factor);
    addSaleRow(list, prices.devilTicket, kCountDevilTicket);
    // The envelope is the large header picture reused, so it is scaled down to 0.45 and gets its
    // own places for picture and amount.
    SmallPicture envelope;
    envelope.frame = "devil_envelope.png";
    envelope.x = 35;
    envelope.scale = 0.45f;
    envelope.amountX = 55;
    addPriceRows(list, prices.devilTicket, envelope, menu_selector(SceneShop::cbBuyDevilTicketDialog));

    // Gold is passed without a count, as the player's total already stands in the money label that
    // showMoney refreshes.
    addHeaderRow(list, "shop_item_gold.png", vu::text("SHOP", "COIN_SACK"), vu::text("SHOP", "ETC_GOLD_DES"),
                 -1, "");
    addSaleRow(list, prices.gold, kCountGold);
    SmallPicture gold;
    // The same number stands for gold as a price currency in kPriceGold.
    gold.rewardKind = 3;
    addPriceRows(list, prices.gold, gold, menu_selector(SceneShop::cbBuyCoinDialog));
    scrollToContentOnce();
}

}  // namespace KRV

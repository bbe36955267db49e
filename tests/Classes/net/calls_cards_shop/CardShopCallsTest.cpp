/*
 * Sends the card, item, stone, fusion and shop calls to a fake host and compares path, body and
 * handler exactly. The table in callCases() gives one row per call, and a parameterised test hands
 * each row to calltable::expectReachesHost. The other tests use the same fixture for lists of
 * varying length and for a caller with its own reply method. The fixture sets the shared counter
 * in AccountModel before each test and a counted call moves it on by one, so the order of calls
 * inside a test decides the numbers in their bodies.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpConnector.h"
#include "net/HttpRequest/HttpRequestCard.h"
#include "net/HttpRequest/HttpRequestComposition.h"
#include "net/HttpRequest/HttpRequestFuse.h"
#include "net/HttpRequest/HttpRequestFusion.h"
#include "net/HttpRequest/HttpRequestItem.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "net/HttpRequest/HttpRequestShop.h"
#include "net/HttpRequest/HttpRequestStone.h"
#include "tests/Classes/net/pipeline/CallTable.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace cardshopcalls {
namespace {

using namespace HttpRequest;

using calltable::CallCase;
using calltable::kCounter;
using calltable::kSuffix;

// Holds one row per call: test name, call, path, body without kSuffix, and handler. Rows store the
// call as a lambda because the table is built at test registration, before the fixture has shown a
// screen or set the counter; nothing is sent until the row's own test invokes it. All rows expect
// reqseq=7, so each relies on a freshly set counter. A new row needs a name that no other row has.
std::vector<CallCase> callCases() {
    // Several calls share a path and differ in the type they send. Shop::superRandomboxGem sends 1
    // and Shop::superRandombox sends 2 to one path, and Shop::platinumPack1 and
    // platinumPack1Ticket split in the same way. Shop::getPrices fixes the type at 2, where
    // ShopNew::getPrices takes it from its caller. Shop::dailySurprise sends 3 to
    // shop_normalchest, the same request as Shop::normalChest1 with argument 3. A change to one of
    // these constants would leave the path matching, so it takes the comparison of the whole body
    // to catch it.
    return {
        {"Card_getList", [] { return Card::getList("LK"); }, "/vobrkdnn11/vobrkcard/card_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::cardGetList},
        {"Card_sells",
         [] {
             // The three keys cover numbering and encoding together: a-1 becomes a%2D1 and c_3
             // becomes c%5F3, while b2 passes unchanged. Member names keep their underscore,
             // because the encoding applies to values. The single sale in the next row uses the
             // same member name without a number, so selling a list of one and selling a single
             // card are different requests.
             return Card::sells("LK", {"a-1", "b2", "c_3"});
         },
         "/vobrkdnn11/vobrkcard/card_sells",
         "loginKey=LK&goanftlfgdj_cardKey1=a%2D1&goanftlfgdj_cardKey2=b2&goanftlfgdj_cardKey3=c%5F3&reqseq=7",
         &DefaultCallBack::cardSells},
        {"Card_sell", [] { return Card::sell("LK", "c-1"); }, "/vobrkdnn11/vobrkcard/card_sell",
         "loginKey=LK&goanftlfgdj_cardKey=c%2D1&reqseq=7", &DefaultCallBack::cardSell},
        {"Card_setItem", [] { return Card::setItem("LK", "c-1", "i.2", 3); },
         "/vobrkdnn11/vobrkcard/card_setitem",
         "loginKey=LK&goanftlfgdj_cardKey=c%2D1&goanftlfgdj_itemKey=i%2E2&goanftlfgdj_slotIndex=3&reqseq=7",
         &DefaultCallBack::cardSetItem},
        {"Card_removeItem", [] { return Card::removeItem("LK", "c-1", 3); },
         "/vobrkdnn11/vobrkcard/card_removeitem",
         "loginKey=LK&goanftlfgdj_cardKey=c%2D1&goanftlfgdj_slotIndex=3&reqseq=7",
         &DefaultCallBack::cardRemoveItem},
        {"Card_collection", [] { return Card::collection("LK"); }, "/vobrkdnn11/vobrkcard/card_collection",
         "loginKey=LK&reqseq=7", &DefaultCallBack::cardCollection},
        {"Card_findMonster", [] { return Card::findMonster("LK", 3); },
         "/vobrkdnn11/vobrkcard/card_findmonster", "loginKey=LK&goanftlfgdj_monsterId=3&reqseq=7",
         &DefaultCallBack::cardFindMonster},
        {"Card_addStartCard", [] { return Card::addStartCard("LK"); },
         "/vobrkdnn11/vobrkcard/card_addstartset", "loginKey=LK&reqseq=7", &DefaultCallBack::cardAddStartSet},
        {"Item_getList", [] { return Item::getList("LK"); }, "/vobrkdnn11/vobrkitem/item_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::itemGetList},
        {"Item_sells",
         [] {
             // Numbered like Card::sells, but the members are named itemKey and the path lies
             // under vobrkitem. Both calls accept the same list of strings, so the compiler would
             // not notice card keys handed to the item call. Integers are not encoded: Stone::set
             // below writes -2 as it is, whereas the minus in a key turns into %2D.
             return Item::sells("LK", {"a-1", "b2", "c_3"});
         },
         "/vobrkdnn11/vobrkitem/item_sells",
         "loginKey=LK&goanftlfgdj_itemKey1=a%2D1&goanftlfgdj_itemKey2=b2&goanftlfgdj_itemKey3=c%5F3&reqseq=7",
         &DefaultCallBack::itemSells},
        {"Item_sell", [] { return Item::sell("LK", "c-1"); }, "/vobrkdnn11/vobrkitem/item_sell",
         "loginKey=LK&goanftlfgdj_itemKey=c%2D1&reqseq=7", &DefaultCallBack::itemSell},
        {"Stone_getList", [] { return Stone::getList("LK"); }, "/vobrkdnn11/vobrkstone/stone_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::stoneGetList},
        {"Stone_set", [] { return Stone::set("LK", 3, -2); }, "/vobrkdnn11/vobrkstone/stone_set",
         "loginKey=LK&goanftlfgdj_pos=3&goanftlfgdj_stoneId=-2&reqseq=7", &DefaultCallBack::stoneSet},
        {"Stone_unset", [] { return Stone::unset("LK", 3); }, "/vobrkdnn11/vobrkstone/stone_unset",
         "loginKey=LK&goanftlfgdj_pos=3&reqseq=7", &DefaultCallBack::stoneUnset},
        {"Fusion_card",
         [] {
             // The main card travels under its own unnumbered member, ahead of the list, and does
             // not use up a number: the first of the three other cards is subCardKey1. Counting
             // the main card in would start the list at 2 and fail the comparison. Once sent, the
             // main key and the list elements are all plain text, told apart by member name alone.
             return Fusion::card("LK", "c-1", {"a-1", "b2", "c_3"});
         },
         "/vobrkdnn11/vobrkfusion/fusion_card",
         "loginKey=LK&goanftlfgdj_mainCardKey=c%2D1&goanftlfgdj_subCardKey1=a%2D1&goanftlfgdj_subCardKey2=b2&"
         "goanftlfgdj_subCardKey3=c%5F3&reqseq=7",
         &DefaultCallBack::fusionCard},
        {"Fusion_twin",
         [] {
             // This call has no main card, so its list uses the plain cardKey numbering. Its body
             // equals that of Card::sells for the same keys, character for character, which leaves
             // the path as the difference between the two requests. A mixed-up path or handler
             // would therefore not show in the body, and the row has to state all three.
             return Fusion::twin("LK", {"a-1", "b2", "c_3"});
         },
         "/vobrkdnn11/vobrkfusion/fusion_twin",
         "loginKey=LK&goanftlfgdj_cardKey1=a%2D1&goanftlfgdj_cardKey2=b2&goanftlfgdj_cardKey3=c%5F3&reqseq=7",
         &DefaultCallBack::fusionTwin},
        {"Fusion_item",
         [] {
             // Again a body identical to a sale, here that of Item::sells, so path and handler
             // carry the distinction. Later fusion rows send a fixed number of cards, each from
             // its own argument: Fusion::evolve and Fusion::beyond fill key1 and key2,
             // Composition::fuse adds an integer mixstone, and Fuse::getFuseMix puts an integer in
             // key and the cards in card1 to card4. Composition and Fuse have no path group of
             // their own; they send under vobrkfusion as Fusion does.
             return Fusion::item("LK", {"a-1", "b2", "c_3"});
         },
         "/vobrkdnn11/vobrkfusion/fusion_item",
         "loginKey=LK&goanftlfgdj_itemKey1=a%2D1&goanftlfgdj_itemKey2=b2&goanftlfgdj_itemKey3=c%5F3&reqseq=7",
         &DefaultCallBack::fusionItem},
        {"Fusion_evolve", [] { return Fusion::evolve("LK", "c-1", "i.2"); },
         "/vobrkdnn11/vobrkfusion/fusion_evolve",
         "loginKey=LK&goanftlfgdj_key1=c%2D1&goanftlfgdj_key2=i%2E2&reqseq=7",
         &DefaultCallBack::fusionEvolve},
        {"Fusion_beyond", [] { return Fusion::beyond("LK", "c-1", "i.2"); },
         "/vobrkdnn11/vobrkfusion/fusion_superEvolve",
         "loginKey=LK&goanftlfgdj_key1=c%2D1&goanftlfgdj_key2=i%2E2&reqseq=7",
         &DefaultCallBack::fusionBeyond},
        {"Fusion_getBeyondTable", [] { return Fusion::getBeyondTable("LK"); },
         "/vobrkdnn11/vobrkfusion/fusion_getSuperEvolveTable", "loginKey=LK&reqseq=7",
         &DefaultCallBack::getBeyondTable},
        {"Composition_fuse", [] { return Composition::fuse("LK", "c-1", "i.2", 3); },
         "/vobrkdnn11/vobrkfusion/fusion_mixcards",
         "loginKey=LK&goanftlfgdj_key1=c%2D1&goanftlfgdj_key2=i%2E2&goanftlfgdj_mixstone=3&reqseq=7",
         &DefaultCallBack::CompositionFuse},
        {"Composition_getTableData", [] { return Composition::getTableData("LK"); },
         "/vobrkdnn11/vobrkfusion/fusion_getmixtable", "loginKey=LK&reqseq=7",
         &DefaultCallBack::CompositionGetTableData},
        {"Fuse_getFuseMix", [] { return Fuse::getFuseMix("LK", 3, "c-1", "i.2", "k3", "k4"); },
         "/vobrkdnn11/vobrkfusion/fusion_makenewmix",
         "loginKey=LK&goanftlfgdj_key=3&goanftlfgdj_card1=c%2D1&goanftlfgdj_card2=i%2E2&goanftlfgdj_card3=k3&"
         "goanftlfgdj_card4=k4&reqseq=7",
         &DefaultCallBack::FuseModelResult},
        {"Fuse_getFuseInfo", [] { return Fuse::getFuseInfo("LK"); },
         "/vobrkdnn11/vobrkfusion/fusion_gettable", "loginKey=LK&reqseq=7",
         &DefaultCallBack::FuseModelResult},
        {"Shop_getPrices", [] { return Shop::getPrices("LK"); }, "/vobrkdnn11/vobrkshop/shop_getprices",
         "loginKey=LK&wlqdprkwk_type=2&reqseq=7", &DefaultCallBack::shopGetPrices},
        {"Shop_SRPack", [] { return Shop::SRPack("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_SRPack",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopSRPack},
        {"Shop_matchCard", [] { return Shop::matchCard("LK", 3, -2); },
         "/vobrkdnn11/vobrkshop/shop_matchCard", "loginKey=LK&wlqdprkwk_type=3&wlqdprkwk_cardId=-2&reqseq=7",
         &DefaultCallBack::shopMatchCard},
        {"Shop_gachapon", [] { return Shop::gachapon("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_gachapon",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopGachapon},
        {"Shop_crazyGold", [] { return Shop::crazyGold("LK"); }, "/vobrkdnn11/vobrkshop/shop_crazyGold",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopGold},
        {"Shop_crazyWine", [] { return Shop::crazyWine("LK"); }, "/vobrkdnn11/vobrkshop/shop_crazyWine",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopWine},
        {"Shop_devilTicket", [] { return Shop::devilTicket("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_devilTicket", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopDevilTicket},
        {"Shop_mixStone", [] { return Shop::mixStone("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_mixstone",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopMixStone},
        {"Shop_hellWine", [] { return Shop::hellWine("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_hellWine",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopHellWine},
        {"Shop_battleCoin", [] { return Shop::battleCoin("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_battleCoin",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopBattleCoin},
        {"Shop_battleWine", [] { return Shop::battleWine("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_battleWine",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopBattleWine},
        {"Shop_goodDealPack", [] { return Shop::goodDealPack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_goodDealPack", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopGoodDealPack},
        {"Shop_rankingEnvelope", [] { return Shop::rankingEnvelope("LK"); },
         "/vobrkdnn11/vobrkshop/shop_rankingEnvelope", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopRankingEnvelope},
        {"Shop_hellgateEnvelope", [] { return Shop::hellgateEnvelope("LK"); },
         "/vobrkdnn11/vobrkshop/shop_hellgateEnvelope", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopHellgateEnvelope},
        {"Shop_superRandomboxGem", [] { return Shop::superRandomboxGem("LK"); },
         "/vobrkdnn11/vobrkshop/shop_superRandombox", "loginKey=LK&wlqdprkwk_type=1&reqseq=7",
         &DefaultCallBack::shopSuperRandomBox},
        {"Shop_superRandombox", [] { return Shop::superRandombox("LK"); },
         "/vobrkdnn11/vobrkshop/shop_superRandombox", "loginKey=LK&wlqdprkwk_type=2&reqseq=7",
         &DefaultCallBack::shopSuperRandomBox},
        {"Shop_thiefPack", [] { return Shop::thiefPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_thiefPack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopThiefPack},
        {"Shop_archerPack", [] { return Shop::archerPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_archerPack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopArcherPack},
        {"Shop_magePack", [] { return Shop::magePack("LK"); }, "/vobrkdnn11/vobrkshop/shop_magePack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopMagePack},
        {"Shop_warriorPack", [] { return Shop::warriorPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_warriorPack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopWarriorPack},
        {"Shop_emeraldPack1", [] { return Shop::emeraldPack1("LK"); },
         "/vobrkdnn11/vobrkshop/shop_emeraldPack1", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopEmeraldPack1},
        {"Shop_platinumPack4", [] { return Shop::platinumPack4("LK"); },
         "/vobrkdnn11/vobrkshop/shop_platinumpack4", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopPlatinumPack4},
        {"Shop_platinumPack1", [] { return Shop::platinumPack1("LK"); },
         "/vobrkdnn11/vobrkshop/shop_platinumpack1", "loginKey=LK&wlqdprkwk_type=1&reqseq=7",
         &DefaultCallBack::shopPlatinumPack1},
        {"Shop_platinumPack1Ticket", [] { return Shop::platinumPack1Ticket("LK"); },
         "/vobrkdnn11/vobrkshop/shop_platinumpack1", "loginKey=LK&wlqdprkwk_type=2&reqseq=7",
         &DefaultCallBack::shopPlatinumPack1},
        {"Shop_specialPack", [] { return Shop::specialPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_specialpack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopSpecialPack},
        {"Shop_cardPack", [] { return Shop::cardPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_cardpack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopCardPack},
        {"Shop_startPack", [] { return Shop::startPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_startpackage",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopStartPack},
        {"Shop_randomBox", [] { return Shop::randomBox("LK"); }, "/vobrkdnn11/vobrkshop/shop_randombox",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopRandomBox},
        {"Shop_dailySurprise", [] { return Shop::dailySurprise("LK"); },
         "/vobrkdnn11/vobrkshop/shop_normalchest", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopNormalChest1},
        {"Shop_equipPack", [] { return Shop::equipPack("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_itempack",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopEquipPack},
        {"Shop_newCardPack5", [] { return Shop::newCardPack5("LK"); },
         "/vobrkdnn11/vobrkshop/shop_newcardpack5", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopNewCardPack5},
        {"Shop_newCardPack1", [] { return Shop::newCardPack1("LK"); },
         "/vobrkdnn11/vobrkshop/shop_newcardpack1", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopNewCardPack1},
        {"Shop_normalChest11", [] { return Shop::normalChest11("LK"); },
         "/vobrkdnn11/vobrkshop/shop_normalchest11", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopNormalChest1},
        {"Shop_normalChest1", [] { return Shop::normalChest1("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_normalchest", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopNormalChest1},
        {"Shop_premiumChest1", [] { return Shop::premiumChest1("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_premiumchest1", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopPremiumChest1},
        {"Shop_premiumChest10", [] { return Shop::premiumChest10("LK"); },
         "/vobrkdnn11/vobrkshop/shop_premiumchest10", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopPremiumChest10},
        {"Shop_premiumChest41", [] { return Shop::premiumChest41("LK"); },
         "/vobrkdnn11/vobrkshop/shop_premiumchest41", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopPremiumChest41},
        {"Shop_friendcardChest", [] { return Shop::friendcardChest("LK"); },
         "/vobrkdnn11/vobrkshop/shop_friendcardchest", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopFriendCardChest},
        {"Shop_medalBox", [] { return Shop::medalBox("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_medalbox",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopMedalBox},
        {"Shop_gold", [] { return Shop::gold("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_gold",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopGold},
        {"Shop_wine", [] { return Shop::wine("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_wine",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopWine},
        {"Shop_itemChest", [] { return Shop::itemChest("LK"); }, "/vobrkdnn11/vobrkshop/shop_itemchest",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopItemChest},
        {"Shop_cardChest5", [] { return Shop::cardChest5("LK"); }, "/vobrkdnn11/vobrkshop/shop_cardchest5",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopCardChest5},
        {"Shop_cardChestByMoney", [] { return Shop::cardChestByMoney("LK"); },
         "/vobrkdnn11/vobrkshop/shop_cardchestbymoney", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopCardChestByMoney},
        {"Shop_cardChest", [] { return Shop::cardChest("LK"); }, "/vobrkdnn11/vobrkshop/shop_cardchest",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopCardChest},
        {"ShopNew_getPrices", [] { return ShopNew::getPrices("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_getprices", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopGetPrices},
        {"ShopNew_wine", [] { return ShopNew::wine("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_wine",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopWine},
        {"ShopNew_battleWine", [] { return ShopNew::battleWine("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_battleWine", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopBattleWine},
        {"ShopNew_hellWine", [] { return ShopNew::hellWine("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_hellWine",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopHellWine},
        {"ShopNew_specialWinePack", [] { return ShopNew::specialWinePack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_specialWinePack", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopSpecialWinePack},
        {"ShopNew_gold", [] { return ShopNew::gold("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_gold",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopGold},
        {"ShopNew_devilTicket", [] { return ShopNew::devilTicket("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_devilTicket", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopDevilTicket},
        {"ShopNew_battleCoin", [] { return ShopNew::battleCoin("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_battleCoin", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopBattleCoin},
        {"ShopNew_ramp", [] { return ShopNew::ramp("LK", 3); }, "/vobrkdnn11/vobrkshop/shop_gachapon",
         "loginKey=LK&wlqdprkwk_type=3&reqseq=7", &DefaultCallBack::shopGachapon},
        {"ShopNew_specialEtcPack", [] { return ShopNew::specialEtcPack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_specialEtcPack", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopSpecialEtcPack},
        {"ShopNew_silverCardPack", [] { return ShopNew::silverCardPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_silverCardPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopSilverCardPack},
        {"ShopNew_goldCardPack", [] { return ShopNew::goldCardPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_goldCardPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopGoldCardPack},
        {"ShopNew_platinumCardPack", [] { return ShopNew::platinumCardPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_platinumCardPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopPlatinumCardPack},
        {"ShopNew_silverItemPack", [] { return ShopNew::silverItemPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_silverItemPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopSilverItemPack},
        {"ShopNew_goldItemPack", [] { return ShopNew::goldItemPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_goldItemPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopGoldItemPack},
        {"ShopNew_platinumItemPack", [] { return ShopNew::platinumItemPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_platinumItemPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopPlatinumItemPack},
        {"ShopNew_SRCardPack", [] { return ShopNew::SRCardPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_SRPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopSRPack},
        {"ShopNew_URCardPack", [] { return ShopNew::URCardPack("LK", 3); },
         "/vobrkdnn11/vobrkshop/shop_URPack", "loginKey=LK&wlqdprkwk_type=3&reqseq=7",
         &DefaultCallBack::shopURPack},
        {"ShopNew_favoriteCardPack", [] { return ShopNew::favoriteCardPack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_favoriteCardPack", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopFavoriteCardPack},
        {"ShopNew_favoriteItemPack", [] { return ShopNew::favoriteItemPack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_favoriteItemPack", "loginKey=LK&reqseq=7",
         &DefaultCallBack::shopFavoriteItemPack},
        {"ShopNew_warriorPack", [] { return ShopNew::warriorPack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_warriorPack", "loginKey=LK&reqseq=7", &DefaultCallBack::shopWarriorPack},
        {"ShopNew_archerPack", [] { return ShopNew::archerPack("LK"); },
         "/vobrkdnn11/vobrkshop/shop_archerPack", "loginKey=LK&reqseq=7", &DefaultCallBack::shopArcherPack},
        {"ShopNew_thiefPack", [] { return ShopNew::thiefPack("LK"); }, "/vobrkdnn11/vobrkshop/shop_thiefPack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopThiefPack},
        {"ShopNew_magePack", [] { return ShopNew::magePack("LK"); }, "/vobrkdnn11/vobrkshop/shop_magePack",
         "loginKey=LK&reqseq=7", &DefaultCallBack::shopMagePack},
    };
}

// Gives the table test and the single tests one starting state. GoogleTest builds a new fixture
// object for each test, yet AccountModel::inst() is shared by all of them, so the counter has to
// be set again every time; a value left by an earlier test would shift the expected reqseq
// numbers.
class CardShopCallsTest : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        showScreen();
        // Set after the base setup, so nothing done there can overwrite it. It must be nonzero,
        // because a counter of zero makes calls drop the reqseq member, and it must equal
        // kCounter, because the rows spell out 7.
        AccountModel::inst().reqseq = kCounter;
    }

    // Invokes the call, runs one frame so that the request leaves, and returns the body of the
    // newest request at the host. The result includes kSuffix, so callers add that to what they
    // expect. A counted call takes one number per use, so a second use in the same test sees the
    // next reqseq.
    std::string sentBody(const std::function<HttpConnector*()>& call) {
        call();
        frame();
        return host_.lastSent().body;
    }
};

// Joins the fixture above with WithParamInterface, which supplies GetParam(). Keeping the
// parameter out of CardShopCallsTest lets the tests below use that fixture with TEST_F and no
// table row.
class CardShopCallTableTest : public CardShopCallsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CardShopCallTableTest, ReachesTheHostWithItsPathExactBodyAndHandler) {
    // frame() belongs to the fixture, so the helper, which is a free function, receives it wrapped
    // in a lambda that captures this. The checks on the row all lie in the helper.
    calltable::expectReachesHost(GetParam(), host_, [this] { frame(); });
}

// Registers one test per row, with the row name as the last part of the test name. The class
// prefix in those names is needed, since Shop and ShopNew both have calls such as wine, gold and
// warriorPack and GoogleTest demands unique names; it also accepts just letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(CardsFusionShop, CardShopCallTableTest, ::testing::ValuesIn(callCases()),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

// The list calls name one member per element, numbered from 1; the body holds every element.
TEST_F(CardShopCallsTest, ListBodiesGrowWithTheListAndAreNeverCut) {
    std::vector<std::string> keys;
    std::string members;
    // Builds the input and the expected text side by side. The index starts at 1 to match the
    // member numbers, so for 12 the key is card-12 and the text gains
    // &goanftlfgdj_subCardKey12=card%2D12. Over 400 elements that makes 14,584 characters, and a
    // body cut short would lose its tail and the reqseq behind it.
    for (int i = 1; i <= 400; ++i) {
        keys.push_back("card-" + std::to_string(i));
        members += "&goanftlfgdj_subCardKey" + std::to_string(i) + "=card%2D" + std::to_string(i);
    }
    // The lambda captures keys by reference, which holds because sentBody invokes it before
    // returning. This first call takes number 7, and the counter member follows the whole list.
    EXPECT_EQ(sentBody([&] { return Fusion::card("LK", "main", keys); }),
              "loginKey=LK&goanftlfgdj_mainCardKey=main" + members + "&reqseq=7" + kSuffix);

    // An empty list adds no members at all, but the request still goes out and still takes a
    // number, here 8. The three sends in this test depend on their order: moving one would change
    // the reqseq expected from the others.
    EXPECT_EQ(sentBody([] { return Card::sells("LK", {}); }), std::string("loginKey=LK&reqseq=8") + kSuffix);
    // One element is still numbered 1; it does not fall back to the unnumbered itemKey that
    // Item::sell uses.
    EXPECT_EQ(sentBody([] { return Item::sells("LK", {"only"}); }),
              std::string("loginKey=LK&goanftlfgdj_itemKey1=only&reqseq=9") + kSuffix);
}

TEST_F(CardShopCallsTest, TheCallersMethodIsTheSecondReceiver) {
    pipelinetest::Receiver screen("screen", journal_);
    // The last two arguments, which the table rows leave out, add the caller behind the call's own
    // handler. The model is then already updated when the screen's method runs, so that method can
    // read AccountModel.
    HttpConnector* connector =
        ShopNew::silverCardPack("LK", 5, &screen, httpcallback_selector(pipelinetest::Receiver::ncbReply));
    // Stops the test if the second receiver is missing, since the next line indexes it.
    ASSERT_EQ(connector->receivers().size(), 2u);
    EXPECT_EQ(connector->receivers()[1].target, &screen);
    frame();
    EXPECT_EQ(host_.lastSent().path, "/vobrkdnn11/vobrkshop/shop_silverCardPack");
    // The reply is addressed by the id of the request just sent, so it has to follow the first
    // frame, which put that request at the host. Its gem value lands in AccountModel under another
    // name, cash. The reply carries no card list, and the gem value must be taken over all the
    // same.
    deliver(host_.lastSent().id, R"({"error":"","data":{"gem":42}})");
    frame();
    // One entry means that the screen's method was called once for the one reply.
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(AccountModel::inst().cash, 42);  // the handler ran before the screen
}

}  // namespace
}  // namespace cardshopcalls

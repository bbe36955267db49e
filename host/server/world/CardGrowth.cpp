// The growth calls: enhancement, evolution, limit break and composition, answered from the sample
// master tables the seed carries ("cardGrowth"), so what the screens predict is what the world does.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// The part under this name holds the seed's "master" tables and the "nextKey" counter. The routes
// below use "fusion" instead, so this name does not appear in their paths.
constexpr const char* kModule = "cardGrowth";
// enhance reads the numbered material fields from 1 up to this number and ignores higher ones.
constexpr int kMaxMaterials = 8;
constexpr int kPricePerMaterialWithoutTables = 50;
// levelValue returns 0 beyond a row's end, so callers cap the level here first; a card above 29
// goes on using the values of column 29.
constexpr int kLastLevel = 29;  // the level tables' last column
constexpr int kGradeCount = 7;
// Rows of the grade table that mixCards tries, in this order. The last one also serves totals
// above its limit.
constexpr std::array<int, kGradeCount> kGradePositions = {1, 5, 7, 9, 12, 13, 14};
// Column names of the point table, in the order of the kinds mixKindOf returns: kind 4 reads
// column "hn".
constexpr const char* kMixKinds[kGradeCount] = {"n", "np", "npp", "nppp", "hn", "r", "rp"};
constexpr const char* kStoneColours[] = {"red", "blue", "green", "yellow"};
// Matched by index with kStoneColours, so "s1" is the need in red and "s4" the need in yellow.
constexpr const char* kStoneNeeds[] = {"s1", "s2", "s3", "s4"};
// Of the two cards' attack and HP, the part the evolved card carries over, in percent.
constexpr int kInheritedPercent = 10;
// The card type a composition's card-grade index (0 "N" to 10 "UR+") yields.
constexpr std::array<int, 11> kTypeOfCardGrade = {1, 1, 1, 1, 2, 3, 3, 4, 4, 7, 7};

int intOf(const Json::Value& value, const char* member, int fallback = 0) {
    const Json::Value& found = memberOf(value, member);
    return found.isInt() ? found.asInt() : fallback;
}

// Null when the world was seeded without the tables. enhance then falls back to fixed rules, while
// takePair refuses evolution, limit break and composition.
const Json::Value& master(WorldState& world) {
    return world.part(kModule)["master"];
}

const Json::Value& masterCard(WorldState& world, int cardId) {
    return memberOf(master(world)["cards"], std::to_string(cardId).c_str());
}

// A value of a level table row (levels 1 to 29); 0 outside it.
int levelValue(WorldState& world, const char* table, int row, int level) {
    // Rows are keyed by number as text, and level 1 is the first entry, so level 5 reads index 4.
    // A missing row or a non-integer entry also gives 0.
    const Json::Value& values = memberOf(master(world)[table], std::to_string(row).c_str());
    if (!values.isArray() || level < 1 || level > static_cast<int>(values.size())) return 0;
    const Json::Value& value = values[level - 1];
    return value.isInt() ? value.asInt() : 0;
}

// A card names a separate experience row for levels up to 10, for 11 to 20, and from 21 on: level
// 20 still uses EX_LVUP_01.
int growthRowOf(const Json::Value& card, int level) {
    if (level <= 10) return intOf(card, "EX_LVUP");
    if (level <= 20) return intOf(card, "EX_LVUP_01");
    return intOf(card, "EX_LVUP_02");
}

// The row is chosen by the capped level too, so level 35 reads column 29 of the EX_LVUP_02 row.
int needOf(WorldState& world, const Json::Value& card, int level) {
    const int column = std::min(level, kLastLevel);
    return levelValue(world, "needExp", growthRowOf(card, column), column);
}

int money(const WorldState& world) {
    return intOf(world.profile, "money");
}

// Seat 0 leads a party. Cards in other seats pass, so they can be used up as materials.
bool isLeader(Holdings& holdings, const std::string& key) {
    for (const char* party : {"questParty", "hellgateParty", "battleParty"})
        if (holdings.seatOf(party, key) == 0) return true;
    return false;
}

// Gives "card-g1", "card-g2" and so on, and moves the counter at each call. The callers ask for a
// key after their last refusal, so a refused request uses up no number; save keeps the counter, so
// a later run does not start over.
std::string newCardKey(WorldState& world) {
    Json::Value& part = world.part(kModule);
    const int next = intOf(part, "nextKey", 1);
    part["nextKey"] = next + 1;
    std::string key = "card-g";
    key += std::to_string(next);
    return key;
}

// A new card of the id at level 1, its stats from the growth rows.
Json::Value newCard(WorldState& world, const std::string& key, int cardId) {
    const Json::Value& base = masterCard(world, cardId);
    Json::Value card(Json::objectValue);
    card["cardKey"] = key;
    card["cardId"] = cardId;
    card["level"] = 1;
    card["exp"] = 0;
    card["neededExp"] = needOf(world, base, 1);
    card["atk"] = levelValue(world, "atk", intOf(base, "ATK"), 1);
    card["hp"] = levelValue(world, "hp", intOf(base, "HP"), 1);
    card["def"] = 0;
    // Ranges from 2 to 6 for a type code of 0 or more: type 7 gives 2 + 2, so 4.
    card["force"] = 2 + intOf(base, "C_TYPE") % 5;
    card["price"] = 100;
    card["atkInherited"] = 0;
    card["hpInherited"] = 0;
    card["seq"] = static_cast<int>(world.cards["cardList"].size()) + 1;
    return card;
}

void appendCard(WorldState& world, const Json::Value& card) {
    Json::Value& list = world.cards["cardList"];
    // Starts an empty list when the world has none, so the append has an array to work on.
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    list.append(card);
}

// The two cards of an evolution, limit break or composition: owned, distinct, neither a leader.
bool takePair(WorldState& world, const FormBody& form, Holdings& holdings, std::string& key1,
              std::string& key2) {
    // Both keys are filled in even when the pair is refused; callers use them only after a true
    // result. Equal keys must be refused, since one card would otherwise pay for both places.
    key1 = form.get("goanftlfgdj_key1");
    key2 = form.get("goanftlfgdj_key2");
    return key1 != key2 && holdings.card(key1) && holdings.card(key2) && !isLeader(holdings, key1) &&
           !isLeader(holdings, key2) && !master(world).isNull();
}

Json::Value pairReply(const std::string& key1, const std::string& key2, const Json::Value& card) {
    Json::Value data(Json::objectValue);
    data["card"] = card;
    data["key1"] = key1;
    data["key2"] = key2;
    return data;
}

// --- enhancement ----------------------------------------------------------------------------------------

// Experience moves the card up while it fills a level's need, up to the card's last level.
void addExperience(WorldState& world, Json::Value& card, const Json::Value& base, int gained) {
    // Without a MAX_LV the card's last level counts as 1, so it gains no level.
    const int maxLevel = intOf(base, "MAX_LV", 1);
    int level = intOf(card, "level", 1);
    int exp = intOf(card, "exp") + gained;
    const int levelBefore = level;
    // Each pass spends one level's need and carries the rest over. With needs of 100, 120 and 150,
    // a level 1 card with no experience that gains 250 drops to 150 at level 2 and 30 at level 3,
    // where it stops.
    while (level < maxLevel) {
        const int need = needOf(world, base, level);
        // A need of 0 means the table has no value for the level. Stopping there keeps the card
        // from rising freely to its last level.
        if (need <= 0 || exp < need) break;
        exp -= need;
        ++level;
    }
    const int need = needOf(world, base, level);
    // At the last level the surplus is dropped and experience is set equal to the need, so the two
    // figures match.
    if (level >= maxLevel) exp = need;
    card["level"] = level;
    card["exp"] = exp;
    card["neededExp"] = need;
    const int atkRow = intOf(base, "ATK");
    const int hpRow = intOf(base, "HP");
    // Adds only the difference between the table values of the new and old level, which keeps
    // whatever the card had beyond the table: 130 attack with table values going from 100 to 120
    // becomes 150. Between two levels of 29 or more the difference is 0.
    card["atk"] = intOf(card, "atk") + levelValue(world, "atk", atkRow, std::min(level, kLastLevel)) -
                  levelValue(world, "atk", atkRow, std::min(levelBefore, kLastLevel));
    card["hp"] = intOf(card, "hp") + levelValue(world, "hp", hpRow, std::min(level, kLastLevel)) -
                 levelValue(world, "hp", hpRow, std::min(levelBefore, kLastLevel));
}

// A world seeded without the tables (the built-in seed): two materials make one level.
void growWithoutTables(Json::Value& card, int materials) {
    constexpr int kExpPerLevel = 100;
    // Whole levels only; an odd material is shown as half of the next need. Five materials take a
    // level 1 card to level 3, with neededExp 300 and exp 150, and add 20 attack and 40 HP.
    const int gained = materials / 2;
    const int level = intOf(card, "level", 1) + gained;
    card["level"] = level;
    card["neededExp"] = kExpPerLevel * level;
    card["exp"] = materials % 2 == 0 ? 0 : kExpPerLevel * level / 2;
    card["atk"] = intOf(card, "atk") + 10 * gained;
    card["hp"] = intOf(card, "hp") + 20 * gained;
}

// Validates the main card, every material and the cost first, then removes the materials, and only
// then grows the main card and takes the money. A refusal leaves cards and money as they were.
std::string enhance(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const std::string mainKey = form.get("goanftlfgdj_mainCardKey");
    if (!holdings.card(mainKey)) return Envelope::error(kWorldRefused);
    std::vector<std::string> materials;
    for (int i = 1; i <= kMaxMaterials; ++i) {
        const std::string key = form.get("goanftlfgdj_subCardKey" + std::to_string(i));
        // The first empty field ends the list, so materials after a gap are not read.
        if (key.empty()) break;
        const bool repeated = std::find(materials.begin(), materials.end(), key) != materials.end();
        // The main card cannot feed itself, and a key given twice would count its experience and
        // price twice.
        if (key == mainKey || repeated || !holdings.card(key) || isLeader(holdings, key))
            return Envelope::error(kWorldRefused);
        materials.push_back(key);
    }
    if (materials.empty()) return Envelope::error(kWorldRefused);
    const bool tables = !master(world).isNull();
    int gained = 0;
    int cost = tables ? 0 : kPricePerMaterialWithoutTables * static_cast<int>(materials.size());
    for (const std::string& key : materials) {
        // Without tables the flat price set above stands: three materials cost 150, and
        // growWithoutTables needs their number alone.
        if (!tables) break;
        const Json::Value& base = masterCard(world, intOf(*holdings.card(key), "cardId"));
        // EX_INGRE is not the experience itself but the key under which enhanceExp lists it.
        gained +=
            intOf(memberOf(master(world), "enhanceExp"), std::to_string(intOf(base, "EX_INGRE")).c_str());
        cost += intOf(base, "ENH_PRICE");
    }
    if (money(world) < cost) return Envelope::error(kWorldRefused);
    Json::Value subCards(Json::arrayValue);
    for (const std::string& key : materials) {
        holdings.removeCard(key);
        subCards.append(key);
    }
    // Looked up again after the removals, since they change the card list and a pointer taken
    // earlier might no longer lead to this card.
    Json::Value* main = holdings.card(mainKey);
    if (tables)
        addExperience(world, *main, masterCard(world, intOf(*main, "cardId")), gained);
    else
        growWithoutTables(*main, static_cast<int>(materials.size()));
    world.profile["money"] = money(world) - cost;
    Json::Value data(Json::objectValue);
    data["mainCard"] = *main;
    data["subCardIdList"] = subCards;
    data["money"] = money(world);
    return Envelope::ok(data);
}

// --- evolution ------------------------------------------------------------------------------------------

// The card whose evolution ingredients are the pair, in either order; 0 for none.
int evolutionOf(WorldState& world, int id1, int id2) {
    const Json::Value& cards = master(world)["cards"];
    for (const std::string& name : cards.getMemberNames()) {
        const int a = intOf(cards[name], "INV_1A");
        const int b = intOf(cards[name], "INV_1B");
        // A card without ingredients reads as 0 and is skipped, or it would match a pair whose ids
        // are missing. When several cards name the same pair, the first in the table's key order
        // wins.
        if (a != 0 && ((a == id1 && b == id2) || (a == id2 && b == id1))) return std::stoi(name);
    }
    return 0;
}

// The new card takes a part of both cards' attack and HP.
void inherit(Json::Value& card, const Json::Value& first, const Json::Value& second) {
    // The two values are added before the percentage is taken and the fraction dropped: 125 and
    // 137 give 262, so 26, where separate shares would give 12 and 13, so 25. The share is stored
    // beside the card's own attack and does not raise it.
    card["atkInherited"] = (intOf(first, "atk") + intOf(second, "atk")) * kInheritedPercent / 100;
    card["hpInherited"] = (intOf(first, "hp") + intOf(second, "hp")) * kInheritedPercent / 100;
}

std::string evolve(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    std::string key1;
    std::string key2;
    if (!takePair(world, form, holdings, key1, key2)) return Envelope::error(kWorldRefused);
    const int id1 = intOf(*holdings.card(key1), "cardId");
    const int id2 = intOf(*holdings.card(key2), "cardId");
    const int result = evolutionOf(world, id1, id2);
    // The price is the sum of what the two ingredients ask; the resulting card's own INV_PRICE
    // plays no part.
    const int cost = intOf(masterCard(world, id1), "INV_PRICE") + intOf(masterCard(world, id2), "INV_PRICE");
    if (result == 0 || money(world) < cost) return Envelope::error(kWorldRefused);
    // Built while both ingredients are still owned, because inherit reads their attack and HP;
    // they are removed right after.
    Json::Value card = newCard(world, newCardKey(world), result);
    inherit(card, *holdings.card(key1), *holdings.card(key2));
    holdings.removeCard(key1);
    holdings.removeCard(key2);
    appendCard(world, card);
    world.profile["money"] = money(world) - cost;
    Json::Value data = pairReply(key1, key2, card);
    data["money"] = money(world);
    return Envelope::ok(data);
}

// --- limit break ----------------------------------------------------------------------------------------

std::string beyondTable(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["superEvolve"] = memberOf(master(world), "superEvolve");
    // The reply carries an array even when the seed has no such table.
    if (!data["superEvolve"].isArray()) data["superEvolve"] = Json::Value(Json::arrayValue);
    return Envelope::ok(data);
}

// A row fits when either of its two types matches. The pointer leads into the master tables and
// holds while they stay unchanged; null means no row fits.
const Json::Value* beyondRowOf(WorldState& world, int beyondType) {
    for (const Json::Value& row : master(world)["superEvolve"])
        if (intOf(row, "type01") == beyondType || intOf(row, "type02") == beyondType) return &row;
    return nullptr;
}

// The first card of the type, of the class when one has it.
int cardOfType(WorldState& world, int type, int cardClass) {
    // A card of the right type and class is returned at once, in the table's key order. Otherwise
    // the lowest id of the type is kept, compared as a number because the keys sort as text, with
    // "10" before "9". 0 means the type has no card.
    const Json::Value& cards = master(world)["cards"];
    int fallback = 0;
    for (const std::string& name : cards.getMemberNames()) {
        if (intOf(cards[name], "C_TYPE") != type) continue;
        const int id = std::stoi(name);
        if (intOf(cards[name], "CLASS") == cardClass) return id;
        if (fallback == 0 || id < fallback) fallback = id;
    }
    return fallback;
}

std::string superEvolve(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    std::string key1;
    std::string key2;
    if (!takePair(world, form, holdings, key1, key2)) return Envelope::error(kWorldRefused);
    const Json::Value& base1 = masterCard(world, intOf(*holdings.card(key1), "cardId"));
    const Json::Value& base2 = masterCard(world, intOf(*holdings.card(key2), "cardId"));
    const Json::Value* row = beyondRowOf(world, intOf(base1, "D_PROBA"));
    // Both cards must share the same D_PROBA, and the level demand is put on the first card alone,
    // so the order of the keys matters here.
    if (!row || intOf(base2, "D_PROBA") != intOf(base1, "D_PROBA") ||
        intOf(*holdings.card(key1), "level") < intOf(*row, "minLv"))
        return Envelope::error(kWorldRefused);
    // A reference into the profile: the checks read it, the deduction writes through it, and the
    // reply sends the reduced counts.
    Json::Value& stones = world.profile["mixStone"];
    // All four colours are checked before one is spent; otherwise a shortage in yellow would come
    // after red had already been taken.
    for (int colour = 0; colour < 4; ++colour) {
        if (intOf(stones, kStoneColours[colour]) < intOf(*row, kStoneNeeds[colour]))
            return Envelope::error(kWorldRefused);
    }
    // Settled before the stones are spent, so a table row that leads to no card costs the player
    // nothing.
    const int result = cardOfType(world, intOf(*row, "resultType"), intOf(base1, "CLASS"));
    if (result == 0) return Envelope::error(kWorldRefused);
    for (int colour = 0; colour < 4; ++colour) {
        stones[kStoneColours[colour]] =
            intOf(stones, kStoneColours[colour]) - intOf(*row, kStoneNeeds[colour]);
    }
    Json::Value card = newCard(world, newCardKey(world), result);
    inherit(card, *holdings.card(key1), *holdings.card(key2));
    holdings.removeCard(key1);
    holdings.removeCard(key2);
    appendCard(world, card);
    Json::Value data = pairReply(key1, key2, card);
    data["mixStone"] = stones;
    // Limit break takes stones and no money, so this is the unchanged balance.
    data["money"] = money(world);
    return Envelope::ok(data);
}

// --- composition ----------------------------------------------------------------------------------------

std::string mixTable(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value& table = memberOf(master(world), "mixTable");
    return Envelope::ok(table.isObject() ? table : Json::Value(Json::objectValue));
}

// The material kind of a card (0 to 6), or -1 when it counts nothing.
int mixKindOf(const Json::Value& base) {
    // INVO counts on from a start set by the type: type 1 with INVO 1 to 4 gives kinds 0 to 3,
    // type 2 with INVO 1 gives 4, and type 3 with INVO 1 or 2 gives 5 or 6.
    const int involve = intOf(base, "INVO");
    int kind = -1;
    switch (intOf(base, "C_TYPE")) {
        case 1:
            kind = involve - 1;
            break;
        case 2:
            kind = involve + 3;
            break;
        case 3:
            kind = involve + 4;
            break;
        default:
            break;
    }
    // Keeps the result a valid index into kMixKinds: type 3 with INVO 3 would give 7 and becomes
    // -1.
    return kind >= 0 && kind < kGradeCount ? kind : -1;
}

int mixPoint(const Json::Value& table, int row, int kind) {
    // As mixCards uses them, row 0 holds a kind's base points, row 1 its points per level and row
    // 2 its price. A kind of -1 gives 0 for all three, so such a card adds neither points nor
    // cost.
    return kind < 0 ? 0 : intOf(memberOf(table, "mixPointTable")[row], kMixKinds[kind]);
}

std::string mixCards(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    std::string key1;
    std::string key2;
    if (!takePair(world, form, holdings, key1, key2)) return Envelope::error(kWorldRefused);
    const int stonesUsed = form.getInt("goanftlfgdj_mixstone", 0);
    const int stonesOwned = intOf(world.profile, "_mixStoneDeprecated");
    // Between 0 and 3 stones may be added, and no more than the player owns. They come from a
    // separate count, not from the four colours.
    if (stonesUsed < 0 || stonesUsed > 3 || stonesUsed > stonesOwned) return Envelope::error(kWorldRefused);
    const Json::Value& table = memberOf(master(world), "mixTable");
    int total = stonesUsed * intOf(table, "mixStoneValue");
    int cost = 0;
    for (const std::string* key : {&key1, &key2}) {
        const Json::Value& owned = *holdings.card(*key);
        const int kind = mixKindOf(masterCard(world, intOf(owned, "cardId")));
        // Two stones worth 50 give 100. With a base of 20 and 3 per level, a level 10 card adds 50
        // and a level 5 card 35, for a total of 185.
        total += mixPoint(table, 0, kind) + intOf(owned, "level") * mixPoint(table, 1, kind);
        cost += mixPoint(table, 2, kind);
    }
    if (money(world) < cost) return Envelope::error(kWorldRefused);
    const Json::Value& grades = memberOf(table, "mixGradeTable");
    const Json::Value* band = nullptr;
    // Stops at the first band whose upper limit reaches the total: with limits of 50, 100 and 200,
    // a total of 185 takes the third, at position 7. If none reaches it, the band stays at the
    // last position.
    for (int position : kGradePositions) {
        band = &grades[position];
        if (intOf(*band, "point_max") >= total) break;
    }
    if (!band) return Envelope::error(kWorldRefused);
    // The limits keep the grade within the eleven entries of kTypeOfCardGrade. Raising high to at
    // least low makes the width 1 or more, so the remainder below never divides by zero.
    const int low = std::clamp(intOf(*band, "card_min"), 0, 10);
    const int high = std::clamp(intOf(*band, "card_max"), low, 10);
    // The world picks within the band by the total, so a replay gives the same card.
    const int cardGrade = low + total % (high - low + 1);
    const int result = cardOfType(world, kTypeOfCardGrade[static_cast<std::size_t>(cardGrade)], 0);
    if (result == 0) return Envelope::error(kWorldRefused);
    Json::Value card = newCard(world, newCardKey(world), result);
    holdings.removeCard(key1);
    holdings.removeCard(key2);
    appendCard(world, card);
    world.profile["money"] = money(world) - cost;
    world.profile["_mixStoneDeprecated"] = stonesOwned - stonesUsed;
    Json::Value data = pairReply(key1, key2, card);
    data["money"] = money(world);
    data["mixStone"] = world.profile["mixStone"];
    data["_mixStoneDeprecated"] = stonesOwned - stonesUsed;
    return Envelope::ok(data);
}

}  // namespace

// Connects the handlers to their paths and decides what is saved. The tables and the key counter
// share one part of the world, so save and load have to separate them and join them again.
WorldModule cardGrowthModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path("fusion", "fusion_card"), enhance},
                     {WorldModule::path("fusion", "fusion_evolve"), evolve},
                     {WorldModule::path("fusion", "fusion_getSuperEvolveTable"), beyondTable},
                     {WorldModule::path("fusion", "fusion_superEvolve"), superEvolve},
                     {WorldModule::path("fusion", "fusion_getmixtable"), mixTable},
                     {WorldModule::path("fusion", "fusion_mixcards"), mixCards}};
    // The stones the limit break and the composition spend, as the user data counts them.
    module.addToUserInfos = [](WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
        data["_mixStoneDeprecated"] = intOf(world.profile, "_mixStoneDeprecated");
        const Json::Value& stones = memberOf(world.profile, "mixStone");
        // Sent only when the profile holds the colours as an object; otherwise the member is left
        // as it was.
        if (stones.isObject()) data["mixStone"] = stones;
    };
    // The master tables come from the seed each run; only the key counter is the player's.
    module.save = [](const WorldState& world) {
        // Works on a copy, so leaving out the tables does not take them from the running world.
        Json::Value part =
            world.parts.isMember(kModule) ? world.parts[kModule] : Json::Value(Json::objectValue);
        part.removeMember("master");
        return part;
    };
    module.load = [](WorldState& world, const Json::Value& part, std::string& /*error*/) {
        // Has to be a copy: the saved part overwrites the same place in the next step, and a
        // reference would lose the tables. A saved part that is not an object is replaced by an
        // empty one, and card keys then count from 1.
        const Json::Value tables = world.part(kModule)["master"];
        Json::Value& kept = world.part(kModule);
        kept = part.isObject() ? part : Json::Value(Json::objectValue);
        kept["master"] = tables;
        return true;
    };
    return module;
}

}  // namespace krvserver

// The card trades between the player and the seeded friends: the player's three slots, the cards the
// friends put up, offers either side holds and the results the player confirms. The world holds what
// an offer puts up (gold and gems leave at once, a card is marked as traded) until it is accepted,
// withdrawn or confirmed, so every call moves things on both sides.
#include <algorithm>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Clients number the slots 1 to 3, while the stored arrays are indexed 0 to 2; slotOf converts.
constexpr int kSlots = 3;
constexpr int kMaxRequests = 3;
// The kind codes for what an offer puts up. They decide how "itemValue" or "myValue" is read: a
// card key for a card, an amount for gold or gems.
constexpr int kCardOffer = 1;
constexpr int kGoldOffer = 3;
constexpr int kGemOffer = 5;
// Counted in bytes, since it cuts a std::string; text in a multi-byte encoding fits fewer
// characters.
constexpr std::size_t kMessageLength = 120;
// A card seated in one of these parties can't be put up or offered; see inParty.
constexpr const char* kParties[] = {"questParty", "hellgateParty", "battleParty"};

int intIn(const Json::Value& record, const char* name) {
    const Json::Value& value = memberOf(record, name);
    return value.isInt() ? value.asInt() : 0;
}

std::string textIn(const Json::Value& record, const char* name) {
    const Json::Value& value = memberOf(record, name);
    return value.isString() ? value.asString() : "";
}

// Creates the list when it is missing and replaces a member of another kind. The reference points
// into the part itself, so what the caller appends is stored directly.
Json::Value& listIn(Json::Value& part, const char* name) {
    Json::Value& list = part[name];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    return list;
}

Json::Value friendCard(const char* frCode, const char* nick, int pos, int cardId, const char* msg) {
    Json::Value card(Json::objectValue);
    card["frCode"] = frCode;
    card["nick"] = nick;
    card["pos"] = pos;
    card["cardId"] = cardId;
    // The friend code and position together make the key, such as "tc-friend-0003-2" for the
    // second card of that friend.
    card["card"] = std::string("tc-") + frCode + "-" + std::to_string(pos);
    card["msg"] = msg;
    return card;
}

// An offer made to the player. The value is an amount for gold and gems and a card key for a card,
// and cardId is 0 when no card is offered.
Json::Value offer(int seq, const char* code, const char* nick, int type, const Json::Value& value,
                  int cardId) {
    Json::Value record(Json::objectValue);
    record["seq"] = seq;
    record["friendCode"] = code;
    record["friendNick"] = nick;
    record["itemType"] = type;
    record["itemValue"] = value;
    record["itemCardId"] = cardId;
    // The friend's side gets its own number, 100 above the player's: offer 1 has friendSeq 101.
    // request numbers its records the same way.
    record["friendSeq"] = seq + 100;
    return record;
}

// A finished offer of the player's, where "my..." is what was given and "item..." the card asked
// for. A resultType of 1 means the offer was taken; the confirm calls treat anything else as
// turned down.
Json::Value result(int seq, const char* code, const char* nick, int myType, int myValue, int askedCardId,
                   int resultType) {
    Json::Value record(Json::objectValue);
    record["seq"] = seq;
    record["friendCode"] = code;
    record["friendNick"] = nick;
    record["myType"] = myType;
    record["myValue"] = myValue;
    record["myCardId"] = 0;
    record["itemType"] = kCardOffer;
    record["itemValue"] = "tr-" + std::to_string(seq);
    record["itemCardId"] = askedCardId;
    record["resultType"] = resultType;
    return record;
}

// The first trade call finds the friends' cards put up, one card of the player's on offer with two
// offers for it, and two finished offers of the player's (one taken, one turned down).
void seed(WorldState& world, Json::Value& part) {
    // Marks the part as seeded, so tradePart doesn't fill it again and bring back offers already
    // dealt with.
    part["seeded"] = true;
    // Starts above the numbers 1 to 4 used by the seeded offers and results, so new records don't
    // share a number with them.
    part["nextSeq"] = 20;
    Json::Value& friends = listIn(part, "friendCards");
    friends.append(friendCard("friend-0001", "Aria", 1, 21, "Looking for a water card."));
    friends.append(friendCard("friend-0003", "Cleo", 1, 10, "Gold or gems, make an offer!"));
    friends.append(friendCard("friend-0003", "Cleo", 2, 16, "Spare copy."));
    friends.append(friendCard("friend-0006", "Fenn", 1, 23, "Only a fair trade."));
    Json::Value slots(Json::arrayValue);
    Json::Value messages(Json::arrayValue);
    const std::string upKey = "c0038";
    Holdings holdings(world);
    const Json::Value* upCard = holdings.card(upKey);
    // If the player doesn't hold this card, the first slot starts empty and no offers are seeded,
    // since they would refer to a card that isn't there.
    slots.append(upCard ? upKey : "");
    messages.append(upCard ? "Anyone need this one?" : "");
    // The remaining slots are filled with empty strings, so slots and messages both have three
    // entries and share the same index.
    for (int slot = 1; slot < kSlots; ++slot) {
        slots.append("");
        messages.append("");
    }
    part["slots"] = slots;
    part["messages"] = messages;
    Json::Value& received = listIn(part, "received");
    if (upCard) {
        const int upId = intIn(*upCard, "cardId");
        Json::Value gems = offer(1, "friend-0002", "Bram", kGemOffer, 40, 0);
        Json::Value card = offer(2, "friend-0005", "Egon", kCardOffer, "tc-friend-0005-gift", 16);
        // Ties both offers to the card on show. "myCard" is the field accept and remove compare to
        // find every offer for one card; "pos" counts from 1, so it names slot index 0.
        for (Json::Value* record : {&gems, &card}) {
            (*record)["myCard"] = upKey;
            (*record)["myCardId"] = upId;
            (*record)["pos"] = 1;
            received.append(*record);
        }
    }
    Json::Value& results = listIn(part, "results");
    // The player gave 800 gold for card 22 and the offer was taken, so confirming it brings the
    // card.
    results.append(result(3, "friend-0004", "Dara", kGoldOffer, 800, 22, 1));
    // The player gave 25 gems for card 11 and was turned down, so confirming it brings the gems
    // back.
    results.append(result(4, "friend-0007", "Gail", kGemOffer, 25, 11, 0));
    listIn(part, "requests");
}

// The way into the stored trades for every handler here. Going to world.part directly could find
// the lists and slots not yet filled.
Json::Value& tradePart(WorldState& world) {
    Json::Value& part = world.part("trade");
    if (!memberOf(part, "seeded").asBool()) seed(world, part);
    return part;
}

// One counter numbers both the player's requests and the keys of received cards, so "tr-20" and a
// request numbered 20 can't both be made. A missing or non-positive counter restarts at 20.
int nextSeq(Json::Value& part) {
    const int seq = intIn(part, "nextSeq") > 0 ? intIn(part, "nextSeq") : 20;
    part["nextSeq"] = seq + 1;
    return seq;
}

int holding(WorldState& world, const char* name) {
    return intIn(world.profile, name);
}

void addHolding(WorldState& world, const char* name, int amount) {
    // Adds in a wider type so the sum can't overflow an int, then keeps it from 0 to 2000000000:
    // 1999999900 plus 800 is stored as 2000000000. Amounts to be taken are passed as negatives.
    const long long total = static_cast<long long>(holding(world, name)) + amount;
    world.profile[name] = static_cast<int>(std::clamp<long long>(total, 0, 2000000000));
}

// The profile calls the gems "cash", the reply calls them "gem".
void totals(WorldState& world, Json::Value& data) {
    data["money"] = holding(world, "money");
    data["gem"] = holding(world, "cash");
}

// The mark holds a card while it is on show or part of an offer, and tradable refuses a marked
// card, so the same card can't be promised twice. A key the player doesn't hold is ignored.
void markTraded(WorldState& world, const std::string& key, bool traded) {
    if (Json::Value* card = Holdings(world).card(key)) (*card)["trade"] = traded;
}

bool inParty(WorldState& world, const std::string& key) {
    Holdings holdings(world);
    // seatOf gives a seat index of 0 or more when the card sits in that party, so a negative
    // answer means it doesn't.
    return std::any_of(std::begin(kParties), std::end(kParties),
                       [&](const char* party) { return holdings.seatOf(party, key) >= 0; });
}

// A card the player may put up or offer: held, in no party and not already on offer.
bool tradable(WorldState& world, const std::string& key) {
    const Json::Value* card = Holdings(world).card(key);
    return card != nullptr && !memberOf(*card, "trade").asBool() && !inParty(world, key);
}

// Makes a level 1 card whose figures follow from its id alone: id 22 gets atk 320, hp 740 and
// force 5.
Json::Value receivedCard(const std::string& key, int cardId) {
    Json::Value card(Json::objectValue);
    card["key"] = key;
    card["cardId"] = cardId;
    card["level"] = 1;
    card["exp"] = 0;
    card["neededExp"] = 100;
    card["price"] = 150;
    card["atk"] = 100 + 10 * cardId;
    card["hp"] = 300 + 20 * cardId;
    card["force"] = 3 + cardId % 5;
    card["trade"] = false;
    return card;
}

// Appends the record as it stands, so the caller must have given it a key that isn't in use.
void grantCard(WorldState& world, const Json::Value& card) {
    Json::Value& list = world.cards["cardList"];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    list.append(card);
}

// Takes the first record of the list with this seq out of it; null value when none has it.
Json::Value takeBySeq(Json::Value& list, int seq) {
    // Rebuilds the list without the record and keeps the order of the rest. The record comes back
    // as a copy, so it stays usable after the list is replaced.
    Json::Value kept(Json::arrayValue);
    Json::Value taken;
    for (const Json::Value& record : list) {
        if (taken.isNull() && intIn(record, "seq") == seq)
            taken = record;
        else
            kept.append(record);
    }
    list = kept;
    return taken;
}

// What a held offer of the player's gave up comes back.
void giveBack(WorldState& world, int type, const Json::Value& value) {
    // The type and the kind of value must agree, otherwise nothing is returned. Gold and gems had
    // left the profile and are added again; a card never left the list, so it only loses its mark.
    if (type == kGoldOffer && value.isInt()) addHolding(world, "money", value.asInt());
    if (type == kGemOffer && value.isInt()) addHolding(world, "cash", value.asInt());
    if (type == kCardOffer && value.isString()) markTraded(world, value.asString(), false);
}

// An empty string stands for a free slot, and also for a missing list or an entry that isn't text.
// The slot must not be negative, so callers check the result of slotOf first.
std::string slotKey(const Json::Value& slots, int slot) {
    const Json::Value& key = slots.isArray() ? slots[slot] : Json::Value::nullSingleton();
    return key.isString() ? key.asString() : "";
}

// Turns the client's positions 1 to 3 into indexes 0 to 2. Anything else, such as 0 or 4, gives
// -1.
int slotOf(const FormBody& form) {
    const int pos = form.getInt("goanftlfgdj_pos");
    return pos >= 1 && pos <= kSlots ? pos - 1 : -1;
}

std::string listReply(const Json::Value& list) {
    Json::Value data(Json::objectValue);
    data["tradeList"] = list.isArray() ? list : Json::Value(Json::arrayValue);
    return Envelope::ok(data);
}

// Opens each handler: leaves it with the session error if no account matches, otherwise declares
// part for the code that follows. It relies on parameters called world and form, and expands to
// more than one statement, so it can't be the body of an if without braces.
#define TRADE_SESSION()                                                              \
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired); \
    Json::Value& part = tradePart(world)

std::string myList(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    Json::Value mine(Json::objectValue);
    mine["slot"] = part["slots"];
    mine["msg"] = part["messages"];
    // The client gets only the number of open offers here; the records themselves come from the
    // accept and request lists.
    mine["acceptCount"] = listIn(part, "received").size();
    mine["requestCount"] = listIn(part, "requests").size();
    Json::Value data(Json::objectValue);
    data["tradeList"] = mine;
    return Envelope::ok(data);
}

std::string acceptList(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    return listReply(listIn(part, "received"));
}

std::string friendList(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    return listReply(listIn(part, "friendCards"));
}

std::string requestList(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    return listReply(listIn(part, "requests"));
}

std::string resultList(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    return listReply(listIn(part, "results"));
}

std::string add(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    const int slot = slotOf(form);
    const std::string key = form.get("goanftlfgdj_cardKey");
    Json::Value& slots = part["slots"];
    // The slot is tested first because slotKey must not see -1. The target slot also has to be
    // free, so a card on show isn't replaced and left marked with no slot.
    if (slot < 0 || !slots.isArray() || !slotKey(slots, slot).empty() || !tradable(world, key))
        return Envelope::error(kWorldRefused);
    slots[slot] = key;
    part["messages"][slot] = form.get("goanftlfgdj_msg").substr(0, kMessageLength);
    // From now on tradable refuses this card, both for another slot and for an offer to a friend.
    markTraded(world, key, true);
    Json::Value data(Json::objectValue);
    data["pos"] = slot + 1;
    data["cardKey"] = key;
    return Envelope::ok(data);
}

// Taking a card back turns down every offer made for it.
std::string remove(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    const int slot = slotOf(form);
    Json::Value& slots = part["slots"];
    // The key is copied before the slot is cleared, because the mark and the offers below are
    // looked up by it.
    const std::string key = slot >= 0 ? slotKey(slots, slot) : "";
    if (key.empty()) return Envelope::error(kWorldRefused);
    slots[slot] = "";
    part["messages"][slot] = "";
    markTraded(world, key, false);
    Json::Value kept(Json::arrayValue);
    // Keeps the offers made for the player's other cards; only records naming this key are
    // dropped.
    for (const Json::Value& record : listIn(part, "received"))
        if (textIn(record, "myCard") != key) kept.append(record);
    part["received"] = kept;
    Json::Value data(Json::objectValue);
    data["pos"] = slot + 1;
    return Envelope::ok(data);
}

// Positions count per friend, so code and position are both needed: friend-0003 has cards at 1 and
// 2. The pointer leads into the stored list and is good only until that list is changed.
const Json::Value* askedCard(Json::Value& part, const FormBody& form) {
    const std::string code = form.get("goanftlfgdj_friendCode");
    const int pos = form.getInt("goanftlfgdj_friendListPos");
    for (const Json::Value& card : listIn(part, "friendCards"))
        if (textIn(card, "frCode") == code && intIn(card, "pos") == pos) return &card;
    return nullptr;
}

// Copies the friend's card details into the record, so the request can be listed without looking
// the card up again. It takes the next number but doesn't store the record; the caller appends it.
Json::Value request(Json::Value& part, const Json::Value& asked, int type, const Json::Value& value,
                    int cardId) {
    Json::Value record(Json::objectValue);
    record["seq"] = nextSeq(part);
    record["friendCode"] = asked["frCode"];
    record["friendNick"] = asked["nick"];
    record["friendCard"] = asked["card"];
    record["friendCardId"] = asked["cardId"];
    record["friendPos"] = asked["pos"];
    record["itemType"] = type;
    record["itemValue"] = value;
    record["itemCardId"] = cardId;
    record["friendSeq"] = record["seq"].asInt() + 100;
    return record;
}

// An offer for a friend's card: the card asked for must be up and the player may hold three offers.
const Json::Value* offerTarget(Json::Value& part, const FormBody& form) {
    // Counts the offers still held: with three in the list the next is refused until one is
    // withdrawn.
    if (listIn(part, "requests").size() >= static_cast<Json::ArrayIndex>(kMaxRequests)) return nullptr;
    return askedCard(part, form);
}

std::string requestByCard(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    const Json::Value* asked = offerTarget(part, form);
    const std::string key = form.get("goanftlfgdj_cardKey");
    if (asked == nullptr || !tradable(world, key)) return Envelope::error(kWorldRefused);
    // The dereference relies on the tradable check just above, which has established that the card
    // is held.
    const int cardId = intIn(*Holdings(world).card(key), "cardId");
    listIn(part, "requests").append(request(part, *asked, kCardOffer, key, cardId));
    // The card stays in the player's list while the offer is open, and this mark is all that
    // reserves it; removeRequest clears it.
    markTraded(world, key, true);
    Json::Value data(Json::objectValue);
    data["cardKey"] = key;
    return Envelope::ok(data);
}

std::string requestByAmount(WorldState& world, const FormBody& form, int type) {
    TRADE_SESSION();
    const bool gems = type == kGemOffer;
    const Json::Value* asked = offerTarget(part, form);
    const int amount = form.getInt(gems ? "goanftlfgdj_gem" : "goanftlfgdj_money");
    const char* held = gems ? "cash" : "money";
    // The amount must be positive because it is negated below: a negative one would add to the
    // holding instead of taking from it.
    if (asked == nullptr || amount <= 0 || amount > holding(world, held))
        return Envelope::error(kWorldRefused);
    listIn(part, "requests").append(request(part, *asked, type, amount, 0));
    // The amount leaves the profile at once. With 1200 gold, an offer of 500 leaves 700, so a
    // second offer can't spend the same gold; giveBack restores it on withdrawal.
    addHolding(world, held, -amount);
    Json::Value data(Json::objectValue);
    data[gems ? "gem" : "money"] = holding(world, held);
    return Envelope::ok(data);
}

std::string requestByGem(WorldState& world, const FormBody& form) {
    return requestByAmount(world, form, kGemOffer);
}

std::string requestByMoney(WorldState& world, const FormBody& form) {
    return requestByAmount(world, form, kGoldOffer);
}

std::string removeRequest(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    const int seq = form.getInt("seqNum");
    // Taking the record out of the list before giving anything back means the same number finds
    // nothing a second time, so an offer is returned only once.
    const Json::Value taken = takeBySeq(listIn(part, "requests"), seq);
    if (taken.isNull()) return Envelope::error(kWorldRefused);
    giveBack(world, intIn(taken, "itemType"), taken["itemValue"]);
    Json::Value data(Json::objectValue);
    data["seq"] = seq;
    totals(world, data);
    return Envelope::ok(data);
}

// The player takes one offer for a card put up: the card goes, what was offered arrives, and the
// other offers for that card are turned down.
std::string accept(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    // The taken record is a copy, so its fields can still be read after the list of received
    // offers is rebuilt below.
    const Json::Value taken = takeBySeq(listIn(part, "received"), form.getInt("seqNum"));
    const std::string key = textIn(taken, "myCard");
    if (taken.isNull() || !Holdings(world).card(key)) return Envelope::error(kWorldRefused);
    Json::Value data(Json::objectValue);
    const int type = intIn(taken, "itemType");
    if (type == kCardOffer) {
        const Json::Value card =
            receivedCard("tr-" + std::to_string(nextSeq(part)), intIn(taken, "itemCardId"));
        grantCard(world, card);
        data["card"] = card;
    }
    // With the seeded gem offer, 40 gems are added here and the card offer for the same card
    // disappears in the filter below.
    if (type == kGoldOffer) addHolding(world, "money", intIn(taken, "itemValue"));
    if (type == kGemOffer) addHolding(world, "cash", intIn(taken, "itemValue"));
    Holdings(world).removeCard(key);
    Json::Value& slots = part["slots"];
    // Finds the slot by the card's key and clears it together with its message, so that it is free
    // for add again. The array test keeps the loop from running on anything else.
    for (Json::ArrayIndex slot = 0; slots.isArray() && slot < slots.size(); ++slot)
        if (slots[slot].isString() && slots[slot].asString() == key) {
            slots[slot] = "";
            part["messages"][slot] = "";
        }
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& record : listIn(part, "received"))
        if (textIn(record, "myCard") != key) kept.append(record);
    part["received"] = kept;
    data["cardKey"] = key;
    totals(world, data);
    return Envelope::ok(data);
}

std::string resultSuccessConfirm(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    const int seq = form.getInt("seqNum");
    const Json::Value taken = takeBySeq(listIn(part, "results"), seq);
    if (taken.isNull() || intIn(taken, "resultType") != 1) return Envelope::error(kWorldRefused);
    Json::Value data(Json::objectValue);
    data["seq"] = seq;
    // What the player gave left when the offer was made, so gold and gems aren't charged here.
    // Confirming result 3 adds card 22 and leaves the money as it is.
    const Json::Value card = receivedCard("tr-" + std::to_string(nextSeq(part)), intIn(taken, "itemCardId"));
    grantCard(world, card);
    data["card"] = card;
    // A card that was offered had stayed in the list with its mark, so this is where it leaves;
    // "oldCard" tells the client which one to drop.
    if (intIn(taken, "myType") == kCardOffer) {
        const std::string given = textIn(taken, "myCard");
        Holdings(world).removeCard(given);
        data["oldCard"] = given;
    }
    totals(world, data);
    return Envelope::ok(data);
}

std::string resultFailConfirm(WorldState& world, const FormBody& form) {
    TRADE_SESSION();
    const int seq = form.getInt("seqNum");
    const Json::Value taken = takeBySeq(listIn(part, "results"), seq);
    if (taken.isNull() || intIn(taken, "resultType") == 1) return Envelope::error(kWorldRefused);
    const int type = intIn(taken, "myType");
    // giveBack expects a key as text for a card and a number for gold or gems, and the record
    // keeps them in different fields. For result 4 this is 25, which goes back to the gems.
    const Json::Value given = type == kCardOffer ? Json::Value(textIn(taken, "myCard")) : taken["myValue"];
    giveBack(world, type, given);
    Json::Value data(Json::objectValue);
    data["seq"] = seq;
    if (type == kCardOffer) data["card"] = given;
    // Taken after the refund, so the reply already includes what came back.
    totals(world, data);
    return Envelope::ok(data);
}

#undef TRADE_SESSION

}  // namespace

WorldModule tradeModule() {
    WorldModule module;
    module.name = "trade";
    // The paths are written out in full, and each leads straight to its handler. The gem and money
    // requests have one each, since both end in requestByAmount with a different type.
    module.routes = {{"/trade_mylist", myList},
                     {"/trade_acceptlist", acceptList},
                     {"/trade_friendlist", friendList},
                     {"/trade_requestlist", requestList},
                     {"/trade_resultlist", resultList},
                     {"/trade_add", add},
                     {"/trade_remove", remove},
                     {"/trade_requestbycard", requestByCard},
                     {"/trade_requestbygem", requestByGem},
                     {"/trade_requestbymoney", requestByMoney},
                     {"/trade_removerequest", removeRequest},
                     {"/trade_accept", accept},
                     {"/trade_resultsuccessconfirm", resultSuccessConfirm},
                     {"/trade_resultfailconfirm", resultFailConfirm}};
    return module;
}

}  // namespace krvserver

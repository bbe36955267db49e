/*
 * Builds the JSON data object of a large log-in reply out of small builders, one for each kind of
 * record, which fullReply puts together. Values are computed from the record's index, so the same
 * sizes, tag and start time give the same reply and a test can work out what a record must hold.
 * Card keys and card ids follow fixed formulas that items, parties and friends reuse, which keeps
 * the references between the lists consistent. A change to a formula or constant therefore has to
 * be followed through to the builders that share it.
 */
#pragma once

#include <json/json.h>

#include <cstdio>
#include <string>

// A log-in data object as a long-played account receives it: hundreds of cards and items, both
// worlds' quests, full parties, friends, hell gates, rails and every counter. Records are numbered so a
// test can name them; tag sets the key prefix, so two replies share no key.
namespace rebuildfixture {

// The second world gets half of stagesPerWorld. Parties refer to card indexes up to 19, so their
// keys all exist in the card list only with 20 cards or more.
struct Sizes {
    int cards = 400;
    int items = 300;
    int stagesPerWorld = 120;
    int friends = 40;
};

// Master card ids 1..kCardIds and item ids kFirstItemId.. are used round-robin.
constexpr int kCardIds = 5;
// With three ids the items run through 10, 11 and 12.
constexpr int kFirstItemId = 10;
constexpr int kItemIds = 3;
constexpr int kWornEvery = 5;  // every fifth item is worn by a card
constexpr int kRails = 12;
constexpr int kRailLength = 20;
constexpr int kRailTypes = 60;

// Tag "A", kind "c" and index 12 give "A-c0012". The buffer holds 31 characters, so with
// four-digit indexes a tag may have up to 25; a longer one would lose digits and keys would no
// longer be unique.
inline std::string numbered(const std::string& tag, const char* kind, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s-%s%04d", tag.c_str(), kind, i);
    return text;
}
inline std::string cardKey(const std::string& tag, int i) {
    return numbered(tag, "c", i);
}
inline std::string itemKey(const std::string& tag, int i) {
    return numbered(tag, "i", i);
}

// Gives a list that is an array even when nothing is appended; a default Json::Value would be
// null.
inline Json::Value array() {
    return Json::Value(Json::arrayValue);
}

// Card 33 has seq 34, cardId 4, level 5 and atk 100 + 1221 % 900 = 421. The factors 37 and 53
// share no divisor with 900 and 1500, so atk values stay distinct for up to 900 cards and hp
// values for up to 1500.
inline Json::Value card(const std::string& tag, int i) {
    Json::Value card(Json::objectValue);
    card["seq"] = i + 1;
    card["key"] = cardKey(tag, i);
    card["cardId"] = 1 + i % kCardIds;
    card["level"] = 1 + i % 29;
    card["atk"] = 100 + (i * 37) % 900;
    card["def"] = 10 + i % 50;
    card["hp"] = 300 + (i * 53) % 1500;
    card["exp"] = i * 3;
    card["neededExp"] = 100 + i;
    card["price"] = 50 * (1 + i % 7);
    card["force"] = 5 + i % 40;
    card["trade"] = i % 11 == 0;
    // Every third card has a filled slot and the others lack the member altogether. As kItemIds is
    // also 3, the remainder here is 0 and the slot holds item id 10.
    if (i % 3 == 0) {
        Json::Value slot(Json::objectValue);
        slot["itemId"] = kFirstItemId + i % kItemIds;
        slot["atk"] = 20;
        slot["hp"] = 30;
        card["itemSlot1"] = slot;
    }
    card["b_skill"] = i % 4;
    return card;
}

inline Json::Value item(const std::string& tag, int i, int cards) {
    Json::Value item(Json::objectValue);
    item["seq"] = i + 1;
    item["key"] = itemKey(tag, i);
    item["itemId"] = kFirstItemId + i % kItemIds;
    item["grade"] = 1 + i % 5;
    // Runs in step with itemId: ids 10, 11 and 12 have classes 0, 1 and 2.
    item["itemClass"] = i % kItemIds;
    item["atk"] = 10 + (i * 7) % 200;
    item["hp"] = 20 + (i * 11) % 300;
    item["price"] = 30 + i;
    // Worn items point at a card that exists: with 400 cards item 5 names card 5, with 3 cards it
    // names card 2. Without cards the check on the count avoids a remainder by zero, and the key
    // is empty, as for unworn items.
    item["cardKey"] = i % kWornEvery == 0 && cards > 0 ? cardKey(tag, i % cards) : "";
    return item;
}

// The list sits one level down under its own name, so cards are found at
// data["cardList"]["cardList"].
inline Json::Value countedList(const char* name, const Json::Value& list, int maxCount) {
    Json::Value wrapper(Json::objectValue);
    wrapper[name] = list;
    wrapper["maxCount"] = maxCount;
    return wrapper;
}

// slots card keys from first on, leader first.
inline Json::Value party(const std::string& tag, int first, int slots, bool withIds) {
    Json::Value party(Json::objectValue);
    Json::Value keys = array();
    Json::Value ids = array();
    for (int s = 0; s < slots; ++s) {
        keys.append(cardKey(tag, first + s));
        // Same formula as cardId in card(), so each id matches the card whose key is at the same
        // position.
        ids.append(1 + (first + s) % kCardIds);
    }
    party["slot"] = keys;
    if (withIds) party["ids"] = ids;
    // Differs with the first index, which gives the three parties of the full reply 100, 104 and
    // 112.
    party["force"] = 100 + first;
    Json::Value wrapper(Json::objectValue);
    wrapper["party"] = party;
    return wrapper;
}

// Land, location and dungeon count on through the whole list, while stage restarts after 5. In
// world 1, s = 37 gives land 2, location 4, dungeon 8, stage 3 and stageId 1038. Ids of the two
// worlds stay apart as long as a world has no more than 1000 stages.
inline Json::Value questList(int world, int stages) {
    Json::Value list = array();
    for (int s = 0; s < stages; ++s) {
        Json::Value stage(Json::objectValue);
        stage["land"] = 1 + s / 30;
        stage["location"] = 1 + s / 10;
        stage["dungeon"] = 1 + s / 5;
        stage["stage"] = 1 + s % 5;
        stage["stageId"] = world * 1000 + s + 1;
        stage["exp"] = 10 + s;
        stage["stamina"] = 1 + s % 5;
        stage["item"] = array();
        // The id is a string here, not a number.
        stage["item"].append("101");
        stage["scene"] = 3;
        stage["clearCount"] = s % 4;
        list.append(stage);
    }
    Json::Value rewards = array();
    // One reward for each full ten stages: 120 stages give 12 with values 100 to 1200, and fewer
    // than ten give an empty list.
    for (int r = 0; r < stages / 10; ++r) {
        Json::Value reward(Json::objectValue);
        reward["clearType"] = 3;
        reward["clearValue"] = 100 * (r + 1);
        rewards.append(reward);
    }
    Json::Value quests(Json::objectValue);
    quests["questList"] = list;
    quests["localReward"] = rewards;
    quests["perfectClears"] = array();
    quests["perfectClears"].append(true);
    return quests;
}

inline Json::Value friendList(const std::string& tag, int count) {
    Json::Value friends = array();
    for (int f = 0; f < count; ++f) {
        Json::Value buddy(Json::objectValue);
        buddy["key"] = numbered(tag, "f", f);
        buddy["nick"] = "friend" + std::to_string(f);
        buddy["level"] = 1 + f;
        buddy["slot"] = array();
        // Four card ids that wrap after 5, so friend 3 shows 4, 5, 1, 2.
        for (int s = 0; s < 4; ++s) buddy["slot"].append(1 + (f + s) % kCardIds);
        buddy["didUseLike"] = f % 2 == 0;
        friends.append(buddy);
    }
    Json::Value wrapper(Json::objectValue);
    wrapper["friendList"] = friends;
    wrapper["likeAllTime"] = "2014-05-13 09:00:00";
    // Fixed, whatever the number of friends.
    wrapper["codeFriendCount"] = 2;
    return wrapper;
}

inline Json::Value hellgateList() {
    Json::Value groups = array();
    for (int g = 0; g < 3; ++g) {
        // The list is an array of arrays: three groups of five stages, with quest ids 100 to 104,
        // 200 to 204 and 300 to 304.
        Json::Value stages = array();
        for (int s = 0; s < 5; ++s) {
            Json::Value stage(Json::objectValue);
            stage["questId"] = (g + 1) * 100 + s;
            stage["state"] = s % 3;
            stage["money"] = 1000;
            stages.append(stage);
        }
        groups.append(stages);
    }
    Json::Value itemInfo = array();
    // One entry per group, in the same order, with item ids 10 to 12.
    for (int g = 0; g < 3; ++g) {
        Json::Value slot(Json::objectValue);
        slot["itemType"] = 2;
        slot["itemId"] = kFirstItemId + g;
        itemInfo.append(slot);
    }
    Json::Value wrapper(Json::objectValue);
    wrapper["list"] = groups;
    // Indexing a missing member of a Json::Value creates it, so timeInfo becomes an object without
    // being declared.
    wrapper["timeInfo"]["beginTime"] = "2014-05-13 08:00:00";
    wrapper["itemInfo"] = itemInfo;
    return wrapper;
}

inline Json::Value medal() {
    Json::Value list(Json::objectValue);
    list["slot"] = array();
    list["box"] = array();
    // Both lists have twelve entries: slot runs through 0 to 5 twice and box alternates between 0
    // and 1.
    for (int s = 0; s < 12; ++s) {
        list["slot"].append(s % 6);
        list["box"].append(s % 2);
    }
    list["boxCount"] = 3;
    list["normalEnvelope"] = 4;
    list["premiumEnvelope"] = 1;
    Json::Value wrapper(Json::objectValue);
    wrapper["medalList"] = list;
    return wrapper;
}

inline Json::Value attendance() {
    Json::Value info(Json::objectValue);
    info["beginYear"] = 2014;
    info["beginMonth"] = 5;
    info["beginDate"] = 1;
    info["totalDays"] = 7;
    info["rewardList"] = array();
    // The number of rewards matches totalDays above; the two have to be changed together.
    for (int d = 0; d < 7; ++d) {
        Json::Value reward(Json::objectValue);
        reward["type"] = 3;
        reward["value"] = 100 * (d + 1);
        info["rewardList"].append(reward);
    }
    Json::Value attendance(Json::objectValue);
    attendance["attendanceInfo"] = info;
    attendance["myAttendanceInfo"]["attendanceCount"] = 3;
    attendance["wine"]["count"] = 1;
    attendance["wine"]["total"] = 6;
    return attendance;
}

// The offset shifts all values. Since the caller passes the tag's length, tags "A" and "BB" give
// different rails, but "A" and "B" give the same ones.
inline Json::Value rails(int first) {
    Json::Value types = array();
    for (int t = 0; t < kRailTypes; ++t) types.append((first + t) % 4);
    Json::Value rails = array();
    for (int r = 0; r < kRails; ++r) {
        Json::Value rail = array();
        // A rail is as long as the range of values, so it holds 0 to 19 once each, turned by one
        // place from rail to rail.
        for (int c = 0; c < kRailLength; ++c) rail.append((first + r + c) % 20);
        rails.append(rail);
    }
    Json::Value both(Json::objectValue);
    both["railTypeList"] = types;
    both["railList"] = rails;
    return both;
}

inline Json::Value userInfo(const std::string& tag) {
    Json::Value info(Json::objectValue);
    info["key"] = tag + "-account";
    info["nick"] = "Mina";
    info["level"] = 57;
    info["exp"] = 12000;
    info["money"] = 987654;
    info["cash"] = 321;
    info["wine"] = 4;
    info["stamina"] = 40;
    info["maxStamina"] = 80;
    info["lastStaminaTime"] = "2014-05-13 09:59:00";
    info["leaderCard"] = 1;
    info["battleWin"] = 20;
    info["battleLose"] = 5;
    info["devilTicket"] = 9;  // the account's own parse overwrites the top-level counter
    return info;
}

inline Json::Value fullReply(const Sizes& sizes = {}, const std::string& tag = "A",
                             const std::string& startTime = "2014-05-13 10:00:00") {
    Json::Value data(Json::objectValue);
    Json::Value cards = array();
    for (int i = 0; i < sizes.cards; ++i) cards.append(card(tag, i));
    Json::Value items = array();
    // Takes the card count so that worn items refer to cards of this same reply.
    for (int i = 0; i < sizes.items; ++i) items.append(item(tag, i, sizes.cards));
    data["cardList"] = countedList("cardList", cards, sizes.cards + 100);
    data["itemList"] = countedList("itemList", items, sizes.items + 50);
    data["friendList"] = friendList(tag, sizes.friends);
    data["questList"] = questList(0, sizes.stagesPerWorld);
    // Stage ids start at 1001 here, and the default size gives 60 stages.
    data["questList_1"] = questList(1, sizes.stagesPerWorld / 2);
    data["medal"] = medal();
    // The parties take cards 0 to 3, 4 to 11 and 12 to 19, so no card is in two of them. The first
    // alone carries ids.
    data["questParty"] = party(tag, 0, 4, true);
    data["hellgateParty"] = party(tag, 4, 8, false);
    data["battleParty"] = party(tag, 12, 8, false);
    data["hellgateList"] = hellgateList();
    data["stone"]["list"]["slot"] = array();
    for (int s : {1, 0, 3, 0}) data["stone"]["list"]["slot"].append(s);
    data["stone"]["list"]["stone"] = array();
    for (int s : {1, 2, 2, 4}) data["stone"]["list"]["stone"].append(s);
    data["resourceVersion"] = 31;
    data["collection"]["troop"] = array();
    // Lists the same ids that the cards use, 1 to kCardIds.
    for (int id = 1; id <= kCardIds; ++id) data["collection"]["troop"].append(id);
    data["collection"]["monster"] = array();
    data["collection"]["monster"].append(501);
    data["boardNewCount"]["count"] = 4;
    data["attendance"] = attendance();
    data["presentCount"] = 2;
    data["missionCount"] = 3;
    Json::Value emblems = array();
    Json::Value set(Json::objectValue);
    set["key"] = 1;
    for (const char* c : {"c1", "c2", "c3", "c4"}) set[c] = 1;
    emblems.append(set);
    data["emblemRewardList"] = emblems;
    data["dailySurprise"] = true;
    data["raidOpenState"] = true;
    data["giftCount"] = 7;
    data["facebookEvent"] = array();
    // True at positions 0, 3, 6 and 9.
    for (int j = 0; j < 10; ++j) data["facebookEvent"].append(j % 3 == 0);
    data["openEvent"] = true;
    data["reviewEvent"] = true;
    data["questContinueGem"] = 8;
    const Json::Value railLists = rails(static_cast<int>(tag.size()));
    data["railTypeList"] = railLists["railTypeList"];
    data["railList"] = railLists["railList"];
    // Each counter gets its own value, 1 to 15 in list order, so a mix-up between two of them
    // shows. devilTicket gets 10 and userInfo carries 9, which tells the two sources apart. A name
    // put in the middle shifts the values after it.
    int counter = 1;
    for (const char* name :
         {"hellgateEnvelope", "rankingEnvelope", "superRandomBox", "platinumTicket", "goldTicket",
          "itemTicket", "battleWine", "newbattleCoin", "hellWine", "devilTicket", "devilFreeTicket",
          "_mixStoneDeprecated", "itemIncreaseTurn", "itemEmergencyPortion", "itemSkillBlock"}) {
        data[name] = counter++;
    }
    // Odd numbered keys are 1 and even ones 0.
    for (int k = 1; k <= 6; ++k) data["superRandomKey" + std::to_string(k)] = k % 2;
    data["worldboss_status"] = 1;
    data["worldboss_restart_time"] = "2014-05-13 12:00:00";
    data["mixStone"]["red"] = 5;
    data["mixStone"]["blue"] = 6;
    data["mixStone"]["yellow"] = 8;
    data["userInfo"] = userInfo(tag);
    data["startTime"] = startTime;
    data["maxLevel"] = 99;
    data["reqseq"] = 57;
    data["resip"] = "res.example";
    data["resport"] = 8080;
    data["onedayEvent"]["show"] = true;
    data["onedayEvent"]["version"] = 3;
    data["onedayEvent"]["type"] = 2;
    data["onedayEvent"]["value"] = 500;
    Json::Value effect(Json::objectValue);
    effect["key"] = 7;
    effect["type"] = 1;
    effect["parameter"] = 15;
    effect["cards"] = array();
    // append returns a reference to the new element, so the id is set inside the list.
    effect["cards"].append(Json::Value(Json::objectValue))["id"] = 1;
    data["setEffect"]["quest"] = array();
    // Stores a copy, so effect has to be complete by now.
    data["setEffect"]["quest"].append(effect);
    data["setEffect"]["battle"] = array();
    return data;
}

}  // namespace rebuildfixture

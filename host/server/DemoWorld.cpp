/*
 * Builds, runs and stores one in-memory demo world held in state_. The constructor gathers the
 * modules' routes into handlers_ and fills state_ with a built-in seed, over which seed() can lay
 * a world document. handle() finds the handler for a path, lets it work on state_ and then saves
 * if the serialized world differs from the last saved text. save() and load() convert between
 * state_ and one JSON document, and useSaveFile() ties that document to a path. Call seed() before
 * useSaveFile(), because seeding overwrites holdings that a load brought back.
 */
#include "host/server/DemoWorld.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/server/world/PartySets.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

struct SeedCard {
    const char* key;
    int cardId;
};

// The first three keys recur in the parties of seedBuiltIn(). party() finds cards by key, so a key
// renamed only here leaves its slot with id 0 and no force.
constexpr SeedCard kBuiltInCards[] = {{"card-0001", 1}, {"card-0002", 2}, {"card-0003", 3}, {"card-0004", 4}};
// These are the member names inside state_.parties. loadHoldings() refuses a document that lacks
// one of them, so a name added here makes saves without it fail to load.
constexpr const char* kPartyNames[] = {"questParty", "hellgateParty", "battleParty"};
constexpr int kStagesPerDungeon = 6;

// Derives a full record from key, id and level, so a seed can leave the rest out. Card 2 at level
// 1 gets neededExp 100, price 150, atk 120, hp 340 and force 3 + 2 % 5 = 5. For ids from 0 up,
// force stays between 3 and 7.
Json::Value card(const std::string& key, int cardId, int level) {
    Json::Value record(Json::objectValue);
    record["key"] = key;
    record["cardId"] = cardId;
    record["level"] = level;
    record["exp"] = 0;
    record["neededExp"] = 100 * level;
    record["price"] = 100 + 50 * level;
    record["atk"] = 100 + 10 * cardId;
    record["hp"] = 300 + 20 * cardId;
    record["force"] = 3 + cardId % 5;
    record["trade"] = false;
    return record;
}

// Puts the records beside their capacity. maxCount is only recorded: a longer list is not cut.
// loadHoldings() looks for "cardList" and "itemList" inside this wrapper.
Json::Value list(const char* member, const Json::Value& records, int maxCount) {
    Json::Value holder(Json::objectValue);
    holder[member] = records;
    holder["maxCount"] = maxCount;
    return holder;
}

// "land" is the world counted from 1 and "location" the land within it.
Json::Value quest(int world, int location, int stageId, int stage, int stamina, int clearCount) {
    Json::Value record(Json::objectValue);
    record["land"] = world + 1;
    record["location"] = location;
    record["dungeon"] = 1;
    record["stage"] = stage;
    record["stageId"] = stageId;
    record["exp"] = 10 * stage;
    record["stamina"] = stamina;
    record["item"] = Json::Value(Json::arrayValue);
    record["scene"] = 1;
    record["bg"] = 1;
    record["b2"] = 0;
    record["railSpace"] = 0;
    record["clearCount"] = clearCount;
    return record;
}

// A party reply member from its card keys; the ids and force come from the card list.
Json::Value party(const Json::Value& keys, const Json::Value& cards, bool withIds) {
    Json::Value slots(Json::arrayValue);
    Json::Value ids(Json::arrayValue);
    int force = 0;
    // Slots and ids get one entry per key, found or not, so the two arrays line up by index. With
    // the built-in cards, card-0001, card-0002 and card-0003 give ids 1, 2, 3 and force 4 + 5 + 6
    // = 15.
    for (const Json::Value& key : keys) {
        // A key that is not a string is treated like an empty one: id 0 and no force.
        const std::string text = key.isString() ? key.asString() : "";
        int id = 0;
        for (const Json::Value& owned : cards) {
            if (!text.empty() && owned["key"].asString() == text) {
                id = owned["cardId"].asInt();
                force += owned["force"].asInt();
            }
        }
        slots.append(text);
        ids.append(id);
    }
    Json::Value inner(Json::objectValue);
    inner["slot"] = slots;
    if (withIds) inner["ids"] = ids;
    inner["force"] = force;
    Json::Value holder(Json::objectValue);
    holder["party"] = inner;
    return holder;
}

Json::Value keys(std::initializer_list<const char*> names) {
    Json::Value out(Json::arrayValue);
    for (const char* name : names) out.append(name);
    return out;
}

// The object test comes first because JsonCpp does not allow a lookup by name on an array or a
// scalar. A missing member reads as null and gives the fallback, as does a number outside the int
// range.
int intOr(const Json::Value& object, const char* member, int fallback) {
    return object.isObject() && object[member].isInt() ? object[member].asInt() : fallback;
}

// saveIfChanged() compares this text to detect changes, so equal worlds must give equal text.
// JsonCpp keeps object members sorted by name, so the order in which they were set does not
// matter.
std::string writeDocument(const Json::Value& document) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, document) + "\n";
}

Json::Value saveHoldings(const WorldState& world) {
    Json::Value holdings(Json::objectValue);
    holdings["profile"] = world.profile;
    holdings["cards"] = world.cards;
    holdings["items"] = world.items;
    holdings["parties"] = world.parties;
    holdings["quests"] = Json::Value(Json::arrayValue);
    // The position in the array is the world index; loadHoldings() expects exactly two lists back,
    // in this order.
    for (const Json::Value& quests : world.quests) holdings["quests"].append(quests);
    return holdings;
}

// The holdings keep the reply's shapes, so only their outlines are checked here; the game reads
// every record as untrusted anyway.
bool loadHoldings(WorldState& world, const Json::Value& holdings, std::string& error) {
    const Json::Value& quests = memberOf(holdings, "quests");
    const bool whole = memberOf(holdings, "profile").isObject() &&
                       memberOf(memberOf(holdings, "cards"), "cardList").isArray() &&
                       memberOf(memberOf(holdings, "items"), "itemList").isArray() &&
                       memberOf(holdings, "parties").isObject() && quests.isArray() && quests.size() == 2 &&
                       quests[0].isArray() && quests[1].isArray();
    if (!whole) {
        error = "the holdings are missing";
        return false;
    }
    for (const char* name : kPartyNames) {
        // This is the nesting party() builds: the party's name, then "party", then "slot".
        if (!memberOf(memberOf(memberOf(holdings["parties"], name), "party"), "slot").isArray()) {
            error = std::string("the ") + name + " is missing";
            return false;
        }
    }
    // Assignment starts only after every check has passed, so a refused document changes none of
    // these fields.
    world.profile = holdings["profile"];
    world.cards = holdings["cards"];
    world.items = holdings["items"];
    world.parties = holdings["parties"];
    world.quests[0] = holdings["quests"][0];
    world.quests[1] = holdings["quests"][1];
    return true;
}

// A file that cannot be opened gives no value, while an empty file gives an empty text. Binary
// mode keeps the bytes as writeSaveFile() wrote them, which the later comparison with newly
// serialized text relies on.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DemoWorld::DemoWorld() : modules_(worldModules()) {
    for (const WorldModule& module : modules_) {
        // If two routes name the same path, the one met last wins, since the assignment overwrites
        // the earlier handler.
        for (const WorldModule::Route& route : module.routes) handlers_[route.path] = route.handler;
        // Kept in state_ rather than in this object, so the copy load() starts from carries them
        // along.
        if (module.addToUserInfos) state_.userInfosAdditions.push_back(module.addToUserInfos);
    }
    seedBuiltIn();
}

// Supplies the values that seed() leaves in place where a document is silent. In world 0, stage 1
// is cleared once and stage 2 is not, so firstOpenStage(0) returns stage 2 with monsters 3 and 4.
// World 1 has no stages, so firstOpenStage(1) returns nothing.
void DemoWorld::seedBuiltIn() {
    state_.accounts[kSeedAccountKey] = Account{kSeedAccountKey, "Demo", 5, "", ""};
    state_.primaryAccountKey = kSeedAccountKey;
    Json::Value& profile = state_.profile;
    profile = Json::Value(Json::objectValue);
    profile["money"] = 5000;
    profile["cash"] = 30;
    profile["wine"] = 2;
    profile["heart"] = 10;
    profile["maxFriend"] = 20;
    profile["stamina"] = 20;
    profile["maxStamina"] = 20;
    profile["battleGauge"] = 10;
    profile["maxBattleGauge"] = 10;
    profile["hellGauge"] = 5;
    profile["maxHellGauge"] = 5;
    profile["questForce"] = 30;
    profile["hellgateForce"] = 60;
    profile["battleForce"] = 60;
    Json::Value cards(Json::arrayValue);
    for (const SeedCard& seed : kBuiltInCards) cards.append(card(seed.key, seed.cardId, 1));
    state_.cards = list("cardList", cards, 100);
    Json::Value item(Json::objectValue);
    item["key"] = "item-0001";
    item["itemId"] = 1;
    Json::Value items(Json::arrayValue);
    items.append(item);
    state_.items = list("itemList", items, 50);
    const Json::Value four = keys({"card-0001", "card-0002", "card-0003", ""});
    const Json::Value eight = keys({"card-0001", "card-0002", "card-0003", "", "", "", "", ""});
    // Only the quest party carries ids; seed() keeps the same distinction by comparing the name.
    state_.parties["questParty"] = party(four, cards, true);
    state_.parties["hellgateParty"] = party(eight, cards, false);
    state_.parties["battleParty"] = party(eight, cards, false);
    state_.quests[0] = Json::Value(Json::arrayValue);
    state_.quests[0].append(quest(0, 1, 1, 1, 3, 1));
    state_.quests[0].append(quest(0, 1, 2, 2, 3, 0));
    state_.quests[1] = Json::Value(Json::arrayValue);
    state_.stageMonsters = {{1, {1, 2}}, {2, {3, 4}}};
}

bool DemoWorld::seed(const Json::Value& world) {
    if (!world.isObject()) return false;
    const Json::Value& account = world["account"];
    // Without a string accountKey the whole section is skipped, its profile values included. With
    // one, the account joins those already there, or replaces the one with the same key, and
    // becomes the primary account.
    if (account.isObject() && account["accountKey"].isString()) {
        const std::string key = account["accountKey"].asString();
        state_.accounts[key] = Account{key, account["nick"].asString(), intOr(account, "level", 1), "", ""};
        state_.primaryAccountKey = key;
        // Everything except the three members of the account record is a profile value. A "money"
        // of 900 replaces the built-in 5000, while profile members the document does not name
        // stay.
        for (const auto& name : account.getMemberNames()) {
            if (name != "accountKey" && name != "nick" && name != "level")
                state_.profile[name] = account[name];
        }
    }
    // The given list replaces the current cards as a whole, and entries without a string cardKey
    // are dropped. This has to run before the parties below, which take their ids and force from
    // state_.cards.
    if (world["cards"].isArray()) {
        Json::Value cards(Json::arrayValue);
        for (const Json::Value& owned : world["cards"]) {
            if (!owned.isObject() || !owned["cardKey"].isString()) continue;
            Json::Value record =
                card(owned["cardKey"].asString(), intOr(owned, "cardId", 0), intOr(owned, "level", 1));
            // The seed's own members win over the made-up ones.
            for (const auto& name : owned.getMemberNames())
                if (name != "cardKey") record[name] = owned[name];
            cards.append(record);
        }
        state_.cards = list("cardList", cards, intOr(world, "cardCapacity", 100));
    }
    // The master type codes the card calls pay stones by; kept with the world.
    if (world["cardTypes"].isObject()) state_.part("card")["cardTypes"] = world["cardTypes"];
    // The master values the growth calls answer from.
    if (world["cardGrowth"].isObject()) state_.part("cardGrowth")["master"] = world["cardGrowth"];
    // The master item values the item calls complete granted items from.
    if (world["itemMaster"].isObject()) state_.part("item")["master"] = world["itemMaster"];
    // The card sets the party calls name in force.
    PartySets::seed(state_, world["cardSets"]);
    // The friends the friend calls list and the boss stages borrow from.
    if (world["friends"].isArray()) state_.part("friend")["friends"] = world["friends"];
    if (world["items"].isArray()) {
        Json::Value items(Json::arrayValue);
        for (const Json::Value& owned : world["items"]) {
            if (!owned.isObject() || !owned["itemKey"].isString()) continue;
            Json::Value item(Json::objectValue);
            item["key"] = owned["itemKey"].asString();
            item["itemId"] = intOr(owned, "itemId", 0);
            // The item calls sell and equip by these.
            for (const char* name : {"itemClass", "atk", "hp", "price", "seq"})
                if (owned[name].isInt()) item[name] = owned[name];
            item["cardKey"] = owned["cardKey"].isString() ? owned["cardKey"].asString() : "";
            items.append(item);
        }
        state_.items = list("itemList", items, intOr(world, "itemCapacity", 50));
    }
    const Json::Value& parties = world["parties"];
    // A party that is not listed keeps its present value; a listed one is rebuilt against the
    // cards now in state_.
    for (const char* name : kPartyNames) {
        if (parties.isObject() && parties[name].isArray()) {
            state_.parties[name] =
                party(parties[name], state_.cards["cardList"], std::string(name) == "questParty");
        }
    }
    if (world["quests"].isArray()) {
        for (const Json::Value& questWorld : world["quests"]) {
            // A missing or non-integer world becomes -1 and fails the range test below, so only
            // indexes 0 and 1 reach state_.quests.
            const int index = intOr(questWorld, "world", -1);
            if (index < 0 || index > 1 || !questWorld["lands"].isArray()) continue;
            // The list starts empty for each entry, so when a document names the same world twice
            // the later entry's stages remain.
            state_.quests[index] = Json::Value(Json::arrayValue);
            int location = 0;
            for (const Json::Value& land : questWorld["lands"]) {
                // Counted before the shape test, so a malformed land still uses up its number and
                // the lands after it keep their location.
                ++location;
                if (!land.isObject() || !land["stages"].isArray()) continue;
                // Restarts with each land. Positions 0 to 5 become stages 1 to 6, and position 6
                // becomes stage 1 again.
                int position = 0;
                for (const Json::Value& entry : land["stages"]) {
                    const int clears =
                        entry.isObject() && entry["cleared"].isBool() && entry["cleared"].asBool() ? 1 : 0;
                    const int stageId = intOr(entry, "stageId", 0);
                    // Six stages a dungeon, the sixth its boss.
                    const int stage = position++ % kStagesPerDungeon + 1;
                    // append() returns a reference to the stored record, so the members added
                    // below land in the list itself. The reference is used only until the next
                    // append.
                    Json::Value& record = state_.quests[index].append(
                        quest(index, location, stageId, stage, intOr(entry, "stamina", 3), clears));
                    // The reward codes the stage list shows and a first clear grants.
                    if (entry.isObject() && entry["item"].isArray()) record["item"] = entry["item"];
                    if (entry.isObject() && entry["battle"].isObject())
                        state_.stageBattles[stageId] = entry["battle"];
                    // The lookup may find monsters of the built-in seed or of an earlier entry
                    // with the same stageId. Clearing them keeps the two sets from mixing, and an
                    // entry that lists no monsters ends with an empty list.
                    std::vector<int>& monsters = state_.stageMonsters[stageId];
                    monsters.clear();
                    if (!entry.isObject() || !entry["monsters"].isArray()) continue;
                    for (const Json::Value& id : entry["monsters"])
                        if (id.isInt()) monsters.push_back(id.asInt());
                    // A boss stage's row shows its boss: the stage's last monster.
                    if (stage == kStagesPerDungeon && !monsters.empty()) record["bossId"] = monsters.back();
                }
            }
        }
    }
    if (world["resourceVersion"].isInt()) state_.resourceVersion = world["resourceVersion"].asInt();
    seedFuse(state_, world);
    return true;
}

std::optional<std::string> DemoWorld::handle(const std::string& path, const FormBody& form) {
    const auto it = handlers_.find(path);
    if (it == handlers_.end()) return std::nullopt;
    std::string reply = it->second(state_, form);
    // Runs before the reply is returned, so the write has been tried by the time the caller can
    // send it. A failed write leaves the reply as it is and shows only in saveError().
    saveIfChanged();
    return reply;
}

Json::Value DemoWorld::save() const {
    Json::Value document(Json::objectValue);
    document["format"] = kSaveFormat;
    document["holdings"] = saveHoldings(state_);
    // Parts share the top level with "format" and "holdings", so no part may use those two names.
    // Modules with their own save run afterwards and replace a part of the same name.
    for (const std::string& name : state_.parts.getMemberNames()) document[name] = state_.parts[name];
    for (const WorldModule& module : modules_)
        if (module.save) document[module.name] = module.save(state_);
    return document;
}

bool DemoWorld::load(const Json::Value& document, std::string& error) {
    if (!document.isObject() || !document["format"].isInt() || document["format"].asInt() != kSaveFormat) {
        error = "not a saved world of this version";
        return false;
    }
    // Into a copy, so a document that fails half-way leaves the world as it was.
    WorldState loaded = state_;
    if (!loadHoldings(loaded, document["holdings"], error)) return false;
    // Rebuilt rather than merged, so a part that the document lacks does not linger from the
    // current world. Members that are not objects are passed over.
    loaded.parts = Json::Value(Json::objectValue);
    for (const std::string& name : document.getMemberNames())
        if (name != "format" && name != "holdings" && document[name].isObject())
            loaded.parts[name] = document[name];
    for (const WorldModule& module : modules_) {
        if (!module.load) continue;
        // The loop above has already copied this module's member into parts. It is taken out again
        // so that the module's own load decides what becomes of it; modules without a load keep
        // the plain copy.
        loaded.parts.removeMember(module.name);
        if (!module.load(loaded, memberOf(document, module.name.c_str()), error)) return false;
    }
    // Cleared after the modules have loaded, so no login key survives, whether copied from the
    // current world or set by a module.
    loaded.sessions.clear();
    state_ = std::move(loaded);
    return true;
}

std::string DemoWorld::useSaveFile(const std::string& path) {
    saveFile_ = path;
    // With no remembered text, the first handled call writes the file even if it changed nothing.
    // A successful load sets the text again.
    savedText_.clear();
    std::error_code failed;
    if (!std::filesystem::exists(path, failed)) return "no saved world: a fresh world";
    std::string reason;
    if (!loadFile(path, reason)) {
        // Moves the file out of the way of the next save, which would otherwise replace it with
        // the fresh world.
        std::filesystem::rename(path, path + ".bad", failed);
        return "saved world not used (" + reason + "): a fresh world, the file kept as " +
               std::filesystem::path(path).filename().string() + ".bad";
    }
    return "saved world loaded";
}

bool DemoWorld::loadFile(const std::string& path, std::string& reason) {
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        reason = "cannot be read";
        return false;
    }
    Json::Value document;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text->data(), text->data() + text->size(), &document, &errors)) {
        reason = "is not JSON";
        return false;
    }
    if (!load(document, reason)) return false;
    // Remembers the file's own text, so calls that change nothing do not rewrite it. A file with
    // the same content but another layout is rewritten once, after the first handled call.
    savedText_ = *text;
    return true;
}

// Comparing the whole serialized world means handlers need not report whether they changed
// anything. savedText_ moves on only after a successful write, so a failed one is tried again
// after the next handled call.
void DemoWorld::saveIfChanged() {
    if (saveFile_.empty()) return;
    const std::string text = writeDocument(save());
    if (text == savedText_) return;
    if (writeSaveFile(text)) savedText_ = text;
}

bool DemoWorld::writeSaveFile(const std::string& text) {
    // The temporary file lies beside the target, so the rename stays within one directory. A write
    // that breaks off damages only the temporary file and leaves the previous save whole.
    const std::string temporary = saveFile_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings buffered write errors, such as a full disk, into the
        // stream state. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            saveError_ = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, saveFile_, failed);
    if (failed) {
        saveError_ = "cannot replace " + saveFile_ + ": " + failed.message();
        return false;
    }
    saveError_.clear();
    return true;
}

std::optional<DemoWorld::Stage> DemoWorld::stage(int stageId) const {
    int world = 0;
    const Json::Value* record = state_.questStage(stageId, &world);
    if (!record) return std::nullopt;
    Stage found;
    found.world = world;
    found.stageId = stageId;
    found.stage = intOr(*record, "stage", 1);
    found.clearCount = intOr(*record, "clearCount", 0);
    const auto monsters = state_.stageMonsters.find(stageId);
    // A stage without an entry in stageMonsters is still returned, with an empty monster list.
    if (monsters != state_.stageMonsters.end()) found.monsters = monsters->second;
    return found;
}

std::optional<DemoWorld::Stage> DemoWorld::firstOpenStage(int world) const {
    if (world < 0 || world > 1 || !state_.quests[world].isArray()) return std::nullopt;
    // The order of the list decides, not the stage id. A record without an integer clearCount
    // counts as not cleared.
    for (const Json::Value& record : state_.quests[world]) {
        if (intOr(record, "clearCount", 0) == 0) return stage(intOr(record, "stageId", 0));
    }
    return std::nullopt;
}

}  // namespace krvserver

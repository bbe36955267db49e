/*
 * Checks that a DemoWorld given a save file carries its accounts and progress over to the next
 * run, and that a file it cannot use does not stop it from starting. useSaveFile answers with a
 * note saying which of the two happened, so the tests read that text first. Requests go through
 * call, which hands a form body to an account action and parses the reply. One test passes a path
 * from a world to its successor; the other runs a table of damaged texts.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"
#include "tests/support/TempFolder.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kAccount = "/vobrkdnn11/vobrkaccount/";

Json::Value parse(const std::string& text) {
    const Json::Value root = krvtest::parseJson(text);
    EXPECT_FALSE(root.isNull()) << text;
    return root;
}

// EXPECT lets this helper return a value, which ASSERT would not allow. An unanswered action
// therefore comes back as a null value, and the subscripts that callers chain on it read as empty.
Json::Value call(DemoWorld& world, const std::string& action, const std::string& body) {
    const auto reply = world.handle(kAccount + action, FormBody::parse(body));
    EXPECT_TRUE(reply.has_value()) << action;
    return reply ? parse(*reply) : Json::Value();
}

std::string logIn(DemoWorld& world, const std::string& accountKey) {
    return call(world, "account_login", "fhrmdlsgkwk_accountKey=" + accountKey)["data"]["loginInfo"]["key"]
        .asString();
}

TEST(DemoWorldSaveTest, ASecondRunContinuesTheSavedWorld) {
    krvtest::TempFolder folder;
    const std::string file = folder.file("world.json");
    std::string newAccount;
    {
        DemoWorld first;
        EXPECT_EQ(first.useSaveFile(file), "no saved world: a fresh world");
        EXPECT_FALSE(folder.exists("world.json"));  // nothing changed yet
        // Set straight on the state, without a request; the second world has to read the same
        // 1234, 3 and 42 back from the file.
        first.state().profile["money"] = 1234;
        first.state().quests[0][1]["clearCount"] = 3;
        first.state().part("stamina")["lastSpent"] = 42;
        newAccount =
            call(first, "account_add", "goanftlfgdj_nickName=Kim")["data"]["accountInfo"]["key"].asString();
        const std::string loginKey = logIn(first, newAccount);
        call(first, "account_setpushtoken", "loginKey=" + loginKey + "&goanftlfgdj_token=device-secret");
        EXPECT_EQ(first.saveError(), "");
    }
    ASSERT_TRUE(folder.exists("world.json"));
    EXPECT_FALSE(folder.exists("world.json.tmp"));
    // The push token sent above must not reach the disk; npos means the text is nowhere in the
    // file.
    EXPECT_EQ(folder.read("world.json").find("device-secret"), std::string::npos);

    DemoWorld second;
    EXPECT_EQ(second.useSaveFile(file), "saved world loaded");
    // Fatal, because at() below throws for a missing key.
    ASSERT_EQ(second.accounts().count(newAccount), 1u);
    EXPECT_EQ(second.accounts().at(newAccount).nickName, "Kim");
    EXPECT_EQ(second.sessionCount(), 0u);  // a restarted server knows no sessions
    EXPECT_EQ(second.state().part("stamina")["lastSpent"].asInt(), 42);
    EXPECT_EQ(second.stage(2)->clearCount, 3);
    const std::string loginKey = logIn(second, newAccount);
    EXPECT_NE(loginKey, "demo-login-0001");  // keys go on from where the first run stopped
    const Json::Value data = call(second, "account_getuserinfos", "loginKey=" + loginKey)["data"];
    EXPECT_EQ(data["userInfo"]["nick"].asString(), "Kim");
    EXPECT_EQ(data["userInfo"]["money"].asInt(), 1234);
    // A new account gets a key of its own, not one the first run gave out.
    const std::string another =
        call(second, "account_add", "goanftlfgdj_nickName=Lee")["data"]["accountInfo"]["key"].asString();
    EXPECT_NE(another, newAccount);
    // Nor one in use when the saved counter was turned back.
    Json::Value document = second.save();
    // 2 is a number already given out, so account_add has to step past keys in use. If it did not,
    // Moe would replace an existing record and the count below would stay under 4.
    document["account"]["nextAccount"] = 2;
    std::string error;
    ASSERT_TRUE(second.load(document, error)) << error;
    const std::string third =
        call(second, "account_add", "goanftlfgdj_nickName=Moe")["data"]["accountInfo"]["key"].asString();
    EXPECT_EQ(second.accounts().size(), 4u);  // the seed's, Kim, Lee and Moe
    EXPECT_EQ(second.accounts().at(third).nickName, "Moe");
    EXPECT_EQ(second.accounts().at(newAccount).nickName, "Kim");
}

TEST(DemoWorldSaveTest, AnUnusableFileStartsAFreshWorldAndIsKeptAside) {
    DemoWorld reference;
    // Each document starts from a good save and has one part spoiled, so the reason reported has
    // to be that of the spoiled part.
    Json::Value noPrimary = reference.save();
    noPrimary["account"]["primary"] = "nobody";
    Json::Value brokenParty = reference.save();
    brokenParty["holdings"]["parties"]["questParty"] = 3;
    Json::Value badRecord = reference.save();
    badRecord["account"]["accounts"].append("not a record");
    Json::Value hugeCounter = reference.save();
    // The largest 32-bit int leaves no room for a next number, so the load refuses it with the
    // accounts' reason.
    hugeCounter["account"]["nextAccount"] = 2147483647;
    Json::StreamWriterBuilder writer;
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "is not JSON"},
        {"{\"format\": 1, \"holdings\": {", "is not JSON"},
        {"[1, 2]", "not a saved world of this version"},
        {"{\"format\": 99}", "not a saved world of this version"},
        {"{\"format\": 1}", "the holdings are missing"},
        {Json::writeString(writer, noPrimary), "the player's account is missing"},
        {Json::writeString(writer, brokenParty), "the questParty is missing"},
        {Json::writeString(writer, badRecord), "an account record is broken"},
        {Json::writeString(writer, hugeCounter), "the accounts are missing"},
    };
    for (const auto& c : cases) {
        krvtest::TempFolder folder;
        const std::string file = folder.write("world.json", c.text);
        DemoWorld world;
        // A marker value: if a rejected file were applied in part before the fault was found, this
        // 1 could be lost.
        world.state().profile["money"] = 1;
        const std::string note = world.useSaveFile(file);
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        EXPECT_NE(note.find("a fresh world"), std::string::npos) << note;
        // The rejected text is kept byte for byte, the empty one included.
        EXPECT_EQ(folder.read("world.json.bad"), c.text);
        EXPECT_EQ(world.state().profile["money"].asInt(), 1) << "the world was changed by a rejected file";
        // The fresh world is saved at its first change and loads again.
        logIn(world, DemoWorld::kSeedAccountKey);
        // Opened while the first world is still alive, so the login itself must have written the
        // file, not the destructor.
        DemoWorld again;
        EXPECT_EQ(again.useSaveFile(file), "saved world loaded") << c.text;
    }
}

}  // namespace

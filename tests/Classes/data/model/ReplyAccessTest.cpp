/*
 * Pins down how single values are read out of a parsed JSON reply and which texts the parser
 * accepts. One table of literals runs through the keyed and the indexed accessors, wrapped once in
 * an object and once in an array, so both must agree. Further tests cover missing places, readers
 * that keep an old value and the handing of a nested value to a model; the last ones feed bad,
 * deep and oversized texts to the parser itself.
 */
#include "data/model/ReplyAccess.h"

#include <climits>
#include <string>

#include "ModelTestSupport.h"

namespace {

using modeltest::json;

// How each JSON literal reads through each accessor: whether it counts, and the value it gives then.
struct LiteralCase {
    const char* literal;
    // A false flag means the accessor of that type must give the caller's default; the value
    // beside the flag is then not compared.
    bool isText;
    const char* text;
    bool isInt;
    int integer;
    bool isBool;
    bool boolean;
    bool isReal;
    double real;
};

// Types are not converted into each other: 3 counts only as an integer, 3.0 only as a real and "3"
// only as text. The integer range ends exactly at the limits of int, so 2147483648 gives the
// default.
const LiteralCase kLiterals[] = {
    {"null", false, "", false, 0, false, false, false, 0},
    {"3", false, "", true, 3, false, false, false, 0},
    {"-3", false, "", true, -3, false, false, false, 0},
    {"0", false, "", true, 0, false, false, false, 0},
    {"2147483647", false, "", true, INT_MAX, false, false, false, 0},
    {"-2147483648", false, "", true, INT_MIN, false, false, false, 0},
    {"2147483648", false, "", false, 0, false, false, false, 0},
    {"-2147483649", false, "", false, 0, false, false, false, 0},
    {"18446744073709551615", false, "", false, 0, false, false, false, 0},
    {"3.0", false, "", false, 0, false, false, true, 3.0},
    {"3.5", false, "", false, 0, false, false, true, 3.5},
    {"1e2", false, "", false, 0, false, false, true, 100.0},
    {"\"3\"", true, "3", false, 0, false, false, false, 0},
    {"\"\"", true, "", false, 0, false, false, false, 0},
    {"\"true\"", true, "true", false, 0, false, false, false, 0},
    {"true", false, "", false, 0, true, true, false, 0},
    {"false", false, "", false, 0, true, false, false, 0},
    {"[1]", false, "", false, 0, false, false, false, 0},
    {"{\"n\":1}", false, "", false, 0, false, false, false, 0},
};

// The defaults "dflt", 7 and -1.25 occur nowhere in the table, so a default cannot be mistaken for
// a value that was read.
void expectReads(const LiteralCase& c, const Json::Value& holder, const auto& where) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(asString(holder, where, "dflt"), c.isText ? std::string(c.text) : std::string("dflt"));
    EXPECT_EQ(asInt(holder, where, 7), c.isInt ? c.integer : 7);
    // A bool leaves no spare value for such a default, so both are tried: a value that counts
    // ignores them, one that does not follows them.
    EXPECT_EQ(asBool(holder, where, true), c.isBool ? c.boolean : true);
    EXPECT_EQ(asBool(holder, where, false), c.isBool ? c.boolean : false);
    EXPECT_EQ(asDouble(holder, where, -1.25), c.isReal ? c.real : -1.25);
}

TEST(ReplyAccess, EachTypeThroughEachKeyedAccessor) {
    for (const LiteralCase& c : kLiterals) {
        const Json::Value holder = json(std::string("{\"v\":") + c.literal + "}");
        expectReads(c, holder, std::string("v"));
    }
}

TEST(ReplyAccess, EachTypeThroughEachIndexedAccessor) {
    for (const LiteralCase& c : kLiterals) {
        const Json::Value holder = json(std::string("[") + c.literal + "]");
        expectReads(c, holder, 0);
    }
}

TEST(ReplyAccess, MissingKeysIndicesAndWrongContainersGiveTheDefault) {
    const Json::Value object = json(R"({"n": 3, "s": "x", "b": true})");
    const Json::Value array = json(R"([3, "x", true])");
    EXPECT_EQ(asInt(object, "missing", 7), 7);
    EXPECT_EQ(asInt(object, 0, 7), 7);   // an object has no elements
    EXPECT_EQ(asInt(array, "n", 7), 7);  // an array has no members
    EXPECT_EQ(asInt(array, 3, 7), 7);
    EXPECT_EQ(asInt(array, -1, 7), 7);
    EXPECT_EQ(asString(array, INT_MIN, "d"), "d");
    EXPECT_EQ(asInt(Json::Value(5), "n", 7), 7);
    EXPECT_EQ(asString(Json::Value("text"), "s", "d"), "d");
    EXPECT_EQ(asBool(Json::Value(), "b", true), true);
    EXPECT_EQ(asInt(array, 0, 7), 3);
    EXPECT_EQ(asString(array, 1, "d"), "x");
    EXPECT_TRUE(asBool(array, 2, false));
}

TEST(ReplyAccess, TextsComeBackWhole) {
    const std::string longText(100000, 'a');
    Json::Value holder(Json::objectValue);
    // The explicit length 3 keeps the zero byte in the string; a read by way of a C string would
    // stop after "a" and lose the rest.
    holder["s"] = std::string("a\0b", 3) + longText;
    EXPECT_EQ(asString(holder, "s", "").size(), longText.size() + 3);
}

TEST(ReplyAccess, PresentOnlyReadersKeepTheOldValueWhenTheKeyIsMissing) {
    const Json::Value reply = json(R"({"n": 4, "wrong": "4"})");
    EXPECT_EQ(asIntIfPresent(reply, "n", 9), 4);
    EXPECT_EQ(asIntIfPresent(reply, "missing", 9), 9);
    // A key that is present with the wrong type does not keep the old value: the text "4" reads as
    // 0, neither 9 nor 4.
    EXPECT_EQ(asIntIfPresent(reply, "wrong", 9), 0);
    EXPECT_EQ(asIntIfPresent(Json::Value(), "n", 9), 9);
    EXPECT_EQ(asStringIfPresent(reply, "missing", "old"), "old");
    EXPECT_TRUE(asBoolIfPresent(reply, "missing", true));
}

class RecordingModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override {
        ++calls;
        last = value;
    }
    int calls = 0;
    Json::Value last;
};

TEST(ReplyAccess, AsModelParsesOnlyObjectsAndArrays) {
    struct Case {
        const char* reply;
        int calls;
    } cases[] = {
        {R"({"m": 5})", 0},      {R"({"m": "x"})", 0}, {R"({"m": null})", 0},     {R"({"m": true})", 0},
        {R"({"other": {}})", 0}, {R"({"m": []})", 1},  {R"({"m": {"a": 1}})", 1}, {R"([{"m": {}}])", 0},
    };
    // An empty array under "m" still reaches parse, while a root that is itself an array has no
    // member "m" and gives no call.
    for (const Case& c : cases) {
        RecordingModel model;
        asModel(json(c.reply), "m", &model);
        EXPECT_EQ(model.calls, c.calls) << c.reply;
    }
    RecordingModel model;
    asModel(json(R"({"m": {"a": 1}})"), "m", &model);
    EXPECT_EQ(model.last["a"].asInt(), 1);
    asModel(json(R"({"m": {}})"), "m", nullptr);  // no model: nothing happens
}

TEST(ReplyAccess, AsModelByIndex) {
    const Json::Value list = json(R"([{"a": 1}, 5, []])");
    RecordingModel model;
    asModel(list, 0, &model);
    asModel(list, 1, &model);
    asModel(list, 2, &model);
    asModel(list, 3, &model);
    asModel(list, -1, &model);
    asModel(json(R"({"0": {}})"), 0, &model);
    // Only elements 0 and 2 count: 5 is no container, 3 and -1 lie outside the list, and the
    // member "0" of an object is not an index.
    EXPECT_EQ(model.calls, 2);
}

TEST(ReplyParser, AcceptsAnyRootAndReportsBadText) {
    Json::Value root;
    std::string err;
    EXPECT_TRUE(parseReplyText(R"({"error": "", "data": {"n": 1}})", root, err));
    EXPECT_EQ(root["data"]["n"].asInt(), 1);
    EXPECT_TRUE(parseReplyText("5", root, err));
    EXPECT_EQ(asInt(root, "n", 7), 7);
    EXPECT_TRUE(parseReplyText("\xEF\xBB\xBF{}", root, err));

    for (const char* bad : {"", "{", "{\"a\":}", "{} trailing", "{'a': 1}", "[1,]", "// c\n{}", "NaN"}) {
        // Starts from a non-null value to show that a failed parse clears root instead of leaving
        // the previous content in it.
        root = 1;
        EXPECT_FALSE(parseReplyText(bad, root, err)) << bad;
        EXPECT_FALSE(err.empty()) << bad;
        EXPECT_TRUE(root.isNull()) << bad;
    }
}

TEST(ReplyParser, DeepNestingIsRefusedWithoutCrashing) {
    Json::Value root;
    std::string err;
    // The brackets are balanced, so depth is the only reason to refuse this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(parseReplyText(deep, root, err));
    EXPECT_FALSE(err.empty());
    const std::string deepObjects = [] {
        std::string s;
        for (int i = 0; i < 5000; ++i) s += "{\"a\":";
        return s + "1" + std::string(5000, '}');
    }();
    EXPECT_FALSE(parseReplyText(deepObjects, root, err));

    // Two levels below the limit must still parse, which keeps the limit from refusing more than
    // it should.
    const std::string allowed =
        std::string(kReplyStackLimit - 2, '[') + std::string(kReplyStackLimit - 2, ']');
    EXPECT_TRUE(parseReplyText(allowed, root, err)) << err;
}

TEST(ReplyParser, HugeNumbersNeverReadAsIntegers) {
    Json::Value root;
    std::string err;
    for (const char* text :
         {R"({"n": 1e400})", R"({"n": 123456789012345678901234567890})", R"({"n": -1e-400})"}) {
        // The parser may refuse such a number or hold it in another type; both are fine as long as
        // asInt gives the default.
        if (parseReplyText(text, root, err)) {
            EXPECT_EQ(asInt(root, "n", 7), 7) << text;
        }
    }
}

}  // namespace

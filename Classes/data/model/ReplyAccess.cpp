/*
 * Reads typed values out of a JSON reply so that a missing or wrongly typed one gives a default
 * instead of an error. Keyed and indexed reads share one path: memberOf or elementOf finds the
 * value or gives null, then a small helper per type checks the stored type. The IfPresent readers
 * add a presence test on top, and asModel and parseWhole hand nested values to a model.
 */
#include "data/model/ReplyAccess.h"

#include "data/model/ModelBase.h"

const Json::Value* memberOf(const Json::Value& value, const std::string& key) {
    // Json::Value::find accepts just objects and null, so other types are turned away first. The
    // returned pointer refers into value and lasts only while that is alive and unchanged.
    if (!value.isObject()) return nullptr;
    return value.find(key.data(), key.data() + key.size());
}

const Json::Value* elementOf(const Json::Value& value, int index) {
    if (!value.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= value.size()) {
        return nullptr;
    }
    return &value[static_cast<Json::ArrayIndex>(index)];
}

bool hasMember(const Json::Value& value, const std::string& key) {
    return memberOf(value, key) != nullptr;
}

bool isInteger32(const Json::Value& value) {
    // The reader stores reals (fraction or exponent, or integers too large for 64 bits) as realValue;
    // Json::Value::isInt() alone would also accept 5.0.
    const Json::ValueType type = value.type();
    // isInt() adds the range test: 2147483647 passes, while 2147483648 is stored as an integer yet
    // refused.
    return (type == Json::intValue || type == Json::uintValue) && value.isInt();
}

namespace {

// A JSON null is found but is not a string, so it gives the default just as a missing key does;
// the number and boolean helpers below treat it alike.
std::string textOr(const Json::Value* found, const std::string& def) {
    return found && found->isString() ? found->asString() : def;
}

int integerOr(const Json::Value* found, int def) {
    return found && isInteger32(*found) ? found->asInt() : def;
}

bool booleanOr(const Json::Value* found, bool def) {
    return found && found->isBool() ? found->asBool() : def;
}

double realOr(const Json::Value* found, double def) {
    // A plain 2 is stored as an integer, so with a default of 1.5 the result is 1.5.
    return found && found->type() == Json::realValue ? found->asDouble() : def;
}

void parseInto(const Json::Value* found, ModelBase* model) {
    // An empty object or array still reaches parse and may reset the model; a null, number or text
    // leaves it untouched.
    if (model && found && (found->isObject() || found->isArray())) model->parse(*found);
}

}  // namespace

std::string asString(const Json::Value& value, const std::string& key, const std::string& def) {
    return textOr(memberOf(value, key), def);
}

std::string asString(const Json::Value& value, int index, const std::string& def) {
    return textOr(elementOf(value, index), def);
}

int asInt(const Json::Value& value, const std::string& key, int def) {
    return integerOr(memberOf(value, key), def);
}

int asInt(const Json::Value& value, int index, int def) {
    return integerOr(elementOf(value, index), def);
}

bool asBool(const Json::Value& value, const std::string& key, bool def) {
    return booleanOr(memberOf(value, key), def);
}

bool asBool(const Json::Value& value, int index, bool def) {
    return booleanOr(elementOf(value, index), def);
}

double asDouble(const Json::Value& value, const std::string& key, double def) {
    return realOr(memberOf(value, key), def);
}

double asDouble(const Json::Value& value, int index, double def) {
    return realOr(elementOf(value, index), def);
}

void asModel(const Json::Value& value, const std::string& key, ModelBase* model) {
    parseInto(memberOf(value, key), model);
}

void asModel(const Json::Value& value, int index, ModelBase* model) {
    parseInto(elementOf(value, index), model);
}

void parseWhole(const Json::Value& value, ModelBase& model) {
    parseInto(&value, &model);
}

int asIntIfPresent(const Json::Value& value, const std::string& key, int current) {
    // With current 7, a missing key gives 7, but a key holding null or text gives 0.
    return hasMember(value, key) ? asInt(value, key, 0) : current;
}

bool asBoolIfPresent(const Json::Value& value, const std::string& key, bool current) {
    return hasMember(value, key) ? asBool(value, key, false) : current;
}

std::string asStringIfPresent(const Json::Value& value, const std::string& key, const std::string& current) {
    return hasMember(value, key) ? asString(value, key, "") : current;
}

std::vector<std::string> asStringList(const Json::Value& value, const std::string& key) {
    std::vector<std::string> texts;
    const Json::Value* list = memberOf(value, key);
    if (list == nullptr || !list->isArray()) return texts;
    // Elements of another type are kept as empty texts, so positions in the result match those in
    // the array.
    for (Json::ArrayIndex i = 0; i < list->size(); ++i)
        texts.push_back(asString(*list, static_cast<int>(i), ""));
    return texts;
}

#pragma once

#include <json/json.h>

#include <string>
#include <vector>

class ModelBase;

// The way replies are read. A value counts only with the JSON type the reader stored: no number is
// turned into text, no text into a number. A keyed read of anything but an object, or an indexed
// read of anything but an array, gives the default. Integers are numbers written without fraction or
// exponent that fit a signed 32-bit integer.

const Json::Value* memberOf(const Json::Value& value, const std::string& key);
const Json::Value* elementOf(const Json::Value& value, int index);
bool hasMember(const Json::Value& value, const std::string& key);

bool isInteger32(const Json::Value& value);

std::string asString(const Json::Value& value, const std::string& key, const std::string& def);
std::string asString(const Json::Value& value, int index, const std::string& def);
int asInt(const Json::Value& value, const std::string& key, int def);
int asInt(const Json::Value& value, int index, int def);
bool asBool(const Json::Value& value, const std::string& key, bool def);
bool asBool(const Json::Value& value, int index, bool def);
// Only a real (written with a fraction or an exponent) counts.
double asDouble(const Json::Value& value, const std::string& key, double def);
double asDouble(const Json::Value& value, int index, double def);

// Hands value[key] (or element index) to model->parse when it is an object or an array.
void asModel(const Json::Value& value, const std::string& key, ModelBase* model);
void asModel(const Json::Value& value, int index, ModelBase* model);
// Hands the value itself to model.parse when it is an object or an array; else the model stays as it was.
void parseWhole(const Json::Value& value, ModelBase& model);

// For members that keep their old value when a reply leaves the key out; a key that is present but
// of another type still reads as the default.
int asIntIfPresent(const Json::Value& value, const std::string& key, int current);
bool asBoolIfPresent(const Json::Value& value, const std::string& key, bool current);
std::string asStringIfPresent(const Json::Value& value, const std::string& key, const std::string& current);

// The texts of an array member, in order (an element of another type reads as an empty text); empty
// when the member is missing or not an array.
std::vector<std::string> asStringList(const Json::Value& value, const std::string& key);

#pragma once

#include <json/json.h>

#include <string>
#include <vector>

// Reading rules shared by the event, battle and social models, on top of the reply accessors.

// The key exists and holds something other than null.
bool isPresent(const Json::Value& value, const std::string& key);

// value[key] when present, else the null value; lets a caller read nested members without checks.
const Json::Value& memberOrNull(const Json::Value& value, const std::string& key);

// An element that should be a plain number: the integer when it is one, else 0.
int integerOrZero(const Json::Value& element);

// Adds a server amount to a counter without overflowing; the counter stops at the int range.
int addClamped(int counter, int amount);

// Decimal text that may be followed by other characters, as the server sends some prices; text that
// does not begin with a digit gives 0, and a value beyond int stops at its limit.
int leadingDecimalInt(const std::string& text);

// Empties records and appends one parsed record per element of list (nothing when list is no array).
template <typename Record>
void refillParsed(const Json::Value& list, std::vector<Record>& records) {
    records.clear();
    if (!list.isArray()) return;
    records.reserve(list.size());
    for (const Json::Value& element : list) {
        Record record;
        record.parse(element);
        records.push_back(std::move(record));
    }
}

// Appends one parsed record per element of list, keeping the records already held.
template <typename Record>
void appendParsed(const Json::Value& list, std::vector<Record>& records) {
    if (!list.isArray()) return;
    for (const Json::Value& element : list) {
        Record record;
        record.parse(element);
        records.push_back(std::move(record));
    }
}

#pragma once

#include <json/json.h>

#include <map>
#include <string>
#include <utility>

// Refills a map of records keyed by their "key" text from a JSON array, in array order. The first
// record of a duplicated key stays; elements that are not objects carry no record and are skipped.
template <typename Record>
void refillByKey(const Json::Value& list, std::map<std::string, Record>& records) {
    records.clear();
    if (!list.isArray()) return;
    for (const Json::Value& element : list) {
        if (!element.isObject()) continue;
        Record record;
        record.parse(element);
        std::string key = record.key;
        records.try_emplace(std::move(key), std::move(record));
    }
}

template <typename Record>
void clearNewFlags(std::map<std::string, Record>& records) {
    for (auto& entry : records) entry.second.isNew = false;
}

#pragma once

#include <string>

// Reports the player's actions to the analytics client as (event, {key: value}) pairs.
class ZRFlurry {
  public:
    ZRFlurry() = delete;

    static void EventLogParameter(const std::string& event, const std::string& key, const std::string& value);
};

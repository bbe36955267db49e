#pragma once

#include <json/json.h>

// Hands one reply to every model's parse (the process-wide ones and a fresh card, item, slot and
// monster), then dumps the models that read every member back. The models fuzzer and the test that
// replays many replies share it, so both reach the same models.
void parseEveryModel(const Json::Value& value);

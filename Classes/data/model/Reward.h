#pragma once

#include "data/model/RewardEntry.h"

// One reward (kind and amount; "num" wins over "value") as the quest and dungeon models name it.
using Reward = RewardEntry;

#pragma once

// Stand-in until the boss-stage screen exists: the quest-party slot lent to a friend's card.
namespace KRV {

class SceneBossRaid {
  public:
    static int inxFriendUnit;  // -1 for none
};

}  // namespace KRV

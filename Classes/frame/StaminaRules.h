#pragma once

#include <cstdint>
#include <string>

namespace KRV {

// The rules of the three stamina pools, apart from any screen: a pool's value from its last grant,
// when the background sync is due, and what a wine tap on the top bar answers.
class StaminaRules {
  public:
    static constexpr int kSecondsPerPoint = 60;
    // A sync goes out only once this many seconds have passed since the last one...
    static constexpr std::int64_t kSyncInterval = 60;
    // ... or, while one is in flight, once it is this many seconds old.
    static constexpr std::int64_t kPendingSyncAge = 59;

    StaminaRules() = delete;

    struct Pool {
        int value = 0;
        // The unclamped value was negative: the grant lies ahead of the server clock.
        bool belowZero = false;
    };

    // granted + whole minutes since the grant (truncated toward zero), at most the maximum and never
    // below 0. An empty or unreadable grant time keeps the granted value (within the same bounds).
    static Pool currentValue(int granted, int maximum, const std::string& grantTime, std::int64_t now);

    // since: device seconds since the last sync; a negative value (clock set back) is due at once.
    static bool syncDue(bool pending, std::int64_t since, bool poolBelowZero);

    // What a top-bar wine tap opens once it is allowed.
    enum class WineAnswer : int {
        kFullNotice = 0,   // "STAMINA"/"STAMINAFULL_DES"
        kWineNone = 1,     // "SHOP"/"DIALOG_WINE_NONE", leading to the shop's wine page
        kUseQuestion = 2,  // "STAMINA"/"DIALOG_USE_WINE", leading to the quest-wine refill
        kWineChoice = 3,   // the choice between quest wine and the gauge's own wine
    };
    // Quest wine also refills the battle gauge, so it is refused only when both are full.
    static WineAnswer questWineAnswer(int stamina, int maxStamina, int battleGauge, int maxBattleGauge,
                                      int wine);
    static WineAnswer gaugeWineAnswer(int gauge, int maxGauge, int gaugeWine);
    // Wine, battle wine, hell wine and hearts can be spent only while the count is above 0: a
    // negative count from the server is none, never a refill.
    static bool canSpend(int count) { return count > 0; }
};

}  // namespace KRV

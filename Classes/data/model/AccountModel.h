#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The one-day event offer of the log-in data.
struct OnedayEvent {
    bool show = false;
    int version = 0;
    int type = 0;
    int value = 0;
};

// The four colour stones of the "mixStone" object.
struct MixStoneCounts {
    int red = 0;
    int blue = 0;
    int green = 0;
    int yellow = 0;
};

// The player's account as the server reports it ("userInfo" / "accountInfo"), plus the client-side
// bookkeeping the stamina clock, the request pipeline and the world-boss banner keep beside it.
class AccountModel : public ModelBase, public Singletone<AccountModel> {
  public:
    static constexpr int kFacebookEventCount = 8;
    // World-boss notice states.
    static constexpr int kWorldBossNoticeNone = 0;
    static constexpr int kWorldBossNoticeOpen = 1;
    static constexpr int kWorldBossNoticeSeen = 2;

    void parse(const Json::Value& value) override;
    void print() const override;

    // Filled by parse, in reply order.
    std::string nick;
    bool login = false;
    std::string frCode;
    int friendPoint = 0;
    int level = 0;
    int exp = 0;
    int nextExp = 0;
    int stamina = 0;
    int maxStamina = 0;
    std::string lastStaminaTime;
    int maxFriend = 0;
    int money = 0;
    int cash = 0;
    int wine = 0;
    int staminaPotion = 0;
    std::string pushToken;
    int leaderCard = 0;
    std::string key;
    int battleGauge = 0;
    int maxBattleGauge = 0;
    std::string lastBattleGaugeTime;
    int hellGauge = 0;
    int maxHellGauge = 0;
    std::string lastHellGaugeTime;
    int heart = 0;
    int battleWin = 0;
    int battleLose = 0;
    int questForce = 0;
    int battleForce = 0;
    int hellgateForce = 0;
    bool pushEmblem = true;
    bool pushTrade = true;
    int randomBox = 0;
    bool facebook = false;
    bool reviewServer = false;  // once true it stays true
    bool beta = false;
    // Device seconds of the last account refresh; the stamina sync counts from it.
    std::int64_t lastSyncTime = 0;

    // Read only when the reply carries them.
    int devilTicket = 0;
    int superRandomBox = 0;
    std::array<int, 6> superRandomKey{};  // "superRandomKey1" .. "superRandomKey6"
    int hellgateEnvelope = 0;
    int rankingEnvelope = 0;
    int platinumTicket = 0;
    int goldTicket = 0;
    int battleWine = 0;
    int newbattleCoin = 0;
    int hellWine = 0;
    int itemTicket = 0;

    // Derived by parse: the stamina clock's bases, and the maxima before this reply (level-up page).
    int staminaBase = 0;
    int battleGaugeBase = 0;
    int hellGaugeBase = 0;
    int prevMaxStamina = 0;
    int prevMaxBattleGauge = 0;
    int prevMaxHellGauge = 0;

    // Written only by reply handlers and screens.
    int reqseq = 0;                // request counter, grows by one per counted request
    std::int64_t requestTime = 0;  // device seconds when the user-infos or stamina request was sent
    int roundTrip = 0;             // seconds from that request to its reply
    bool syncPending = false;      // a stamina sync is in flight
    bool questReady = false;       // cleared when a quest attack starts, set by user infos or a failed quest
    bool reviewRequest = false;    // the quest screen opens the store-review prompt once
    bool dailySurprise = false;
    std::array<bool, kFacebookEventCount> facebookEvent{};
    bool openEvent = false;
    bool reviewEvent = false;
    int devilFreeTicket = 0;
    int mixStoneDeprecated = 0;  // "_mixStoneDeprecated": single-colour stones
    MixStoneCounts mixStone;
    int itemIncreaseTurn = 0;
    int itemEmergencyPortion = 0;
    int itemSkillBlock = 0;
    int worldboss_status = 0;
    std::string worldboss_restart_time;
    std::string worldBossOpenTime;  // "%Y-%m-%d %H:%M:%S", empty when none is pending
    int worldBossNotice = kWorldBossNoticeNone;
    std::string startTime;  // server time of the log-in data
    int maxLevel = 0;
    OnedayEvent onedayEvent;

  private:
    void parseProfile(const Json::Value& value);
    void parseQuestStamina(const Json::Value& value);
    void parseHoldings(const Json::Value& value);
    void parseGauges(const Json::Value& value);
    void parseRecord(const Json::Value& value);
    void parseCountersWhenPresent(const Json::Value& value);
};

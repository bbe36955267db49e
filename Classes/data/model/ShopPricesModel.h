#pragma once

#include "data/model/ModelBase.h"
#include "data/model/ShopPackModels.h"
#include "data/model/Singletone.h"

// The older shop price table. No reply parses it whole; replies only keep a few members current.
class ShopPricesModel : public ModelBase, public Singletone<ShopPricesModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    // Match-card offer ("matchCard"): its rare and ultra-rare values and whether it is on. Cards that
    // carry "matchCard" switch it on; every applied reward switches it off.
    int matchCardSr = 0;
    int matchCardUr = 0;
    bool matchCardOn = false;

    // The start pack is offered until it has been bought.
    bool startPackAvailable = false;
    // Refreshed by the "jackpotInfo" of the premium chests (gold) and the normal chests (silver).
    JackPotEvent goldPackJackpot;
    JackPotEvent silverPackJackpot;
};

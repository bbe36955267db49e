#pragma once

#include <json/json.h>

#include <string>

// One reward object of a reply: what the server has just granted (cards, items, emblems, currencies,
// tickets, envelopes, stones). Applying it mirrors the grant in the models and appends each gain to
// the reveal queues of KRV::SceneReward. Members are applied in a fixed order, each at most once;
// absent members, and members in a form not understood, contribute nothing.
class RewardObject {
  public:
    explicit RewardObject(const Json::Value& value) : value_(value) {}

    void apply() const;

  private:
    const Json::Value* member(const char* name) const;
    // The first of the two names that the object holds, else null.
    const Json::Value* firstOf(const char* preferred, const char* fallback) const;

    void applyCards() const;
    void applyItems() const;
    void applyEmblems() const;
    void applyEmblem(const Json::Value& emblem) const;
    void applyCurrencies() const;
    void applySafes() const;
    void applyFriendPointsAndBoxes() const;
    void applyTickets() const;
    void applyWines() const;
    void applySuperRandomBoxes() const;
    void applyEnvelopes() const;
    void applyEquipTicketsAndOldStones() const;
    void applyStones() const;
    void applyAttendanceAndCoins() const;

    const Json::Value& value_;
};

// Starts a new reveal: empties the reveal queues, switches the shop's match-card offer off, then
// applies the value (an object, or each element of an array in index order).
void getRewards(const Json::Value& value);
// Applies one reward object on top of what the queues already hold.
void getReward(const Json::Value& value);

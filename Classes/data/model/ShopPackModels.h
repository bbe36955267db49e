#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/model/ModelBase.h"

// Records of the shop's price replies: price entries, timed packs, jackpot events and the gem table.

// One price entry of the older price table.
class PriceInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int price = 0;
    int sale = 0;
    int amount = 0;
    bool show = false;
    std::string beginTime;  // set from the pack's own timing object, not by parse
    int duration = 0;       // likewise
};

class StartPackModel : public ModelBase {
  public:
    // Card and item ids are appended; a parsed pack is available.
    void parse(const Json::Value& value) override;
    void print() const override;

    int price = 0;
    std::vector<int> card;
    std::vector<int> item;
    int wine = 0;
    int locker = 0;
    int gold = 0;
    int randomBox = 0;
    bool available = false;
};

class CardPackModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int price = 0;
    std::vector<int> card;
    std::string begin;
    std::string end;
    bool available = false;
};

class SpecialPackModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int price = 0;
    int wine = 0;
    int gold = 0;
    int locker = 0;
    std::string begin;
    std::string end;
    bool available = false;
};

class ClassPack : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int price = 0;
    bool show = false;
    std::string beginTime;
    int duration = 0;
};

class JackPotEvent : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    bool show = false;
    int maxCount = 0;
    int currentCount = 0;
    int rewardType = 0;
    int rewardValue = 0;
    bool jackpot = false;
};

// One row of the gem table: gems bought and the bonus on top.
struct GemTableRow {
    int count = 0;
    int bonus = 0;
};

class GemTableModel : public ModelBase {
  public:
    static constexpr int kRowCount = 7;

    // Takes the first seven rows of "table"; rows the reply lacks keep their values.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::array<GemTableRow, kRowCount> rows{};
    std::string saleBeginDate;
    std::string saleEndDate;
    bool salePeriod = false;
};

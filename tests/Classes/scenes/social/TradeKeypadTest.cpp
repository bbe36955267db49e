// The trade screen's amounts and keypad: thousands groups, the typed value capped at what the player
// holds, the erase and clear keys and the ten-million ceiling, and the bounded trade message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/social/SceneTrade.h"

namespace {

using KRV::SceneTrade;

TEST(TradeAmountTest, AmountsAreGroupedByThousands) {
    const struct {
        int amount;
        const char* shown;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {12000, "12,000"},
                 {999999, "999,999"},
                 {1000000, "1,000,000"},
                 {1234567, "1,234,567"},
                 {10000005, "10,000,005"}};
    for (const auto& c : cases) EXPECT_EQ(SceneTrade::formatAmount(c.amount), c.shown) << c.amount;
}

// Keys typed in order from 0, with the value shown after each.
TEST(TradeKeypadTest, KeysBuildTheValueWithinThePlayersHolding) {
    const struct {
        const char* name;
        int cap;
        std::vector<int> keys;
        std::vector<int> values;
    } cases[] = {
        {"1234 on 1,000 gold", 1000, {1, 2, 3, 4}, {1, 12, 123, 1000}},
        {"erase on 1,234", 5000, {1, 2, 3, 4, SceneTrade::kKeyErase}, {1, 12, 123, 1234, 123}},
        {"erase on 0", 5000, {SceneTrade::kKeyErase}, {0}},
        {"clear", 5000, {4, 5, SceneTrade::kKeyClear, 7}, {4, 45, 0, 7}},
        {"nothing held", 0, {5}, {0}},
        {"at 10,000,000 a digit is ignored",
         2000000000,
         {1, 0, 0, 0, 0, 0, 0, 0, 9},
         {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 10000000}},
        {"unknown key", 5000, {3, 12, -1}, {3, 3, 3}},
    };
    for (const auto& c : cases) {
        int value = 0;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            value = SceneTrade::keypadValue(value, c.keys[i], c.cap);
            EXPECT_EQ(value, c.values[i]) << c.name << ", key " << i;
        }
    }
}

TEST(TradeMessageTest, ATypedMessageIsCutBetweenLetters) {
    EXPECT_EQ(SceneTrade::boundedMessage("short"), "short");
    const std::string ascii(SceneTrade::kMessageBytes + 10, 'a');
    EXPECT_EQ(SceneTrade::boundedMessage(ascii).size(), SceneTrade::kMessageBytes);
    // Two-byte letters starting one byte in: the cut may not leave half a letter.
    std::string wide = "a";
    while (wide.size() < SceneTrade::kMessageBytes + 4) wide += "\xC3\xA9";
    const std::string cut = SceneTrade::boundedMessage(wide);
    EXPECT_LE(cut.size(), SceneTrade::kMessageBytes);
    EXPECT_NE(static_cast<unsigned char>(cut.back()), 0xC3);
    EXPECT_EQ((cut.size() - 1) % 2, 0u);
}

}  // namespace

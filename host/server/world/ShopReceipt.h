#pragma once

#include <cstdint>
#include <string>

namespace krvserver {

// The receipts of the desktop host's store: "desktop-store|ORDER|ROW|CHECK", CHECK the FNV-1a hash of
// "ORDER|ROW" in hexadecimal. The store writes them and the demo world's shop checks them; a refused
// receipt is any other text.
struct ShopReceipt {
    static constexpr const char* kRefused = "receipt refused";

    static std::string check(const std::string& orderId, int row) {
        std::uint32_t hash = 2166136261u;
        for (char c : orderId + "|" + std::to_string(row)) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        static const char* const digits = "0123456789abcdef";
        std::string text(8, '0');
        for (int i = 7; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = digits[hash & 15u];
        return text;
    }
    static std::string make(const std::string& orderId, int row) {
        return "desktop-store|" + orderId + "|" + std::to_string(row) + "|" + check(orderId, row);
    }
    static bool verify(const std::string& receipt, const std::string& orderId, int row) {
        return receipt == make(orderId, row);
    }
};

}  // namespace krvserver

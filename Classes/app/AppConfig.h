#pragma once

// Build-time configuration of the app: where the game server is first reached and the analytics
// account. The server's own address reply replaces the host and port after the title tap.
namespace KRV::AppConfig {

inline constexpr const char* kDefaultApiHost = "api.krv-game.example";
inline constexpr int kApiPort = 443;

// The analytics service's application key (20 upper-case letters and digits).
inline constexpr const char* kAnalyticsApiKey = "KRV7QX2MDN4B8TPLW3ZC";
inline constexpr int kAnalyticsSessionContinueSeconds = 143;

}  // namespace KRV::AppConfig

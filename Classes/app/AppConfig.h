#pragma once

// Build-time configuration of the app: where the game server is first reached and the analytics
// account. The server's own address reply replaces the host and port after the title tap.
namespace KRV::AppConfig {

inline constexpr const char* kDefaultApiHost = "api.krv-game.example";
inline constexpr int kApiPort = 443;

// The analytics service's application key (20 upper-case letters and digits).
inline constexpr const char* kAnalyticsApiKey = "KRV7QX2MDN4B8TPLW3ZC";
inline constexpr int kAnalyticsSessionContinueSeconds = 143;

// The support page's web pages, opened in the host's web view (secure addresses only).
inline constexpr const char* kSupportSiteEnglish = "https://support.krv-game.example/en";
inline constexpr const char* kSupportPageKorean = "https://support.krv-game.example/ko";
inline constexpr const char* kPrivacyTermsPage = "https://support.krv-game.example/privacy";

}  // namespace KRV::AppConfig

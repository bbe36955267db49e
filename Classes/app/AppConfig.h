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

// The game's page on the social network: the feed posts link to it and the like mission opens it.
inline constexpr const char* kSocialNetworkPage = "https://social.krv-game.example/krv";
// The feed pictures on the content host: the game's logo and a card's picture by its id.
inline constexpr const char* kFeedLogoPicture = "ew_logo.jpg";
inline constexpr const char* kFeedCardPicture = "ew_card_%03d.jpg";

}  // namespace KRV::AppConfig

#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "net/HttpCallbackDelegate.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The player's settings: music and effects, the world-boss notice and the emblem push, the display
// language (with its popup), the way to support and the withdrawal of the account. Every switch
// redraws the list from the stored values; the page keeps no state of its own across rebuilds.
class SceneOption : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneOption";
    static constexpr const char* kGroup = "OPTION";
    static constexpr const char* kAnalyticsEvent = "OPTION";
    static constexpr const char* kMusicKey = "option_music";
    static constexpr const char* kSoundKey = "option_sound";
    static constexpr const char* kHellBossKey = "isHellBossPushNoti";
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kMusicFile = "ui_bgm.mp3";
    static constexpr float kListGap = 5;
    static constexpr float kSwitchX = 260;
    // The language popup's layers, children of the page.
    static constexpr int kPopupDepth = 1000;
    static constexpr int kPopupTag = 1000;
    static constexpr int kMarkerDepth = 10;
    static constexpr int kLanguageButtons = 14;

    struct LanguageRow {
        const char* textKey;
        const char* flag;
    };
    // Option index -> its OPTION text and flag picture.
    static const LanguageRow& languageRow(int index);

    // The current language index (0 to 13, -1 while none is chosen): the one GameData keeps.
    static int language();

    // A new options layer made current; the popup stack holds only this page.
    static g2d::Scene* scene();
    static SceneOption* create();

    void onEnter() override;
    void onExit() override;

    void drawAll();

    void cbMusicOn(g2d::Ref* sender);
    void cbMusicOff(g2d::Ref* sender);
    void cbSoundOn(g2d::Ref* sender);
    void cbSoundOff(g2d::Ref* sender);
    void cbHellBossOn(g2d::Ref* sender);
    void cbHellBossOff(g2d::Ref* sender);
    void cbEmblemOn(g2d::Ref* sender);
    void cbEmblemOff(g2d::Ref* sender);
    void cbTradeOn(g2d::Ref* sender);
    void cbTradeOff(g2d::Ref* sender);
    void ncbSetEmblem(const std::string& error, const Json::Value& data);
    void ncbSetTrade(const std::string& error, const Json::Value& data);

    void cbLanguageon(g2d::Ref* sender);
    void cbLanguageselect(g2d::Ref* sender);
    void cbtn(int tag);
    void cbLanguageoff(g2d::Ref* sender);
    void cbLanguagecancel(g2d::Ref* sender);

    void cbGOsupport(g2d::Ref* sender);

    void cbShowWithdrawPopup(g2d::Ref* sender);
    void cbWithdraw(g2d::Ref* sender);
    void ncbWithdraw(const std::string& error, const Json::Value& data);

    // A language button's centre on the popup panel (tag 1 to 14; off the panel for other tags).
    static g2d::Point languageButtonPlace(int tag, const g2d::Size& panel);

    vu::TableView* getList() const { return list_; }
    g2d::Node* getLanguagePanel() const { return panel_; }
    g2d::Sprite* getLanguageMarker() const { return marker_; }
    int getPendingLanguage() const { return pendingLanguage_; }

  protected:
    SceneOption() = default;

  private:
    struct SwitchLine;
    vu::TableNode* addRow(float height, const char* titleKey);
    void addSwitchLine(vu::TableNode* row, const SwitchLine& line, float y);
    void addSoundRow();
    void addPushRow();
    void addLanguageLine(vu::TableNode* row);
    void addAccountRow();
    void addLanguageEntries(g2d::Node* panel);
    void closeLanguagePopup();
    void setEmblem(bool on);
    void setTrade(bool on);

    vu::TableView* list_ = nullptr;
    g2d::Sprite* flag_ = nullptr;
    g2d::Sprite* marker_ = nullptr;
    g2d::Node* popupRoot_ = nullptr;
    g2d::Node* panel_ = nullptr;
    int pendingLanguage_ = 0;
};

}  // namespace KRV

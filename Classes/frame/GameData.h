#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/PageHistory.h"
#include "net/HttpCallbackDelegate.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/system/CalendarTime.h"
#include "ui/Forward.h"

namespace KRV {

class PopupDialog;

// The process-wide game object: language, label sheets and font, storage paths, the open dialogs,
// the server-corrected clock and the number texts every screen uses.
class GameData : public g2d::Node, public HttpCallbackDelegate {
  public:
    // One row of the language table: the options screen's index is the row's position.
    struct LanguageEntry {
        int engineCode;
        const char* codeText;    // getLanguageType
        const char* tableCode;   // language of the text table
        const char* labelSheet;  // language label sheet
        const char* fontName;
    };

    static constexpr int kLanguageCount = 14;
    static constexpr int kNoLanguage = -1;
    static constexpr int kEnglishCode = 0;
    static constexpr const char* kDefaultFont = "nanumgothicbold.ttf";
    static constexpr const char* kCommonLabelSheet = "commonlabel.plist";
    static constexpr std::size_t kMaxFontNameLength = 66;

    // Option index -> engine language code.
    static const std::array<LanguageEntry, kLanguageCount> languageSet;

    static GameData* getInstance();
    // Drops the object and the device-language setting (tests); the next getInstance() builds anew.
    static void resetInstance();

    // The tutorial's quest step: while the tutorial runs only 1 lets a stage's ATTACK through; a
    // started quest sets 2.
    static int tutorialMark;

    // The device's language as the engine reports it; English until the platform tells otherwise.
    static void setDeviceLanguage(int engineCode);
    static int getDeviceLanguage();

    // --- accessors ----------------------------------------------------------------------
    virtual int getWorldIndex() const { return worldIndex_; }
    virtual void setWorldIndex(int index) { worldIndex_ = index; }
    virtual int getLandIndex() const { return landIndex_; }
    virtual void setLandIndex(int index) { landIndex_ = index; }
    virtual int getDungeonIndex() const { return dungeonIndex_; }
    virtual void setDungeonIndex(int index) { dungeonIndex_ = index; }
    virtual int getStageIndex() const { return stageIndex_; }
    virtual void setStageIndex(int index) { stageIndex_ = index; }
    // 0 for the "small" pictures, 1 for "medium".
    virtual int getRetina() const { return retina_; }
    virtual void setRetina(int retina) { retina_ = retina; }
    virtual bool getLowImage() const { return lowImage_; }
    virtual void setLowImage(bool low) { lowImage_ = low; }
    // The one step the screens admit during the tutorial (0, 1, 2 or 20); 0 after the download.
    virtual int getTutorialGate() const { return tutorialGate_; }
    virtual void setTutorialGate(int gate) { tutorialGate_ = gate; }

    // --- language -----------------------------------------------------------------------
    // Applies the stored language, else the device's: label sheets, font and text-table language.
    void setLanguage();
    // Chooses the font again and reloads the text table (after the resource download).
    void reloadFont();
    int getLanguage() const;
    std::string getLanguageType() const;
    // The option index ("language" in the settings store); kNoLanguage while unresolved.
    int getLanguageIndex() const { return languageIndex_; }
    const std::string& getFontName() const { return fontName_; }
    // The language label sheet now in the sprite-frame cache; empty before the first language.
    const std::string& getLabelSheetName() const { return labelSheetName_; }
    // The table row of an engine code; English for a code outside the table.
    static const LanguageEntry& entryForCode(int engineCode);
    // The option index of an engine code; kNoLanguage when it has none.
    static int indexForCode(int engineCode);

    // --- storage paths ------------------------------------------------------------------
    std::string getWriteablePath() const;
    std::string getExternalPath() const;
    std::string getAppPath() const;

    // --- open dialogs ---------------------------------------------------------------------
    // Every open dialog is listed here while it is open; the last one is on top.
    void addOpenDialog(PopupDialog* dialog);
    void removeOpenDialog(PopupDialog* dialog);
    PopupDialog* getTopDialog() const;
    // The back key's answer to the top open dialog; nothing when none is open.
    void closePopup();
    const std::vector<PopupDialog*>& getOpenDialogs() const { return openDialogs_; }

    // --- server clock ---------------------------------------------------------------------
    // Offset of the server clock from the device's, from the account's server time and round trip.
    void initGlovalTime();
    std::int64_t getGlovalTime() const;
    std::int32_t getGlovalTimeOffset() const { return serverTimeOffset_; }
    // "%Y-%m-%d %H:%M:%S"; all zeros for an empty or unreadable text.
    static g2d::CalendarTime strToTime(const std::string& text);
    // Seconds until the quest stamina is full again.
    static int getTimeFullStamina();

    // --- number texts ----------------------------------------------------------------------
    // Thousands separators; the sign is dropped.
    static std::string insertComma(std::int32_t value);
    // As insertComma up to 999,999; above, whole thousands followed by "k".
    static std::string insertCommaK(std::int32_t value);
    static std::string convertToNumberComma(std::int64_t value);

    // An animate action over the cached frames nameFormat % i, first to last inclusive; the format
    // takes one integer. Frames missing from the cache are skipped.
    static g2d::Animate* makeAnimation(const std::string& nameFormat, int first, int last, float delay);

    // --- coloured buttons ---------------------------------------------------------------------
    // A button with a centred caption in the language font that plays "ew_btn_01.mp3" when clicked.
    static vu::Button* addBlueButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                     g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                                     int priority, bool swallow);
    static vu::Button* addRedButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                    g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                                    int priority, bool swallow);
    static vu::Button* addGreenButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                      g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                                      int priority, bool swallow);
    static vu::Button* addSmallGreenButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                           g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                           int flags, int priority, bool swallow);
    static vu::Button* addSmallBlueButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                          g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                          int flags, int priority, bool swallow);
    static vu::Button* addDisableButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                        g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                        int flags, int priority, bool swallow);
    // The caption's offset from the button's origin that centres it on the button.
    static g2d::Vec2 captionOffset(const g2d::Size& button, int flags);
    // The caption's horizontal squeeze: 0.9, or less for a caption wider than the threshold.
    static float captionScaleX(float captionWidth, float threshold, float target);

    // --- page history: the back button and back key rebuild the previous screen -------------------
    void setPrevPage(const std::string& name, std::int32_t parameter = 0) {
        pageHistory_.setPrevPage(name, parameter);
    }
    PageHistory::Page getPrevPage(bool pop) { return pageHistory_.getPrevPage(pop); }
    // Button handler form: the sender is not used.
    void goPrevPage(g2d::Ref* sender = nullptr) {
        (void)sender;
        pageHistory_.goPrevPage();
    }
    void removePrevPage() { pageHistory_.removePrevPage(); }
    void clearPrevPage() { pageHistory_.clearPrevPage(); }
    int getPrevPageCount() const { return pageHistory_.getPrevPageCount(); }
    const PageHistory& pageHistory() const { return pageHistory_; }

    // --- master data: the tables and their lookups (getBaseCard and kin) join here -----------------
    // Loaders (data/GameDataMaster.cpp). Each reads its file through the search path; a missing or
    // broken file is logged and leaves its table empty (a reload keeps the records it had).
    void loadSetInfoData();
    void loadBaseCardData();
    void loadTableCardATK();
    void loadTableCardHP();
    void loadTableCardNeedEXP();
    void loadTableCardEnhanceEXP();
    void loadTableBattleSkill();
    void loadTableBattleSkillNew();
    // "monster.json", then loadDevilMonsterData.
    void loadMonsterData();
    void loadDevilMonsterData();
    void loadBaseItemData();
    // The fusion recipes from the fusion model.
    void loadTableFuseInfo();
    // The first load after the download, in the fixed order, then a log of dangling references.
    void loadAllMasterData();
    // After a change of language: cards, monsters and items again, then the owned cards rebuilt.
    void reloadLanguageTables();
    // The language suffix of the text columns; items differ while no language is chosen.
    std::string cardTextSuffix() const;
    std::string itemTextSuffix() const;

    // Null for id 0 and for an id the table lacks.
    class BaseCard* getBaseCard(int id);
    class BaseMonster* getBaseMonster(int id);
    class BaseItem* getBaseItem(int id);
    // 0 for a key the table lacks or a level outside 1 to 29.
    int getCardATK(int key, int level);
    int getCardHP(int key, int level);
    int getCardNeedEXP(int key, int level);
    int getCardEnhanceEXP(int key);
    std::vector<int> getInvolveList(int id);
    // Null only while the card table is empty.
    BaseCard* getInvolveCard(int a, int b);
    class MasterTables& getMasterTables();

    // Owned cards and items. createCard is instantiated for CardModel only; none for card id 0 or
    // an id the card table lacks.
    template <typename CardRecord>
    class Card* createCard(const CardRecord& record);
    Card* getCard(const std::string& key);
    // Party kind 0 quest, 1 hell gate, 2 battle; any other kind gives 0.
    int getPartyATK(int kind);
    int getPartyHP(int kind);
    void sortItemList(int kind);

  private:
    std::shared_ptr<MasterTables> masterTables_;  // made on first use

  public:
  private:
    PageHistory pageHistory_;

    struct ButtonStyle {
        const char* normal;
        const char* pressed;
        const char* disabled;  // none: the two-image button
        float captionSize;
        float squeezeAbove;
        float squeezeTo;
    };

    static vu::Button* addStyledButton(const ButtonStyle& style, g2d::Node* parent,
                                       const std::string& caption, g2d::Ref* target,
                                       g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                       int flags, int priority, bool swallow);
    static g2d::Sprite* buttonPicture(const char* file);

    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    int resolveLanguageIndex();
    void chooseFont(int engineCode);
    void swapLabelSheets(const LanguageEntry& entry);

    std::string externalPath_;
    std::string writeablePath_;
    std::string appPath_;
    int worldIndex_ = 0;
    int landIndex_ = 0;
    int dungeonIndex_ = 0;
    int stageIndex_ = 0;
    int retina_ = 0;
    bool lowImage_ = false;
    int tutorialGate_ = 0;
    int languageIndex_ = kNoLanguage;
    std::string fontName_ = kDefaultFont;
    std::string labelSheetName_;
    std::vector<PopupDialog*> openDialogs_;
    std::int32_t serverTimeOffset_ = 0;
};

}  // namespace KRV

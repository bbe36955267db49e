#pragma once

#include <string>

// Boss names come in fourteen languages; the name shown follows the game's language code.
class LocalizedBossName {
  public:
    using LanguageSource = int (*)();

    LocalizedBossName() = delete;

    // The game object installs the source of its current language code; without one English is used.
    static void setLanguageSource(LanguageSource source);
    static void resetLanguageSource();
    static int currentLanguage();

    // Works for any record with the name_xx members of the boss replies.
    template <typename Names>
    static std::string pick(const Names& names, int languageCode) {
        switch (languageCode) {
            case 1:
                return names.name_scn;
            case 2:
                return names.name_fr;
            case 4:
                return names.name_de;
            case 5:
                return names.name_spn;
            case 6:
                return names.name_ru;
            case 7:
                return names.name_kr;
            case 8:
                return names.name_jp;
            case 10:
                return names.name_pt;
            case 12:
                return names.name_tcn;
            case 13:
                return names.name_id;
            case 14:
                return names.name_my;
            case 15:
                return names.name_th;
            case 16:
                return names.name_vn;
            default:
                return names.name_en;
        }
    }
};

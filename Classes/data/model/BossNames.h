#pragma once

#include <json/json.h>

#include <string>

// A boss's name in each of the fourteen languages, as the raid and world-boss replies send it.
class BossNames {
  public:
    // The name in the game's current language.
    std::string name() const;

    std::string name_kr;
    std::string name_en;
    std::string name_jp;
    std::string name_spn;
    std::string name_scn;
    std::string name_tcn;
    std::string name_de;
    std::string name_fr;
    std::string name_pt;
    std::string name_ru;
    std::string name_id;
    std::string name_my;
    std::string name_th;
    std::string name_vn;

  protected:
    void parseNames(const Json::Value& value);
};

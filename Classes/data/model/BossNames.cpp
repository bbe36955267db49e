/*
 * Stores a boss's name in every language of the reply and picks one on request.
 */
#include "data/model/BossNames.h"

#include "data/model/LocalizedBossName.h"
#include "data/model/ReplyAccess.h"

// The language is asked for on each call and no chosen name is stored here.
std::string BossNames::name() const {
    return LocalizedBossName::pick(*this, LocalizedBossName::currentLanguage());
}

// Rewrites all the names, so one that the reply lacks becomes empty and does not keep the text of
// a previous boss.
void BossNames::parseNames(const Json::Value& value) {
    name_kr = asString(value, "name_kr", "");
    name_en = asString(value, "name_en", "");
    name_jp = asString(value, "name_jp", "");
    name_spn = asString(value, "name_spn", "");
    name_scn = asString(value, "name_scn", "");
    name_tcn = asString(value, "name_tcn", "");
    name_de = asString(value, "name_de", "");
    name_fr = asString(value, "name_fr", "");
    name_pt = asString(value, "name_pt", "");
    name_ru = asString(value, "name_ru", "");
    name_id = asString(value, "name_id", "");
    name_my = asString(value, "name_my", "");
    name_th = asString(value, "name_th", "");
    name_vn = asString(value, "name_vn", "");
}

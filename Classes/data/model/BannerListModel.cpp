/*
 * Reads banner arrays into two separate lists, one for events and one for the main page, each
 * rebuilt from its reply through refillParsed. The list dumps give the number of banners, not
 * their contents; a single banner prints its own fields.
 */
#include "data/model/BannerListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "platform/engine/system/Clock.h"

void BannerModel::parse(const Json::Value& value) {
    eventType = asInt(value, "eventType", 0);
    imageName = asString(value, "imageName", "");
    pageNumber = asInt(value, "pageNumber", 0);
    url = asString(value, "url", "");
}

void BannerModel::print() const {
    const ModelDump dump("BannerModel");
    dump.field("eventType", eventType);
    dump.field("imageName", imageName);
    dump.field("pageNumber", pageNumber);
    dump.field("url", url);
}

void BannerListModel::parse(const Json::Value& value) {
    refillParsed(value, banners);
}

void BannerListModel::print() const {
    const ModelDump dump("BannerListModel");
    dump.field("count", static_cast<int>(banners.size()));
}

void MainBannerModel::parse(const Json::Value& value) {
    refillParsed(value, banners);
    // Device time, renewed with every parse even if the array is empty, so it dates the last reply
    // rather than the last change.
    receivedTime = g2d::Clock::nowSeconds();
}

void MainBannerModel::print() const {
    const ModelDump dump("MainBannerModel");
    dump.field("count", static_cast<int>(banners.size()));
    dump.field("receivedTime", receivedTime);
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One event or main-page banner.
class BannerModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int eventType = 0;
    std::string imageName;
    int pageNumber = 0;
    std::string url;
};

// The event banners.
class BannerListModel : public ModelBase, public Singletone<BannerListModel> {
  public:
    // value is the array of banners; the list is replaced.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<BannerModel> banners;
};

// The main-page banners and when they arrived.
class MainBannerModel : public ModelBase, public Singletone<MainBannerModel> {
  public:
    // value is the array of banners; the list is replaced and the arrival time recorded.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<BannerModel> banners;
    std::int64_t receivedTime = 0;  // seconds since 1970
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/json.h>

#include "platform/engine/base/Forward.h"
#include "scenes/social/SceneSocialPage.h"
#include "ui/Forward.h"

namespace KRV {

// The friends page of the social screen: each friend with leader, level and nick, a heart for each
// one not yet sent one today, VIEW to the profile, and hearts to all at most once a day.
class SceneSocialFriend : public SceneSocialPage {
  public:
    static constexpr const char* kName = "SceneSocialFriend";
    static constexpr int kLikeAllWaitSeconds = 86400;
    static constexpr int kButtonPriority = -128;

    // Entering asks the server for the list; the send-all reply clears it so the rebuilt page uses
    // the models as they are.
    static bool doRequest;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneSocialFriend* create();

    void onEnter() override;
    void onExit() override;

    // Seconds before hearts to all can be sent again; none when they can (or never were).
    static std::optional<std::int64_t> likeAllWait(const std::string& likeAllTime, std::int64_t now);
    static int unheartedCount();

    void ncbFriendList(const std::string& error, const Json::Value& data);
    void showFriendList();
    void updateLikeAllCount();

    void cbLike(g2d::Ref* sender);
    void cbLikeAll(g2d::Ref* sender);
    void cbViewDetail(g2d::Ref* sender);
    void ncbLike(const std::string& error, const Json::Value& data);
    void ncbLikeAll(const std::string& error, const Json::Value& data);

    // --- what the page shows (tests) -----------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getCountLabel() const { return countLabel_; }
    g2d::LabelTTF* getFriendCountLabel() const { return friendCount_; }
    vu::Button* getLikeAllButton() const { return likeAllButton_; }
    g2d::Sprite* getLikeAllHeart() const { return likeAllHeart_; }

  protected:
    SceneSocialFriend() = default;
    const char* pageName() const override { return kName; }

  private:
    void addHeader();
    void addFriendRow(const std::string& key);

    vu::TableView* list_ = nullptr;
    g2d::Node* header_ = nullptr;
    g2d::LabelTTF* countLabel_ = nullptr;
    g2d::LabelTTF* friendCount_ = nullptr;
    vu::Button* likeAllButton_ = nullptr;
    g2d::Sprite* likeAllHeart_ = nullptr;
};

}  // namespace KRV

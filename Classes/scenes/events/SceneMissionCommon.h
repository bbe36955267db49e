#pragma once

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The social-network missions: liking the game's page (mode 0) and inviting three friends (mode 1),
// both through the host's social-network bridge; a completed mission is claimed as a social event.
class SceneMissionCommon : public SceneBase {
  public:
    static constexpr const char* kName = "SceneMissionCommon";
    static constexpr const char* kFriendCountKey = "FACEBOOK_FRIEND_COUNT";
    static constexpr const char* kFriendKeyFormat = "FACEBOOK_FRIEND%d";
    static constexpr int kLikeMission = 0;
    static constexpr int kInviteMission = 1;
    static constexpr int kFriendsWanted = 3;

    // 0 the page-like mission, 1 the friend-invite mission; set by the caller.
    static int mode;
    static int totalPage;
    static int currentPage;
    // The page waiting for a social-network answer, or none.
    static SceneMissionCommon* staticSceneMissionCommon;

    static g2d::Scene* scene();
    static SceneMissionCommon* create();
    static void resetStatics();
    // How many distinct friends the player has invited (the stored count).
    static int invitedFriends();

    ~SceneMissionCommon() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    // The rows on the current layer.
    static void drawAll();
    vu::TableView* getList() const { return list_; }
    void cbBack(g2d::Ref* sender);
    void cbOK(g2d::Ref* sender);
    // The mission button.
    void cbOk(g2d::Ref* sender);
    void cbFacebookOk(g2d::Ref* sender);
    void cbFacebookConnectReceive();

    // Host answers.
    void facebookLikeReceive(bool liked);
    void facebookPermission(bool granted);
    void facebookFriendIdReceive(const char* friendId);

  protected:
    SceneMissionCommon() = default;

  private:
    void drawRows();
    void addLikeText();
    void addInviteText();
    void showInviteCount(int count);
    void leave();

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* countLabel_ = nullptr;
    g2d::LabelTTF* completeLabel_ = nullptr;
    bool inviteEventSent_ = false;
};

}  // namespace KRV

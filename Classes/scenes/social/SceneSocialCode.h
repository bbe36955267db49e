#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <json/json.h>

#include "platform/engine/base/Forward.h"
#include "platform/engine/text/TextFieldDelegate.h"
#include "scenes/social/SceneSocialPage.h"
#include "ui/Forward.h"

namespace KRV {

class PopupDialog;

// The friend-code page of the social screen: the player's own code with COPY, a field the host's
// text entry fills with another player's code and INPUT to send it as a code-friend request, the
// code shared on the social network, and the rewards for 1, 10 and 20 players who joined by the
// player's code.
class SceneSocialCode : public SceneSocialPage, public g2d::TextFieldDelegate {
  public:
    static constexpr const char* kName = "SceneSocialCode";
    static constexpr std::size_t kMaxCodeLength = 8;
    static constexpr int kRewardColumns = 3;
    static constexpr int kButtonPriority = -128;
    static constexpr int kShareButtonPriority = -129;
    static constexpr int kDialogDepth = 10000;
    static constexpr int kCodeFeedType = 101;
    // Reward cards of the columns for 1, 10 and 20 code friends.
    static constexpr std::array<int, kRewardColumns> kRewardCards = {329, 330, 325};
    static constexpr std::array<int, kRewardColumns> kRewardCounts = {1, 10, 20};

    enum class TypedCode { Empty, Malformed, Own, Valid };
    // The typed text trimmed of surrounding blanks into `code`, and whether it may be sent: 1 to 8
    // letters and digits, not the player's own code.
    static TypedCode checkTypedCode(const std::string& typed, std::string& code);
    // The next reward's number of code friends; 20 once all three are reached.
    static int rewardTarget(int codeFriends);

    // The page on stage, for the social-network share's completion; null when there is none.
    static SceneSocialCode* livePage();

    static g2d::Scene* scene();
    static SceneSocialCode* create();
    ~SceneSocialCode() override;

    void onEnter() override;
    void onExit() override;
    // The host's text entry is the only way in: at most 8 characters, a newline sends.
    bool onTextFieldInsertText(g2d::TextFieldTTF* field, const char* text, std::size_t length) override;

    void cbCopyCode(g2d::Ref* sender);
    void cbEditCode(g2d::Ref* sender);
    void cbEditCodeReceive(const std::string& text);
    void cbInputCode(g2d::Ref* sender);
    void cbGetCodeFriendReward(g2d::Ref* sender);
    void cbfacebookConnect(g2d::Ref* sender);
    // The social network posted the code's feed (any thread): the dialog follows on the game thread.
    void cbfacebookFeedComplete();
    void cbfacebookFeedCompletePerfom();
    void ncbInviteAlly(const std::string& error, const Json::Value& data);
    void ncbGetCodeFriendRewardState(const std::string& error, const Json::Value& data);
    void ncbGetCodeFriendReward(const std::string& error, const Json::Value& data);

    // --- what the page shows (tests) -----------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getCodeLabel() const { return codeLabel_; }
    g2d::LabelTTF* getCountLabel() const { return countLabel_; }
    vu::Button* getCodeField() const { return codeField_; }
    vu::Button* getInputButton() const { return inputButton_; }
    vu::TableNode* getRewardButtonRow() const { return rewardButtons_; }
    PopupDialog* getDialog() const { return dialog_; }
    bool isRequestOut() const { return requestOut_; }

  protected:
    SceneSocialCode() = default;
    const char* pageName() const override { return kName; }

  private:
    void addHeader();
    void addCodeRow();
    void addNoticeRow();
    void addShareRow();
    void addShareButton(g2d::Node* box, const g2d::Point& centre);
    void addRewardRow();
    void addRewardButtons();
    void showInviteResult(const std::string& text);

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* codeLabel_ = nullptr;
    g2d::LabelTTF* countLabel_ = nullptr;
    vu::Button* codeField_ = nullptr;
    vu::Button* inputButton_ = nullptr;
    vu::TableNode* rewardButtons_ = nullptr;
    PopupDialog* dialog_ = nullptr;
    // The reward column whose claim is under way.
    int claimedIndex_ = 0;
    // A code request is out: INPUT waits for its answer.
    bool requestOut_ = false;
};

}  // namespace KRV

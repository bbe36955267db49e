#pragma once

#include <string>

#include <json/json.h>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The new-account screen, for a device without a stored account key: the player types a nickname,
// confirms it, and the server makes the account; the key is stored, the game logs in once and shows
// the social-network page. The social-network button restores an account linked to it instead.
class SceneNewGame : public SceneBase {
  public:
    static constexpr const char* kName = "SceneNewGame";
    static constexpr const char* kAccountKey = "accountkey";
    static constexpr const char* kNicknameKey = "nickname";
    static constexpr const char* kGroup = "INTRO";
    // The longest text the host hands over, in bytes.
    static constexpr std::size_t kMaxTypedBytes = 63;

    // A new scene holding a new screen layer, made the current layer; the popup stack is left alone.
    static g2d::Scene* scene();
    static SceneNewGame* create();
    ~SceneNewGame() override;

    // The text is cut to at most kMaxTypedBytes bytes, never inside a letter.
    static std::string cutTypedText(const std::string& text);
    // The activity's typed text on the game thread: kind 0 a nickname for the new-account screen, kind 1
    // a friend code for the friend-code screen; either only while that screen is the current one.
    static void confirmText(const std::string& text, int kind);

    void onEnter() override;
    void showNewID();

    void cbEditCode(g2d::Ref* sender);
    void cbEditCodeReceive(const std::string& text);
    void cbNickConfirm(g2d::Ref* sender);
    void cbNickReConfirm(g2d::Ref* sender);
    void cbAdd(const std::string& error, const Json::Value& data);
    void cbLogin(const std::string& error, const Json::Value& data);
    void cbFacebookConnect(g2d::Ref* sender);
    void cbJniFacebookConnect();
    void cbOpenTextField(g2d::Ref* sender);

    g2d::LabelTTF* getNicknameLabel() const { return nickname_; }

  protected:
    SceneNewGame() = default;

  private:
    void sendNickname(const std::string& nickname);

    g2d::LabelTTF* nickname_ = nullptr;
};

}  // namespace KRV

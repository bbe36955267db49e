#pragma once

#include <string>

#include <json/json.h>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The beta tester's e-mail sign-up: the address goes to the server, then the start road goes on as
// after the download (the tutorial while a stage is stored, else the notices). A screen base, so the
// reply queue is pumped while it waits for the server.
class SceneBetaEmail : public SceneBase {
  public:
    static constexpr const char* kName = "SceneBetaEmail";
    static constexpr const char* kEmailKey = "beta_email";
    static constexpr const char* kGroup = "BETA_TEST";
    static constexpr std::size_t kMaxEmailBytes = 100;

    // A new scene holding a new sign-up layer, made current; the popup stack is left alone.
    static g2d::Scene* scene();
    static SceneBetaEmail* create();

    void onEnter() override;
    void showNewID();
    void cbEditCode(g2d::Ref* sender);
    void cbEditCodeReceive(const std::string& text);
    void cbNickConfirm(g2d::Ref* sender);
    void cbNickReConfirm(g2d::Ref* sender);
    void cbAdd(const std::string& error, const Json::Value& data);

    g2d::LabelTTF* getEmailLabel() const { return email_; }

  protected:
    SceneBetaEmail() = default;

  private:
    g2d::LabelTTF* email_ = nullptr;
    std::string pending_;  // the address sent, stored once the server took it
};

}  // namespace KRV

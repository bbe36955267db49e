#pragma once

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// What customer support needs: the version texts, the customer-support code (the device identifier)
// with a copy button, and by language the support and privacy web pages. Talks to no server and
// records nothing in the page history, so the back control leaves it for the page before the options.
class SceneSupport : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneSupport";
    static constexpr const char* kVersionText = "VER 2.0.4";
    static constexpr const char* kBuildCode = "0116";
    static constexpr int kTextLines = 11;
    static constexpr float kListGap = 5;
    static constexpr float kListHeightMargin = 148;

    // A new support layer made current; the popup stack is left as it is.
    static g2d::Scene* scene();
    static SceneSupport* create();

    void onEnter() override;
    void onExit() override;

    void cbCopyCsCord(g2d::Ref* sender);
    void cbContactSupport_en(g2d::Ref* sender);
    void cbContactSupport_kr(g2d::Ref* sender);
    void cbCsInfo(g2d::Ref* sender);
    void cbClose(g2d::Ref* sender);

    // The text with its first "%s" replaced by the value; any other '%' stays as it is.
    static std::string fillPlaceholder(const std::string& text, const std::string& value);
    // The version line with the build code and the local resource version ("VER 2.0.4-0116_12").
    static std::string fullVersion(int resourceVersion);
    // How far the text lines move up for the stored language and window height.
    static float textOffset(int language, float windowHeight);

  protected:
    SceneSupport() = default;

  private:
    void addButtons(int language);
    void addCsButton(const char* labelKey, g2d::SEL_MenuHandler handler, const g2d::Point& point);
    void addTextLines(float offset);
    std::string deviceCode() const;
};

}  // namespace KRV

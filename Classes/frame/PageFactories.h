#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"

namespace KRV {

// The screens the page history can rebuild, by their recorded name, each built by the screen's own
// static scene() factory (with the statics its recorded parameter selects).
class PageFactories {
  public:
    using SceneFactory = std::function<g2d::Scene*()>;
    // For pages whose recorded parameter selects something in the screen (help topic, castle page).
    using PageFactory = std::function<g2d::Scene*(std::int32_t parameter)>;

    // The home screen: built for the empty name and for any name not in the table.
    static constexpr const char* kHomePage = "SceneMyPage";

    PageFactories() = delete;

    // The names that rebuild a screen, in the order they are tried.
    static const std::vector<std::string>& rebuildableNames();

    static void setFactory(const std::string& name, SceneFactory factory);
    static void setPageFactory(const std::string& name, PageFactory factory);
    static bool hasFactory(const std::string& name);

    // The screen for a recorded page; the home screen for an empty or unknown name.
    static g2d::Scene* build(const std::string& name, std::int32_t parameter);

    // Back to the screens' own factories, dropping any a test set (tests).
    static void reset();
};

}  // namespace KRV

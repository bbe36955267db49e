#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace g2d {
class Scene;
}

namespace KRV {

// The screens the page history can rebuild, by their recorded name. A name whose screen exists
// builds it with the screen's own static scene() factory; the others build a thin stand-in (a plain
// scene holding a layer named after the screen, made the current layer) until their screen lands.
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

    // A scene holding a layer named after the screen, made the current layer. A non-zero parameter
    // is kept as the layer's tag, standing in for the screen's page selector.
    static g2d::Scene* createStandIn(const std::string& screenName, std::int32_t parameter = 0);

    // Back to the stand-ins (tests).
    static void reset();
};

}  // namespace KRV

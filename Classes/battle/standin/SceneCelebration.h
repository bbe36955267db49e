#pragma once

namespace g2d {
class Scene;
}

// Stand-in until the story celebration exists: the page a whole world's clear leads to (an empty
// menu page meanwhile).
namespace KRV {

class SceneCelebration {
  public:
    static constexpr const char* kName = "SceneCelebration";
    static g2d::Scene* scene();
};

}  // namespace KRV

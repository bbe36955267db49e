#pragma once

#include <cstdint>

namespace ZR_ENGINE {

class ZR_Tickable;

// Drops an animation from every list of the engine object's registry (ZR_Engine.cpp).
void forgetAnimation(const ZR_Tickable* animation);

// What the engine object's registry needs of a sheet animation: one tick, its own removal and the
// update group it was registered in. The sheet animation node builds on this.
class ZR_Tickable {
  public:
    static constexpr std::uint8_t kGroupCount = 16;

    ZR_Tickable() = default;
    // A destroyed animation leaves the registry, so no tick or queued removal reaches it.
    virtual ~ZR_Tickable() { forgetAnimation(this); }
    ZR_Tickable(const ZR_Tickable&) = delete;
    ZR_Tickable& operator=(const ZR_Tickable&) = delete;

    // Advances the animation by one tick of its group.
    virtual void update() = 0;
    // Takes the animation off the stage and out of the registry; the object itself stays.
    virtual void remove() = 0;

    std::uint8_t getGroup() const { return group_; }
    // Out-of-range groups fall back to 0, the group every screen ticks.
    void setGroup(std::uint8_t group) { group_ = group < kGroupCount ? group : 0; }

  private:
    std::uint8_t group_ = 0;
};

}  // namespace ZR_ENGINE

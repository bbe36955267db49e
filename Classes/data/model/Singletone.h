#pragma once

#include <optional>

#include "data/model/ModelRegistry.h"

// Gives a top-level model its one process-wide instance, created on first use and kept until exit.
// reset() rebuilds it in place, so references handed out earlier stay valid.
template <typename T>
class Singletone {
  public:
    static T& inst() { return *holder(); }

    static void reset() { holder().emplace(); }

  protected:
    Singletone() = default;
    ~Singletone() = default;

  private:
    static std::optional<T>& holder() {
        static std::optional<T> instance{std::in_place};
        [[maybe_unused]] static const bool joined = ModelRegistry::join(&Singletone::reset);
        return instance;
    }
};

#pragma once

#include <mutex>
#include <vector>

// Every process-wide model joins this list when it is first created, so a test can put the whole
// model state back to its initial values with one call.
class ModelRegistry {
  public:
    using ResetFunction = void (*)();

    ModelRegistry() = delete;

    // Returns true so it can initialise a function-local static.
    static bool join(ResetFunction reset);
    // Rebuilds every model that has been created so far; models created later start fresh anyway.
    static void resetAll();

  private:
    static std::mutex& listMutex();
    static std::vector<ResetFunction>& resetList();  // guarded by listMutex()
};

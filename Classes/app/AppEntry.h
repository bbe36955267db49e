#pragma once

namespace KRV {

// Plugs the application object into the host bridge: the renderer start creates and runs it, and
// the host's resume call resumes its music. The host calls this once, before the renderer starts.
class AppEntry {
  public:
    AppEntry() = delete;

    static void install();
    // The renderer start's last step: creates the application object and runs its launch hook.
    // Does nothing once the object exists.
    static void startApplication(int width, int height);
    // Destroys the application object (tests).
    static void destroyApplication();
};

}  // namespace KRV

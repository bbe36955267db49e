#pragma once

namespace g2d {

// The game's application object: the engine calls its hooks at launch and when
// the app moves between background and foreground. Exactly one exists at a time.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* sharedApplication() { return instance_; }

    // Runs the launch hook; returns its result.
    bool run() { return applicationDidFinishLaunching(); }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

  private:
    static Application* instance_;
};

}  // namespace g2d

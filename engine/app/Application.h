#pragma once

namespace engine {

// The application object a game derives from; the engine calls its three lifecycle hooks.
// There is one per process: construct it once, then call run().
class Application {
  public:
    Application();
    virtual ~Application();

    // The one application, or null before it is made.
    static Application* sharedApplication();

    // Finishes the launch: calls applicationDidFinishLaunching. Returns its result.
    bool run();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine

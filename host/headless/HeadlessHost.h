#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "host/common/HostOptions.h"
#include "host/common/HostPolicy.h"
#include "host/common/HostUi.h"
#include "host/common/Script.h"

// Runs the game with no window at fixed 1/60 s frames, driven by a script or by seeded random
// play, and records what the game did into the output folder.
class HeadlessHost : public HostUi {
  public:
    HeadlessHost(const HostOptions& options, const Script& script);
    ~HeadlessHost() override;

    // 0 when the script (or the random play) ran to its end, 1 when the outputs cannot be written.
    int run();

    // The parts of run(), for runs that play several scripts in one game (the soak run).
    // start() opens the outputs and starts the game; false (and a line on stderr) when the
    // outputs cannot be written.
    bool start();
    void play(const Script& script);
    // Ends the game with its settings written and closes the outputs; run() and the destructor
    // call it too.
    void shutdown();
    // Called after every frame the host runs (tests and benchmarks that look at each frame).
    void setFrameWatcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    void askRestart(std::function<void(bool yes)> answered) override { answered(options_.restartAnswer); }
    void openPage(const std::string& url) override;

  private:
    bool openOutputs();
    void frame();
    void execute(const ScriptCommand& c);
    void playMonkey();
    void touch(int phase, float x, float y);
    void shot(const std::string& name);
    void recordMessage(const std::string& json);

    HostOptions options_;
    Script script_;
    std::string out_;
    std::unique_ptr<HostPolicy> policy_;
    bool drawing_ = false;
    std::FILE* messages_ = nullptr;
    std::FILE* dialogs_ = nullptr;
    std::FILE* log_ = nullptr;
    double hostTime_ = 0;
    bool running_ = false;
    std::function<void()> watcher_;
};

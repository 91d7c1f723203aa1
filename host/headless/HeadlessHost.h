#pragma once

#include <cstdio>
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

    bool confirmRestart() override { return options_.restartAnswer; }
    void openPage(const std::string& url) override;

  private:
    bool openOutputs();
    void frame();
    void execute(const ScriptCommand& c);
    void playMonkey();
    void touch(int phase, float x, float y);
    void shot(const std::string& name);
    void recordMessage(const std::string& json);
    void shutdown();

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
};

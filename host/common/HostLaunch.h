#pragma once

#include <string>

#include "host/common/HostOptions.h"
#include "host/common/Script.h"

// What a host checks before it starts the game: the command line and, for a scripted run, the
// script. A refusal is an exit status with one short line for stderr, so a typing error never
// starts a game or half-plays a script.
class HostLaunch {
  public:
    // True when a host may start with options() (and script(), for a scripted run). Otherwise the
    // process ends with status(): 0 for --help (message() is the usage, for stdout), 2 for a
    // refusal (message() is the reason, one line, for stderr).
    bool prepare(int argc, char** argv);

    const HostOptions& options() const { return options_; }
    const Script& script() const { return script_; }
    int status() const { return status_; }
    const std::string& message() const { return message_; }

  private:
    bool refuse(const std::string& why);

    HostOptions options_;
    Script script_;
    int status_ = 0;
    std::string message_;
};

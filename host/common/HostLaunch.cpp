/*
 * Parses the options, then loads the script for a headless run without a monkey seed; the first
 * failure sets status and message.
 */
#include "host/common/HostLaunch.h"

bool HostLaunch::prepare(int argc, char** argv) {
    std::string error;
    if (!options_.parse(argc, argv, error)) {
        // A failed parse with no error text means help or version was asked for.
        if (!error.empty()) return refuse(error);
        status_ = 0;
        message_ = options_.versionAsked ? HostOptions::version() : HostOptions::usage();
        return false;
    }
    if (options_.headless && !options_.monkeySeed && !script_.load(options_.script, error)) return refuse(error);
    return true;
}

bool HostLaunch::refuse(const std::string& why) {
    status_ = 2;
    message_ = why;
    return false;
}

#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Collects the platform log's lines while it lives, then gives the log back to its old sink.
class LogCapture {
  public:
    LogCapture() : old_(engine::Log::setSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { engine::Log::setSink(std::move(old_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    engine::Log::Sink old_;
};

}  // namespace testing_support

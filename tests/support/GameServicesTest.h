#pragma once

#include <string>
#include <vector>

#include "bridge/PlatformBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace testing_support {

// The engine fixture plus what game code touches: settings in a temp writable directory,
// the bridge with a recording host channel, and the captured log.
class GameServicesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::setWritablePath(dir.dir());
        engine::UserDefault::resetShared();
        PlatformBridge::reset();
        PlatformBridge::setHostChannel([this](const std::string& json) { sent.push_back(json); });
        oldSink = engine::Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::setSink(oldSink);
        EngineTest::TearDown();
        PlatformBridge::reset();
        engine::UserDefault::resetShared();
        engine::FileUtils::setWritablePath("");
    }
    static engine::UserDefault& settings() { return engine::UserDefault::shared(); }
    bool logged(const std::string& line) const {
        for (const auto& l : log) {
            if (l == line) return true;
        }
        return false;
    }

    TempDir dir{"game"};
    std::vector<std::string> sent;
    std::vector<std::string> log;
    engine::Log::Sink oldSink;
};

}  // namespace testing_support

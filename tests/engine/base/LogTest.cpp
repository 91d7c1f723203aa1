#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Log;

namespace {

// Debug lines reach stderr only while shown; a sink (a test, the headless runner's log.txt) gets
// every line whatever the setting.
TEST(LogTest, DebugLinesAreHiddenFromStderrButNeverFromASink) {
    for (bool shown : {false, true}) {
        Log::setDebugShown(shown);
        testing::internal::CaptureStderr();
        Log::debug("x...%d", 7);
        Log::tagged("host", "a warning");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("x...7") != std::string::npos, shown) << err;
        EXPECT_NE(err.find("[host] a warning"), std::string::npos) << err;

        std::vector<std::string> lines;
        Log::Sink old = Log::setSink([&](const std::string& l) { lines.push_back(l); });
        Log::debug("y...%d", 8);
        Log::setSink(old);
        EXPECT_EQ(lines, std::vector<std::string>{"y...8"});
    }
}

}  // namespace

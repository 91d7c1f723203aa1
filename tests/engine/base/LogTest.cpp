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

// The host's log (a phone's) gets warnings and errors, never debug lines, each cut short; the
// sink or stderr still gets everything as before.
TEST(LogTest, TheHostsLogGetsEveryWarningBoundedAndNoDebugLine) {
    std::vector<std::string> hostLines, sinkLines;
    Log::Sink oldSink = Log::setSink([&](const std::string& l) { sinkLines.push_back(l); });
    Log::Sink oldHost = Log::setHostLog([&](const std::string& l) { hostLines.push_back(l); });
    Log::debug("a trace");
    Log::tagged("settings", "a warning");
    Log::print("%s", std::string(5000, 'w').c_str());
    Log::print("%s",
               (std::string(Log::kMaxHostLineBytes - 4, 'a') + "\u00e9\u00e9").c_str());  // cut inside no character
    Log::toHostLog("error: on line 1: written to stderr by hand");
    Log::setHostLog(oldHost);
    Log::setSink(oldSink);
    ASSERT_EQ(hostLines.size(), 4u);
    EXPECT_EQ(hostLines[0], "[settings] a warning");
    EXPECT_EQ(hostLines[1], std::string(Log::kMaxHostLineBytes - 3, 'w') + "...");
    EXPECT_EQ(hostLines[2], std::string(Log::kMaxHostLineBytes - 4, 'a') + "...");
    EXPECT_EQ(hostLines[3], "error: on line 1: written to stderr by hand");
    EXPECT_EQ(sinkLines.size(), 4u) << "the sink gets the debug line and whole lines";
    EXPECT_EQ(sinkLines[2].size(), 5000u);
}

// A refused value is quoted short and on one line, cut between characters.
TEST(LogTest, AQuotedValueKeepsSixtyCharactersOnOneLine) {
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"", ""},
        {std::string(60, 'x'), std::string(60, 'x')},
        {std::string(65520, '9'), std::string(60, '9') + "..."},
        {"line\none\ttab\x7f", "line?one?tab?"},
        {std::string(59, 'b') + "\u00e9\u00e9", std::string(59, 'b') + "\u00e9..."},
        {std::string(70, '\xe6'), std::string(60, '\xe6') + "..."},    // lead bytes alone
        {std::string(300, '\x80'), std::string(240, '\x80') + "..."},  // no character starts at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::quote(c.text), c.quoted) << c.text.size();
}

}  // namespace

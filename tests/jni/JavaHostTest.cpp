// What no Java test can reach: a message sent from a thread the Java VM does not know.
#include "jni/adapter/JavaHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

TEST(JavaHostTest, AMessageFromAThreadTheVmDoesNotKnowIsRefusedWithALogLine) {
    // A VM that knows only GetEnv, and answers that this thread is not attached: any other call
    // into it would crash the test.
    JNIInvokeInterface_ functions{};
    functions.GetEnv = [](JavaVM*, void** env, jint) -> jint {
        *env = nullptr;
        return JNI_EDETACHED;
    };
    JavaVM vm{};
    vm.functions = &functions;

    std::vector<std::string> log;
    engine::Log::Sink old = engine::Log::setSink([&](const std::string& line) { log.push_back(line); });
    JavaHost host(&vm);
    JavaHost::receive("{\"calling_method_name\":\"loadPolicy\"}", &host);
    JavaHost::receive("{\"calling_method_name\":\"loadPolicy\"}", &host);
    engine::Log::setSink(old);

    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "[jni] a message to the host came from a thread the Java VM does not know: dropped");
}

}  // namespace

// In a real Java VM: what each message to the host leaves behind in the native frame it was sent from.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "jni/adapter/JavaHost.h"

namespace {

// The game sends its messages from inside one native call (a frame, a touch), often several in
// a row; a local reference kept per message pins every message's text until that call returns,
// and a long enough call runs the VM out of local references. Here a thousand messages go out
// inside one local frame, and the host, which keeps none of them, finds every one collectable.
TEST(JavaHostLocalRefTest, AMessageSentLeavesNoLocalReferenceBehind) {
    std::string classPath = std::string("-Djava.class.path=") + SUDSY_COUNTING_HOST_CLASSES;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

    JavaHost host(vm);
    ASSERT_TRUE(host.bind(env, "org.sudsy.test.CountingHost"));
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    for (int i = 0; i < 1000; ++i)
        JavaHost::receive(("{\"calling_method_name\":\"loadPolicy\",\"n\":" + std::to_string(i) + "}").c_str(), &host);
    jclass counting = env->FindClass("org/sudsy/test/CountingHost");
    ASSERT_NE(counting, nullptr);
    jint received = env->CallStaticIntMethod(counting, env->GetStaticMethodID(counting, "receivedCount", "()I"));
    jint held = env->CallStaticIntMethod(counting, env->GetStaticMethodID(counting, "stillHeld", "()I"));
    env->PopLocalFrame(nullptr);
    host.unbind(env);

    EXPECT_EQ(received, 1000);
    EXPECT_EQ(held, 0) << "messages still held by local references of the frame they were sent from";
}

}  // namespace

// The natives of org.sudsy.Headless: what a host without a GL surface or a phone (a test, a JVM on
// a desktop) needs to draw offscreen and to watch the game.
#include <jni.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "jni/NativeEntries.h"
#include "jni/adapter/Guarded.h"
#include "jni/adapter/JavaText.h"

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, FileCloser> logFile;
}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_sudsy_Headless_makeContext(JNIEnv*, jclass, jint width, jint height) {
    return guarded("makeContext", JNI_FALSE,
                   [&] { return Sudsy_makeHeadlessContext(width, height) ? JNI_TRUE : JNI_FALSE; });
}

JNIEXPORT jboolean JNICALL Java_org_sudsy_Headless_screenshot(JNIEnv* env, jclass, jstring pngPath) {
    if (!pngPath) return JNI_FALSE;
    return guarded("screenshot", JNI_FALSE,
                   [&] { return Sudsy_saveScreenshot(JavaText::toUtf8(env, pngPath).c_str()) ? JNI_TRUE : JNI_FALSE; });
}

JNIEXPORT void JNICALL Java_org_sudsy_Headless_drawEveryNthFrame(JNIEnv*, jclass, jint n) {
    guarded("drawEveryNthFrame", [&] { Sudsy_setDrawEveryNthFrame(n); });
}

JNIEXPORT jdouble JNICALL Java_org_sudsy_Headless_gameTime(JNIEnv*, jclass) {
    return guarded("gameTime", 0.0, [] { return Sudsy_gameTime(); });
}

JNIEXPORT jboolean JNICALL Java_org_sudsy_Headless_recordSounds(JNIEnv* env, jclass, jstring logPath) {
    if (!logPath) return JNI_FALSE;
    return guarded("recordSounds", JNI_FALSE, [&] {
        std::string path = JavaText::toUtf8(env, logPath);
        engine::AudioEngine::shared().setBackend(
            std::make_unique<engine::RecordingAudioBackend>([] { return Sudsy_gameTime(); }, path));
        // The backend creates the file, or logs why it could not.
        return std::filesystem::exists(path) ? JNI_TRUE : JNI_FALSE;
    });
}

JNIEXPORT jboolean JNICALL Java_org_sudsy_Headless_logTo(JNIEnv* env, jclass, jstring logPath) {
    return guarded("logTo", JNI_FALSE, [&] {
        engine::Log::setSink({});
        logFile.reset();
        if (!logPath) return JNI_TRUE;
        logFile.reset(std::fopen(JavaText::toUtf8(env, logPath).c_str(), "w"));
        if (!logFile) return JNI_FALSE;
        std::FILE* file = logFile.get();
        // Still to stderr as well, so a failing test's output shows the game's log.
        engine::Log::setSink([file](const std::string& line) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fflush(file);
            std::fprintf(stderr, "%s\n", line.c_str());
        });
        return JNI_TRUE;
    });
}
}

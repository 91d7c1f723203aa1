/*
 * Gives every caught native failure one log line, tagged "jni".
 */
#include "jni/adapter/Guarded.h"

#include "engine/base/Log.h"

void logNativeFailure(const char* method, const char* what) {
    engine::Log::tagged("jni", "%s failed: %s", method, what);
}

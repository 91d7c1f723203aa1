/*
 * Keeps one process-wide pointer to the application object, set by its constructor and cleared by
 * its destructor, and forwards run() to the launch hook.
 */
#include "engine/app/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application() {
    assert(!instance && "only one Application may exist; use Application::sharedApplication()");
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::sharedApplication() {
    return instance;
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

}  // namespace engine

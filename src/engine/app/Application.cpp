/*
 * Registers the newest application object as the shared one, records the launch result and passes
 * frame intervals to the director.
 */
#include "engine/app/Application.h"

#include "engine/app/Director.h"

namespace engine {
namespace {
Application* current = nullptr;
}  // namespace

Application::Application() { current = this; }

Application::~Application() {
    // A newer object may have taken the pointer over; it then stays.
    if (current == this) current = nullptr;
}

Application* Application::shared() { return current; }

bool Application::run() {
    launched_ = onLaunch();
    return launched_;
}

void Application::setAnimationInterval(double seconds) { Director::shared().setAnimationInterval(seconds); }

}  // namespace engine

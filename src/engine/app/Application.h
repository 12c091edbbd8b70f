#pragma once

namespace engine {

// Posted (without an object) once the graphics are back after the application returned
// to the foreground with a new drawing surface.
inline constexpr const char* kNotificationComeToForeground = "event_come_to_foreground";

// The program's application object: one per process. run() calls onLaunch once; the
// host's pause and resume reach onEnterBackground and onEnterForeground.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* shared();

    // Calls onLaunch; its result.
    bool run();
    bool isLaunched() const { return launched_; }

    // Set the engine up (director, first scene); false stops the program.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // Asks the director for this frame interval.
    virtual void setAnimationInterval(double seconds);

private:
    bool launched_ = false;
};

}  // namespace engine

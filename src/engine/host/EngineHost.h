#pragma once

#include <cstdint>
#include <vector>

// What a host's renderer drives: frames, touches, pause and resume, reading a frame
// back and (for tests of the host) losing the drawing surface. The JNI entry points of
// org.sudokucore.engine.EngineRenderer call exactly these; native programs call them
// directly.
namespace engine::host {

// One frame: timers and actions advance by the engine clock's delta, then the running
// scene is drawn if it would look different from the last frame drawn (a host then has
// nothing new to read back or show).
void frame();
// Whether the last frame() drew.
bool lastFrameChanged();

// Touches in frame pixels (origin top-left, y down), one entry per finger.
void touchesBegin(int count, const int* ids, const float* xs, const float* ys);
void touchesMove(int count, const int* ids, const float* xs, const float* ys);
void touchesEnd(int count, const int* ids, const float* xs, const float* ys);
void touchesCancel(int count, const int* ids, const float* xs, const float* ys);

// The application goes to the background: its background callback runs and the
// director pauses. resume() does the reverse (and the pause is not counted as time).
void pause();
void resume();

// The frame's size in pixels; 0 without a GL view.
int frameWidth();
int frameHeight();

// The last frame, top row first, RGBA bytes (opaque); false without a GL view.
bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
// The same as 0xAARRGGBB words, as Java images take them.
bool readFrameARGB(std::vector<uint32_t>& argb, int& width, int& height);

// Destroys the GL context and makes a new one, as a host does when its surface is
// destroyed and re-created. Nothing is rebuilt here: the host's next renderer
// initialisation restores the graphics, as after a real loss.
bool simulateSurfaceLoss();

// Seconds between frames that the director asks for.
double animationInterval();

}  // namespace engine::host

#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Image;

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    ExactFit,  // stretch each axis to the frame
    NoBorder,  // one scale, fills the frame, crops the longer side
    ShowAll,   // one scale, the whole design visible, borders on the shorter side
};

// The drawing surface. On the desktop the view makes its own offscreen GL ES 2.0
// context (Mesa surfaceless, else a pbuffer on the default display) and renders each
// frame into a framebuffer of the frame size, which can be read back.
class GLView {
public:
    // The process-wide view; made (with its context) on the first call. Null when no
    // EGL display or context can be made (logged).
    static GLView* shared();
    // A short text saying which EGL path and GL renderer are in use.
    const std::string& description() const { return description_; }

    // The frame in pixels; (re)allocates the framebuffer.
    void setFrameSize(float width, float height);
    Size frameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size, or the frame size when none was set.
    Size designResolutionSize() const;
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // The part of the design area that the frame shows, and its lower-left corner.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The design area in frame pixels (origin lower left).
    Rect viewportRect() const;

    // Binds the frame's framebuffer and viewport; the director calls it every frame.
    void bindFrame();
    // The last drawn frame, top row first, RGBA, alpha forced opaque (what a screen shows).
    RefPtr<Image> readFrame();
    // A frame point (pixels, origin top-left, y down) in design points, still y down.
    Vec2 frameToDesign(Vec2 framePoint) const;

    // Drops the GL context with every object in it and makes a new one, as when the
    // host's drawing surface is destroyed and re-created. Textures, programs and
    // framebuffers must then be rebuilt (see Director::restoreGraphics()).
    bool simulateSurfaceLoss();

    ~GLView();

private:
    GLView();
    bool createContext();
    void destroyContext();
    void updateScale();
    bool ensureFramebuffer();

    struct Egl;
    std::unique_ptr<Egl> egl_;
    std::string description_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1;
    float scaleY_ = 1;
    GLuint framebuffer_ = 0;
    GLuint colorTexture_ = 0;
    int fbWidth_ = 0;
    int fbHeight_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GLContextAttributes.h"

struct SDL_Window;

namespace engine {

enum class GLContextMode {
    Window,     // a real window of the given size (SDL's default video driver)
    Offscreen,  // no window on screen, a framebuffer of the given size (headless runs and tests)
    None,       // no GL at all: logic-only tests; textures still load their size and pixels
};

// The GL context everything draws with, made through SDL2.
//
// Offscreen contexts are tried in this order, the first that gives GL 2.0 or better wins:
//   1. SDL's "offscreen" video driver (EGL underneath, no display server needed);
//   2. libEGL used directly: a pbuffer on Mesa's surfaceless platform, then on the default
//      display (for an SDL built without the offscreen driver);
//   3. a hidden SDL window, only when a display server is announced (DISPLAY/WAYLAND_DISPLAY).
// The environment variable LUMETTA_GL_OFFSCREEN = sdl | egl | window restricts the search to one
// path, so each can be exercised on purpose.
//
// The context is desktop GL in its compatibility profile (GL 2.1 level is all we use); shader
// programs add the version line themselves so that GLSL written for GL ES 2 compiles too.
//
// Ownership: one context lives at a time and the creator owns it (unique_ptr). GL objects made
// in it (texture names, programs, framebuffers) die with it; textures and programs remember the
// generation they were made in and rebuild themselves in the next context, so caches survive a
// context being replaced (a test making a new context per case, say).
class GLContext {
public:
    // Null, with one log line saying why, when the mode cannot be had or a context already lives.
    // Mode None always succeeds (while no other context lives).
    static std::unique_ptr<GLContext> create(GLContextMode mode, int width, int height,
                                             const GLContextAttributes& attributes = {},
                                             const std::string& title = "Lumetta");
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // The live context (of any mode), or null.
    static GLContext* current();
    // True while a context with GL lives; GL calls are allowed only then.
    static bool isGLAvailable();
    // Rises each time a context with GL is made; 0 before the first.
    static uint32_t generation();

    GLContextMode getMode() const { return mode_; }
    bool hasGL() const { return mode_ != GLContextMode::None; }
    // "sdl-window", "sdl-offscreen", "egl-pbuffer", "sdl-hidden-window" or "none".
    const std::string& getBackendName() const { return backend_; }
    const GLContextAttributes& getAttributes() const { return attributes_; }

    // The default framebuffer's size in pixels (a window's drawable may differ from its size on
    // a high-density screen). Mode None reports the size it was given.
    int getDrawableWidth() const;
    int getDrawableHeight() const;

    // True when the driver rasterizes on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): its
    // threads start on a frame only when it is handed to them, and splitting a frame costs them
    // little, unlike a GPU that keeps the frame in tile memory. Read once, when the context is made.
    bool drawsOnCpu() const { return drawsOnCpu_; }

    // The window of the Window and SDL offscreen modes (for events and the title); null otherwise.
    SDL_Window* getWindow() const;

    void makeCurrent();
    // Shows the finished frame in a window; offscreen, waits until the frame is drawn (nothing
    // else would, and the driver would queue frame after frame).
    void swapBuffers();

private:
    struct Impl;
    GLContext(GLContextMode mode, const GLContextAttributes& attributes);
    bool open(int width, int height, const std::string& title);
    bool openSdl(const char* driver, bool hidden, int width, int height, const std::string& title);
    bool openEgl(int width, int height);

    GLContextMode mode_;
    GLContextAttributes attributes_;
    std::string backend_ = "none";
    bool drawsOnCpu_ = false;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

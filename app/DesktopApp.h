#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopOptions.h"
#include "app/ScriptTarget.h"
#include "app/Trace.h"
#include "app/WindowFit.h"
#include "app/WindowLossWatch.h"

namespace engine {
class GLContext;
class Renderer;
class Scene;
}  // namespace engine

namespace lumetta {

// The desktop program: boots the game through the engine's entry, runs its frames, feeds it the
// window's mouse and keys or a script, and writes the trace and the final screenshot.
//
// Boot, in this order: the trace (so the start hook's own log line is seen), resource root,
// writable directory, seed, sound backend (SDL_mixer in a window, silent headless), the desktop
// host's methods; then nativeAppInit(nullptr) creates the game's application object (--demo makes
// the program's demo application instead), initGLContextAttrs(), the GL context with those
// attributes (a window of the asked size, or offscreen 768x1024), the director's frame size (the
// window's size, in the units of the mouse's coordinates), the renderer and the draw hook. The
// launch (applicationDidFinishLaunching, which sets the design size and runs the first scene)
// comes next, or, with a script, just before its first command that is not a store command.
//
// Frames: one animation interval each (the director's fixed dt). In a window they are paced in
// real time with SDL_Delay against the performance counter (vsync off, so a fast display does not
// run the game fast); headless they run as fast as they can, each finished by the GL context
// before the next. Each frame first takes the window's events: left mouse button down / move / up
// become touch 0 in view coordinates, Escape and Backspace the back key (6, pressed on key down,
// released on key up), focus loss or minimising sends the app to the background (cancelling a
// touch in flight) and focus or restoring brings it back, closing quits. The click that gives the
// window its focus back is a touch like any other, as a tap is on a phone after a notification.
//
// Headless, nobody sees a frame unless a shot or the screenshot reads it, and those draw the frame
// as it stands when they are taken (they always did: after a swap the back buffer's content is
// undefined). So the frame loop only walks the scene without drawing it (the walk sorts children
// as drawing does, so what the game reads of its tree is the same), and the driver rasterizes
// nothing a frame; what the game itself draws into render textures is still drawn, and finished
// with the frame.
//
// The window: the picture keeps the design's shape whole and centred in any window size (see
// WindowFit), with bars of the clear colour; the director's frame is that rectangle, and the
// mouse is read in it, so a press on a bar touches nothing. Without a display (no DISPLAY or
// WAYLAND_DISPLAY, or only SDL's invisible drivers found) the program says so in one line and
// ends with status 2 before anything else. While in the background, once the script (if any) is
// done, no frame runs: the program sleeps until a window event comes, and when the window system
// asks for the window to be painted again (another window moved across it, say) the last frame is
// drawn and shown again, a few times a second at most, without the game being resumed.
//
// End: headless, when the script ends or after --frames N (with neither: one frame); in a window,
// when it is closed or after --frames N (the script, if any, runs first). Then the screenshot, if
// asked, is the scene drawn as it stands into the back buffer and read back (so it works after a
// swap, and headless where frames are not drawn), saved as RGB; a shot is taken the same way.
// With the trace, the director then lets go of the scene and the last line gives the nodes still
// alive ("nodes live N"), so a long run can show that none leaked. A closed window instead ends
// the process at once after flushing the store and the output, without tearing the engine down
// (so it writes no such line); so does a window destroyed from outside (see WindowLossWatch).
//
// Ownership: the program owns the GL context and the renderer; the engine's singletons hold the
// rest. The application object is the game's and is never deleted.
class DesktopApp : public ScriptTarget {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs the program to its end; returns the exit status (0 done, 1 an expectation failed,
    // 2 no display for a window, a script that cannot be read or run, or a screenshot that
    // cannot be written, 3 no GL).
    int run();

    // --- ScriptTarget ---
    void launch() override;
    bool runFrames(uint64_t count) override;
    double frameInterval() const override;
    engine::Vec2 designToView(float x, float y) const override;
    void queueTouch(engine::TouchPhase phase, const engine::Vec2& viewPoint) override;
    void queueKey(int code, bool pressed) override;
    bool writeShot(const std::string& path) override;
    void enterBackground() override;
    void enterForeground() override;
    bool callNative(const std::string& name, const std::vector<std::string>& args) override;
    void storeBool(const std::string& key, bool value) override;
    void storeInt(const std::string& key, int value) override;
    void storeFloat(const std::string& key, float value) override;
    void storeString(const std::string& key, const std::string& value) override;
    std::string runningSceneName() const override;

private:
    bool windowed() const { return !options_.headless; }
    int boot();
    void oneFrame();
    void pumpWindowEvents();
    void pace();
    void draw(engine::Scene* scene);
    // The draw hook: a frame drawn and shown in a window, walked and finished headless.
    void finishFrame(engine::Scene* scene);
    // In the background: the last frame drawn and shown again for the window system.
    void repaint();
    // Fits the picture to the window's current size (see WindowFit) for drawing and the mouse.
    void refit();
    // Sleeps until a window event comes (or a short while passes), then takes the events.
    void waitInBackground();
    // After the window is closed or lost: flushes the store and the output and ends the process.
    [[noreturn]] void endAtOnce(int status);
    void shutdown();

    DesktopOptions options_;
    Trace trace_;
    std::unique_ptr<engine::GLContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<WindowLossWatch> windowWatch_;
    WindowFit fit_{0, 0, 0.f};
    bool booted_ = false;
    bool launched_ = false;
    bool quit_ = false;
    bool inBackground_ = false;
    bool mouseTouching_ = false;
    bool repaintAsked_ = false;
    uint64_t lastRepaintTick_ = 0;
    uint64_t framesRun_ = 0;
    uint64_t nextFrameTick_ = 0;
};

}  // namespace lumetta

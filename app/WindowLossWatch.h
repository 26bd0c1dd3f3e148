#pragma once

union SDL_Event;
struct SDL_Window;

namespace lumetta {

// Notices that the program's window was destroyed by someone else (xdotool windowclose, a window
// manager's "destroy", xkill on the window) instead of being asked to close, so the program can
// end as a close ends it.
//
// On X11 the first request on a vanished window (the next frame's picture, a cursor query) fails,
// and Xlib's default error handler then prints "X Error of failed request" and exits the process
// with status 1: nothing flushed, no trace. While a watch lives, X errors about the window are
// taken as its loss and go no further; errors about anything else still reach the handler that
// was there before (Xlib's, by default). The window's DestroyNotify counts as its loss too, so a
// window destroyed while the game rests in the background (when nothing is sent to it) is
// noticed as well.
//
// Xlib is reached through the symbols SDL's X11 driver already brought into the process (looked
// up at run time: no link dependency of our own); on another video driver the watch does nothing.
//
// Ownership: one watch at a time, owned by the program; its destructor puts the previous error
// handler back.
class WindowLossWatch {
public:
    explicit WindowLossWatch(SDL_Window* window);
    ~WindowLossWatch();
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    // Looks at one event from SDL's queue (only the window system's own messages matter).
    void onEvent(const SDL_Event& event);
    // True once the window is known to be gone.
    bool windowGone() const;

private:
    bool watching_ = false;
};

}  // namespace lumetta

#pragma once

#include <functional>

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
// xkill on the window does more: it closes the program's connection to the X server. That is an
// I/O error, which the error handler never sees; Xlib calls its I/O error handler instead, then
// exits with status 1 (after "XIO: fatal IO error"). Nothing can be asked of the server any more,
// and SDL and the GL driver would fail again on each call that still reaches the dead Display, so
// going back to the loop is no use (whether by libX11's XSetIOErrorExitHandler, which lets the
// handler return, or by a long jump out of Xlib). While a watch lives, the I/O error handler
// takes the window as gone and calls `onConnectionLost` there, which must end the process as a
// close ends it (the store flushed) without touching X again; it never returns into Xlib.
//
// Xlib is reached through the symbols SDL's X11 driver already brought into the process (looked
// up at run time: no link dependency of our own); on another video driver the watch does nothing.
//
// Ownership: one watch at a time, owned by the program; it keeps `onConnectionLost` (which must
// not return) and its destructor puts the previous error handlers back.
class WindowLossWatch {
public:
    WindowLossWatch(SDL_Window* window, std::function<void()> onConnectionLost);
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

/*
 * Notices when the program's X11 window or its whole display connection is lost. Three paths set
 * one flag: a failed X request that names the window, a broken connection, and a destroy event
 * passed in from SDL. The error handlers are in place from construction to destruction, when the
 * earlier ones are put back. Where SDL has no X11 support, the class does nothing.
 */
#include "app/WindowLossWatch.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace lumetta {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using IOErrorHandler = int (*)(Display*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

// Xlib hands its handlers no pointer of the caller's, so the state sits at file level and serves
// one watch at a time.
std::atomic<bool> g_gone{false};
::Window g_window = 0;
ErrorHandler g_previous = nullptr;
SetErrorHandler g_setErrorHandler = nullptr;
IOErrorHandler g_previousIO = nullptr;
SetIOErrorHandler g_setIOErrorHandler = nullptr;
std::function<void()> g_onConnectionLost;

// Once the window is gone every request that still names it, or something made for it, fails:
// all of those are the same loss.
int onXError(Display* display, XErrorEvent* error) {
    if (g_gone || error->resourceid == g_window) {
        g_gone = true;
        return 0;
    }
    // Errors that have nothing to do with the window still go to the handler that was there
    // before.
    return g_previous ? g_previous(display, error) : 0;
}

// The connection is gone (xkill, a server that went away): so is the window.
int onXIOError(Display* display) {
    // Set before the callback, so that code run from it already finds the window gone.
    g_gone = true;
    if (g_onConnectionLost) g_onConnectionLost();
    // Only if the program's end returned after all: Xlib's own end, which never returns.
    if (g_previousIO) g_previousIO(display);
    std::_Exit(1);
}

}  // namespace

WindowLossWatch::WindowLossWatch(SDL_Window* window, std::function<void()> onConnectionLost) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the layout of info, and the query fails without it.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
    g_setIOErrorHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    if (!g_setErrorHandler || !g_setIOErrorHandler) return;
    // The state is filled in before the handlers are installed, since they may run from that
    // moment on.
    g_gone = false;
    g_window = info.info.x11.window;
    g_onConnectionLost = std::move(onConnectionLost);
    g_previous = g_setErrorHandler(onXError);
    g_previousIO = g_setIOErrorHandler(onXIOError);
    // SDL leaves these events off by default; without them onEvent would not see the window
    // destroyed.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    watching_ = true;
}

WindowLossWatch::~WindowLossWatch() {
    // Without a watch no handler was installed, so there is nothing to put back.
    if (!watching_) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    g_setErrorHandler(g_previous);
    g_setIOErrorHandler(g_previousIO);
    g_onConnectionLost = nullptr;
    g_window = 0;
}

void WindowLossWatch::onEvent(const SDL_Event& event) {
    if (!watching_ || event.type != SDL_SYSWMEVENT || !event.syswm.msg) return;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message.msg.x11.event;
    // The window is compared because destroy events can also name other windows.
    if (x.type == DestroyNotify && x.xdestroywindow.window == g_window) g_gone = true;
}

// The flag stays set once raised; only a new watch clears it.
bool WindowLossWatch::windowGone() const { return watching_ && g_gone; }

#else

WindowLossWatch::WindowLossWatch(SDL_Window*, std::function<void()>) {}
WindowLossWatch::~WindowLossWatch() = default;
void WindowLossWatch::onEvent(const SDL_Event&) {}
bool WindowLossWatch::windowGone() const { return false; }

#endif

}  // namespace lumetta

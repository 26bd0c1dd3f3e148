#include "app/WindowLossWatch.h"

#include <dlfcn.h>

#include <atomic>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace lumetta {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

std::atomic<bool> g_gone{false};
::Window g_window = 0;
ErrorHandler g_previous = nullptr;
SetErrorHandler g_setErrorHandler = nullptr;

// Once the window is gone every request that still names it, or something made for it, fails:
// all of those are the same loss.
int onXError(Display* display, XErrorEvent* error) {
    if (g_gone || error->resourceid == g_window) {
        g_gone = true;
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

WindowLossWatch::WindowLossWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
    if (!g_setErrorHandler) return;
    g_gone = false;
    g_window = info.info.x11.window;
    g_previous = g_setErrorHandler(onXError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    watching_ = true;
}

WindowLossWatch::~WindowLossWatch() {
    if (!watching_) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    g_setErrorHandler(g_previous);
    g_window = 0;
}

void WindowLossWatch::onEvent(const SDL_Event& event) {
    if (!watching_ || event.type != SDL_SYSWMEVENT || !event.syswm.msg) return;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message.msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == g_window) g_gone = true;
}

bool WindowLossWatch::windowGone() const { return watching_ && g_gone; }

#else

WindowLossWatch::WindowLossWatch(SDL_Window*) {}
WindowLossWatch::~WindowLossWatch() = default;
void WindowLossWatch::onEvent(const SDL_Event&) {}
bool WindowLossWatch::windowGone() const { return false; }

#endif

}  // namespace lumetta

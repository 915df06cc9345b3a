#include "engine/render/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>

namespace engine {

namespace {

// The window's X11 id while one is watched, whether the display reported it gone, and the display
// library's way to set its error handler.
std::atomic<unsigned long> s_watchedWindow{0};
std::atomic<bool> s_windowLost{false};
using XHandler = int (*)(Display*, XErrorEvent*);
XHandler (*s_setXHandler)(XHandler) = nullptr;

int OnXError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        (s_watchedWindow != 0 && error->resourceid == s_watchedWindow))
        s_windowLost = true;
    return 0;
}

}  // namespace

void WindowWatch::Start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // The display library is already loaded by SDL and stays loaded while it runs.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    s_setXHandler = reinterpret_cast<XHandler (*)(XHandler)>(dlsym(x11, "XSetErrorHandler"));
    dlclose(x11);
    s_watchedWindow = info.info.x11.window;
    s_windowLost = false;
    Keep();
}

void WindowWatch::Keep() {
    if (s_setXHandler && s_watchedWindow != 0) s_setXHandler(&OnXError);
}

bool WindowWatch::Lost() {
    return s_windowLost;
}

void WindowWatch::Stop() {
    s_watchedWindow = 0;
}

}  // namespace engine

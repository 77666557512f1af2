#include "engine/platform/window_manager.h"

// Kept apart from the platform: X's headers define None, Bool, Status and the like as macros.
#ifdef RR_HAVE_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace Engine {

bool WindowManagerRuns([[maybe_unused]] SDL_Window* window) {
#if defined(RR_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    // A window manager that follows the freedesktop rules names its own window on the root.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
    const bool runs = read == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return runs;
#else
    return true;
#endif
}

}  // namespace Engine

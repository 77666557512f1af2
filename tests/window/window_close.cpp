/*
 * Plays the window manager's part for the tests, each call over its own short-lived X connection,
 * and returns false when no display opens.
 */
#include "window/window_close.h"

#include <X11/Xlib.h>

bool SendWindowClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &e);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

bool SetKeyboardFocus(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XSetInputFocus(display, window == 0 ? None : window, RevertToPointerRoot, CurrentTime);
    // Waits until the server has handled the request, where a flush would only send it.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

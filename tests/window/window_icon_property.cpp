/*
 * Reads the icon over an X connection of its own, opened and closed within the call, and copies
 * the first picture into the caller's variables. The property is a run of 32-bit items: width,
 * height, then the pixels row by row.
 */
#include "window/window_icon_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool ReadWindowIcon(unsigned long window, int& width, int& height,
                    std::vector<std::uint32_t>& argb) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length limit counts 32-bit items, so up to 4 MiB comes back.
    const int status = XGetWindowProperty(display, window,
                                          XInternAtom(display, "_NET_WM_ICON", False), 0,
                                          1L << 20, False, XA_CARDINAL, &type, &format, &count,
                                          &after, &data);
    bool ok = false;
    // Format 32 comes back as longs, whatever their width on this machine.
    if (status == Success && data && format == 32 && count >= 2) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        width = static_cast<int>(values[0]);
        height = static_cast<int>(values[1]);
        const unsigned long pixels = static_cast<unsigned long>(width) * height;
        // A 2x2 picture needs 2 + 4 = 6 items; a property cut short is refused, though width and
        // height have been overwritten by then.
        if (width > 0 && height > 0 && count >= 2 + pixels) {
            argb.assign(values + 2, values + 2 + pixels);
            ok = true;
        }
    }
    if (data) XFree(data);
    XCloseDisplay(display);
    return ok;
}

#pragma once
// The close button as a window manager reports it: WM_DELETE_WINDOW to the window (there is no
// window manager under Xvfb, and destroying a window outright is no close). Kept apart from
// the tests: Xlib's macros (None, Window, ...) clash with other headers.

bool SendWindowClose(unsigned long window);
// Gives the keyboard focus to `window`, or to no window at all with 0.
bool SetKeyboardFocus(unsigned long window);

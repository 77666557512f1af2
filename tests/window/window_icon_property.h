#pragma once
// The icon a window carries for the desktop (_NET_WM_ICON), as the window manager reads it.
// Kept apart from the tests, like window_close.h: Xlib's macros clash with other headers.

#include <cstdint>
#include <vector>

// The first picture of the property: its size and pixels as 0xAARRGGBB, rows from the top.
// False when the window has no icon.
bool ReadWindowIcon(unsigned long window, int& width, int& height,
                    std::vector<std::uint32_t>& argb);

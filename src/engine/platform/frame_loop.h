#pragma once
// RunFrameLoop: the program's frames, one per displayed frame, until `frame` returns false; then
// `finish` runs and its result is the exit code.
//
// On the desktop this is a plain loop, and RunFrameLoop returns finish's result. A browser page
// must hand control back to the browser after each frame, so there the loop is given to the
// browser's animation frames and RunFrameLoop returns 0 at once, before the first frame: what
// `frame` and `finish` use must outlive the caller (own it in the functions). When `frame` says
// stop, `finish` runs and the program ends with its code.

#include <functional>

namespace Engine {

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace Engine

#include "engine/platform/frame_loop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

BrowserLoop& Loop() {
    static BrowserLoop loop;
    return loop;
}

void BrowserFrame() {
    BrowserLoop& loop = Loop();
    if (loop.frame()) return;
    emscripten_cancel_main_loop();
    const int code = loop.finish ? loop.finish() : 0;
    loop = {};  // the game's objects go now, not at a page unload that never comes
    emscripten_force_exit(code);
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    Loop() = {std::move(frame), std::move(finish)};
    // 0 frames a second: the browser's own pace (requestAnimationFrame). Not simulating an
    // endless loop: the caller returns normally, so nothing on its stack is left half torn down.
    emscripten_set_main_loop(BrowserFrame, 0, 0);
    return 0;
}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish ? finish() : 0;
}

#endif

}  // namespace Engine

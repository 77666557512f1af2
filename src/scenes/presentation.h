#pragma once
// Presentation: whether the scene builders make what only shows — the marker, the banners, the
// sling band and power meter, the wait cue, the thrower's mark, damage numbers, splinters and
// snapped ends, the view's shake, the match's sounds, the hand overlay, the backdrop, and the
// behaviours that only dress the formations (bars that hide and keep in view, team colours).
// A run that draws nothing (sim, balance, replay --headless, the benches and tests of the
// rules) leaves them out and runs the same match faster: none of them draws a random number,
// has a body or changes anything the rules read, so a match plays the same either way.
// What the rules use stays in both: the panels and their buttons, the cameras (a drag is
// measured through the main camera), the throw preview, the effects the spawner pools, the
// bars' objects and texts their owners write.

namespace Scenes {

enum class Presentation : bool { LeftOut = false, Built = true };

}  // namespace Scenes

#pragma once
// The hand overlay's switches on the command line, for the commands that show a scene:
//   --hand               show the hand (the key H toggles it while playing)
//   --hand-follow-mouse  keep it shown between touches, following the mouse
//   --hand-shadow        give it a drop shadow
//   --hand-type N        the hand type, 1 and up (types wrap round the pictures there are)
//   --hand-rotation DEG  turn the picture, degrees
//   --frame16x9          outline the 9:16 recording frame on the screen

#include "hand/hand_options.h"

namespace CLI {
class App;
}

namespace App {

void AddHandOptions(CLI::App& command, HandOptions& options);

// Sets the overlay's shared switches. Call it before the scene's first frame: the overlay reads
// them when it sets itself up. On an overlay already set up it also applies them at once.
void ApplyHandOptions(const HandOptions& options);

}  // namespace App

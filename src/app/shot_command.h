#pragma once
// `roperumble shot --out F.png --frames N [--level N] [--autoplay] [--size WxH]`: plays N
// frames of 1/60 s each in a window of SDL's offscreen video driver (no X server needed) and
// saves the last one as a PNG; with --seed the same picture every time.

#include "app/command.h"

namespace App {

void AddShotCommand(CLI::App& cli, CommonOptions& common, CommandAction& action);

}  // namespace App

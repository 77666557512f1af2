#pragma once
// `roperumble icon --size N --out FILE` (not listed in --help): paints the program's icon as a
// PNG, N pixels square. The build runs it for the sizes the install puts under
// share/icons/hicolor, so the icon comes from the game's own painter like every other picture.

#include "app/command.h"

namespace App {

void AddIconCommand(CLI::App& cli, CommandAction& action);

}  // namespace App

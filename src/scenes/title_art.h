#pragma once
// The title screen's and the level grid's pictures, painted like the rest of the screen: the
// game's sign hanging from its ropes, the grid's tiles, the won and lost marks, the stars won
// and not won yet ("star_lit", "star_unlit"), the padlock of a locked level, the page arrows,
// the shade behind the menus.

namespace Scenes {

void RegisterTitleArt();

}  // namespace Scenes

#pragma once
// Restarting the level being played, at any moment of a match: a projectile in the air, a
// throw about to leave the hand, the enemy aiming, the opening's cameras moving, a turn change
// pending, the result shown. Everything that would reach into the new level goes first: the
// routines of the match's managers stop (a stopped throw never spawns, a stopped turn change
// never passes), the drag in progress is dropped, and the ordinary level loading then removes
// projectiles and decoys and builds the same level number again.

namespace LevelRestart {

void Restart();

}  // namespace LevelRestart

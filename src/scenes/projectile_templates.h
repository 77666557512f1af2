#pragma once
// The templates of the shots and the aiming preview, registered with the engine's Templates:
//   "Egg" — the player's projectile: a dynamic body under gravity with unit mass, so that the
//           drag's force, given as an impulse, is its starting velocity and the preview's
//           arithmetic holds;
//   "Stone" — the enemy's projectile: a dynamic body with no gravity whose position its steered
//           flight sets every frame (a kinematic sensor would never meet the static kill plane);
//   "Dot" — one dot of the throw preview.
// Both projectiles carry the tag "Bullet", a sensor collider, and never sleep: a sleeping body
// reports no contacts, and a projectile must always reach the kill plane or a target.

class Trajectory;

namespace Scenes {

inline constexpr float kEggRadius = 0.22f;
inline constexpr float kStoneRadius = 0.26f;
inline constexpr float kStoneSpeed = 1.5f;  // arc seconds per second of game time

void RegisterProjectileTemplates();

// The throw preview of a scene: a "Trajectory" object whose dots (made from "Dot") go under its
// child "Dots". Call from a scene builder, templates registered first.
Trajectory& BuildThrowPreview();

}  // namespace Scenes

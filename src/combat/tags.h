#pragma once
// The tags the game gives its objects and the names of the anchors that ropes and units hang
// from, spelt once: placement and the templates write them; the projectile, the kill plane, the
// team colours and the bot's throw prediction read them.

#include <string_view>

#include "data/types.h"

namespace Tags {

inline constexpr std::string_view kPlayer = "Player";  // a player's unit
inline constexpr std::string_view kEnemy = "Enemy";    // an enemy unit
inline constexpr std::string_view kVinePlayer = "VinePlayer";
inline constexpr std::string_view kVineEnemy = "VineEnemy";
inline constexpr std::string_view kBarPlayer = "BarPlayer";
inline constexpr std::string_view kBarEnemy = "BarEnemy";
inline constexpr std::string_view kBullet = "Bullet";  // a projectile of either side

// A side's tag for each kind of object it is made of; no tag for no side.
constexpr std::string_view Unit(TeamType team) {
    return team == TeamType::Player ? kPlayer : team == TeamType::Enemy ? kEnemy : "";
}
constexpr std::string_view Vine(TeamType team) {
    return team == TeamType::Player ? kVinePlayer : team == TeamType::Enemy ? kVineEnemy : "";
}
constexpr std::string_view Bar(TeamType team) {
    return team == TeamType::Player ? kBarPlayer : team == TeamType::Enemy ? kBarEnemy : "";
}

}  // namespace Tags

namespace Anchors {

// A side's container under the branch: the top of a formation's root rope.
inline constexpr std::string_view kSideContainer = "Position";
// A plank's two end points, each holding a unit or a further rope.
inline constexpr std::string_view kPlankLeft = "posLeft";
inline constexpr std::string_view kPlankRight = "posRight";

}  // namespace Anchors

#pragma once
// The templates of the hanging formations and what comes loose from them (what an editor would
// keep as prefabs), registered with the engine's Templates:
//   one unit per kind of data/unit_kinds.h, named as its kind ("Chicken", "Kong", ...);
//   "Vine" — the rope; "Bar" — the plank; "FakeShepre" — the decoy weight;
//   "HitEffect", "DayDutEffect" — the hit and plank-break effects.
//
// Geometry (world units, at rest): a rope is kRopeLength long and carries its plank at its
// `position` point straight below its top; a plank is kPlankWidth wide with its end points
// "posLeft"/"posRight" at its two ends; a unit hangs by its top from its end point's short
// rope, its body below it. Everything that hangs is on kFormationLayer, which does not meet
// itself: the pieces of a formation hang through each other instead of jostling, which lets a
// formation at rest fall asleep.

#include <memory>

#include "scenes/presentation.h"

class ObjectPooler;

namespace Scenes {

inline constexpr int kFormationLayer = 8;
inline constexpr float kRopeLength = 1.5f;
inline constexpr float kPlankWidth = 2.4f;
inline constexpr float kUnitRopeLength = 0.3f;

// Without presentation, the bars keep their objects and texts but neither hide nor keep in
// view, and no team colours are painted (presentation.h).
void RegisterFormationTemplates(Presentation presentation = Presentation::Built);

// A spawner naming exactly these templates (the shipped asset says the same).
std::shared_ptr<ObjectPooler> MakeFormationPooler();

}  // namespace Scenes

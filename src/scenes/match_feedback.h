#pragma once
// What the level scene shows around the rules so a match reads at a glance (what an editor
// would have laid out): the turn banner and the glow on the counter of the side whose turn it
// is, the "wait" cue, the marker pointing at the enemy off screen, the sling band and power
// meter while aiming, the mark over the thrower, damage numbers, splinters and snapped rope
// ends, the view's shake, and the level number on the top and result panels. All of it sits on
// a canvas under the panels' own, so the pause menu and the result cover it.

#include "engine/scene/ref.h"

namespace Engine {
class Camera;
}

class AimGuide;
class EnemyMarker;
class ImpactFeedback;
class LevelCaption;
class LevelController;
class TargetInset;
class ThrowerMark;
class TurnBanner;
class WaitCue;

namespace Scenes {

struct ScreenPanels;

struct MatchFeedback {
    Engine::Ref<TurnBanner> banner;
    Engine::Ref<WaitCue> waitCue;
    Engine::Ref<EnemyMarker> enemyMarker;
    Engine::Ref<AimGuide> aim;
    Engine::Ref<ThrowerMark> thrower;
    Engine::Ref<TargetInset> inset;
    Engine::Ref<ImpactFeedback> impact;
    Engine::Ref<LevelCaption> levelCaption;
};

// Builds it into the current scene, after the screen's panels, the main camera and the game
// controller (the parts keep the match's status from its first write on). The level's units
// are handed to the parts that follow them.
MatchFeedback BuildMatchFeedback(const ScreenPanels& screen, Engine::Camera& mainCamera,
                                 LevelController& level);

}  // namespace Scenes

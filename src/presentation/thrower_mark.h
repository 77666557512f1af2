#pragma once
// ThrowerMark: a bright marker bobbing over the unit about to throw — the player's unit picked
// by the press while the player aims, then whichever unit of either side plays its throw until
// the projectile has left. Only drawing: it follows the unit and changes nothing.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "presentation/match_watch.h"

namespace Engine {
class MeshRenderer;
}
class AimGuide;
class Army;
class LevelController;

class ThrowerMark : public Engine::Cloneable<ThrowerMark> {
public:
    static constexpr float kAboveHead = 0.55f;  // world units over the hanging point

    // Set by Thrower in scenes/match_feedback.cpp: the aim guide and whose units throw.
    Engine::Ref<AimGuide> aim;
    Engine::Ref<LevelController> level;

    static constexpr int kExecutionOrder = 1003;  // after the units moved for the frame
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnStart() override;
    void OnLateUpdate() override;

    // The unit marked now, or nullptr.
    const Army* Marked() const;

private:
    Army* FindThrower() const;
    void SetShown(bool shown);

    MatchWatch match_;
    Engine::Ref<Army> marked_;
    std::vector<Engine::Ref<Engine::MeshRenderer>> looks_;
    bool shown_ = true;
};

#pragma once
// GuideMask: a tutorial overlay that dims the whole screen except one rectangular hole over a
// chosen UI rectangle, and catches every touch except those inside the hole.
//
// Layout it expects: the mask's rectangle has its pivot at its centre (the outer vertices sit
// at ±w/2, ±h/2 around it) and covers the screen; `_targetArea` is a rectangle under the same
// canvas, so that copying a target's anchors, offsets and pivot onto it reproduces the
// target's rectangle. The hole follows `_targetArea`, never the target itself.

#include <glm/glm.hpp>

#include "engine/canvas/graphic.h"
#include "engine/scene/ref.h"

namespace Engine {
class Camera;
class UiRect;
}  // namespace Engine

namespace Corvane::Core::Runtime::Tutorial {

class GuideMask : public Engine::Cloneable<GuideMask, Engine::Graphic> {
public:
    // The mask that last ran Init.
    inline static Engine::Ref<GuideMask> Self;

    Engine::Ref<Engine::Camera> camera;
    // The rectangle made to cover a target, set by whoever builds the mask (no scene places one;
    // the guide-mask tests build their own).
    Engine::Ref<Engine::UiRect> _targetArea;

    void Init();
    // Shows the mask with its hole over `target`, or with no hole when it is missing.
    void Play(Engine::UiRect* target);
    // Hides the mask (its own object goes inactive).
    void Close();
    void RefreshView();

    glm::vec2 TargetMin() const { return _targetMin; }
    glm::vec2 TargetMax() const { return _targetMax; }

    // The framework's creation hook: a mask comes to life initialised.
    void OnCreate() override;
    void OnLateUpdate() override;
    // Catches the point unless it lies in the hole: inside `_targetArea` while it covers a
    // target and its own object is active. With no target every point is caught.
    bool IsRaycastLocationValid(const glm::vec2& screen) const override;

protected:
    void PopulateMesh(Engine::UiMesh& mesh) const override;

private:
    Engine::Ref<Engine::UiRect> _target;
    glm::vec2 _targetMin{0.0f};
    glm::vec2 _targetMax{0.0f};
};

}  // namespace Corvane::Core::Runtime::Tutorial

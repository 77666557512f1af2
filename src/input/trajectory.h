#pragma once
// Trajectory: the dotted preview of a throw. The dots are made once, on the first frame, and
// afterwards only moved, shown and hidden, so aiming allocates nothing. Dot i sits where a
// projectile thrown from the firing point with the given force as its velocity would be after
// (i + 1) × dotSpacing seconds under the physics gravity.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class Trajectory : public Engine::Cloneable<Trajectory> {
public:
    // Depth of every dot: in front of the formations for the orthographic cameras.
    static constexpr float kDotDepth = -1.65f;

    void OnStart() override;

    void Show();
    void Hide();
    // ballPos: the firing point; forceApplied: the force the throw will get (used as the
    // projectile's initial velocity, which holds for its unit mass).
    void UpdateDots(const glm::vec3& ballPos, const glm::vec2& forceApplied);

    // Filled by the throw preview's builder (BuildThrowPreview, scenes/projectile_templates.cpp).
    int dotsNumber = 0;
    Engine::Ref<Engine::SceneObject> dotsParent;
    Engine::Ref<Engine::SceneObject> dotPrefab;  // an object template
    float dotSpacing = 0.0f;                     // seconds between sample points
    float dotMinScale = 0.0f;                    // meant to lie in 0.1 to 0.3
    float dotMaxScale = 0.0f;                    // meant to lie in 0.3 to 1

    std::vector<Engine::Ref<Engine::SceneObject>> dotsList;
    glm::vec3 pos{0.0f};
    // The throw the dots show now: its firing point and force (the target inset carries the
    // same flight on past the last dot).
    glm::vec3 firingPoint{0.0f};
    glm::vec2 force{0.0f};
    float timeStamp = 0.0f;

private:
    void PrepareDots();
};

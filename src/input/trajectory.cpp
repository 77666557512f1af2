/*
 * Keeps one fixed set of dots under a shared parent and slides them along a throw's arc. Showing
 * and hiding switch only that parent, while UpdateDots moves whatever PrepareDots put in the list,
 * so it places nothing before OnStart has run.
 */
#include "input/trajectory.h"

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/lifecycle.h"

void Trajectory::OnStart() {
    Hide();
    PrepareDots();
}

void Trajectory::Show() {
    if (dotsParent) dotsParent->SetActive(true);
}

void Trajectory::Hide() {
    if (dotsParent) dotsParent->SetActive(false);
}

void Trajectory::PrepareDots() {
    // A negative count makes no dots, like 0.
    dotsList.assign(dotsNumber > 0 ? static_cast<std::size_t>(dotsNumber) : 0, {});
    Engine::SceneObject* prefab = dotPrefab.Get();
    if (prefab) prefab->transform.SetLocalScale(glm::vec3(dotMaxScale));
    if (dotsNumber < 1 || !prefab) return;

    float scale = dotMaxScale;
    const float step = dotMaxScale / static_cast<float>(dotsNumber);
    for (int i = 0; i < dotsNumber; ++i) {
        Engine::SceneObject& dot = Engine::Instantiate(*prefab, prefab->transform.Position(),
                                                       prefab->transform.Rotation());
        dotsList[static_cast<std::size_t>(i)] = Engine::Ref<Engine::SceneObject>(dot);
        dot.SetParent(dotsParent.Get(), true);
        dot.transform.SetLocalScale(glm::vec3(scale));
        // The test precedes the subtraction, so the scale settles at the first value not above the
        // minimum: with maximum 1, minimum 0.25 and 10 dots it falls by 0.1 to 0.2 and stays
        // there.
        if (scale > dotMinScale) scale -= step;
    }
}

void Trajectory::UpdateDots(const glm::vec3& ballPos, const glm::vec2& forceApplied) {
    firingPoint = ballPos;
    force = forceApplied;
    timeStamp = dotSpacing;
    for (auto& dot : dotsList) {
        const float g = glm::length(Engine::Physics::Gravity2D());
        // Only gravity's length counts, taken as straight down: force (4, 3), g = 10 and 0.1 s
        // give an offset of (0.4, 0.25).
        pos = {ballPos.x + forceApplied.x * timeStamp,
               ballPos.y + forceApplied.y * timeStamp - 0.5f * g * timeStamp * timeStamp,
               kDotDepth};
        // An empty slot still uses up its time step, so later dots keep their places.
        if (dot) dot->transform.SetPosition(pos);
        timeStamp += dotSpacing;
    }
}

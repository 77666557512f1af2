#pragma once
// TeamColour: paints a unit's or a support's team marks — the scarf of a monster, the fill of
// its hit point bar — in its side's colour, the blue and red of the counters at the top of the
// screen, so the two teams tell apart wherever they hang. The side is read from the object's
// tag ("Player", "VineEnemy", …), which placement sets after the object is spawned, so the
// marks are painted again whenever the tag changes.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "data/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
}  // namespace Engine

class TeamColour : public Engine::Cloneable<TeamColour> {
public:
    static constexpr glm::vec4 kPlayer{0.25f, 0.55f, 0.95f, 1.0f};
    static constexpr glm::vec4 kEnemy{0.92f, 0.3f, 0.25f, 1.0f};
    static constexpr glm::vec4 kNeutral{0.85f, 0.85f, 0.8f, 1.0f};

    static glm::vec4 Of(TeamType team);
    // The side a tag names: one ending in "Player" or "Enemy".
    static TeamType FromTag(const std::string& tag);

    // Set on the template: the parts painted in the side's colour, and the shapes that tell
    // the sides apart without colour (a disc for the player's, a diamond for the enemy's),
    // shown only while the player asks for them. A shown shape is kept square to the camera,
    // in front of what carries it, however that turns and swings.
    std::vector<Engine::Ref<Engine::MeshRenderer>> marks;
    std::vector<Engine::Ref<Engine::SceneObject>> playerShapes;
    std::vector<Engine::Ref<Engine::SceneObject>> enemyShapes;

    // The player's choice (settings screen): shapes beside the colours, or colour alone.
    static bool ShapesShown();
    static void SetShapesShown(bool shown);

    void OnStart() override;
    void OnLateUpdate() override;

    TeamType Painted() const { return painted_; }

    static constexpr float kShapeDepth = 0.5f;  // world units toward the camera

private:
    void Paint();
    void FaceTheCamera();

    TeamType painted_ = TeamType::None;
    bool paintedOnce_ = false;
    bool shapesPainted_ = false;
    // Each shape's offset as the template set it, before FaceTheCamera moved it.
    std::vector<glm::vec3> shapeOffsets_;
};

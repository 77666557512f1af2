/*
 * Derives a side from the end of the object's tag and applies it to the coloured marks and to the
 * shapes of that side. OnLateUpdate compares the tag and the shared shape setting with what was
 * last painted, so a change to either shows up without a notification. While shapes are on, it
 * also places them anew each frame, after any repaint has settled which are active.
 */
#include "combat/team_colour.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/tags.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace {

// One setting for all instances; each notices a change by comparing it with its own
// shapesPainted_.
bool shapesShown = false;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

glm::vec4 TeamColour::Of(TeamType team) {
    switch (team) {
        case TeamType::Player:
            return kPlayer;
        case TeamType::Enemy:
            return kEnemy;
        default:
            return kNeutral;
    }
}

// Matching the ending lets "Player", "VinePlayer" and "BarPlayer" all give Player; a tag with
// neither ending gives None, painted neutral.
TeamType TeamColour::FromTag(const std::string& tag) {
    if (EndsWith(tag, Tags::kPlayer)) return TeamType::Player;
    if (EndsWith(tag, Tags::kEnemy)) return TeamType::Enemy;
    return TeamType::None;
}

bool TeamColour::ShapesShown() {
    return shapesShown;
}

void TeamColour::SetShapesShown(bool shown) {
    shapesShown = shown;
}

void TeamColour::OnStart() {
    Paint();
}

void TeamColour::OnLateUpdate() {
    if (!paintedOnce_ || FromTag(GetSceneObject().tag) != painted_ || shapesPainted_ != shapesShown)
        Paint();
    if (shapesShown) FaceTheCamera();
}

void TeamColour::Paint() {
    painted_ = FromTag(GetSceneObject().tag);
    paintedOnce_ = true;
    const glm::vec4 colour = Of(painted_);
    for (const auto& mark : marks)
        if (mark) mark->color = colour;
    shapesPainted_ = shapesShown;
    for (const auto& shape : playerShapes)
        if (shape) shape->SetActive(shapesShown && painted_ == TeamType::Player);
    for (const auto& shape : enemyShapes)
        if (shape) shape->SetActive(shapesShown && painted_ == TeamType::Enemy);
}

void TeamColour::FaceTheCamera() {
    const std::size_t count = playerShapes.size() + enemyShapes.size();
    // The offsets are captured once, before the loop below first moves a shape. Reading them every
    // frame would take the moved position for the template's and apply the depth step again.
    if (shapeOffsets_.size() != count) {
        shapeOffsets_.clear();
        for (const auto* shapes : {&playerShapes, &enemyShapes})
            for (const auto& shape : *shapes)
                shapeOffsets_.push_back(shape ? shape->transform.LocalPosition() : glm::vec3(0.0f));
    }
    std::size_t i = 0;
    for (const auto* shapes : {&playerShapes, &enemyShapes})
        for (const auto& shape : *shapes) {
            // The index advances before the skip below, so a missing or inactive shape still uses
            // up its slot and later shapes keep their own offsets.
            const glm::vec3 offset = shapeOffsets_[i++];
            Engine::SceneObject* o = shape.Get();
            if (!o || !o->ActiveSelf() || !o->Parent()) continue;
            // The template's offset, taken along the world's axes from what carries the shape.
            const glm::vec3 at = o->Parent()->transform.Position() +
                                 glm::vec3(offset.x, offset.y, offset.z - kShapeDepth);
            o->transform.SetPositionAndRotation(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
}

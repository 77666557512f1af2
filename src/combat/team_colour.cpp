#include "combat/team_colour.h"

#include "combat/tags.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace {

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

#include "combat/team_colour.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace {

bool EndsWith(const std::string& s, const char* tail, std::size_t n) {
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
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
    if (EndsWith(tag, "Player", 6)) return TeamType::Player;
    if (EndsWith(tag, "Enemy", 5)) return TeamType::Enemy;
    return TeamType::None;
}

void TeamColour::OnStart() {
    Paint();
}

void TeamColour::OnLateUpdate() {
    if (!paintedOnce_ || FromTag(GetSceneObject().tag) != painted_) Paint();
}

void TeamColour::Paint() {
    painted_ = FromTag(GetSceneObject().tag);
    paintedOnce_ = true;
    const glm::vec4 colour = Of(painted_);
    for (const auto& mark : marks)
        if (mark) mark->color = colour;
}

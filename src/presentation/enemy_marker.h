#pragma once
// EnemyMarker: keeps the enemy in mind while the player aims at it off screen. During the
// player's turn, when the middle of the enemy's living units is outside the view, a marker
// stands at the nearest screen edge at their height, its arrow pointing at them, with the
// number of enemy units still alive. It goes when they come into view or the turn ends.

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "presentation/match_watch.h"

namespace Engine {
class Text;
class UiRect;
}  // namespace Engine
class LevelController;

class EnemyMarker : public Engine::Cloneable<EnemyMarker> {
public:
    static constexpr float kEdgeMargin = 0.13f;  // of the view's width, from the edge
    static constexpr float kTopShare = 0.2f;  // of the view's height kept free under the counters

    // Filled by the match feedback's builder (Marker, scenes/match_feedback.cpp): the marker's
    // rectangle, the arrow inside it (mirrored to point left) and the count.
    Engine::Ref<Engine::UiRect> marker;
    Engine::Ref<Engine::UiRect> arrow;
    Engine::Ref<Engine::Text> count;
    Engine::Ref<LevelController> level;  // the enemy's living units

    // After the cameras have moved for the frame.
    static constexpr int kExecutionOrder = 1003;
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnStart() override;
    void OnLateUpdate() override;

    bool Showing() const { return showing_; }

private:
    void SetShown(bool shown);

    MatchWatch match_;
    bool showing_ = false;
    int shownCount_ = -1;
};

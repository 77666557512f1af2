#pragma once
// LessonPanel: the first-play lesson. The first time level 1 is played, on the player's first
// turn, the guide mask dims the screen above the place where a throw is made and a hand shows
// the gesture over and over — press, drag back, let go — with a caption for each step, while
// the player may throw at any time. The lesson ends with the player's first throw or with SKIP
// (which drops the drag under way), and is then kept as seen (level_progress.h), so it never
// comes again by itself; `again` (play --lesson) shows it at the first turn of the run whatever
// the level. A two-player match has no lesson; a match ended or restarted before the throw
// shows it again at the next first turn.

#include <functional>
#include <glm/vec2.hpp>

#include "core/events/signal.h"
#include "engine/scene/ref.h"
#include "ui/base_ui.h"

namespace Corvane::Core::Runtime::Tutorial {
class GuideMask;
}
namespace Engine {
class Text;
class UiRect;
}  // namespace Engine
struct ShotLaunch;

class LessonPanel : public Engine::Cloneable<LessonPanel, BaseUI> {
public:
    enum class HandStep { Down, Move, Up, Gone };
    // One round of the gesture, in game seconds: the press, the drag back, the release, a rest.
    static constexpr float kPressAt = 0.3f;
    static constexpr float kDragFrom = 0.7f;
    static constexpr float kDragTo = 1.7f;
    static constexpr float kReleaseAt = 1.9f;
    static constexpr float kRound = 3.0f;

    // Filled by the lesson's builder (BuildLesson, scenes/challenge_panels.cpp).
    Engine::Ref<Corvane::Core::Runtime::Tutorial::GuideMask> mask;
    Engine::Ref<Engine::UiRect> hole;          // where a throw is shown, left clear
    Engine::Ref<Engine::UiRect> pressPoint;    // where the hand presses...
    Engine::Ref<Engine::UiRect> releasePoint;  // ...and lets go
    Engine::Ref<Engine::Text> caption;
    // The hand overlay's guide, given a step and a screen point.
    std::function<void(HandStep, glm::vec2)> hand;
    bool again = false;

    LessonPanel() = default;
    LessonPanel(const LessonPanel& other);

    bool Showing() const { return showing_; }
    void Skip();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool Due() const;
    void Begin();
    void End(bool seen);
    void Animate();
    void OnShot(const ShotLaunch& shot);
    void Guide(HandStep step, const Engine::UiRect* at);

    bool showing_ = false;
    bool done_ = false;
    double roundStart_ = 0.0;
    bool pressed_ = false, released_ = false;
    Corvane::Core::Runtime::EventManager::ScopedConnection shots_;
};

#pragma once
// WaitCue: answers a press that cannot throw — during the battle, while it is not the player's
// turn or the player's shot is already on its way — with a small "WAIT" where the finger went
// down, fading out, instead of silence. Presses before the battle (the fight button) and during
// a pause (the menu) are the panels' business and get no cue.

#include "engine/devices/touch_input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "presentation/match_watch.h"

namespace Engine {
class Text;
class UiRect;
}  // namespace Engine

class WaitCue : public Engine::Cloneable<WaitCue>, public Engine::ITouchHandler {
public:
    static constexpr float kSeconds = 0.9f;  // real time

    // Filled by the match feedback's builder (Wait, scenes/match_feedback.cpp): the cue's
    // rectangle (moved to the press) and its caption.
    Engine::Ref<Engine::UiRect> cue;
    Engine::Ref<Engine::Text> caption;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFingerDown(const Engine::Finger& finger) override;

    bool Showing() const { return shownAt_ >= 0.0; }

private:
    MatchWatch match_;
    double shownAt_ = -1.0;  // unscaled seconds; < 0 when hidden
};

#pragma once
// Effect: on every effect template (the hit and the plank-break effects); the copy removes
// itself 2 s of game time after its first frame.

#include "engine/scene/component.h"

class Effect : public Engine::Cloneable<Effect> {
public:
    static constexpr double kLifetime = 2.0;  // seconds
    void OnStart() override;
};

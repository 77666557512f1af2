#pragma once
// AnimatorParamater: the animator parameters of the unit models. The ids are the animator's
// name-to-id function of each name, evaluated at compile time.

#include <cstdint>
#include <string_view>

#include "engine/anim/animator.h"

class AnimatorParamater {
public:
    AnimatorParamater() = delete;

    static constexpr std::int32_t Dacing = Engine::Animator::ParameterId("Dacing");
    static constexpr std::int32_t Die = Engine::Animator::ParameterId("Die");
    static constexpr std::int32_t Run = Engine::Animator::ParameterId("Run");
    static constexpr std::int32_t Idle = Engine::Animator::ParameterId("Idle");
    static constexpr std::int32_t Atk = Engine::Animator::ParameterId("Atk");
    static constexpr std::int32_t Win = Engine::Animator::ParameterId("Win");
    static constexpr std::int32_t Laugh = Engine::Animator::ParameterId("Laugh");

    static constexpr std::string_view FightBig = "FightBig";
    static constexpr std::string_view Attack = "Attack";
    static constexpr std::string_view Blend = "Blend";
};

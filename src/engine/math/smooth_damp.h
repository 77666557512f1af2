#pragma once
// SmoothDamp: one step of critically damped smoothing toward a goal, the spring approximation
// of Game Programming Gems 4 ("Critically Damped Ease-In/Ease-Out Smoothing"). The caller keeps
// `velocity` between steps; it is read and written.
//
// smoothTime: roughly the seconds it takes to reach the goal; below 0.0001 it counts as 0.0001
// (a zero would divide by zero). maxSpeed: world units per second the step may cover; negative
// counts as 0. deltaTime: seconds of this step; a step of 0 or less moves nothing and keeps
// the velocity (a paused game must not turn the velocity into NaN). The step never overshoots
// the goal: landing past it puts the value on the goal with velocity 0.

#include <glm/glm.hpp>
#include <limits>

namespace Engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kNoSpeedLimit);
// The vector forms limit the length of the change, not each component.
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                     float smoothTime, float deltaTime, float maxSpeed = kNoSpeedLimit);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime, float maxSpeed = kNoSpeedLimit);

}  // namespace Engine

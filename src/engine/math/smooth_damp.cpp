/*
 * Moves a value one time step toward a goal, carrying the speed between calls in the caller's
 * velocity. The scalar overload does the arithmetic itself, while the glm overloads share a
 * template that works on the length of the offset. Both limit the offset, advance offset and
 * velocity by the decay factor, then stop on the goal if the step passed it.
 */
#include "engine/math/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kMinSmoothTime = 0.0001f;

// exp(-omega * dt) by the published polynomial: cheap, and close where it matters.
float Decay(float omegaDt) {
    // For omegaDt = 0.4 this gives 1 / 1.49184, about 0.6703, as exp(-0.4) does.
    return 1.0f /
           (1.0f + omegaDt + 0.48f * omegaDt * omegaDt + 0.235f * omegaDt * omegaDt * omegaDt);
}

template <class V>
V SmoothDampVec(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    // Written as a negation so that a NaN step returns here too.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    V change = current - target;
    const V originalTarget = target;
    // With maxSpeed 10 and smoothTime 0.5 the limit is 5: an offset of 20 is cut to 5, and the
    // step aims at a point 5 away.
    const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    const float length = glm::length(change);
    // maxChange is at least 0, so the division runs only with a positive length.
    if (length > maxChange) change *= maxChange / length;
    const V limitedTarget = current - change;

    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = limitedTarget + (change + temp) * decay;

    // A positive dot product means the output lies beyond the goal, seen from the start.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    const float originalTarget = target;
    const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;

    // Uses the incoming velocity, so it must come before the next line overwrites it.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;

    // Past the goal (on the far side of where it started): stop on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Going down from 10 to 0, both comparisons are false once output is 0 or less, so testing
        // them for equality serves both directions.
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVec(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVec(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace Engine

#pragma once
// IHealth: whatever a projectile can damage — units, ropes and planks. The collider a
// projectile meets sits on the same scene object as this component.

#include <algorithm>
#include <cstdint>
#include <limits>

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual void TakeDamage(std::int32_t damage) = 0;
};

// Hit points after a hit. Designers may give an attack any int32 (a negative one heals), so the
// subtraction saturates instead of overflowing.
inline std::int32_t AfterDamage(std::int32_t hp, std::int32_t damage) {
    const std::int64_t left = static_cast<std::int64_t>(hp) - damage;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

#pragma once
// IHealth: whatever a projectile can damage — units, ropes and planks. The collider a
// projectile meets sits on the same scene object as this component.

#include <cstdint>

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual void TakeDamage(std::int32_t damage) = 0;
};

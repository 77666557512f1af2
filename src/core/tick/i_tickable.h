#pragma once
// ITickable: an object the TickManager calls once per frame, instead of the engine calling
// each of them separately. Objects are called group by group (GetId), each group in
// registration order.

#include <cstdint>

namespace Corvane::Core::Runtime::TickManager {

class ITickable {
public:
    virtual ~ITickable() = default;
    // The group the object belongs to. Keep it fixed while the object is registered.
    virtual std::int32_t GetId() = 0;
    // The per-frame call, with the frame's (time-scaled) delta time in seconds.
    virtual void OnTickableUpdated(float dt) = 0;
    // Its position in its group's list when it was registered. Not updated when members
    // before it leave.
    virtual void SetListIndex(std::int32_t index) = 0;
};

}  // namespace Corvane::Core::Runtime::TickManager

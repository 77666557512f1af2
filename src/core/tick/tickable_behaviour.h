#pragma once
// TickableBehaviour: the base of behaviours called by the TickManager instead of by the
// engine. Enabling registers it (OnTickableEnabled), disabling — which destruction runs first —
// unregisters it (OnTickableDisabled); OnTickableUpdated is its per-frame call.
//
// Override OnTickableEnabled / OnTickableDisabled rather than OnEnable / OnDisable, which are
// sealed here, and call the base's versions to keep the registration. All tickable behaviours
// that do not override GetId form one group.
//
// The tick manager must exist before the first tickable is enabled: without one the behaviour
// logs an error and stays unregistered (it is not called).

#include <cstdint>

#include "core/tick/i_tickable.h"
#include "engine/scene/component.h"

namespace Corvane::Core::Runtime::TickManager {

class TickableBehaviour : public Engine::Behaviour, public ITickable {
public:
    TickableBehaviour() = default;
    // A copy is not registered, whatever the original was.
    TickableBehaviour(const TickableBehaviour& other);

    void SetListIndex(std::int32_t index) final { listIndex = index; }
    virtual void OnTickableDisabled();
    virtual void OnTickableEnabled();
    void OnTickableUpdated(float /*dt*/) override {}
    // One identifier for the TickableBehaviour class itself, the same for every instance.
    std::int32_t GetId() override;
    virtual std::int32_t GetListIndex() final { return listIndex; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    bool isAdded = false;  // registered with the tick manager right now

private:
    std::int32_t listIndex = -1;
};

}  // namespace Corvane::Core::Runtime::TickManager

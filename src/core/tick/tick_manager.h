#pragma once
// TickManager: the one per-frame dispatcher. Registered ITickables are called from its own
// frame hook, group after group in the order each group got its first member, and within a
// group in registration order. Its hooks run before ordinary behaviours' (execution order
// -4997), and when no copy exists it is created from the object template "UpdateManager";
// its scene object survives scene loads.
//
// Lists are walked by index with their size read anew on every turn, and nothing is copied:
// a member added during the dispatch is called in the same frame, and a member removed
// during it shifts its group, so the member right after the removed one is skipped that frame.
//
// Members are held by plain pointer and must leave (RemoveTickable) before they are destroyed;
// TickableBehaviour does so when it is disabled, which destruction always runs first.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/singleton/singleton.h"
#include "core/tick/i_tickable.h"

namespace Corvane::Core::Runtime::TickManager {

class TickManager : public ::Corvane::Core::Runtime::Singleton::Singleton<TickManager> {
public:
    static constexpr ::Corvane::Core::Runtime::Singleton::SingletonAttribute kSingletonAttribute{
        "UpdateManager", true};
    static constexpr int kExecutionOrder = -4997;

    TickManager() = default;
    // A copy (an instantiated template) starts with nothing registered; Init sets it up.
    TickManager(const TickManager& other);

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Init() override;
    void OnUpdate() override;

    // No duplicate test: adding an object twice registers it twice.
    void AddTickable(ITickable& tickable);
    // Removes the first registration of the object from its group. An object whose id
    // changed since it was added is still found, in whichever group holds it; one that was
    // never added is ignored.
    void RemoveTickable(ITickable& tickable);

    const std::unordered_map<std::int32_t, std::vector<ITickable*>>& TickableDict() const {
        return tickableDict_;
    }
    // A list for users of the manager; the manager itself does not use it.
    std::vector<ITickable*>& TickableList() { return tickableList_; }

private:
    // Plain pointers, safe as long as members leave before they are destroyed (see above).
    std::unordered_map<std::int32_t, std::vector<ITickable*>> tickableDict_;
    std::vector<ITickable*> tickableList_;
    // Group ids in the order each got its first member; groups are never removed.
    std::vector<std::int32_t> keyList;
};

}  // namespace Corvane::Core::Runtime::TickManager

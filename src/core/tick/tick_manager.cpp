#include "core/tick/tick_manager.h"

#include <algorithm>

#include "core/utils/ilist_extensions.h"
#include "engine/time/time.h"

namespace Corvane::Core::Runtime::TickManager {

namespace {
// Room made up front so that registering does not grow the containers in normal use.
constexpr std::size_t kGroupRoom = 1000;
constexpr std::size_t kMemberRoom = 500;
}  // namespace

TickManager::TickManager(const TickManager& other)
    : ::Corvane::Core::Runtime::Singleton::Singleton<TickManager>(other) {}

void TickManager::Init() {
    keyList = std::vector<std::int32_t>();
    keyList.reserve(kGroupRoom);
    tickableDict_ = std::unordered_map<std::int32_t, std::vector<ITickable*>>();
    tickableDict_.reserve(kGroupRoom);
    tickableList_ = std::vector<ITickable*>();
    tickableList_.reserve(kGroupRoom);
}

void TickManager::OnUpdate() {
    if (keyList.empty()) return;
    const float dt = Engine::Time::DeltaTime();
    for (std::size_t k = 0; k < keyList.size(); ++k) {
        auto it = tickableDict_.find(keyList[k]);
        // Map nodes stay put when the map grows, so the group can be held across the calls.
        const std::vector<ITickable*>* group = it == tickableDict_.end() ? nullptr : &it->second;
        if (Extensions::IsNullOrEmpty(group)) continue;
        for (std::size_t j = 0; j < group->size(); ++j) (*group)[j]->OnTickableUpdated(dt);
    }
}

void TickManager::AddTickable(ITickable& tickable) {
    const std::int32_t id = tickable.GetId();
    auto it = tickableDict_.find(id);
    if (it == tickableDict_.end()) {
        std::vector<ITickable*> group;
        group.reserve(kMemberRoom);
        it = tickableDict_.emplace(id, std::move(group)).first;
        keyList.push_back(id);
    }
    it->second.push_back(&tickable);
    tickable.SetListIndex(static_cast<std::int32_t>(it->second.size()) - 1);
}

void TickManager::RemoveTickable(ITickable& tickable) {
    auto eraseFrom = [&](std::vector<ITickable*>& group) {
        auto at = std::find(group.begin(), group.end(), &tickable);
        if (at == group.end()) return false;
        group.erase(at);
        return true;
    };
    if (auto it = tickableDict_.find(tickable.GetId());
        it != tickableDict_.end() && eraseFrom(it->second))
        return;
    // Not where its id says: it changed its id while registered. Leaving it behind would
    // leave a dangling member, so look in every group.
    for (std::int32_t id : keyList)
        if (eraseFrom(tickableDict_[id])) return;
}

}  // namespace Corvane::Core::Runtime::TickManager

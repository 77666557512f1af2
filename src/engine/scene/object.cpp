/*
 * Hands out instance ids and slots in the table that Refs look through. Ids only count up, while a
 * freed slot goes on a free list and is reused by a later object.
 */
#include "engine/scene/object.h"

namespace Engine {

namespace {
std::int32_t g_nextInstanceId = 1;
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::uint32_t AllocateSlot(Object* object) {
    auto& slots = detail::ObjectSlots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        std::uint32_t s = free.back();
        free.pop_back();
        slots[s].object = object;
        return s;
    }
    slots.push_back({object, 1});
    return static_cast<std::uint32_t>(slots.size() - 1);
}
}  // namespace

namespace {
std::uint64_t g_objectsFreed = 0;
}

std::uint64_t detail::ObjectsFreed() {
    return g_objectsFreed;
}

Object::Object() : instanceId_(g_nextInstanceId++), slot_(AllocateSlot(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    auto& slot = detail::ObjectSlots()[slot_];
    slot.object = nullptr;
    // Makes old Refs read as empty even after the slot is reused: a Ref holding generation 1 no
    // longer matches once the slot is at 2, whichever object sits there.
    ++slot.generation;
    ++g_objectsFreed;
    FreeSlots().push_back(slot_);
}

bool Object::IsDestroyScheduled() const {
    return destroyScheduled_ || ParentDestroyScheduled();
}

std::uint32_t Object::Generation() const {
    return detail::ObjectSlots()[slot_].generation;
}

}  // namespace Engine

#include "engine/scene/ref.h"

#include <algorithm>

#include "internal/ref_remap.h"

namespace Engine {

detail::RefRemapRecorder*& detail::ActiveRefRecorder() {
    static RefRemapRecorder* active = nullptr;
    return active;
}

RefBase::RefBase(const RefBase& other) : slot_(other.slot_), generation_(other.generation_) {
    if (auto* rec = detail::ActiveRefRecorder(); rec && slot_ != kNoSlot)
        rec->copied.push_back(this);
}

RefBase::~RefBase() {
    // A temporary copied and dropped during a clone must not be fixed up afterwards.
    if (auto* rec = detail::ActiveRefRecorder(); rec && slot_ != kNoSlot) {
        auto it = std::find(rec->copied.begin(), rec->copied.end(), this);
        if (it != rec->copied.end()) {
            *it = rec->copied.back();
            rec->copied.pop_back();
        }
    }
}

}  // namespace Engine

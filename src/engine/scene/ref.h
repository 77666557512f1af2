#pragma once
// Ref<T>: a weak handle (slot + generation) to a scene object or component. It tests false
// once its target is destroyed, which is the game's liveness rule: a reference to a destroyed
// object counts as empty. Lists that outlive a frame hold Refs, never raw pointers.
//
// Instantiate remaps Refs: while a tree is being copied, every Ref copied into the new
// components is recorded, and afterwards those pointing into the source tree are moved to the
// matching object of the copy.

#include <cstdint>
#include <type_traits>

#include "engine/scene/object.h"

namespace Engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) {
        if (o) {
            slot_ = o->Slot();
            generation_ = o->Generation();
        }
    }
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other) = default;
    ~RefBase();

    Object* GetObject() const {
        if (slot_ == kNoSlot) return nullptr;
        const auto& s = detail::ObjectSlots()[slot_];
        return s.generation == generation_ ? s.object : nullptr;
    }
    explicit operator bool() const { return GetObject() != nullptr; }
    void Reset() { slot_ = kNoSlot; }
    void Retarget(const Object* o) { *this = RefBase(o); }

    friend bool operator==(const RefBase& a, const RefBase& b) {
        return a.slot_ == b.slot_ && (a.slot_ == kNoSlot || a.generation_ == b.generation_);
    }

private:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t slot_ = kNoSlot;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : RefBase(AsObject(target)) {}
    Ref(const T& target) : RefBase(AsObject(&target)) {}
    template <class U,
              class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : RefBase(other) {}

    T* Get() const {
        Object* o = GetObject();
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    static const Object* AsObject(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
};

}  // namespace Engine

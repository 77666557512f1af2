#pragma once
// Object: the identity every scene object and component has — an instance id unique among
// live objects (never reused in one run) and a generational slot that Ref<T> points at, so a
// handle to something destroyed is detectably empty instead of dangling.

#include <cstdint>
#include <vector>
#include <version>

namespace Engine {

class Object {
public:
    Object();
    // A copy is a new object: it gets its own id and slot (Instantiate relies on this).
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int32_t InstanceId() const { return instanceId_; }

    // True once Destroy() was asked for this object (or a parent of it) and its removal at the
    // end of the frame is pending. The object is still alive and found until then.
    bool IsDestroyScheduled() const;

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const;

protected:
    bool destroyScheduled_ = false;

private:
    friend class Runtime;
    // Destroy() was asked for (see IsDestroyScheduled).
    void MarkDestroyScheduled() { destroyScheduled_ = true; }
    virtual bool ParentDestroyScheduled() const { return false; }

    std::int32_t instanceId_;
    std::uint32_t slot_;
};

namespace detail {
// The slot table behind Ref<T>. A slot's generation grows when its object dies.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Inline, and a plain variable rather than a function's static: every Ref test reads it, many
// times a frame, and a static would be checked for its first use each time. An empty vector is
// constant-initialised, so it exists before any object does. The browser build's older
// standard library has no constant vector; there the empty vector is made when the program
// starts, and no object is made before main.
#if defined(__cpp_lib_constexpr_vector)
inline constinit std::vector<ObjectSlot> g_objectSlots;
#else
inline std::vector<ObjectSlot> g_objectSlots;
#endif
inline std::vector<ObjectSlot>& ObjectSlots() {
    return g_objectSlots;
}
// Objects freed since the program began: lists of handles need tidying only when it moved.
std::uint64_t ObjectsFreed();
}  // namespace detail

}  // namespace Engine

#pragma once
// CachedComponent<T>: GetComponent<T>() for code that asks every frame. The answer is kept, as
// Refs, together with the object asked about and that object's components version; while the
// same object is asked about and no component was attached to it or removed from it since, the
// kept answer is GetComponent's (a "none" included), and otherwise the lookup runs again.
// A copy starts empty: a component copied from a template looks for itself.

#include <cstdint>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Engine {

template <class T>
class CachedComponent {
public:
    CachedComponent() = default;
    CachedComponent(const CachedComponent&) {}
    CachedComponent& operator=(const CachedComponent&) { return *this; }

    T* On(const SceneObject& object) const {
        if (object_.Get() != &object || version_ != object.ComponentsVersion()) {
            object_ = Ref<SceneObject>(object);
            version_ = object.ComponentsVersion();
            found_ = Ref<T>(object.GetComponent<T>());
        }
        return found_.Get();
    }

private:
    mutable Ref<SceneObject> object_;
    mutable Ref<T> found_;
    mutable std::uint32_t version_ = 0;
};

}  // namespace Engine

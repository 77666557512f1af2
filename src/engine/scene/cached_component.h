#pragma once
// CachedComponent<T>: GetComponent<T>() for code that asks every frame, looked up once and kept
// as a Ref. Components are only ever appended to an object or removed from it, so the first T
// found stays the first T for as long as it lives: the kept one is GetComponent's answer until
// it is destroyed or another object is asked about, and then the lookup runs again. An object
// with no T is looked up on every call.

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Engine {

template <class T>
class CachedComponent {
public:
    T* On(const SceneObject& object) const {
        if (T* kept = found_.Get(); kept && &kept->GetSceneObject() == &object) return kept;
        T* t = object.GetComponent<T>();
        found_ = Ref<T>(t);
        return t;
    }

private:
    mutable Ref<T> found_;
};

}  // namespace Engine

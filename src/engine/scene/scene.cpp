#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace Engine {

Scene::~Scene() {
    // Objects go before the systems they may still talk to in their destructors.
    roots_.clear();
    systems_.clear();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    assert(it != roots_.end());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::DestroyAll() {
    std::vector<Ref<SceneObject>> refs;
    for (auto& r : roots_) refs.emplace_back(r.get());
    for (auto& r : refs)
        if (SceneObject* o = r.Get()) Runtime::Get().DestroyNow(*o);
    roots_.clear();
}

namespace Scenes {
void Load(std::string name, Builder builder) {
    Runtime& rt = Runtime::Get();
    if (rt.InFrame()) {
        rt.RequestSceneLoad(std::move(name), std::move(builder));
    } else {
        rt.LoadScene(std::move(name), builder);
    }
}
Scene& Current() {
    return Runtime::Get().CurrentScene();
}
Scene& Kept() {
    return Runtime::Get().KeptScene();
}
}  // namespace Scenes

}  // namespace Engine

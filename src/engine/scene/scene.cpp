#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "internal/runtime.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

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
    // Each pass destroys what is a root here now: hooks may make objects while the scene
    // unloads (they are torn down in the next pass) or keep one across loads (it is no longer
    // here, and survives). The cap only stops hooks that make objects without end.
    constexpr int kMaxPasses = 64;
    for (int pass = 0; !roots_.empty(); ++pass) {
        std::vector<Ref<SceneObject>> refs;
        for (auto& r : roots_)
            if (!r->dying_) refs.emplace_back(r.get());
        if (refs.empty()) break;
        if (pass == kMaxPasses) {
            Log::Error("engine: objects made while scene " + name_ +
                       " unloads keep making more; the rest go without their hooks");
            break;
        }
        for (auto& r : refs) {
            SceneObject* o = r.Get();
            if (o && o->GetScene() == this && !o->Parent()) Runtime::Get().DestroyNow(*o);
        }
    }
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

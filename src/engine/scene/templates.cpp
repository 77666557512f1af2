/*
 * Keeps template roots in one function-local vector, built on first use, and finds them by a
 * linear scan over their current names.
 */
#include "engine/scene/templates.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
std::vector<std::unique_ptr<SceneObject>>& Registry() {
    static std::vector<std::unique_ptr<SceneObject>> registry;
    return registry;
}
}  // namespace

SceneObject& Templates::Create(std::string name) {
    // Removing an earlier namesake destroys its whole tree, so pointers from Find to it dangle.
    Remove(name);
    Registry().push_back(std::make_unique<SceneObject>(std::move(name)));
    return *Registry().back();
}

SceneObject* Templates::Find(std::string_view name) {
    for (auto& t : Registry())
        if (t->name == name) return t.get();
    return nullptr;
}

void Templates::Remove(std::string_view name) {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](auto& t) { return t->name == name; }), r.end());
}

void Templates::Clear() {
    Registry().clear();
}

}  // namespace Engine

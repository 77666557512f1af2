#pragma once
// SceneAccess: the ownership moves of scene objects between scenes and parents, for the
// engine's Instantiate and KeepAcrossSceneLoads; they run no hooks of their own.

#include <memory>

#include "engine/internal/engine_only.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine {

struct SceneAccess {
    static void AdoptChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
        parent.AdoptChild(std::move(child));
    }
    static void AdoptRoot(Scene& scene, std::unique_ptr<SceneObject> root) {
        scene.AdoptRoot(std::move(root));
    }
    static std::unique_ptr<SceneObject> ReleaseRoot(Scene& scene, SceneObject& root) {
        return scene.ReleaseRoot(root);
    }
};

}  // namespace Engine

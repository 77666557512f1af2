#pragma once
// Scene: a loaded set of root objects, plus the systems that live per scene (the physics
// world). The engine has the current scene and the scene of objects kept across loads; both
// count as loaded, and kept objects use the current scene's physics world.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class SceneObject;

// A per-scene service stepped by the frame loop (physics). Hooks run in this order inside a
// fixed step: every behaviour's OnFixedStep, then FixedStep of each system.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(double /*dt*/) {}
    // After the frame's destructions were applied.
    virtual void FrameEnd() {}
};

class Scene {
public:
    // Out of line, so that this header needs no complete SceneObject.
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // A root object by name, or nullptr.
    SceneObject* FindRoot(std::string_view name) const;

    template <class S>
    S& GetOrAddSystem() {
        for (auto& [type, sys] : systems_)
            if (type == typeid(S)) return static_cast<S&>(*sys);
        systems_.emplace_back(typeid(S), std::make_unique<S>(*this));
        return static_cast<S&>(*systems_.back().second);
    }
    template <class S>
    S* FindSystem() const {
        for (auto& [type, sys] : systems_)
            if (type == typeid(S)) return static_cast<S*>(sys.get());
        return nullptr;
    }
    template <class F>
    void ForEachSystem(F f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].second);
    }

private:
    friend class SceneObject;
    friend class Runtime;
    friend struct SceneAccess;

    // Ownership moves between scenes and parents.
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    // Destroys every root object now, with their hooks (unloading).
    void DestroyAll();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

// Scene loading. A builder creates the new scene's objects; they come to life as one batch
// afterwards: OnCreate on all, then OnEnable (see application.h).
namespace Scenes {
using Builder = std::function<void(Scene&)>;
// Unloads the current scene (objects kept across loads survive) and builds a new one. Inside a
// frame the load happens at the end of that frame, after the frame's destructions.
void Load(std::string name, Builder builder);
Scene& Current();
Scene& Kept();
}  // namespace Scenes

}  // namespace Engine

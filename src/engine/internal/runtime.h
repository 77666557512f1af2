#pragma once
// Runtime: the engine's live state — loaded scenes, the registry of live components with their
// lifecycle passes, and the destruction queue. Owned by the Application. Game code uses
// lifecycle.h, scene.h and the application instead.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/internal/engine_only.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class SceneObject;

class Runtime {
public:
    Runtime();
    ~Runtime();
    static Runtime& Get();  // asserts when no Application runs
    static Runtime* TryGet();

    Scene& CurrentScene() { return *current_; }
    Scene& KeptScene() { return *kept_; }

    // A component arrived on an object of a loaded scene. Outside a build batch it comes to
    // life at once.
    void Register(Component& c);
    // Objects created inside a batch come to life together when the batch ends.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return !batches_.empty(); }

    // Activity changes of a subtree: OnCreate for components never created, then OnEnable.
    void ComeToLife(std::vector<Ref<Component>> components);
    void Deactivated(const std::vector<Component*>& components);
    void EnableChanged(Component& c, bool enabled);

    void ScheduleDestroy(Object& o, double delaySeconds);
    void DestroyNow(SceneObject& o);
    void DestroyNow(Component& c);

    // Frame steps.
    void MergeNewComponents();
    void RunStarts();
    // The components whose class has `hook` that are started, enabled and on active objects,
    // by execution order, then creation order.
    template <class F>
    void ForEachRunning(Component::FrameHook hook, F f);
    template <class F>
    void ForEachLive(F f);  // every live registered component, creation order
    void ApplyDestructions();
    void RequestSceneLoad(std::string name, Scenes::Builder builder);
    void ApplySceneLoad();
    void LoadScene(std::string name, const Scenes::Builder& builder);

    std::vector<Component*> LiveComponents();
    bool InFrame() const { return inFrame_; }
    void SetInFrame(bool f) { inFrame_ = f; }
    void DestroyEverything();

private:
    struct Entry {
        int order;
        std::uint64_t seq;
        Ref<Component> ref;
    };
    // A component registered since the last frame began, with the passes it joins.
    struct NewEntry {
        Entry entry;
        std::uint8_t hooks;
    };
    // A pass per frame hook bit, in the bits' order.
    static constexpr std::size_t kPasses = std::bit_width(unsigned{Component::kAllFrameHooks});
    static std::size_t PassOf(Component::FrameHook hook) {
        return static_cast<std::size_t>(std::countr_zero(unsigned{hook}));
    }
    struct PendingDestroy {
        RefBase target;
        bool timed;
        double startTime;
        double seconds;
    };
    static void Sort(std::vector<Ref<Component>>& v);
    // Started, and IsActiveAndEnabled: read inline, as the passes ask it of every component
    // they visit every frame.
    static bool Running(const Component& c) {
        const Component::LifeState& life = c.life_;
        return life.started && c.IsActiveAndEnabled();
    }
    void CallOnCreate(Component& c);
    void CallOnEnable(Component& c);
    void CallOnDisable(Component& c);
    void CallOnDestroy(Component& c);
    // A teardown hook (OnDisable, OnDestroy) of this component, or of one at or below this
    // object, is running now: freeing it would pull the object out from under that hook.
    bool InTeardownHook(const Component& c) const;
    bool InTeardownHookBelow(const SceneObject& root) const;
    void Teardown(SceneObject& o);

    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> kept_;
    std::uint64_t nextSeq_ = 1;
    // One list per frame hook, of the components whose class has it, by (order, seq).
    std::array<std::vector<Entry>, kPasses> passes_;
    std::uint64_t freedAtTidy_ = ~0ull;     // ObjectsFreed() when the passes were last tidied
    std::uint64_t freedAtLiveTidy_ = 0;     // ... and creation_
    std::vector<NewEntry> newEntries_;      // join the passes at the next frame's start
    std::vector<Ref<Component>> creation_;  // creation order
    std::vector<Ref<Component>> toStart_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::vector<Ref<Component>>> batches_;
    // Raw pointers: each is pushed and popped around one hook call of a live component.
    std::vector<const Component*> teardownHooks_;
    bool inFrame_ = false;
    std::string pendingSceneName_;
    Scenes::Builder pendingScene_;
};

template <class F>
void Runtime::ForEachRunning(Component::FrameHook hook, F f) {
    // Components registered during the pass wait in newEntries_ and run from the next frame;
    // the list itself only changes between passes, but the bound is checked again anyway.
    const std::vector<Entry>& pass = passes_[PassOf(hook)];
    const std::size_t n = pass.size();
    for (std::size_t i = 0; i < n && i < pass.size(); ++i) {
        Component* c = pass[i].ref.Get();
        if (!c || (hook == Component::kUpdateHook && c->updateIdle_) || !Running(*c)) continue;
        f(*c);
    }
}

template <class F>
void Runtime::ForEachLive(F f) {
    const std::size_t n = creation_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = creation_[i].Get()) f(*c);
}

}  // namespace Engine

#pragma once
// A behaviour that appends "<name>.<Hook>" to a shared journal for every hook it receives,
// so tests can pin down the engine's call order.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace TestSupport {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Cloneable<Recorder> {
public:
    Recorder(Journal* journal = nullptr, std::string name = "rec", int order = 0)
        : journal_(journal), name_(std::move(name)), order_(order) {}

    int ExecutionOrder() const override { return order_; }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnFixedStep() override {
        if (recordFixedSteps) Note("OnFixedStep");
    }
    void OnUpdate() override {
        Note("OnUpdate");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnAppPause(bool p) override { Note(p ? "OnAppPause(true)" : "OnAppPause(false)"); }
    void OnAppQuit() override { Note("OnAppQuit"); }

    void Note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + "." + what);
    }

    // Extra work inside a hook, after the hook is noted.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDisable;
    std::function<void(Recorder&)> onDestroy;
    // Fixed steps come 50 times a second; most journals are clearer without them.
    bool recordFixedSteps = false;

private:
    Journal* journal_;
    std::string name_;
    int order_;
};

// Entries of the journal that start with `prefix` (e.g. one recorder's name).
inline Journal Only(const Journal& j, const std::string& prefix) {
    Journal out;
    for (auto& e : j)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace TestSupport

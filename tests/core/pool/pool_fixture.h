#pragma once
// Shared pieces of the pool tests: a running application with a registered pool manager, a
// template with a child, and a pool item that journals what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/fast_pool_manager.h"
#include "core/pool/i_fast_pool_item.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"

namespace PoolTest {

using Journal = std::vector<std::string>;

// Answers the Interface notification and both messages, each as "<name>.<what>".
class Item : public Engine::Cloneable<Item>, public Corvane::Core::Runtime::Pool::IFastPoolItem {
public:
    Item(Journal* j = nullptr, std::string name = "item") : journal_(j), name_(std::move(name)) {
        RegisterMessage("OnFastDestroy", &Item::MessageDestroy);
        RegisterMessage("OnFastInstantiate", &Item::MessageInstantiate);
    }
    void OnFastDestroy() override { Note("OnFastDestroy"); }
    void OnFastInstantiate() override {
        Note(std::string("OnFastInstantiate") +
             (GetSceneObject().ActiveInHierarchy() ? "(active)" : "(inactive)"));
    }
    void MessageDestroy() { Note("message OnFastDestroy"); }
    void MessageInstantiate() { Note("message OnFastInstantiate"); }
    void Note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + "." + what);
    }

private:
    Journal* journal_;
    std::string name_;
};

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        managerObject = &Engine::SceneObject::Create("Pools");
        manager = &managerObject->AddComponent<Corvane::Core::Runtime::Pool::FastPoolManager>();
        prefab = &Engine::Templates::Create("Bullet");
        prefab->CreateChild("Trail");
    }

    // A live object that a pool may take back.
    Engine::SceneObject& Spawn(const std::string& name = "Spawned") {
        return Engine::SceneObject::Create(name);
    }

    Engine::Application app;
    Engine::LogCapture log;
    Engine::SceneObject* managerObject = nullptr;
    Corvane::Core::Runtime::Pool::FastPoolManager* manager = nullptr;
    Engine::SceneObject* prefab = nullptr;
};

}  // namespace PoolTest

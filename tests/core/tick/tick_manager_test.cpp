// The tick manager: dispatch order by group and registration, list shifts during dispatch,
// registration through TickableBehaviour, and the manager's own life as a singleton.

#include "core/tick/tick_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tick/tickable_behaviour.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "support/recorder.h"

using namespace Corvane::Core::Runtime::TickManager;
using TestSupport::Journal;

namespace {

// Journals "<name>" on every tick; optionally in a group of its own.
class Ticker : public Engine::Cloneable<Ticker, TickableBehaviour> {
public:
    Ticker(Journal* j = nullptr, std::string name = "t", std::int32_t group = kSharedGroup)
        : journal_(j), name_(std::move(name)), group_(group) {}

    static constexpr std::int32_t kSharedGroup = -12345;  // "don't override GetId"

    std::int32_t GetId() override {
        return group_ == kSharedGroup ? TickableBehaviour::GetId() : group_;
    }
    void OnTickableUpdated(float dt) override {
        lastDt = dt;
        if (journal_) journal_->push_back(name_);
        if (onTick) onTick(*this);
    }
    bool IsAdded() const { return isAdded; }
    void SetGroup(std::int32_t g) { group_ = g; }

    std::function<void(Ticker&)> onTick;
    float lastDt = -1.0f;

private:
    Journal* journal_;
    std::string name_;
    std::int32_t group_;
};

class TickManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &Engine::SceneObject::Create("UpdateManager").AddComponent<TickManager>();
    }
    Ticker& Add(const std::string& name, std::int32_t group = Ticker::kSharedGroup) {
        return Engine::SceneObject::Create(name).AddComponent<Ticker>(&j, name, group);
    }

    Journal j;  // outlives the application, whose teardown still calls hooks
    Engine::Application app;
    Engine::LogCapture log;
    TickManager* manager = nullptr;
};

}  // namespace

TEST_F(TickManagerTest, GroupsRunInFirstRegistrationOrderMembersInRegistrationOrder) {
    ASSERT_EQ(TickManager::Instance(), manager);
    Add("a1", 2);
    Add("b1", 1);
    Add("a2", 2);
    Add("c1");  // the shared group of tickable behaviours
    Add("b2", 1);
    Add("c2");
    app.Frame();
    EXPECT_EQ(j, (Journal{"a1", "a2", "b1", "b2", "c1", "c2"}));
    EXPECT_EQ(manager->TickableDict().size(), 3u);
}

TEST_F(TickManagerTest, TicksWithTheScaledFrameTimeBeforeOrdinaryUpdates) {
    // An ordinary behaviour created before the manager's tickables still updates after them.
    Engine::SceneObject::Create("Plain").AddComponent<TestSupport::Recorder>(&j, "plain");
    auto& t = Add("tick");
    Engine::Time::SetTimeScale(0.5f);
    app.Frame();
    EXPECT_EQ(TestSupport::Only(j, "plain.OnUpdate").size(), 1u);
    Journal order;
    for (auto& e : j)
        if (e == "tick" || e == "plain.OnUpdate") order.push_back(e);
    EXPECT_EQ(order, (Journal{"tick", "plain.OnUpdate"}));
    EXPECT_FLOAT_EQ(t.lastDt, 0.5f / 60.0f);
}

TEST_F(TickManagerTest, ListIndexIsThePositionAtRegistrationAndIsNotUpdated) {
    auto& a = Add("a");
    auto& b = Add("b");
    auto& c = Add("c");
    EXPECT_EQ(a.GetListIndex(), 0);
    EXPECT_EQ(b.GetListIndex(), 1);
    EXPECT_EQ(c.GetListIndex(), 2);
    a.SetEnabled(false);
    EXPECT_EQ(c.GetListIndex(), 2);
}

TEST_F(TickManagerTest, RemovalDuringDispatchShiftsTheListAndSkipsTheNextMember) {
    struct Case {
        const char* name;
        int disabler;  // index of the member that disables
        int disabled;  // index of the member it disables
        Journal firstFrame;
        Journal secondFrame;
    };
    const Case cases[] = {
        // c moves into b's place and is passed over.
        {"member disables itself", 1, 1, {"a", "b", "d"}, {"a", "c", "d"}},
        // everyone moves up one; d falls off the end of this frame's walk.
        {"member disables an earlier one", 2, 0, {"a", "b", "c"}, {"b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        j.clear();
        std::vector<Ticker*> all{&Add("a"), &Add("b"), &Add("c"), &Add("d")};
        Ticker* victim = all[c.disabled];
        all[c.disabler]->onTick = [victim](Ticker&) { victim->SetEnabled(false); };
        app.Frame();
        EXPECT_EQ(j, c.firstFrame);
        j.clear();
        app.Frame();
        EXPECT_EQ(j, c.secondFrame);
        for (Ticker* t : all) Engine::DestroyNow(t->GetSceneObject());
    }
}

TEST_F(TickManagerTest, MemberEnabledDuringDispatchIsCalledInTheSameFrame) {
    auto& a = Add("a");
    Add("b");
    auto& late = Add("late");
    late.SetEnabled(false);
    a.onTick = [&](Ticker&) {
        if (!late.Enabled()) late.SetEnabled(true);
    };
    app.Frame();
    EXPECT_EQ(j, (Journal{"a", "b", "late"}));

    // A copy instantiated during the dispatch joins at once too.
    j.clear();
    a.onTick = [&](Ticker& self) {
        self.onTick = nullptr;
        Engine::Instantiate(late.GetSceneObject());
    };
    app.Frame();
    EXPECT_EQ(j, (Journal{"a", "b", "late", "late"}));
}

TEST_F(TickManagerTest, ReEnabledMemberComesAfterThoseRegisteredInBetween) {
    auto& a = Add("a");
    Add("b");
    a.SetEnabled(false);
    Add("c");
    a.SetEnabled(true);
    app.Frame();
    EXPECT_EQ(j, (Journal{"b", "c", "a"}));
}

TEST_F(TickManagerTest, DisablingANeverRegisteredMemberDoesNothing) {
    auto& obj = Engine::SceneObject::Create("Idle");
    obj.SetActive(false);
    auto& idle = obj.AddComponent<Ticker>(&j, "idle");
    auto& other = Add("other");
    idle.SetEnabled(false);  // never enabled on an active object: never registered
    obj.SetActive(true);
    EXPECT_FALSE(idle.IsAdded());
    Engine::DestroyNow(obj);
    app.Frame();
    EXPECT_EQ(j, (Journal{"other"}));
    EXPECT_TRUE(other.IsAdded());
}

TEST_F(TickManagerTest, EmptiedGroupsStayAndDestroyedMembersLeave) {
    auto& a = Add("a", 1);
    Add("b", 2);
    Engine::Destroy(a.GetSceneObject());
    app.Frame();  // a is still there this frame; it leaves at the frame's end
    app.Frame();
    EXPECT_EQ(j, (Journal{"a", "b", "b"}));
    ASSERT_EQ(manager->TickableDict().count(1), 1u);
    EXPECT_TRUE(manager->TickableDict().at(1).empty());
    Add("a2", 1);
    j.clear();
    app.Frame();
    EXPECT_EQ(j, (Journal{"a2", "b"}));  // the old group keeps its place
}

TEST_F(TickManagerTest, MemberWhoseIdChangedStillLeavesOnDisable) {
    auto& t = Add("shifty", 1);
    t.SetGroup(2);
    t.SetEnabled(false);
    EXPECT_TRUE(manager->TickableDict().at(1).empty());
    Engine::DestroyNow(t.GetSceneObject());
    app.Frame();  // nothing dangling is called
    EXPECT_TRUE(j.empty());
}

TEST_F(TickManagerTest, TwiceAddedObjectIsCalledTwice) {
    auto& t = Add("twice");
    manager->AddTickable(t);
    app.Frame();
    EXPECT_EQ(j, (Journal{"twice", "twice"}));
    manager->RemoveTickable(t);  // the extra registration, before it is destroyed
}

TEST(TickManagerLife, WithoutAManagerATickableSaysItIsNotRegistered) {
    Engine::Application app;
    Engine::LogCapture log;
    auto& t = Engine::SceneObject::Create("Orphan").AddComponent<Ticker>();
    EXPECT_FALSE(t.IsAdded());
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Error,
                  "TickManager is not present! Orphan is not registered and will not be ticked"),
        1u);
}

TEST(TickManagerLife, CreatedFromItsTemplateWhenAbsentAndKeptAcrossSceneLoads) {
    Journal j;
    Engine::Application app;
    Engine::SceneObject& prefab = Engine::Templates::Create("UpdateManager");
    prefab.AddComponent<TickManager>();

    // A scene whose tick manager is switched off: its creation finds no working copy, so the
    // lookup makes one from the template.
    Ticker* ticker = nullptr;
    Engine::Scenes::Load("Level", [&](Engine::Scene&) {
        auto& placed = Engine::SceneObject::Create("PlacedUpdateManager");
        placed.SetActive(false);
        placed.AddComponent<TickManager>().SetEnabled(false);
        placed.SetActive(true);
        ticker = &Engine::SceneObject::Create("Ticker").AddComponent<Ticker>(&j, "t");
    });
    TickManager* made = TickManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject().name, "Corvane.Core.Runtime.TickManager.TickManager");
    EXPECT_EQ(made->GetSceneObject().GetScene(), &Engine::Scenes::Kept());
    EXPECT_EQ(made->ExecutionOrder(), -4997);
    EXPECT_TRUE(ticker->IsAdded());
    app.Frame();
    EXPECT_EQ(j, (Journal{"t"}));

    // Another scene: the manager and its registrations of kept objects survive; the old
    // scene's tickables leave with it.
    Engine::Scenes::Load("Next", [&](Engine::Scene&) {
        Engine::SceneObject::Create("Ticker2").AddComponent<Ticker>(&j, "t2");
    });
    EXPECT_EQ(TickManager::Instance(), made);
    j.clear();
    app.Frame();
    EXPECT_EQ(j, (Journal{"t2"}));
}

// A death effect made by an OnDestroy while its scene unloads leaves the kept manager's lists
// with its teardown, so the next frame's dispatch never reaches freed memory.
TEST(TickManagerLife, ATickableMadeWhileTheSceneUnloadsLeavesTheKeptManager) {
    struct Dying : Engine::Cloneable<Dying> {
        Journal* j = nullptr;
        void OnDestroy() override {
            Engine::SceneObject::Create("Effect").AddComponent<Ticker>(j, "effect");
        }
    };
    Journal j;
    Engine::Application app;
    Engine::SceneObject::Create("UpdateManager").AddComponent<TickManager>();
    Engine::Scenes::Load("Level", [&](Engine::Scene&) {
        Engine::SceneObject::Create("Unit").AddComponent<Dying>().j = &j;
    });
    ASSERT_NE(TickManager::Instance(), nullptr) << "kept across the load";
    app.Frame();
    Engine::Scenes::Load("Next", [](Engine::Scene&) {});
    app.Frame();
    EXPECT_EQ(j, Journal{});
    for (auto& [id, group] : TickManager::Instance()->TickableDict()) EXPECT_TRUE(group.empty());
}

// A unit copied from a template by the level's builder registers with the tick manager the
// builder placed first: the copy comes to life with the scene, after the manager's Init.
TEST(TickManagerLife, AUnitInstantiatedByTheBuilderTicksWithThePlacedManager) {
    Journal j;
    Engine::Application app;
    Engine::LogCapture log;
    Engine::SceneObject& unitTemplate = Engine::Templates::Create("Unit");
    unitTemplate.AddComponent<Ticker>(&j, "unit");
    Ticker* unit = nullptr;
    Engine::Scenes::Load("Level", [&](Engine::Scene&) {
        Engine::SceneObject::Create("UpdateManager").AddComponent<TickManager>();
        unit = Engine::Instantiate(unitTemplate).GetComponent<Ticker>();
    });
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->IsAdded());
    app.Frame();
    EXPECT_EQ(j, Journal{"unit"});
}

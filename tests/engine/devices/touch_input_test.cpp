// The touch service: per frame, downs, then updates for every touching finger, then ups.

#include "engine/devices/touch_input.h"

#include <gtest/gtest.h>

#include "engine/devices/input.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "support/counting_allocator.h"

using namespace Engine;
using Journal = std::vector<std::string>;

namespace {
struct Listener : ITouchHandler {
    Journal* j;
    std::string name;
    Listener(Journal* jj, std::string n) : j(jj), name(std::move(n)) {}
    void Note(const char* what, const Finger& f) {
        j->push_back(name + "." + what + "(" + std::to_string(f.index) + "@" +
                     std::to_string(static_cast<int>(f.screenPosition.x)) + ")");
    }
    void OnFingerDown(const Finger& f) override { Note("down", f); }
    void OnFingerUpdate(const Finger& f) override { Note("update", f); }
    void OnFingerUp(const Finger& f) override { Note("up", f); }
};

struct ListenerComponent : Cloneable<ListenerComponent>, ITouchHandler {
    int downs = 0;
    void OnEnable() override { TouchInput::Subscribe(*this); }
    void OnFingerDown(const Finger&) override { ++downs; }
};
}  // namespace

TEST(TouchInput, DownThenUpdatesThenUpEachFrame) {
    Journal j;
    Application app;
    Listener a(&j, "a"), b(&j, "b");
    TouchInput::Subscribe(a);
    TouchInput::Subscribe(b);
    TouchInput::Subscribe(a);  // once only
    auto* p = app.Headless();

    p->PressPointer({10, 0});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.down(0@10)", "b.down(0@10)", "a.update(0@10)", "b.update(0@10)"}));
    j.clear();

    app.Frame();  // held still: an update every frame
    EXPECT_EQ(j, (Journal{"a.update(0@10)", "b.update(0@10)"}));
    j.clear();

    TouchInput::Unsubscribe(b);
    p->MovePointer({30, 0});
    p->ReleasePointer({40, 0});
    app.Frame();  // released: an up, no update
    EXPECT_EQ(j, (Journal{"a.up(0@40)"}));
    j.clear();

    p->PressPointer({5, 0});
    p->ReleasePointer({6, 0});
    app.Frame();  // a tap inside one frame
    EXPECT_EQ(j, (Journal{"a.down(0@6)", "a.up(0@6)"}));
    j.clear();
    app.Frame();
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(TouchInput::Fingers().empty());
}

// One finger lifted and put down again, and tapped, inside one frame: its handlers must still
// see down, updates, up in that order, never an update after they were told it was lifted.
TEST(TouchInput, ReleaseAndPressInOneFrameKeepEachFingerInOrder) {
    Journal j;
    Application app;
    Listener a(&j, "a");
    TouchInput::Subscribe(a);
    auto* p = app.Headless();
    using K = PlatformEvent::Kind;

    // Finger 1 touching, finger 2 pressed and released inside one frame: down and up, no update.
    p->Push({K::FingerDown, 1, {10, 0}});
    p->Push({K::FingerDown, 2, {50, 0}});
    p->Push({K::FingerUp, 2, {51, 0}});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.down(1@10)", "a.down(2@51)", "a.update(1@10)", "a.up(2@51)"}));
    j.clear();

    // Finger 1 lifted and pressed again, then moved, in one frame: the up now; the press and the
    // move wait for the next frame.
    p->Push({K::FingerUp, 1, {11, 0}});
    p->Push({K::FingerDown, 1, {20, 0}});
    p->Push({K::FingerMove, 1, {25, 0}});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.up(1@11)"}));
    EXPECT_TRUE(TouchInput::Fingers().empty());
    j.clear();

    app.Frame();
    EXPECT_EQ(j, (Journal{"a.down(1@25)", "a.update(1@25)"}));
    j.clear();
    app.Frame();  // still touching: updates go on
    EXPECT_EQ(j, (Journal{"a.update(1@25)"}));
    ASSERT_EQ(TouchInput::Fingers().size(), 1u);
    EXPECT_EQ(TouchInput::Fingers()[0].startScreenPosition, glm::vec2(20, 0));
    j.clear();

    // The mouse tapped and pressed again in one frame, with a new event in the next frame
    // coming after the held ones: down and up now, down next frame at the later position.
    p->PressPointer({1, 0});
    p->ReleasePointer({2, 0});
    p->PressPointer({3, 0});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.down(0@2)", "a.update(1@25)", "a.up(0@2)"}));
    j.clear();
    p->MovePointer({4, 0});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.down(0@4)", "a.update(0@4)", "a.update(1@25)"}));
    j.clear();

    p->Push({K::FingerUp, 1, {26, 0}});
    p->ReleasePointer({5, 0});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.up(0@5)", "a.up(1@26)"}));
    j.clear();
    app.Frame();
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(TouchInput::Fingers().empty());
}

TEST(TouchInput, RealFingersBesideTheMouse) {
    Journal j;
    Application app;
    Listener a(&j, "a");
    TouchInput::Subscribe(a);
    auto* p = app.Headless();
    p->PressPointer({1, 0});
    p->Push({PlatformEvent::Kind::FingerDown, 1, {2, 0}});
    app.Frame();
    EXPECT_EQ(j, (Journal{"a.down(0@1)", "a.down(1@2)", "a.update(0@1)", "a.update(1@2)"}));
    EXPECT_EQ(TouchInput::Fingers().size(), 2u);
}

TEST(TouchInput, ADestroyedComponentThatNeverUnsubscribedIsSkipped) {
    Application app;
    auto& obj = SceneObject::Create("L");
    obj.AddComponent<ListenerComponent>();
    DestroyNow(obj);
    app.Headless()->PressPointer({1, 1});
    app.Frame();  // must not touch the freed listener
    SUCCEED();
}

// A handler that changes the list while being told: on its first down it unsubscribes `drop`,
// subscribes `join`.
struct Meddler : ITouchHandler {
    Journal* j;
    ITouchHandler* drop;
    ITouchHandler* join;
    Meddler(Journal* jj, ITouchHandler* d, ITouchHandler* jn) : j(jj), drop(d), join(jn) {}
    void OnFingerDown(const Finger&) override {
        j->push_back("m.down");
        TouchInput::Unsubscribe(*drop);
        TouchInput::Subscribe(*join);
    }
    void OnFingerUpdate(const Finger&) override { j->push_back("m.update"); }
};

// Each pass walks the list as it was when the pass began: one removed meanwhile is skipped at
// once, one added meanwhile waits for the next pass (the list is kept from frame to frame).
TEST(TouchInput, APassWalksTheListAsItBeganWhenAHandlerChangesIt) {
    Journal j;
    Application app;
    Listener late(&j, "late"), joined(&j, "joined");
    Meddler m(&j, &late, &joined);
    TouchInput::Subscribe(m);
    TouchInput::Subscribe(late);
    app.Headless()->PressPointer({7, 0});
    app.Frame();
    EXPECT_EQ(j, (Journal{"m.down", "m.update", "joined.update(0@7)"}));
    j.clear();
    app.Headless()->MovePointer({8, 0});
    app.Frame();
    EXPECT_EQ(j, (Journal{"m.update", "joined.update(0@8)"}));
}

struct Counter : ITouchHandler {
    int updates = 0;
    void OnFingerUpdate(const Finger&) override { ++updates; }
};

// Aiming holds a finger down for many frames: the touch service must not allocate for it.
TEST(TouchInput, AHeldFingerCostsNoAllocationPerFrame) {
    Application app;
    Counter a, b, c;
    for (Counter* l : {&a, &b, &c}) TouchInput::Subscribe(*l);
    auto* p = app.Headless();
    p->PressPointer({1, 1});
    app.Frame();
    app.Frame();
    const std::size_t before = TestSupport::HeapAllocations();
    app.RunFrames(20);
    EXPECT_EQ(TestSupport::HeapAllocations() - before, 0u);
    EXPECT_EQ(a.updates + b.updates + c.updates, 66);
}

TEST(Input, KeysAndPointerFollowTheFrameEvents) {
    Application app;
    auto* p = app.Headless();
    p->PressKey(KeyCode::A);
    p->MovePointer({12, 34});
    EXPECT_FALSE(Input::AnyKeyDown());
    app.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(12, 34));
    p->PressKey(KeyCode::A);  // again while held: no new press
    app.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    p->PushAt(Time::FrameCount() + 2, {PlatformEvent::Kind::KeyUp, 0, {}, KeyCode::A});
    app.Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    app.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    app.Frame();  // a release lasts its frame
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
}

// Finding things: handles that outlive their objects, FindActive's filters and order, kept
// lookups, and named messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/scene/cached_component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "support/recorder.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {

// Registers its handlers by name in the constructor, so SendMessage can reach them without knowing
// the class. Both handlers write through j_, so a listener made without a journal must not be sent
// either message.
class Listener : public Cloneable<Listener> {
public:
    explicit Listener(Journal* j = nullptr, std::string name = "l")
        : j_(j), name_(std::move(name)) {
        RegisterMessage("Ping", &Listener::Ping);
        RegisterMessage("Purge", &Listener::Purge);
    }
    void Ping() { j_->push_back(name_ + ".Ping"); }
    // Removes the other listeners of its object at once, in the middle of the message.
    void Purge() {
        j_->push_back(name_ + ".Purge");
        // DestroyNow acts at once, so the loop has to pass over the listener whose Purge is still
        // running.
        for (Listener* l : GetSceneObject().GetComponents<Listener>())
            if (l != this) DestroyNow(*l);
    }

private:
    Journal* j_;
    std::string name_;
};

// Keeps the order and any duplicates of what was found, so one comparison checks both the filter
// and the order.
std::vector<std::string> Names(const std::vector<Recorder*>& found) {
    std::vector<std::string> out;
    for (Recorder* r : found) out.push_back(r->GetSceneObject().name);
    return out;
}

}  // namespace

TEST(Lookup, AHandleStaysEmptyWhenItsSlotIsReused) {
    Application app;
    std::vector<Ref<SceneObject>> stale;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = SceneObject::Create("gone" + std::to_string(i));
        // The handle is taken while the object still exists; after DestroyNow the reference o must
        // not be used.
        stale.emplace_back(&o);
        DestroyNow(o);
    }
    std::vector<Ref<SceneObject>> fresh;
    // New objects are made only after all fifty were destroyed, so freed slots can be taken again.
    // A handle that went by its slot alone would now lead to one of these.
    for (int i = 0; i < 50; ++i) fresh.emplace_back(&SceneObject::Create("new"));
    for (const auto& r : stale) EXPECT_FALSE(r);
    for (const auto& r : fresh) EXPECT_TRUE(r);
}

TEST(Lookup, FindActiveSeesEnabledComponentsOnActiveObjectsOfLoadedScenesInCreationOrder) {
    Application app;
    SceneObject& tmpl = Templates::Create("Template");
    tmpl.AddComponent<Recorder>();
    SceneObject::Create("first").AddComponent<Recorder>();
    SceneObject::Create("disabled").AddComponent<Recorder>().SetEnabled(false);
    SceneObject& parent = SceneObject::Create("inactiveParent");
    SceneObject::Create("underInactive", &parent).AddComponent<Recorder>();
    // The Recorder underneath is itself still enabled; only its inactive parent keeps it out of
    // the result.
    parent.SetActive(false);
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Recorder>();
    KeepAcrossSceneLoads(kept);
    SceneObject::Create("last").AddComponent<Recorder>();

    // "kept" was handed over to outlive its scene, yet it still stands between the other two:
    // creation order holds across scenes, not scene by scene.
    EXPECT_EQ(Names(FindActive<Recorder>()), (std::vector<std::string>{"first", "kept", "last"}));
    Scenes::Load("Next", [](Scene&) { SceneObject::Create("afterLoad").AddComponent<Recorder>(); });
    EXPECT_EQ(Names(FindActive<Recorder>()), (std::vector<std::string>{"kept", "afterLoad"}));
    Templates::Remove("Template");
}

TEST(Lookup, SendMessageReachesEveryAnsweringComponentAndSurvivesRemovals) {
    Journal j;
    Application app;
    LogCapture log;
    SceneObject& o = SceneObject::Create("O");
    o.AddComponent<Listener>(&j, "a");
    o.AddComponent<Recorder>();  // answers nothing
    o.AddComponent<Listener>(&j, "b");

    EXPECT_TRUE(o.SendMessage("Ping"));
    // Passing false makes the receiver optional: the result is still false, but no error is
    // logged.
    EXPECT_FALSE(o.SendMessage("Nobody", false));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "an optional message is silent";
    EXPECT_FALSE(o.SendMessage("Nobody"));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"SendMessage Nobody has no receiver!"}));

    EXPECT_TRUE(o.SendMessage("Purge"));  // a removes b before b's turn
    EXPECT_EQ(j, (Journal{"a.Ping", "b.Ping", "a.Purge"}));
    EXPECT_EQ(o.GetComponents<Listener>().size(), 1u);
}

// A kept lookup answers what GetComponent answers, through every change of the object's
// components and when asked about another object.
TEST(Lookup, CachedComponentAnswersAsGetComponentDoes) {
    Application app;
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    CachedComponent<Recorder> cache;
    const auto same = [&](const SceneObject& o, const char* step) {
        SCOPED_TRACE(step);
        // The expected value is asked for afresh at every step, so the cache is measured against
        // the object's present state.
        EXPECT_EQ(cache.On(o), o.GetComponent<Recorder>());
    };
    // The cache has now been asked while there was nothing to find. That empty answer must not
    // stick once a component is attached.
    same(a, "none yet");
    auto& first = a.AddComponent<Recorder>();
    same(a, "one attached after a none");
    a.AddComponent<Recorder>();
    same(a, "a second one comes after the first");
    same(b, "another object");
    b.AddComponent<Recorder>();
    same(b, "the other object's own");
    same(a, "back to the first object");
    // The cache last answered with this component, so it has to notice the removal and move on to
    // the second Recorder.
    DestroyNow(first);
    same(a, "the first one removed");
    for (Recorder* r : a.GetComponents<Recorder>()) DestroyNow(*r);
    same(a, "all removed");
    // The step above only shows that both lookups agree; this pins the answer itself to null.
    EXPECT_EQ(cache.On(a), nullptr);

    // A copy keeps nothing of the original's answer.
    CachedComponent<Recorder> copy = cache;
    // The original was last asked about a and answered null. The copy is asked about b, which
    // still has its Recorder.
    EXPECT_EQ(copy.On(b), b.GetComponent<Recorder>());
}

// The singleton base: one registered copy, Init once on it, surplus copies removed, the lookup
// that creates the instance from a template, and what survives a scene load.

#include <gtest/gtest.h>

#include "core/singleton/test_singletons.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

using namespace Engine;
using SingletonTests::initJournal;

namespace {

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { initJournal.clear(); }
    void TearDown() override { Templates::Clear(); }

    Application app;
    LogCapture log;
};

// A copy that comes to life at once, on its own new root object.
template <class T>
T& Place(const std::string& name) {
    return SceneObject::Create(name).AddComponent<T>();
}

// A copy whose component is disabled when it comes to life: the lookup cannot find it, which
// is the one way a creation hook meets "no copy present".
template <class T>
T& PlaceDisabled(const std::string& name) {
    SceneObject& o = SceneObject::Create(name);
    o.SetActive(false);
    T& c = o.AddComponent<T>();
    c.SetEnabled(false);
    o.SetActive(true);
    return c;
}

// Reads Instance when it is enabled: the start-up order puts every Init before that.
struct EnableTimeReader : Cloneable<EnableTimeReader> {
    PlacedManager* seen = nullptr;
    int initsSeen = -1;
    void OnEnable() override {
        seen = PlacedManager::Instance();
        initsSeen = seen ? seen->inits : -1;
    }
};

}  // namespace

TEST_F(SingletonTest, OneCopyIsRegisteredAndInitialisedOnce) {
    EnableTimeReader* reader = nullptr;
    Scenes::Load("Level", [&](Scene&) {
        // The reader comes first in the scene, and still finds the instance ready.
        reader = &Place<EnableTimeReader>("Reader");
        Place<PlacedManager>("Manager");
    });
    PlacedManager* m = PlacedManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetSceneObject().name, "Manager");
    EXPECT_EQ(reader->seen, m) << "Init and registration come before any OnEnable of the scene";
    EXPECT_EQ(reader->initsSeen, 1);
    app.RunFrames(3);
    EXPECT_EQ(PlacedManager::Instance(), m);
    EXPECT_EQ(initJournal, (std::vector<std::string>{"Manager.Init"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonTest, ACopyComingToLifeWhileOneIsRegisteredRemovesItself) {
    // However the registered copy stands: enabled, disabled, or on an inactive object.
    struct Case {
        const char* what;
        void (*alter)(PlacedManager& registered);
    };
    for (Case c : {Case{"registered copy enabled", [](PlacedManager&) {}},
                   Case{"registered copy disabled", [](PlacedManager& m) { m.SetEnabled(false); }},
                   Case{"registered copy's object inactive",
                        [](PlacedManager& m) { m.GetSceneObject().SetActive(false); }}}) {
        SCOPED_TRACE(c.what);
        initJournal.clear();
        Scenes::Load("Level", [](Scene&) {});
        PlacedManager& first = Place<PlacedManager>("First");
        c.alter(first);
        PlacedManager& second = Place<PlacedManager>("Second");
        Ref<SceneObject> secondObject(second.GetSceneObject());

        EXPECT_EQ(PlacedManager::Instance(), &first);
        EXPECT_EQ(second.inits, 0);
        EXPECT_TRUE(secondObject) << "removal waits for the end of the frame";
        EXPECT_TRUE(secondObject->IsDestroyScheduled());
        app.Frame();
        EXPECT_FALSE(secondObject);
        EXPECT_EQ(PlacedManager::Instance(), &first);
        EXPECT_EQ(initJournal, (std::vector<std::string>{"First.Init"}));
    }
}

TEST_F(SingletonTest, ADestroyedInstanceReadsEmptyAndTheNextCopyRegisters) {
    PlacedManager& first = Place<PlacedManager>("First");
    Destroy(first.GetSceneObject());
    EXPECT_EQ(PlacedManager::Instance(), &first) << "alive until the end of the frame";
    app.Frame();
    EXPECT_EQ(PlacedManager::Instance(), nullptr);

    PlacedManager& next = Place<PlacedManager>("Next");
    EXPECT_EQ(PlacedManager::Instance(), &next);
    EXPECT_EQ(next.inits, 1);
}

TEST_F(SingletonTest, ACopyArrivingInTheFrameItsPredecessorIsDestroyedTakesOver) {
    // The predecessor is still alive until the frame ends, but already on its way out: the
    // newcomer must not count it, or the game would be left with no instance at all.
    PlacedManager& old = Place<PlacedManager>("Old");
    app.Frame();
    Destroy(old.GetSceneObject());
    PlacedManager& next = Place<PlacedManager>("Next");
    EXPECT_EQ(PlacedManager::Instance(), &next);
    EXPECT_EQ(next.inits, 1);
    app.Frame();
    EXPECT_EQ(PlacedManager::Instance(), &next);
    EXPECT_EQ(initJournal, (std::vector<std::string>{"Old.Init", "Next.Init"}));
}

TEST_F(SingletonTest, CopiesPlacedTogetherInOneSceneLeaveExactlyOneInitialisedInstance) {
    // Taken word for word, the first copy would remove itself and the lookup would keep it and
    // remove the second: no instance at all.
    struct Case {
        const char* what;
        std::function<void()> build;
        std::size_t warnings;  // the lookup's "more than one" warning
    };
    const std::string warning =
        "There is more than one instance of Singleton of type \"PlacedManager\". "
        "Keeping the first. Destroying the others.";
    std::vector<Case> cases = {
        {"two root objects",
         [] {
             Place<PlacedManager>("A");
             Place<PlacedManager>("B");
         },
         0},
        {"three root objects: the lookup finds two and removes the later at once",
         [] {
             Place<PlacedManager>("A");
             Place<PlacedManager>("B");
             Place<PlacedManager>("C");
         },
         1},
        {"two on one object",
         [] {
             auto& o = SceneObject::Create("A");
             o.AddComponent<PlacedManager>();
             o.AddComponent<PlacedManager>();
         },
         0},
        {"one on a parent, one on its child",
         [] {
             auto& parent = SceneObject::Create("A");
             parent.AddComponent<PlacedManager>();
             parent.CreateChild("B").AddComponent<PlacedManager>();
         },
         0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        initJournal.clear();
        log.Clear();
        Scenes::Load("Level", [&](Scene&) { c.build(); });
        PlacedManager* kept = PlacedManager::Instance();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->inits, 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), c.warnings);
        app.Frame();
        EXPECT_EQ(PlacedManager::Instance(), kept) << "the registered copy survives";
        EXPECT_EQ(FindActive<PlacedManager>(), (std::vector<PlacedManager*>{kept}));
        EXPECT_EQ(initJournal.size(), 1u);
    }
}

TEST_F(SingletonTest, DuplicatesFoundByOneLookupGoAtOnceInTheOrderFound) {
    Ref<SceneObject> b, c;
    Scenes::Load("Level", [&](Scene&) {
        Place<PlacedManager>("A");
        b = Ref<SceneObject>(Place<PlacedManager>("B").GetSceneObject());
        c = Ref<SceneObject>(Place<PlacedManager>("C").GetSceneObject());
    });
    // A removes itself at the end of the frame; its lookup keeps B and frees C at once.
    ASSERT_NE(PlacedManager::Instance(), nullptr);
    EXPECT_EQ(PlacedManager::Instance()->GetSceneObject().name, "B");
    EXPECT_TRUE(b);
    EXPECT_FALSE(c) << "removed immediately, not at the end of the frame";
}

TEST_F(SingletonTest, NoCopyAndNoWayToCreateOneLogsItsErrorAndStaysEmpty) {
    struct Case {
        const char* what;
        int (*placeDisabled)();  // returns the copy's Init count
        bool (*empty)();
        std::string error;
    };
    Templates::Create("SomethingElse");
    for (Case c : {
             Case{"no attribute", [] { return PlaceDisabled<LonelyManager>("Copy").inits; },
                  [] { return LonelyManager::Instance() == nullptr; },
                  "LonelyManagerclass does not have SingletonAttribute ! Please add "
                  "SingletonAttribute for LonelyManager"},
             Case{"attribute without a template name",
                  [] { return PlaceDisabled<NamelessManager>("Copy").inits; },
                  [] { return NamelessManager::Instance() == nullptr; },
                  "Cannot find prefab of Game.Custom.Nameless"},
             Case{"template the registry does not hold",
                  [] { return PlaceDisabled<Rr::Managers::MissingPrefabManager>("Copy").inits; },
                  [] { return Rr::Managers::MissingPrefabManager::Instance() == nullptr; },
                  "Cannot find prefab of Rr.Managers.MissingPrefabManager! Put prefab "
                  "ofRr.Managers.MissingPrefabManager into Resources folder"},
         }) {
        SCOPED_TRACE(c.what);
        log.Clear();
        int inits = c.placeDisabled();
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{c.error}));
        EXPECT_TRUE(c.empty());
        EXPECT_EQ(inits, 0) << "Init runs only on the registered copy";
    }
}

TEST_F(SingletonTest, AMissingInstanceIsCreatedFromItsTemplateInsideTheLookup) {
    SceneObject& prefab = Templates::Create("TestUpdateManager");
    prefab.transform.SetLocalPosition({3.0f, 4.0f, 0.0f});
    prefab.AddComponent<TemplatedManager>();

    TemplatedManager& placed = PlaceDisabled<TemplatedManager>("Placed");
    TemplatedManager* made = TemplatedManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &placed);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(made->nameAtInit, "TestUpdateManager")
        << "the copy's own creation hook registers and initialises it during the instantiation";
    EXPECT_EQ(made->GetSceneObject().name, "TemplatedManager") << "renamed after the full name";
    EXPECT_EQ(made->GetSceneObject().transform.Position(), glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(made->GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(made->GetSceneObject().GetScene(), &Scenes::Kept()) << "IsDontDestroy";
    EXPECT_EQ(placed.inits, 0);
    EXPECT_EQ(prefab.name, "TestUpdateManager") << "the template itself is untouched";
    EXPECT_TRUE(log.Entries().empty());

    // The copy that could not be found is surplus now.
    Ref<SceneObject> placedObject(placed.GetSceneObject());
    app.Frame();
    EXPECT_FALSE(placedObject);
    EXPECT_EQ(TemplatedManager::Instance(), made);
}

TEST_F(SingletonTest, ATemplateWhoseComponentIsDisabledStillGivesOneInitialisedInstance) {
    // The copy's own hook cannot find itself and must not ask for the template again.
    SceneObject& prefab = Templates::Create("TestUpdateManager");
    prefab.AddComponent<TemplatedManager>().SetEnabled(false);
    PlaceDisabled<TemplatedManager>("Placed");
    TemplatedManager* made = TemplatedManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(made->GetSceneObject().name, "TemplatedManager");
    EXPECT_EQ(FindObject("TemplatedManager"), &made->GetSceneObject());
    EXPECT_EQ(initJournal.size(), 1u) << "one template copy only";
}

TEST_F(SingletonTest, OnlyTheMarkedSingletonSurvivesASceneLoad) {
    Scenes::Load("Level1", [](Scene&) {
        Place<KeptManager>("Kept");
        Place<PlacedManager>("Plain");
    });
    KeptManager* kept = KeptManager::Instance();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(PlacedManager::Instance(), nullptr);
    app.Frame();

    Scenes::Load("Level2", [](Scene&) { Place<PlacedManager>("Plain2"); });
    EXPECT_EQ(KeptManager::Instance(), kept) << "the attribute is inherited from the base";
    EXPECT_EQ(kept->GetSceneObject().GetScene(), &Scenes::Kept());
    ASSERT_NE(PlacedManager::Instance(), nullptr);
    EXPECT_EQ(PlacedManager::Instance()->GetSceneObject().name, "Plain2");

    // A level that places its own copy of the kept manager: the newcomer goes.
    Scenes::Load("Level3", [](Scene&) { Place<KeptManager>("Kept3"); });
    app.Frame();
    EXPECT_EQ(KeptManager::Instance(), kept);
    EXPECT_EQ(FindActive<KeptManager>(), (std::vector<KeptManager*>{kept}));
    EXPECT_EQ(kept->inits, 1);
    EXPECT_EQ(PlacedManager::Instance(), nullptr) << "Level3 has none";
}

TEST_F(SingletonTest, SerializedSingletonFollowsTheSameRules) {
    static_assert(std::is_base_of_v<Corvane::Core::Runtime::Singleton::SerializedBehaviour,
                                    SerializedManager>);
    SerializedManager& first = Place<SerializedManager>("First");
    SerializedManager& second = Place<SerializedManager>("Second");
    EXPECT_EQ(SerializedManager::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 0);
    Ref<SceneObject> secondObject(second.GetSceneObject());
    app.Frame();
    EXPECT_FALSE(secondObject);
}

TEST_F(SingletonTest, AnInstantiatedCopyOfTheInstanceIsANewCopyAndRemovesItself) {
    // Copying a registered instance (as a template would) must not copy its "initialised" or
    // registration state.
    PlacedManager& first = Place<PlacedManager>("First");
    SceneObject& copy = Instantiate(first.GetSceneObject());
    PlacedManager* second = copy.GetComponent<PlacedManager>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(initJournal, (std::vector<std::string>{"First.Init"})) << "no Init on the copy";
    EXPECT_EQ(PlacedManager::Instance(), &first);
    EXPECT_TRUE(copy.IsDestroyScheduled());
}

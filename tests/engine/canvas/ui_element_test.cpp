// UIElement's animated show and hide, its visible flag and warning; the background queue; and
// the meshes graphics build.

#include "engine/canvas/ui_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_manager.h"
#include "engine/log/log_capture.h"
#include "engine/scene/lifecycle.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::Layout;
using UiTest::MakeRect;

namespace {
using Journal = std::vector<std::string>;

// All elements a test makes write to this one journal, and the entries carry no element name. A
// test that uses several elements, or that needs a hide or show only as preparation, clears the
// journal before the part it checks.
class Panels : public UiTest::UiScreen {
protected:
    UIElement& MakeElement(const std::string& name, float seconds = 0.5f) {
        // Anchors at opposite corners with a zero size delta stretch the element over its whole
        // parent.
        UiRect& r = MakeRect(Root(), name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        UIElement& e = r.GetSceneObject().AddComponent<UIElement>();
        e.inAnimation.duration = seconds;
        e.outAnimation.duration = seconds;
        e.onInAnimationStart.AddListener([this] { journal.push_back("inStart"); });
        e.onInAnimationFinish.AddListener([this] { journal.push_back("inFinish"); });
        e.onOutAnimationStart.AddListener([this] { journal.push_back("outStart"); });
        e.onOutAnimationFinish.AddListener([this] { journal.push_back("outFinish"); });
        return e;
    }
    Journal journal;
};

// A custom graphic that counts its mesh builds.
class CountingGraphic : public Cloneable<CountingGraphic, Graphic> {
public:
    // Mutable because PopulateMesh is const and still has to count. The base class then builds the
    // usual mesh, so the counter changes nothing about the result.
    mutable int builds = 0;

protected:
    void PopulateMesh(UiMesh& mesh) const override {
        ++builds;
        Graphic::PopulateMesh(mesh);
    }
};
}  // namespace

// 0.5 s at 60 frames a second is 30 frames of animation.
TEST_F(Panels, HideClearsTheFlagAtOnceAndFinishesItsAnimationLater) {
    UIElement& e = MakeElement("Panel");
    EXPECT_TRUE(e.IsVisible());
    e.Hide();
    EXPECT_FALSE(e.IsVisible());
    EXPECT_EQ(e.GetState(), UIElement::State::Hiding);
    // The start event fires inside Hide itself, before any frame has run; only the finish waits
    // for the animation.
    EXPECT_EQ(journal, Journal{"outStart"});
    // One frame short of the end: 29 of 30 frames still count as animating, and the next single
    // frame finishes it.
    app.RunFrames(29);
    EXPECT_TRUE(e.IsAnimating());
    EXPECT_GT(e.Progress(), 0.0f);
    app.Frame();
    EXPECT_EQ(e.GetState(), UIElement::State::Hidden);
    EXPECT_EQ(journal, (Journal{"outStart", "outFinish"}));
    EXPECT_TRUE(e.GetSceneObject().ActiveSelf());  // hiding never deactivates
    // Being hidden shows in the presentation, not in the object's active flag.
    EXPECT_FALSE(e.Presentation().drawn);

    journal.clear();
    e.Hide();  // already hidden: nothing
    EXPECT_TRUE(journal.empty());
    e.Show();
    EXPECT_TRUE(e.IsVisible());
    // 15 of 30 frames put the progress at 0.5.
    app.RunFrames(15);
    EXPECT_NEAR(e.Progress(), 0.5f, 1e-5f);
    EXPECT_NEAR(e.Presentation().alpha, 0.5f, 1e-5f);  // a fade, eased, is half way
    app.RunFrames(15);
    EXPECT_EQ(e.GetState(), UIElement::State::Visible);
    EXPECT_EQ(journal, (Journal{"inStart", "inFinish"}));
    e.Show();  // already visible: nothing
    EXPECT_EQ(journal.size(), 2u);
}

// An element at rest is passed by in the update pass; one shown by an update that runs before
// its own animates that same frame, one shown by a later update from the next frame, as when
// its update ran every frame.
namespace {
// The order is a template parameter, so each value gives a component type of its own, whose
// updates run before or after the element's.
template <int Order>
struct Shower : Cloneable<Shower<Order>> {
    Ref<UIElement> target;
    // A one-shot switch: the test sets it between frames and the next update clears it, so Show is
    // called in exactly one frame and its place in the update pass is known.
    bool go = false;
    int ExecutionOrder() const override { return Order; }
    void OnUpdate() override {
        if (go) target->Show();
        go = false;
    }
};
}  // namespace

TEST_F(Panels, AnElementShownByAnEarlierUpdateAnimatesThatSameFrame) {
    struct Case {
        const char* what;
        int order;
        float progress;  // after the frame of the call
    };
    // One frame is 1/60 s, which is 1/30 of a 0.5 s animation. The earlier update gets that step
    // in the same frame, the later one gets none yet.
    const Case cases[] = {{"from an earlier update", -1, 1.0f / 30.0f},
                          {"from a later update", 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIElement& e = MakeElement(c.what);
        e.Hide(false);
        // The two Shower types share no base class that holds the switch, so the generic lambda
        // binds either one and hands out a pointer to its flag.
        bool* go = nullptr;
        auto add = [&](auto& s) {
            s.target = Ref<UIElement>(e);
            go = &s.go;
        };
        if (c.order < 0) add(e.GetSceneObject().AddComponent<Shower<-1>>());
        if (c.order > 0) add(e.GetSceneObject().AddComponent<Shower<1>>());
        // Lets the element settle into its resting state first, so that Show has to wake it from
        // there.
        app.RunFrames(3);  // at rest, hidden
        EXPECT_EQ(e.Progress(), 0.0f);
        *go = true;
        app.Frame();
        EXPECT_NEAR(e.Progress(), c.progress, 1e-6f);
        // Both cases add up to 30 animated frames: 1 + 29 when shown early, 0 + 30 when shown
        // late.
        app.RunFrames(c.order < 0 ? 29 : 30);
        EXPECT_EQ(e.GetState(), UIElement::State::Visible);
        e.Hide(false);
        app.RunFrames(2);
        EXPECT_EQ(e.GetState(), UIElement::State::Hidden);
    }
}

TEST_F(Panels, InstantFormsAndZeroDurationsFinishInTheCall) {
    struct Case {
        const char* what;
        bool animated;
        float seconds;
        bool disable;
    };
    // Three ways to skip the animation. The last one asks for a full 0.5 s, but a disabled element
    // must not be left waiting for updates.
    const Case cases[] = {
        {"instant form", false, 0.5f, false},
        {"zero duration", true, 0.0f, false},
        {"disabled element", true, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        UIElement& e = MakeElement(c.what, c.seconds);
        if (c.disable) e.SetEnabled(false);
        e.Hide(c.animated);
        EXPECT_EQ(e.GetState(), UIElement::State::Hidden);
        e.Show(c.animated);
        EXPECT_EQ(e.GetState(), UIElement::State::Visible);
        // No frame runs in this test, so all four events came from within the two calls, each
        // start followed by its own finish.
        EXPECT_EQ(journal, (Journal{"outStart", "outFinish", "inStart", "inFinish"}));
    }
}

TEST_F(Panels, AReversalMidwayStartsFromWhereTheElementStands) {
    UIElement& e = MakeElement("Panel");
    // Only the way out is slowed to 60 frames; the way in keeps its 0.5 s. After 45 frames the
    // progress is 1 - 45/60 = 0.25.
    e.outAnimation.duration = 1.0f;
    e.Hide();
    app.RunFrames(45);  // three quarters of the way out
    EXPECT_NEAR(e.Progress(), 0.25f, 1e-4f);
    e.Show();  // back in from 0.25 at the in animation's pace: 0.75 in 22.5 frames
    app.RunFrames(22);
    EXPECT_EQ(e.GetState(), UIElement::State::Showing);
    // At 1/30 a frame this is about 0.983, so one more frame passes 1 and ends the animation.
    EXPECT_NEAR(e.Progress(), 0.25f + 22.0f / 30.0f, 1e-4f);
    app.Frame();
    EXPECT_EQ(e.GetState(), UIElement::State::Visible);
    // The interrupted hide never reports a finish; a listener cannot count on one for every start.
    EXPECT_EQ(journal, (Journal{"outStart", "inStart", "inFinish"}));
}

TEST_F(Panels, ShowingOnAnInactiveObjectWarnsAndShowsNothing) {
    UIElement& e = MakeElement("GameOverPanel");
    e.Hide(false);
    // The instant hide above wrote its own two events.
    journal.clear();
    e.GetSceneObject().SetActive(false);
    LogCapture log;
    e.Show();
    EXPECT_FALSE(e.IsVisible());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "UIElement \"GameOverPanel\" cannot be shown: its object is inactive"),
              1u);
    // Visible already, an inactive object has nothing to warn about.
    UIElement& top = MakeElement("TopPanel");
    top.GetSceneObject().SetActive(false);
    top.Show();
    // Counts entries of every level, so the second Show must have logged nothing at all.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(Panels, DeactivationEndsARunningAnimation) {
    UIElement& e = MakeElement("Panel");
    e.Hide();
    app.RunFrames(3);
    e.GetSceneObject().SetActive(false);
    // Only 3 of 30 frames had run. Deactivation jumps to the end state and fires the finish event
    // at once, with no further frame.
    EXPECT_EQ(e.GetState(), UIElement::State::Hidden);
    EXPECT_EQ(journal, (Journal{"outStart", "outFinish"}));
}

TEST_F(Panels, TheBackgroundQueueHoldsHiddenCopiesUnderItsParent) {
    UIElement& background = MakeElement("Background");
    background.GetSceneObject().AddComponent<Image>();
    SceneObject& manager = MakeRect(Root(), "UIMain", {}).GetSceneObject();

    UiManager::PrepareBackgroundQueue(&background, &manager);
    EXPECT_EQ(UiManager::Background(), &background);
    EXPECT_EQ(UiManager::BackgroundParent(), &manager);
    EXPECT_EQ(UiManager::BackgroundQueueCount(), 3u);
    ASSERT_EQ(manager.Children().size(), 3u);
    for (const auto& child : manager.Children()) {
        UIElement* copy = child->GetComponent<UIElement>();
        ASSERT_NE(copy, nullptr);
        // The queue is filled with copies; the element passed in is not put into it and stays
        // visible.
        EXPECT_NE(copy, &background);
        EXPECT_FALSE(copy->IsVisible());
        EXPECT_TRUE(child->ActiveSelf());
    }
    EXPECT_TRUE(background.IsVisible());

    UIElement* taken = UiManager::TakeBackground();
    // Taking starts with the first copy and leaves it a child of the manager.
    EXPECT_EQ(taken, manager.Children()[0]->GetComponent<UIElement>());
    EXPECT_EQ(UiManager::BackgroundQueueCount(), 2u);
    UiManager::ReturnBackground(*taken);
    UiManager::ReturnBackground(*taken);  // once only
    EXPECT_EQ(UiManager::BackgroundQueueCount(), 3u);
    DestroyNow(*manager.Children()[1]);
    // A destroyed copy drops out of the count without being taken or returned.
    EXPECT_EQ(UiManager::BackgroundQueueCount(), 2u);

    // Prepared again without a background: an empty queue, the parent remembered.
    UiManager::PrepareBackgroundQueue(nullptr, &Root());
    EXPECT_EQ(UiManager::BackgroundQueueCount(), 0u);
    EXPECT_EQ(UiManager::BackgroundParent(), &Root());
    EXPECT_EQ(UiManager::TakeBackground(), nullptr);
}

TEST_F(Panels, AGraphicRebuildsItsMeshOnlyWhenSomethingChanged) {
    UiRect& r =
        MakeRect(Root(), "G", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    CountingGraphic& g = r.GetSceneObject().AddComponent<CountingGraphic>();
    g.color = {1, 0, 0, 1};
    const UiMesh& mesh = g.Mesh();
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // A 200 by 100 rect with a centred pivot reaches 100 and 50 units to each side; vertex 0 is
    // the lower left corner and vertex 2 the upper right.
    EXPECT_EQ(mesh.Vertices()[0].position, glm::vec3(-100, -50, 0));
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec3(100, 50, 0));
    EXPECT_EQ(mesh.Vertices()[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    g.Mesh();
    // The second call found nothing changed and reused the mesh.
    EXPECT_EQ(g.builds, 1);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other in this order. The stretching case calls Mesh() after
    // setting the anchors, so the dirty flag is clear again and only the canvas change can raise
    // it. Neither that change nor the recolouring calls SetVerticesDirty: the graphic has to
    // notice them itself.
    const Change changes[] = {
        {"marked dirty", [&] { g.SetVerticesDirty(); }},
        {"resized",
         [&] {
             r.SetSizeDelta({300, 100});
         }},
        {"parent resized (stretching child)",
         [&] {
             r.SetAnchors({0, 0}, {1, 1});
             g.Mesh();
             canvas->referenceResolution = {540, 960};  // the canvas shrinks in units
         }},
        {"recoloured",
         [&] {
             g.color = {0, 1, 0, 1};
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const int before = g.builds;
        c.apply();
        EXPECT_TRUE(g.VerticesDirty());
        g.Mesh();
        // Greater than, not exactly one more, because the stretching case already builds once
        // inside apply.
        EXPECT_GT(g.builds, before);
        EXPECT_FALSE(g.VerticesDirty());
    }
    r.SetAnchoredPosition({40, 40});  // moving alone leaves the local mesh as it is
    EXPECT_FALSE(g.VerticesDirty());
}

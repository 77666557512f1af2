// Click dispatch: touches through the touch service, hit-tested on the canvases, turned into
// button clicks — pressed at screen points as a player would.

#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::Layout;
using UiTest::MakeRect;

namespace {

// A full-screen overlay with a hole that lets touches through, as a tutorial mask does.
class HoleMask : public Cloneable<HoleMask, Graphic> {
public:
    Rect hole;  // screen pixels
    bool IsRaycastLocationValid(const glm::vec2& screen) const override {
        return !hole.Contains(screen);
    }
};

class Counter : public Cloneable<Counter> {
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

// A panel class whose handler is inherited from its base, as the game's panels have them.
class DerivedCounter : public Cloneable<DerivedCounter, Counter> {};

const Layout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

class Clicks : public UiTest::UiScreen {
protected:
    Clicks() { SceneObject::Create("EventSystem").AddComponent<EventSystem>(); }

    Button& MakeButton(SceneObject& parent, const std::string& name, const Layout& l, int* clicks) {
        UiRect& r = MakeRect(parent, name, l);
        r.GetSceneObject().AddComponent<Image>();
        Button& b = r.GetSceneObject().AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    Image& MakeImage(SceneObject& parent, const std::string& name, const Layout& l) {
        return MakeRect(parent, name, l).GetSceneObject().AddComponent<Image>();
    }
    UIElement& MakePanel(const std::string& name) {
        UiRect& r = MakeRect(Root(), name, kFull);
        return r.GetSceneObject().AddComponent<UIElement>();
    }
    // Down, then one frame per move, then up; each event in a frame of its own.
    void Gesture(glm::vec2 down, const std::vector<glm::vec2>& moves, glm::vec2 up) {
        Platform().PressPointer(down);
        app.Frame();
        for (glm::vec2 m : moves) {
            Platform().MovePointer(m);
            app.Frame();
        }
        Platform().ReleasePointer(up);
        app.Frame();
    }
    void Tap(glm::vec2 p) {
        TapScreenPoint(Platform(), p);
        app.RunFrames(2);
    }
};

const Layout kFightLayout{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 150}};

}  // namespace

TEST_F(Clicks, APressAndReleaseOnTheSameButtonClicksOnce) {
    int clicks = 0;
    Button& fight = MakeButton(Root(), "Fight", kFightLayout, &clicks);
    const glm::vec2 centre = ScreenCenterOf(fight);
    UiTest::ExpectNear(centre, {540, 275});
    const glm::vec2 off{540, 1500};
    struct Case {
        const char* what;
        glm::vec2 down;
        std::vector<glm::vec2> moves;
        glm::vec2 up;
        int clicks;
    };
    const Case cases[] = {
        {"tap", centre, {}, centre, 1},
        {"press outside, release inside", off, {centre}, centre, 0},
        {"press inside, release outside", centre, {off}, off, 0},
        {"slide off and back before lifting", centre, {off, centre}, centre, 1},
        {"press on one edge, release at the other", {341, 201}, {}, {739, 349}, 1},
        {"release just past the upper edge", centre, {}, {540, 350}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Gesture(c.down, c.moves, c.up);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(fight.IsPressed());
    }
    // A tap inside one frame (down and up together) clicks too.
    clicks = 0;
    Platform().PressPointer(centre);
    Platform().ReleasePointer(centre);
    app.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, TheTopmostTouchTargetTakesThePress) {
    int clicks = 0;
    Button& fight = MakeButton(Root(), "Fight", kFightLayout, &clicks);
    const glm::vec2 centre = ScreenCenterOf(fight);

    // On the button itself: its own picture and a label as children count as the button.
    MakeImage(fight.GetSceneObject(), "Icon",
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    MakeRect(fight.GetSceneObject(), "Label", kFull).GetSceneObject().AddComponent<Text>().text =
        "FIGHT";
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // A caption laid over it is no touch target by default; a picture over it is.
    Text& caption = MakeRect(Root(), "Caption", kFull).GetSceneObject().AddComponent<Text>();
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    Image& cover = MakeImage(Root(), "Cover", kFull);
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), &cover);
    cover.raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(clicks, 3);
    caption.raycastTarget = true;  // a designer made it a target
    Tap(centre);
    EXPECT_EQ(clicks, 3);
    caption.GetSceneObject().SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 4);
    cover.raycastTarget = true;
    cover.SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(clicks, 5);
}

TEST_F(Clicks, ANonInteractableButtonClicksNothingAndShieldsWhatIsBehind) {
    int behind = 0, front = 0;
    MakeButton(Root(), "Behind", kFightLayout, &behind);
    Button& b = MakeButton(Root(), "Front", kFightLayout, &front);
    b.interactable = false;
    Tap(ScreenCenterOf(b));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);
    b.interactable = true;
    Tap(ScreenCenterOf(b));
    EXPECT_EQ(front, 1);
    // Pressed while interactable, released after it was switched off: no click.
    Platform().PressPointer(ScreenCenterOf(b));
    app.Frame();
    EXPECT_TRUE(b.IsPressed());
    b.interactable = false;
    Platform().ReleasePointer(ScreenCenterOf(b));
    app.Frame();
    EXPECT_EQ(front, 1);
}

// The screens of a match: a hidden panel is still active, yet it neither clicks nor covers
// the panel under it; once shown it takes the touches over that panel.
TEST_F(Clicks, HiddenPanelsNeitherClickNorBlock) {
    int fights = 0, continues = 0;
    UIElement& bottom = MakePanel("BottomPanel");
    Button& fight = MakeButton(bottom.GetSceneObject(), "Fight", kFightLayout, &fights);
    UIElement& over = MakePanel("GameOverPanel");
    over.GetSceneObject().AddComponent<Image>();  // a full-screen backdrop
    Button& cont = MakeButton(over.GetSceneObject(), "Continue", kFightLayout, &continues);
    over.Hide(false);
    EXPECT_TRUE(over.GetSceneObject().ActiveSelf());

    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(fights, 1);
    EXPECT_EQ(continues, 0);

    bottom.Hide();
    over.Show();
    Tap(ScreenCenterOf(fight));  // the same point: now the continue button's
    EXPECT_EQ(fights, 1);
    EXPECT_EQ(continues, 1);

    // Hidden between the press and the release (the continue action hides its panel): a
    // second finger lifted on it afterwards clicks nothing.
    cont.onClick.AddListener([&] { over.Hide(); });
    Platform().Push({PlatformEvent::Kind::FingerDown, 1, ScreenCenterOf(cont)});
    Tap(ScreenCenterOf(cont));
    EXPECT_EQ(continues, 2);
    EXPECT_FALSE(over.IsVisible());
    Platform().Push({PlatformEvent::Kind::FingerUp, 1, ScreenCenterOf(cont)});
    app.Frame();
    EXPECT_EQ(continues, 2);
    EXPECT_FALSE(cont.IsClickable());

    // The bottom panel is hidden too: nothing answers.
    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(fights, 1);
    bottom.Show();
    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(fights, 2);
}

TEST_F(Clicks, AFilteredGraphicLetsTouchesThroughItsHole) {
    int clicks = 0;
    Button& fight = MakeButton(Root(), "Fight", kFightLayout, &clicks);
    HoleMask& mask = MakeRect(Root(), "Mask", kFull).GetSceneObject().AddComponent<HoleMask>();
    mask.hole = {340, 200, 400, 150};
    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(clicks, 1);
    mask.hole = {0, 1000, 100, 100};  // moved away: the overlay catches the touch
    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastTopmost(ScreenCenterOf(fight)), &mask);
}

TEST_F(Clicks, CanvasesStackBySortingOrderThenByActivation) {
    int low = 0, high = 0;
    Button& a = MakeButton(Root(), "A", kFightLayout, &low);
    Canvas& second = Canvas::Create("Second");
    Button& b = MakeButton(second.GetSceneObject(), "B", kFightLayout, &high);
    Tap(ScreenCenterOf(a));  // same order: the later canvas is on top
    EXPECT_EQ(high, 1);
    canvas->sortingOrder = 5;
    Tap(ScreenCenterOf(b));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    second.GetSceneObject().SetActive(false);
    canvas->sortingOrder = 0;
    Tap(ScreenCenterOf(a));
    EXPECT_EQ(low, 2);
}

TEST_F(Clicks, OnlyOneEventSystemDispatches) {
    int clicks = 0;
    Button& fight = MakeButton(Root(), "Fight", kFightLayout, &clicks);
    EventSystem& extra = SceneObject::Create("Extra").AddComponent<EventSystem>();
    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(clicks, 1);
    EventSystem::Current()->SetEnabled(false);  // the first goes: the other takes over
    EXPECT_EQ(EventSystem::Current(), &extra);
    Tap(ScreenCenterOf(fight));
    EXPECT_EQ(clicks, 2);
}

// A listener bound to a component travels with a template copy: the copy's button calls the
// copy's component, and a destroyed target is skipped.
TEST_F(Clicks, BoundListenersFollowTheCopyOfATemplate) {
    SceneObject& tpl = Templates::Create("Popup");
    tpl.AddComponent<UiRect>().SetSizeDelta({400, 150});
    tpl.AddComponent<Image>();
    Counter& tplCounter = tpl.AddComponent<Counter>();
    tpl.AddComponent<Button>().onClick.AddListener(tplCounter, &Counter::Count);

    SceneObject& copy = Instantiate(tpl, &Root());
    Button& button = *copy.GetComponent<Button>();
    Counter& counter = *copy.GetComponent<Counter>();
    UiTest::ExpectNear(ScreenCenterOf(button), {540, 960});
    Tap(ScreenCenterOf(button));
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(tplCounter.clicks, 0);

    DerivedCounter& derived = copy.AddComponent<DerivedCounter>();
    button.onClick.AddListener(derived, &Counter::Count);  // an inherited handler
    Tap(ScreenCenterOf(button));
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_EQ(derived.clicks, 1);

    EXPECT_EQ(button.onClick.ListenerCount(), 2u);
    DestroyNow(counter);
    DestroyNow(derived);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
    Tap(ScreenCenterOf(button));  // nothing to call, nothing breaks
}

TEST_F(Clicks, ListenersAddedOrRemovedDuringAClickWaitForTheNextOne) {
    Counter& c = Root().AddComponent<Counter>();
    int later = 0;
    Button& b = MakeButton(Root(), "B", kFightLayout, &later);
    int id = 0;
    b.onClick.AddListener([&] {
        b.onClick.RemoveListener(c, &Counter::Count);
        b.onClick.RemoveListener(id);
    });
    b.onClick.AddListener(c, &Counter::Count);
    id = b.onClick.AddListener([&] { ++later; });
    Tap(ScreenCenterOf(b));
    EXPECT_EQ(c.clicks, 1);  // still called this time
    EXPECT_EQ(later, 2);
    Tap(ScreenCenterOf(b));
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(later, 3);
}

// A level scene builds its UI inside the scene builder, before anything comes to life; the
// layout, the hidden panels and the clicks must come out the same, and must go with the scene.
TEST(UiScene, AUiBuiltInASceneBuilderWorksAndLeavesWithTheScene) {
    Application app;
    int clicks = 0;
    UIElement* over = nullptr;
    Button* fight = nullptr;
    Scenes::Load("Level", [&](Scene&) {
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        Canvas& canvas = Canvas::Create("Canvas");
        UiRect& bottom = MakeRect(canvas.GetSceneObject(), "BottomPanel", kFull);
        bottom.GetSceneObject().AddComponent<UIElement>();
        UiRect& f = MakeRect(bottom.GetSceneObject(), "Fight", kFightLayout);
        f.GetSceneObject().AddComponent<Image>();
        fight = &f.GetSceneObject().AddComponent<Button>();
        fight->onClick.AddListener([&] { ++clicks; });
        UiRect& o = MakeRect(canvas.GetSceneObject(), "GameOverPanel", kFull);
        o.GetSceneObject().AddComponent<Image>();
        over = &o.GetSceneObject().AddComponent<UIElement>();
        over->Hide(false);
    });
    app.Frame();
    EXPECT_FALSE(over->IsVisible());
    UiTest::ExpectNear(ScreenCenterOf(*fight), {540, 275});
    TapScreenPoint(*app.Headless(), ScreenCenterOf(*fight));
    app.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    Scenes::Load("Empty", [](Scene&) {});
    app.Frame();
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_EQ(EventSystem::RaycastTopmost({540, 275}), nullptr);
}

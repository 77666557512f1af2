// The hand overlay: what a press, a drag and a release do to the finger picture and when, the
// switches that gate it, hand types, the offset and the recording frame.

#include "hand/hand_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/sprite_pictures.h"
#include "engine/canvas/ui_rect.h"
#include "engine/draw/screen_draw.h"
#include "engine/effects/particle_system.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"
#include "scenes/hand_overlay.h"

namespace {

// The switches are static members, so a value set in one test would still hold in the next. The
// fixture calls this before its scene is built and again when the test ends, and tests without the
// fixture call it themselves.
void ResetSwitches() {
    HandController::isShowHand = false;
    HandController::isHandShadow = false;
    HandController::isHandFollowMouse = false;
    HandController::handOffset = {0.0f, 0.0f};
    HandController::handRotation = 0.0f;
    HandController::isFrame16x9 = false;
    HandController::frameSize = {9, 16};
    // The selected hand type also outlives an overlay, so it goes back to type 1 here; otherwise a
    // test that chose type 2 would leave the next one starting with the second pictures.
    HandController::SelectTypeAtSetUp(1);
}

// The screen centre: the overlay's local origin on a 1080 × 1920 screen.
constexpr glm::vec2 kCentre{540.0f, 960.0f};

// Loads a camera and the hand overlay but runs no frame, so a test can still change switches and
// fields before it calls Start().
class HandTest : public testing::Test {
protected:
    // The default screen has the size kCentre is worked out for; a fixture with another size can't
    // compare positions against kCentre.
    explicit HandTest(glm::ivec2 screen = {1080, 1920})
        : app(std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, screen)) {
        // Comes before the load, so nothing built there can read a value left by an earlier test.
        ResetSwitches();
        // Built as a scene is, so its pieces come to life together with the designer's values.
        Engine::Scenes::Load("Hand", [this](Engine::Scene&) {
            Engine::SceneObject& cam = Engine::SceneObject::Create("Main Camera");
            cam.tag = "MainCamera";
            cam.AddComponent<Engine::Camera>();
            hand = &Scenes::BuildHandOverlay();
        });
    }
    ~HandTest() override { ResetSwitches(); }

    // The overlay sets itself up on its first frame: switches read there are set before.
    void Start() { app.Frame(); }
    Engine::HeadlessPlatform& Platform() { return *app.Headless(); }

    Engine::UiRect& HandRect() { return *hand->handTrans.Get(); }
    bool Shown() { return HandRect().GetSceneObject().ActiveSelf(); }
    std::string Picture() { return hand->handImg->sprite.name; }
    glm::vec2 Position() { return HandRect().AnchoredPosition(); }
    // glm::angle gives the size of the turn without its direction, so the sign is taken from the z
    // part of the quaternion. A turn of -15 degrees has z = sin(-7.5°), about -0.13, and comes
    // back as -15. This holds for turns about the z axis only.
    float ImageTurnDegrees() {
        const glm::quat q = hand->handImg->GetTransform().LocalRotation();
        return glm::degrees(glm::angle(q)) * (q.z < 0.0f ? -1.0f : 1.0f);
    }

    Engine::Application app;
    // Set inside the load callback, which has run by the time the constructor returns: the tap
    // test writes hand->tapTime before its first frame.
    HandController* hand = nullptr;
};

}  // namespace

TEST_F(HandTest, WithTheHandSwitchedOffNothingMovesAndNoSequenceStarts) {
    HandController::isHandFollowMouse = true;  // shown at start, but nothing may move it
    Start();
    ASSERT_TRUE(Shown());
    const glm::vec2 at = Position();
    const std::string picture = Picture();

    Platform().PressPointer({100, 100});
    app.Frame();
    // Moves are tried both while the pointer is held and, further down, after its release, since
    // following the mouse would react to either.
    for (glm::vec2 p : {glm::vec2{300, 500}, glm::vec2{900, 1700}}) {
        Platform().MovePointer(p);
        app.Frame();
    }
    Platform().ReleasePointer({900, 1700});
    app.Frame();
    Platform().MovePointer({200, 1200});
    // Sixty frames are a full second, well past the 0.1 s between a press and its click, so a
    // sequence that had started would have shown itself by now.
    app.RunFrames(60);

    EXPECT_EQ(Position(), at);
    EXPECT_EQ(Picture(), picture);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(hand->IsHolding());
    EXPECT_FALSE(hand->clickEff->IsPlaying()) << "the press sequence never ran";
}

TEST_F(HandTest, AQuickTapShowsUpThenDownWithTheClickThenUpAndHides) {
    // Exact in a float and a whole number of frames, so every change lands on its own frame.
    constexpr float kTapTime = 0.25f;
    hand->tapTime = kTapTime;
    HandController::isShowHand = true;
    Start();
    EXPECT_FALSE(Shown());

    struct Change {
        double at;  // seconds after the press
        std::string what;
    };
    std::vector<Change> changes;
    bool shown = Shown();
    std::string picture = Picture();
    bool clicking = false;
    // A placeholder until the frame that handles the press has run; the real time is stored before
    // the first call of watch.
    double pressTime = -1.0;
    // Compares the overlay with what the previous call saw and records the differences, so a frame
    // without a call gets its changes stamped with a later time. Within one frame the order is
    // visibility, picture, click, and the expected list relies on it where two changes share a
    // time.
    const auto watch = [&] {
        const double t = Engine::Time::GameTime() - pressTime;
        if (Shown() != shown) changes.push_back({t, Shown() ? "show" : "hide"});
        if (Picture() != picture) changes.push_back({t, Picture()});
        const bool playing = hand->clickEff->IsPlaying();
        // Only the step from not playing to playing counts as a click; an effect that keeps
        // playing over many frames is recorded once. At that moment it must stand where the hand
        // is.
        if (playing && !clicking) {
            changes.push_back({t, "click"});
            EXPECT_EQ(hand->clickEff->GetTransform().Position(), HandRect().WorldPosition());
        }
        shown = Shown();
        picture = Picture();
        clicking = playing;
    };

    const glm::vec2 point{300, 700};
    Platform().PressPointer(point);
    app.Frame();
    // Read after the frame that handled the press, so the changes of that frame get the time 0.
    pressTime = Engine::Time::GameTime();
    watch();
    EXPECT_EQ(Position(), point - kCentre);
    EXPECT_TRUE(hand->IsHolding());
    app.Frame();
    watch();
    Platform().ReleasePointer(point);  // released 2 frames after the press: before 0.1 s
    app.Frame();
    const double releaseAfter = Engine::Time::GameTime() - pressTime;
    EXPECT_FALSE(hand->IsHolding());
    // Forty frames last about 0.67 s, while the final change is due 0.35 s after the release. The
    // frames left over would catch a change too many, which the size check then reports.
    for (int i = 0; i < 40; ++i) {
        app.Frame();
        watch();
    }

    // The release comes 2 frames, about 0.033 s, after the press, yet the finger still goes down
    // at 0.1 s: a quick release doesn't cut the press short. The finger lifts at about 0.133 s and
    // the hand hides 0.25 s later, at about 0.383 s.
    const std::vector<Change> expected = {
        {0.0, "show"},
        {0.0, "hand1_up"},
        {0.1, "hand1_down"},
        {0.1, "click"},
        {releaseAfter + 0.1, "hand1_up"},
        {releaseAfter + 0.1 + kTapTime, "hide"},
    };
    // Stops the test on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(changes[i].what, expected[i].what);
        // The tolerance is far below one frame of about 0.0167 s, so a change that lands a single
        // frame early or late fails.
        EXPECT_NEAR(changes[i].at, expected[i].at, 1e-6);
    }
}

TEST_F(HandTest, FollowingTheMouseKeepsTheHandShownAndOnThePointerBetweenTouches) {
    HandController::isShowHand = true;
    HandController::isHandFollowMouse = true;
    Start();
    Platform().MovePointer({200, 300});
    app.Frame();
    // No button is down here: with following on, a bare move is enough to place the hand.
    EXPECT_EQ(Position(), glm::vec2(200, 300) - kCentre);

    Platform().PressPointer({200, 300});
    app.Frame();
    Platform().ReleasePointer({250, 350});
    app.RunFrames(60);
    EXPECT_TRUE(Shown()) << "a followed hand is not hidden after the release";
    EXPECT_EQ(Picture(), "hand1_up");
}

TEST_F(HandTest, HandTypesWrapRoundThePicturesAndBadTypesAreIgnored) {
    Start();
    EXPECT_EQ(HandController::handTypeIndex, 0) << "the set-up selects type 1";
    struct Case {
        int type;
        int index;
        const char* picture;
    };
    // With two pictures the index is (type - 1) modulo 2, so type 4 gives 3 modulo 2 = 1. The bad
    // types 0 and -1 come after type 3, so ignoring them leaves index 0 in place.
    const Case cases[] = {
        {1, 0, "hand1_down"}, {2, 1, "hand2_down"},  {3, 0, "hand1_down"},
        {0, 0, "hand1_down"}, {-1, 0, "hand1_down"}, {4, 1, "hand2_down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        hand->SetHandType(c.type);
        EXPECT_EQ(HandController::handTypeIndex, c.index);
        EXPECT_EQ(Picture(), c.picture);
        // The picture turns about the fingertip, which sits on the hand position.
        const Engine::Sprite& sprite = hand->handImg->sprite;
        // The sprite keeps its pivot in pixels while the rectangle wants a fraction of its size,
        // hence the division.
        EXPECT_EQ(hand->handImg->GetRect()->Pivot(), sprite.pivot / sprite.size);
        EXPECT_EQ(hand->handImg->GetRect()->AnchoredPosition(), glm::vec2(0));
    }
    // The last case left index 1, and type 1 would normally give index 0, so an unchanged 1 shows
    // that the call selected nothing.
    hand->fingerUpSprites.clear();
    hand->SetHandType(1);
    EXPECT_EQ(HandController::handTypeIndex, 1) << "no pictures: nothing to select";
}

TEST(HandTypes, AnOverlayStartedAgainInTheRunKeepsTheTypeSelected) {
    ResetSwitches();
    // Each pass has its own application and overlay, so only static state carries over. Type 2 is
    // chosen in the first pass alone; the later ones must come up with it although the set-up
    // asked for type 1.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        Engine::Application app;
        HandController* hand = nullptr;
        Engine::Scenes::Load("Hand",
                             [&hand](Engine::Scene&) { hand = &Scenes::BuildHandOverlay(); });
        app.Frame();
        if (start == 1) hand->SetHandType(2);
        EXPECT_EQ(HandController::handTypeIndex, 1);
        EXPECT_EQ(hand->handImg->sprite.name, "hand2_down");
        const Engine::Sprite& sprite = hand->handImg->sprite;
        EXPECT_EQ(hand->handImg->GetRect()->Pivot(), sprite.pivot / sprite.size);
    }
    ResetSwitches();
}

// Each picture is opaque at its fingertip and clear just above it, so the pivot is the tip.
TEST(HandTypes, EveryPictureIsPaintedWithItsFingertipOnThePivot) {
    // The pictures are looked up before the first overlay is built, so they have to be registered
    // by hand here.
    Scenes::RegisterHandPictures();
    for (int type = 1; type <= Scenes::kHandTypes; ++type) {
        for (bool down : {false, true}) {
            const std::string name = Scenes::HandSpriteName(type, down);
            SCOPED_TRACE(name);
            const Engine::SpritePicture* picture = Engine::SpritePictures::Find(name);
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->rgba.size(), std::size_t(picture->size.x * picture->size.y * 4));
            Engine::Application app;
            HandController* hand = nullptr;
            Engine::Scenes::Load("Hand",
                                 [&hand](Engine::Scene&) { hand = &Scenes::BuildHandOverlay(); });
            const auto& list = down ? hand->fingerDownSprites : hand->fingerUpSprites;
            // Types count from 1 and the lists from 0.
            const Engine::Sprite& sprite = list[static_cast<std::size_t>(type - 1)];
            EXPECT_EQ(sprite.name, name);
            EXPECT_EQ(sprite.size, glm::vec2(picture->size));
            // Picture rows are stored from the top down while the pivot is measured from the
            // bottom, so the row is flipped: in a picture 100 high, yUp = 0 reads row 99. The + 3
            // picks alpha out of the four RGBA bytes.
            const auto alphaAt = [&](int x, int yUp) {
                const int row = picture->size.y - 1 - yUp;
                return picture->rgba[static_cast<std::size_t>((row * picture->size.x + x) * 4 + 3)];
            };
            const int tipX = static_cast<int>(sprite.pivot.x);
            const int tipY = static_cast<int>(sprite.pivot.y);
            EXPECT_EQ(alphaAt(tipX, tipY - 2), 255);
            // Without this room above the tip, alphaAt would compute a negative row and read
            // outside the picture.
            ASSERT_LT(tipY + 2, picture->size.y);
            EXPECT_EQ(alphaAt(tipX, tipY + 2), 0);
        }
    }
}

TEST_F(HandTest, TheOffsetMovesEveryConvertedPoint) {
    HandController::isShowHand = true;
    HandController::handOffset = {10.0f, -20.0f};
    Start();
    const glm::vec2 offset{10, -20};
    Platform().PressPointer({100, 200});
    app.Frame();
    // The offset is added after the conversion to the overlay's origin: (100, 200) becomes (-440,
    // -760) and then (-430, -780).
    EXPECT_EQ(Position(), glm::vec2(100, 200) - kCentre + offset);
    // The corners are included because the offset pushes the hand past the screen edge there, to
    // (-530, -980) for (0, 0), and it must not be clamped.
    for (glm::vec2 p : {glm::vec2{540, 960}, glm::vec2{0, 0}, glm::vec2{1079, 1919}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        Platform().MovePointer(p);
        app.Frame();
        EXPECT_EQ(Position(), p - kCentre + offset);
    }
    Platform().ReleasePointer({700, 800});
    app.Frame();
    // The release point is converted as well: the hand jumps to it although no move led there.
    EXPECT_EQ(Position(), glm::vec2(700, 800) - kCentre + offset);
}

TEST_F(HandTest, RotationAndShadowAreSetUpFromTheSwitches) {
    HandController::handRotation = 15.0f;
    HandController::isHandShadow = true;
    Start();
    EXPECT_NEAR(ImageTurnDegrees(), 15.0f, 1e-3f);
    EXPECT_TRUE(hand->handShadow->Enabled());

    // The angle replaces the earlier one and is not added to it: 15 and then 30 gives 30, not 45.
    hand->SetHandRotation(30);
    EXPECT_NEAR(ImageTurnDegrees(), 30.0f, 1e-3f);
    EXPECT_EQ(HandController::handRotation, 15.0f) << "the switch stays";
    hand->SetHandShadow(false);
    EXPECT_FALSE(hand->handShadow->Enabled());
    // Unlike the rotation, the shadow setter writes its switch as well.
    EXPECT_FALSE(HandController::isHandShadow);
    // Showing and hiding take effect within the call; no frame runs before the checks.
    hand->SetHandFollowMouse(true);
    EXPECT_TRUE(Shown());
    hand->SetHandFollowMouse(false);
    EXPECT_FALSE(Shown());
}

TEST_F(HandTest, TheKeyHTogglesTheHand) {
    Start();
    // The switch starts off, so the first press turns it on and the second turns it off. The frame
    // after each release must leave it alone.
    for (bool expected : {true, false}) {
        Platform().PressKey(Engine::KeyCode::H);
        app.Frame();
        EXPECT_EQ(HandController::isShowHand, expected);
        Platform().ReleaseKey(Engine::KeyCode::H);
        app.Frame();
        EXPECT_EQ(HandController::isShowHand, expected) << "once per press";
    }
}

TEST(HandFrame, FrameRectanglesAreWholePartsOfTheHeightCentred) {
    struct Case {
        int w, h;
        Engine::Rect frame;
    };
    // The height is divided first and the result cut to a whole number: 2340 / 16 gives 146, times
    // 9 is 1314, where an exact 9:16 would be 1316.25. The x is half of what is left, also whole:
    // (1280 - 405) / 2 gives 437, and (1080 - 1314) / 2 gives -117 when the frame is wider than
    // the screen.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {1280, 720, {437, 0, 405, 720}},
        {1080, 2340, {-117, 0, 1314, 2340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(HandController::FrameRectFor(c.w, c.h, {9, 16}), c.frame);
        // The same through the overlay, reading the screen it runs on.
        ResetSwitches();
        Engine::Application app(
            std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, glm::ivec2{c.w, c.h}));
        HandController* hand = nullptr;
        Engine::Scenes::Load("Hand",
                             [&hand](Engine::Scene&) { hand = &Scenes::BuildHandOverlay(); });
        app.Frame();
        hand->CalculateFrameRect();
        EXPECT_EQ(hand->FrameRect(), c.frame);
        // A zero height can't be divided by, so the rectangle computed before must survive the
        // call. The reset at the top of the next pass puts the frame size back.
        HandController::frameSize = {9, 0};
        hand->CalculateFrameRect();
        EXPECT_EQ(hand->FrameRect(), c.frame) << "a frame height of 0 changes nothing";
    }
    ResetSwitches();
}

// On this taller screen the 9:16 frame is 1314 wide, more than the 1080 available.
class HandFrameDrawing : public HandTest {
protected:
    HandFrameDrawing() : HandTest({1080, 2340}) {}
};

TEST_F(HandTest, TheRecordingFrameIsDrawnAsItsLeftAndRightEdgesInRed) {
    Start();
    app.DrawDebug();
    EXPECT_TRUE(Engine::ScreenDraw::Quads().empty()) << "switched off";

    HandController::isFrame16x9 = true;
    app.DrawDebug();
    const auto& quads = Engine::ScreenDraw::Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The left line runs upwards from the bottom and the right one downwards from the top, so
    // their starts lie at opposite ends of the screen.
    const float edges[2][2] = {{0.0f, 0.0f}, {1080.0f, 1920.0f}};  // x, start y of each line
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].tint, glm::vec4(1, 0, 0, 1));
        const auto c = quads[i].Corners();
        // Ten pixels across the line, along the screen's full height.
        EXPECT_NEAR(glm::distance(c[0], c[3]), 10.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(c[0], c[1]), 1920.0f, 1e-2f);
        // Corners 0 and 3 span the line's width, so the point midway between them is where its
        // centre line starts.
        const glm::vec2 start = (c[0] + c[3]) * 0.5f;
        // Both lines sit half a pixel outside the frame: the left at -0.5, the right at 1080.5.
        EXPECT_NEAR(start.x, edges[i][0] + (i == 0 ? -0.5f : 0.5f), 1e-3f);
        EXPECT_NEAR(start.y, edges[i][1], 1e-3f);
    }
}

TEST_F(HandFrameDrawing, AScreenTooNarrowForTheFrameDrawsItOnceAndThenNoMore) {
    HandController::isFrame16x9 = true;
    Start();
    app.DrawDebug();
    EXPECT_EQ(Engine::ScreenDraw::Quads().size(), 2u);
    EXPECT_EQ(hand->FrameRect().x, -117.0f);
    // The list holds the lines of the latest draw only, so it is empty once the overlay stops
    // drawing.
    app.DrawDebug();
    EXPECT_TRUE(Engine::ScreenDraw::Quads().empty());
}

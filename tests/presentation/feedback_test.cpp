// What a match shows around its rules: whose turn it is, the aim's band and strength, the wait
// cue, the enemy marker, damage numbers and breaks, team colours, bars that go away, the level
// number, the shake and the bullet camera's floor. Played through the touch service, as a
// player plays.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/bar.h"
#include "combat/hit_point_bar_view.h"
#include "combat/team_colour.h"
#include "combat/vines.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/devices/input.h"
#include "engine/draw/screen_draw.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/view/virtual_camera.h"
#include "input/input_controller.h"
#include "presentation/aim_guide.h"
#include "presentation/camera_shake.h"
#include "presentation/click_sparks.h"
#include "presentation/enemy_marker.h"
#include "presentation/impact_feedback.h"
#include "presentation/thrower_mark.h"
#include "presentation/turn_banner.h"
#include "presentation/wait_cue.h"
#include "support/match_fixture.h"
#include "ui/level_caption.h"

namespace {

using TestSupport::MatchFixture;

class Feedback : public MatchFixture {
protected:
    Feedback() : MatchFixture(Scenes::Presentation::Built) {}
    void Battle(Turn turn) {
        Game().ChangeGameState(GameState::InBattle);
        Game().WriteTurn(turn);
        app.RunFrames(1);
    }
    const Scenes::MatchFeedback& Shown() { return scene.feedback; }
    // Press at `from` and drag to `to` over a few frames, keeping the finger down.
    void Hold(glm::vec2 from, glm::vec2 to) {
        const glm::vec2 a = Screen(from), b = Screen(to);
        Platform().PressPointer(a);
        app.RunFrames(1);
        for (int i = 1; i <= 3; ++i) {
            Platform().MovePointer(a + (b - a) * (static_cast<float>(i) / 3));
            app.RunFrames(1);
        }
    }
    bool BandShown() {
        const AimGuide& aim = *Shown().aim;
        return aim.band && aim.band->enabled && aim.meter && aim.meter->ActiveSelf();
    }
};

TEST_F(Feedback, AHeldDragShowsTheBandAndAMeterThatReadsMaxAtTheLimit) {
    struct Case {
        glm::vec2 to;
        float power;  // expected share of the limit
        const char* caption;
    };
    const Case cases[] = {
        {{-1.0f, 0.0f}, 1.0f / InputController::kMaxDrag, "POWER"},
        {{-3.5f, 0.0f}, 1.0f, "MAX"},
        {{-7.0f, 0.0f}, 1.0f, "MAX"},  // past the limit: no stronger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        LoadMatch();
        Battle(Turn::Player);
        EXPECT_FALSE(BandShown());
        Hold({0.0f, 0.0f}, c.to);
        const AimGuide& aim = *Shown().aim;
        EXPECT_TRUE(aim.Aiming());
        EXPECT_TRUE(BandShown());
        EXPECT_NEAR(aim.Power(), c.power, 1e-3f);
        EXPECT_EQ(aim.meterCaption->text, c.caption);
        ASSERT_EQ(aim.band->PositionCount(), 2u);
        // From the press point to the finger.
        EXPECT_NEAR(aim.band->Positions()[0].x, 0.0f, 1e-3f);
        EXPECT_NEAR(aim.band->Positions()[1].x, c.to.x, 1e-3f);
        // The thrower the press picked carries the mark.
        ASSERT_TRUE(scene.input->army);
        EXPECT_EQ(Shown().thrower->Marked(), scene.input->army.Get());
        Platform().ReleasePointer(Screen(c.to));
        app.RunFrames(1);
        EXPECT_FALSE(BandShown());
        // Winding up to the throw, it stays marked.
        EXPECT_EQ(Shown().thrower->Marked(), scene.input->army.Get());
    }
}

// Turns: the banner names the side at each change in battle, its counter glows, and a press
// that cannot throw is answered with the wait cue, one that can is not.
TEST_F(Feedback, TurnsAreAnnouncedAndAPressOutOfTurnIsToldToWait) {
    LoadMatch();
    const TurnBanner& banner = *Shown().banner;
    struct Case {
        Turn turn;
        const char* caption;
        bool playerGlow, waits;
    };
    const Case cases[] = {{Turn::Enemy, "ENEMY TURN", false, true},
                          {Turn::Player, "YOUR TURN", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Battle(c.turn);
        EXPECT_EQ(banner.Announced(), c.turn);
        EXPECT_EQ(banner.caption->text, c.caption);
        EXPECT_TRUE(banner.banner->IsVisible());
        EXPECT_EQ(banner.playerGlow->GetSceneObject().ActiveSelf(), c.playerGlow);
        EXPECT_EQ(banner.enemyGlow->GetSceneObject().ActiveSelf(), !c.playerGlow);
        Platform().PressPointer(Screen({0.0f, 0.0f}));
        app.RunFrames(1);
        EXPECT_EQ(Shown().waitCue->Showing(), c.waits);
        Platform().ReleasePointer(Screen({0.0f, 0.0f}));
        app.RunSeconds(2.0);
        EXPECT_FALSE(banner.banner->IsVisible()) << "a short banner";
        EXPECT_FALSE(Shown().waitCue->Showing());
        scene.input->IsShot = false;
    }
    // Before the battle a press is the panels' business: no cue.
    Game().ChangeGameState(GameState::PreBattle);
    Game().WriteTurn(Turn::None);
    Platform().PressPointer(Screen({0.0f, 0.0f}));
    app.RunFrames(1);
    EXPECT_FALSE(Shown().waitCue->Showing());
}

// The parts keep the match's status from the controller's hook and never ask the controller:
// told of a two players' battle in the enemy's turn while the controller itself still reads
// no battle, the banner names player 2, its counter glows, the marker stays away (not the
// player's turn) and a press is told to wait.
TEST_F(Feedback, TheTurnPartsFollowTheStatusHookAlone) {
    LoadMatch();
    ASSERT_EQ(Game().gameState, GameState::PreBattle);
    MatchHooks::StatusChanged().Emit({GameState::InBattle, Turn::Enemy, true});
    app.RunFrames(1);
    const TurnBanner& banner = *Shown().banner;
    EXPECT_EQ(banner.Announced(), Turn::Enemy);
    EXPECT_EQ(banner.caption->text, "PLAYER 2'S TURN");
    EXPECT_TRUE(banner.enemyGlow->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Shown().enemyMarker->Showing());
    Platform().PressPointer(Screen({0.0f, 0.0f}));
    app.RunFrames(1);
    EXPECT_TRUE(Shown().waitCue->Showing());
    Platform().ReleasePointer(Screen({0.0f, 0.0f}));
    // Told the battle is over, the glow goes although the controller wrote nothing.
    MatchHooks::StatusChanged().Emit({GameState::PreBattle, Turn::None, true});
    app.RunFrames(1);
    EXPECT_FALSE(banner.enemyGlow->GetSceneObject().ActiveSelf());
}

// A press leaves a ring of sparks around it on any screen, in or out of a battle, drawn as soft
// dots by the drawing pass; they are gone half a second later and a held finger makes no more.
TEST_F(Feedback, APressLeavesARingOfSparksForAMoment) {
    LoadMatch();
    const glm::vec2 at = {100.0f, 200.0f};  // screen pixels, y up
    Platform().PressPointer(at);
    app.RunFrames(1);
    app.DrawDebug();
    const auto& dots = Engine::ScreenDraw::Dots();
    ASSERT_EQ(dots.size(), static_cast<std::size_t>(ClickSparks::kSparks));
    glm::vec2 centre(0.0f);
    for (const Engine::ScreenDot& d : dots) centre += d.centre;
    centre /= static_cast<float>(dots.size());
    const float height = static_cast<float>(Engine::Input::ScreenSize().y);
    EXPECT_NEAR(centre.x, at.x, 0.5f);
    EXPECT_NEAR(centre.y, height - at.y, 0.5f);  // the drawing's pixels run down
    app.RunFrames(30);
    app.DrawDebug();
    EXPECT_TRUE(Engine::ScreenDraw::Dots().empty());
}

// A turn that changes while units fall is announced once they have landed, banner and glow
// together; a fall that ends the match announces no turn at all, and the end takes a banner
// still showing away at once.
TEST_F(Feedback, TurnBannersWaitForWhatFallsAndGiveWayToTheEnd) {
    struct Case {
        const char* name;
        bool allEnemies;  // their fall decides the match
    };
    for (const Case c : {Case{"one enemy falls", false}, Case{"the last enemies fall", true}}) {
        SCOPED_TRACE(c.name);
        LoadMatch();
        const TurnBanner& banner = *Shown().banner;
        Battle(Turn::Player);
        app.RunSeconds(2.0);
        ASSERT_FALSE(banner.banner->IsVisible());
        for (const auto& unit : Controller().enemys) {
            if (unit) unit->TakeDamage(unit->Hp);  // lets go of its rope
            if (!c.allEnemies) break;
        }
        app.RunFrames(10);
        ASSERT_TRUE(Shown().banner->UnitsFalling());
        Game().ChangeTurn(Turn::Enemy);
        bool announcedInFall = false, glowMovedInFall = false;
        int frames = 0;
        while (Shown().banner->UnitsFalling() && Game().gameState == GameState::InBattle) {
            announcedInFall |= banner.Announced() == Turn::Enemy;
            glowMovedInFall |= banner.enemyGlow->GetSceneObject().ActiveSelf() ||
                               !banner.playerGlow->GetSceneObject().ActiveSelf();
            app.RunFrames(1);
            ++frames;
        }
        EXPECT_GT(frames, 30) << "the units fell for a while";
        EXPECT_FALSE(announcedInFall);
        EXPECT_FALSE(glowMovedInFall) << "the glow moves with the banner";
        app.RunFrames(2);
        if (c.allEnemies) {
            ASSERT_TRUE(journal->First("end:win"));
            app.RunSeconds(2.0);
            EXPECT_NE(banner.Announced(), Turn::Enemy) << "no ENEMY TURN over the result";
            EXPECT_FALSE(banner.banner->IsVisible());
            EXPECT_FALSE(banner.enemyGlow->GetSceneObject().ActiveSelf());
        } else {
            EXPECT_FALSE(journal->First("end:"));
            EXPECT_EQ(banner.Announced(), Turn::Enemy);
            EXPECT_TRUE(banner.banner->IsVisible());
            EXPECT_TRUE(banner.enemyGlow->GetSceneObject().ActiveSelf());
        }
    }
    // A banner still up when the end comes goes with it.
    LoadMatch();
    Battle(Turn::Enemy);
    ASSERT_TRUE(Shown().banner->banner->IsVisible());
    Game().ChangeGameState(GameState::PreBattle);
    app.RunFrames(1);
    EXPECT_FALSE(Shown().banner->banner->IsVisible());
}

// A hit shows its damage over the object hit; a plank's break throws splinters; a break
// shakes the drawn view only, and the shake settles back to none.
TEST_F(Feedback, HitsShowDamageAndBreaksSplinterAndShakeTheViewOnly) {
    LoadMatch();
    Battle(Turn::Enemy);
    Army& unit = *Controller().players.front();
    MatchHooks::Hit().Emit(Turn::Enemy, "Player", 7, unit.GetSceneObject());
    unit.TakeDamage(7);
    app.RunFrames(2);
    ASSERT_EQ(Shown().impact->NumbersShown().size(), 1u);
    EXPECT_EQ(Shown().impact->NumbersShown()[0], "-7");

    Bar* plank = scene.level.parentPlayer->GetComponentInChildren<Bar>();
    ASSERT_TRUE(plank);
    const glm::vec3 camera = scene.mainCamera->GetTransform().Position();
    MatchHooks::Hit().Emit(Turn::Enemy, "BarPlayer", plank->Hp, plank->GetSceneObject());
    plank->TakeDamage(plank->Hp);
    app.RunFrames(2);
    int flying = 0;
    for (const auto& child : Shown().impact->GetSceneObject().Children())
        flying += child->name == "Piece" && child->ActiveSelf();
    EXPECT_GE(flying, 4) << "splinters";
    EXPECT_GT(glm::length(scene.mainCamera->viewNudge), 0.0f) << "the view shakes";
    EXPECT_EQ(scene.mainCamera->GetTransform().Position(), camera) << "the camera does not move";
    // Whatever the plank carried dies in the kill plane and shakes it again; each shake ends.
    EXPECT_TRUE(RunUntil([&] { return scene.mainCamera->viewNudge == glm::vec2(0.0f); }, 8.0));
    app.RunSeconds(2.0);
    EXPECT_TRUE(Shown().impact->NumbersShown().empty());
}

// Bars go three seconds after the last hit; each side's marks wear its colour; the level
// number is written on the panels; a falling shot's camera stops at the formations' framing.
TEST_F(Feedback, BarsGoColoursFollowTheSideLevelsShowAndTheCameraHasAFloor) {
    LoadMatch();
    Army& unit = *Controller().players.front();
    Army& enemy = *Controller().enemys.front();
    unit.TakeDamage(1);
    app.RunSeconds(2.0);
    EXPECT_TRUE(unit.hpBar->ActiveSelf());
    unit.TakeDamage(1);  // a new hit keeps it up
    app.RunSeconds(2.0);
    EXPECT_TRUE(unit.hpBar->ActiveSelf());
    app.RunSeconds(1.5);
    EXPECT_FALSE(unit.hpBar->ActiveSelf());

    // A bar shown while its unit hangs past the view's left edge is moved in, whole; back in
    // view, it stands where placement put it again.
    const float home = unit.hpBar->transform.Position().x - unit.GetTransform().Position().x;
    Engine::VirtualCamera& view = *scene.cameras->camPlayer;
    const glm::vec3 viewWas = view.GetTransform().Position();
    const float halfWidth = view.lens.orthographicSize * scene.mainCamera->Aspect();
    view.GetTransform().SetPosition(
        {unit.GetTransform().Position().x + halfWidth + 1.0f, viewWas.y, viewWas.z});
    unit.TakeDamage(1);
    app.RunSeconds(1.5);  // the blend to the moved view is over
    const float left = scene.mainCamera->GetTransform().Position().x - halfWidth;
    const auto* barView = unit.hpBar->GetComponent<HitPointBarView>();
    ASSERT_TRUE(barView);
    EXPECT_GE(unit.hpBar->transform.Position().x - barView->halfWidth, left);
    view.GetTransform().SetPosition(viewWas);
    app.RunSeconds(1.2);
    EXPECT_NEAR(unit.hpBar->transform.Position().x - unit.GetTransform().Position().x, home, 1e-3f);

    for (const Army* a : {&unit, &enemy}) {
        const auto* colour = a->GetSceneObject().GetComponent<TeamColour>();
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->Painted(), a->team);
        for (const auto& mark : colour->marks) EXPECT_EQ(mark->color, TeamColour::Of(a->team));
    }

    const LevelCaption& level = *Shown().levelCaption;
    ASSERT_EQ(level.labels.size(), 2u);
    for (const auto& label : level.labels)
        EXPECT_EQ(label->text, "LEVEL " + std::to_string(level.Level()));
    EXPECT_GE(level.Level(), 1);

    // Something falling far below: the bullet camera follows it down to its floor only.
    Engine::SceneObject& falling = Engine::SceneObject::Create("Falling");
    falling.transform.SetPosition({0.0f, -30.0f, 0.0f});
    Engine::VirtualCamera& cam = *scene.cameras->camBullet;
    cam.follow = &falling;
    app.RunFrames(2);
    EXPECT_FLOAT_EQ(cam.GetTransform().Position().y, cam.followMinY);
    EXPECT_GT(cam.followMinY, -9.0f) << "above the kill plane";
}

}  // namespace
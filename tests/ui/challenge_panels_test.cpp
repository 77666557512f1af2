// The window game's panels around the campaign, played headless as a player plays them: the
// first-play lesson, the stars on the result, the campaign's end and two players on one screen.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "battle/match_hooks.h"
#include "core/tutorial/guide_mask.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/scene_object.h"
#include "hand/hand_controller.h"
#include "input/input_controller.h"
#include "match/game_manager.h"
#include "match/level_progress.h"
#include "presentation/turn_banner.h"
#include "scenes/title_screens.h"
#include "support/match_fixture.h"
#include "ui/campaign_panel.h"
#include "ui/game_over_panel.h"
#include "ui/lesson_panel.h"
#include "ui/result_details.h"

namespace {

using Engine::SettingsStore;

// Runs a whole match without a window and checks the panels that appear around it against what a
// player would have done. A test loads the scene on a settings file of its own, presses the fight
// button, then reaches the state it wants by a drag or by killing one side's units. The recorder
// below collects each launched shot through the match's hook, so a test can tell that a stone
// really left. The load comes first, since the panel accessors read pointers that only the load
// fills in.
struct Shots {
    std::vector<ShotLaunch> launched;
    void On(const ShotLaunch& shot) { launched.push_back(shot); }
};

class ChallengePanels : public TestSupport::MatchFixture {
protected:
    // The lesson draws with the hand overlay and the panels sit on the window's feedback canvas.
    explicit ChallengePanels(Scenes::Presentation shown = Scenes::Presentation::Built)
        : MatchFixture(shown) {}
    // The window game's scene after --level: straight to the pre-battle screen of the stored
    // level, on a store holding `settings`.
    void LoadWindowMatch(const std::string& settings, bool lessonAgain = false) {
        // Several tests load more than once, so the entries of the case before, such as a seen
        // lesson or earned stars, must be gone before the new ones are read.
        SettingsStore::Current().DeleteAll();
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the store reads the directory on the next line.
        std::ofstream(dir.Path() / "settings.json", std::ios::trunc) << settings;
        SettingsStore::SetCurrentDirectory(dir.Path());  // read it again
        // The title is left out (false), and the panels come back in `screens`, which replaces
        // those of any earlier load.
        LoadMatch([this, lessonAgain](Scenes::MatchScene& built) {
            screens = Scenes::BuildTitleScreens(built, false, lessonAgain);
        });
        app.RunFrames(30);
    }
    // This accessor and the next two dereference pointers that stay unset until LoadWindowMatch
    // has run.
    LessonPanel& Lesson() { return *screens.challenge.lesson; }
    ResultDetails& Details() { return *screens.challenge.details; }
    CampaignPanel& Campaign() { return *screens.challenge.campaign; }
    std::int32_t Playing() { return scene.level.gameManager->PlayerProfile->GameLevel; }
    void Tap(const Engine::Component& control) {
        Engine::TapScreenPoint(Platform(), Engine::ScreenCenterOf(control));
        app.RunFrames(2);
    }
    // Gives up after 30 s and then returns false, so callers assert on the result instead of going
    // on in the wrong turn.
    bool TurnIs(Turn turn) {
        return RunUntil([&] { return Game().turn == turn; }, 30.0);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the calls
    // are wrapped in ASSERT_NO_FATAL_FAILURE.
    void Fight() {
        Tap(*scene.level.screen.fightButton);
        ASSERT_TRUE(TurnIs(Turn::Player));
    }
    // The side's units die as in the kill plane, the player's first `spare` kept.
    void KillAll(TeamType team, std::size_t spare = 0) {
        // The loop starts at index `spare`, so with two units a spare of 1 kills the second and a
        // spare of 2 kills none. Empty slots are passed over.
        auto& units = team == TeamType::Player ? Controller().players : Controller().enemys;
        for (std::size_t i = spare; i < units.size(); ++i)
            if (units[i]) units[i]->OnDie();
        app.RunFrames(2);
    }
    // A drag from the middle of the view back and down, as the lesson shows it.
    void Throw() { Drag({0.0f, 0.0f}, {-1.5f, -1.2f}); }

    Scenes::TitleScreens screens;
    Shots shots;
    // Members are destroyed in reverse order, so this connection goes before the `shots` it
    // reports to; keep it declared after it.
    Corvane::Core::Runtime::EventManager::ScopedConnection shotsSeen =
        MatchHooks::ShotLaunched().Connect<&Shots::On>(shots);
};

TEST_F(ChallengePanels, TheLessonComesOnLevelOnesFirstTurnOnceAndAgainWhenAskedFor) {
    // `again` stands for asking for the lesson on the command line and overrides both the level
    // and the seen mark, as the fourth row shows: level 4, lesson seen, and still shown.
    struct Case {
        const char* what;
        const char* settings;
        bool again;
        bool twoPlayers;
        bool shown;
    };
    const Case cases[] = {
        {"a new player on level 1", R"({"g_l": 1})", false, false, true},
        {"level 2 teaches nothing", R"({"g_l": 2})", false, false, false},
        {"seen before", R"({"g_l": 1, "g_l_lesson": 1})", false, false, false},
        {"play --lesson, any level", R"({"g_l": 4, "g_l_lesson": 1})", true, false, true},
        {"two players", R"({"g_l": 1})", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(c.settings, c.again));
        // Set on the freshly loaded game and before the battle, because whether the lesson appears
        // is settled by the time the first turn has come.
        Game().SetTwoPlayers(c.twoPlayers);
        EXPECT_FALSE(Lesson().Showing()) << "not before the battle";
        ASSERT_NO_FATAL_FAILURE(Fight());
        app.RunFrames(80);  // the hand's first press and some of its drag
        EXPECT_EQ(Lesson().Showing(), c.shown);
        EXPECT_EQ(Lesson().mask->GetSceneObject().ActiveSelf(), c.shown);
        EXPECT_EQ(scene.hand->handTrans->GetSceneObject().ActiveSelf(), c.shown)
            << "the hand shows the gesture though the overlay is off";
        // The cases without a lesson stop here. They throw nothing, so the shot list stays empty
        // for the next case.
        if (!c.shown) continue;
        EXPECT_EQ(Lesson().caption->text, "DRAG BACK TO AIM");
        const glm::vec2 hole = Lesson().hole->ScreenCenter();
        // False means the mask does not catch a touch at that point, so a drag can start there;
        // 700 higher the mask does catch it.
        EXPECT_FALSE(Lesson().mask->IsRaycastLocationValid(hole)) << "the throwing area is clear";
        EXPECT_TRUE(Lesson().mask->IsRaycastLocationValid({hole.x, hole.y + 700.0f}));

        Throw();
        // The stone leaves the hand some time after the drag ends, so the launch is waited for
        // before the lesson is expected to be gone.
        ASSERT_TRUE(RunUntil([&] { return !shots.launched.empty(); }, 3.0));
        EXPECT_FALSE(Lesson().Showing()) << "the first throw ends it";
        EXPECT_FALSE(Lesson().mask->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(scene.hand->handTrans->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(LevelProgress::LessonSeen());
        // The recorder lives as long as the whole test. With an old shot left in it, the next
        // case's wait would end at once, before its own throw had left.
        shots.launched.clear();
    }
}

// Without what only shows (no hand overlay, no banners) the lesson still teaches and ends on the
// first throw, and the result's details and stars still come.
class ChallengePanelsShownBare : public ChallengePanels {
protected:
    ChallengePanelsShownBare() : ChallengePanels(Scenes::Presentation::LeftOut) {}
};

TEST_F(ChallengePanelsShownBare, TheLessonAndTheResultPlayWithoutTheHandOverlay) {
    ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(R"({"g_l": 1})"));
    // Makes sure the overlay is really absent; otherwise this test would only repeat the one
    // above.
    ASSERT_FALSE(scene.hand);
    ASSERT_NO_FATAL_FAILURE(Fight());
    app.RunFrames(80);
    ASSERT_TRUE(Lesson().Showing());
    EXPECT_TRUE(Lesson().mask->GetSceneObject().ActiveSelf());
    Throw();
    ASSERT_TRUE(RunUntil([&] { return !shots.launched.empty(); }, 3.0));
    EXPECT_FALSE(Lesson().Showing());
    KillAll(TeamType::Enemy);
    EXPECT_TRUE(scene.level.screen.gameOverPanel->IsVisible());
    EXPECT_TRUE(Details().GetSceneObject().ActiveInHierarchy());
}

TEST_F(ChallengePanels, SkipEndsTheLessonAndThePressOnItThrowsNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(R"({"g_l": 1})"));
    ASSERT_NO_FATAL_FAILURE(Fight());
    app.RunFrames(10);
    ASSERT_TRUE(Lesson().Showing());
    Engine::Button* skip =
        Lesson().GetSceneObject().FindChild("SkipButton")->GetComponent<Engine::Button>();
    Tap(*skip);
    EXPECT_FALSE(Lesson().Showing());
    EXPECT_TRUE(LevelProgress::LessonSeen());
    // A throw leaves with a delay, so two frames after the tap would prove little. These 120 give
    // a wrongly started one time to show up.
    app.RunFrames(120);
    EXPECT_TRUE(shots.launched.empty()) << "SKIP is no throw";
    EXPECT_EQ(Game().turn, Turn::Player);
    Throw();
    EXPECT_TRUE(RunUntil([&] { return !shots.launched.empty(); }, 3.0)) << "the turn is still on";
}

// Level 1 fields two units: both kept earn three stars, one kept two.
TEST_F(ChallengePanels, AWinsStarsRiseOnTheResultAndTheBestIsKept) {
    // `kept` is the number of the player's units left alive, `stars` what this win earns, `best`
    // what the store holds afterwards.
    struct Case {
        std::size_t kept;
        int stars, best;
    };
    for (const Case c : {Case{1, 2, 2}, Case{2, 3, 3}, Case{1, 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.kept) + " kept");
        // Only the third case meets both conditions. It starts with three stars stored and earns
        // two, so it shows that a poorer win does not lower the record.
        ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(
            c.best == 3 && c.stars == 2 ? R"({"g_l": 1, "g_l_lesson": 1, "g_l_stars_1": 3})"
                                        : R"({"g_l": 1, "g_l_lesson": 1})"));
        ASSERT_EQ(Controller().players.size(), 2u);
        ASSERT_NO_FATAL_FAILURE(Fight());
        // The player's losses come first, because the stars depend on who still stands when the
        // last enemy falls. The other way round the match would be won with both units alive.
        KillAll(TeamType::Player, c.kept);
        KillAll(TeamType::Enemy);
        ASSERT_TRUE(scene.level.screen.gameOverPanel->IsVisible());
        EXPECT_EQ(Details().StarsShown(), c.stars);
        EXPECT_FALSE(Details().caption->Enabled()) << "the stars take the caption's place";
        EXPECT_EQ(Details().difficulty->text, "NORMAL");
        // Only KillAll's two frames have passed since the win, so the first star is not lit yet.
        // The 120 frames after this let all the earned ones rise.
        EXPECT_EQ(Details().stars[0]->sprite.name, "star_unlit") << "still to rise";
        app.RunFrames(120);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Details().stars[static_cast<std::size_t>(i)]->sprite.name,
                      i < c.stars ? "star_lit" : "star_unlit")
                << i;
        EXPECT_EQ(LevelProgress::Stars(1), c.best);
    }

    // A loss: no stars, the loss's own caption.
    ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(R"({"g_l": 1, "g_l_lesson": 1})"));
    ASSERT_NO_FATAL_FAILURE(Fight());
    KillAll(TeamType::Player);
    EXPECT_FALSE(Details().stars[0]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Details().caption->Enabled());
    // The load wiped the stars of the wins above, so a 0 here shows that the loss itself stored
    // none.
    EXPECT_EQ(LevelProgress::Stars(1), 0);
}

// The first win of level 12 of 12 ends the campaign; a later win of it, or level 24 (the same
// record a lap later), does not.
TEST_F(ChallengePanels, TheFirstWinOfTheLastLevelShowsTheCampaignsEndOnContinue) {
    // `next` is the level number after CONTINUE, which goes up by one whether or not the
    // campaign's end is shown.
    struct Case {
        const char* settings;
        bool ends;
        std::int32_t next;
    };
    const Case cases[] = {
        {R"({"g_l": 12, "g_l_stars_1": 3, "g_l_stars_5": 1})", true, 13},
        {R"({"g_l": 12, "g_l_stars_12": 1})", false, 13},
        {R"({"g_l": 24})", false, 25},
    };
    // The third row stores no stars at all, so it is the level number 24 alone that keeps the end
    // panel away, not an earlier win.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(c.settings));
        ASSERT_NO_FATAL_FAILURE(Fight());
        KillAll(TeamType::Enemy);
        Tap(*scene.level.screen.continueButton);
        app.RunFrames(30);
        EXPECT_EQ(Playing(), c.next) << "the level number goes on past the last level";
        EXPECT_EQ(Campaign().IsVisible(), c.ends);
        if (!c.ends) continue;
        const int stars = LevelProgress::Stars(12);
        EXPECT_GE(stars, 1);
        // The stored 3 and 1 make the 4, and this win's stars are added: a win worth 3 would read
        // "7 / 36". The 36 is 12 levels of 3 stars.
        EXPECT_EQ(Campaign().starsCaption->text, std::to_string(4 + stars) + " / 36");
        EXPECT_EQ(Campaign().levelsCaption->text, "All 12 levels won");
        // The key is held for one frame so that the frame sees it down, then released; the 30
        // frames after that let the panel fade.
        Platform().PressKey(Engine::KeyCode::Return);  // PLAY ON
        app.RunFrames(1);
        Platform().ReleaseKey(Engine::KeyCode::Return);
        app.RunFrames(30);
        EXPECT_FALSE(Campaign().IsVisible());
        EXPECT_TRUE(scene.level.screen.fightButton->IsClickable());
    }
}

TEST_F(ChallengePanels, TwoPlayersThrowBothSidesByHandAndKeepNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadWindowMatch(R"({"g_l": 3, "g_l_lesson": 1})"));
    Game().SetTwoPlayers(true);
    ASSERT_NO_FATAL_FAILURE(Fight());
    const TurnBanner& banner = *scene.feedback.banner;
    app.RunFrames(1);
    EXPECT_EQ(banner.caption->text, "PLAYER 1'S TURN");
    Throw();
    ASSERT_TRUE(TurnIs(Turn::Enemy));
    app.RunFrames(30);
    EXPECT_EQ(banner.caption->text, "PLAYER 2'S TURN");
    app.RunFrames(300);  // far past the enemy attack's 2.3 s
    ASSERT_EQ(shots.launched.size(), 1u) << "the enemy's attack stays off";
    Throw();
    ASSERT_TRUE(RunUntil([&] { return shots.launched.size() == 2; }, 3.0));
    // A reference into the recorder's vector, good only until another shot is added. It is read
    // here before the next throw could come.
    const ShotLaunch& second = shots.launched.back();
    EXPECT_EQ(second.side, Turn::Enemy);
    EXPECT_FALSE(second.steered) << "thrown by hand, with the drag's force";
    EXPECT_GT(glm::length(second.force), 0.0f);
    ASSERT_TRUE(TurnIs(Turn::Player)) << "the second player's stone passes the turn back";

    // For a single player this would be a loss. With two players the same deaths are the second
    // player's win, hence the winning bar and the name.
    KillAll(TeamType::Player);
    const GameOverPanel& result = *scene.level.screen.gameOverPanel;
    ASSERT_TRUE(result.IsVisible());
    EXPECT_EQ(result.barImg->sprite.name, "bar_win") << "someone won";
    EXPECT_TRUE(Details().winner->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Details().winner->text, "PLAYER 2 WINS");
    EXPECT_FALSE(Details().stars[0]->GetSceneObject().ActiveSelf());
    Tap(*scene.level.screen.continueButton);
    EXPECT_EQ(Playing(), 3);
    // The keys must be absent altogether, which is stricter than reading a 0 from them.
    EXPECT_FALSE(SettingsStore::Current().HasKey("g_l_result_3")) << "nobody's progress";
    EXPECT_FALSE(SettingsStore::Current().HasKey("g_l_stars_3"));
}

}  // namespace

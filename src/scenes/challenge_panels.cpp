/*
 * Builds three panels in code and hooks them to the running match scene. BuildChallengePanels
 * registers the pictures, then calls one helper per panel; a helper creates the boxes, pictures
 * and labels, adds the panel's component and hands it references to the parts it must change
 * later. Details extends the existing result panel, Campaign adds a screen to the existing canvas,
 * and Lesson creates its own canvas. The components live on scene objects, so the returned struct
 * only refers to them.
 */
#include "scenes/challenge_panels.h"

#include <glm/glm.hpp>
#include <string>

#include "core/tutorial/guide_mask.h"
#include "data/types.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "hand/hand_controller.h"
#include "match/level_progress.h"
#include "match/level_progress_keeper.h"
#include "presentation/panel_parts.h"
#include "scenes/match_scene.h"
#include "scenes/title_art.h"
#include "ui/campaign_panel.h"
#include "ui/game_over_panel.h"
#include "ui/lesson_panel.h"
#include "ui/pause_panel.h"
#include "ui/result_details.h"
#include "ui/screen_keys.h"

namespace Scenes {
namespace {

using Corvane::Core::Runtime::Tutorial::GuideMask;
using Engine::SceneObject;
using glm::vec2;
using glm::vec4;

constexpr vec2 kCentre{0.5f, 0.5f};
// Shared by the result's row and the campaign's star. The row steps by 175, so a width above that
// makes neighbours overlap; the campaign's count box leaves only 5 units beside its star.
constexpr vec2 kResultStarSize{150.0f, 150.0f};
constexpr vec4 kPlate{0.08f, 0.07f, 0.1f, 0.8f};

// Under the result's banner, where its caption picture is: the stars replace it after a win.
ResultDetails& Details(const ScreenPanels& screen) {
    SceneObject& over = screen.gameOverPanel->GetSceneObject();
    ResultDetails& details = over.AddComponent<ResultDetails>();
    // For i = 0, 1, 2 the x is -175, 0, 175: stars 150 wide, with 25 between them.
    for (int i = 0; i < LevelProgress::kMaxStars; ++i) {
        // The middle star a little higher, as on a podium.
        const vec2 at{-175.0f + 175.0f * i, i == 1 ? -150.0f : -172.0f};
        details.stars.emplace_back(
            &Picture(Box(over, "ResultStar" + std::to_string(i + 1), kCentre, at, kResultStarSize),
                     "star_unlit", kInk, kResultStarSize));
    }
    // Lit and unlit share size and third value, {75, 75}, so swapping them changes nothing but the
    // picture.
    details.starLit = {"star_lit", kResultStarSize, kResultStarSize * 0.5f};
    details.starUnlit = {"star_unlit", kResultStarSize, kResultStarSize * 0.5f};
    details.caption = screen.gameOverPanel->infoImg;
    // The winner's line lies over the stars' place (y -160 against their -150 and -172), so the
    // two are not meant to show together. The text here is a starting value; the kept pointer lets
    // it change.
    details.winner = &Label(Box(over, "Winner", kCentre, {0.0f, -160.0f}, {860.0f, 130.0f}),
                            Engine::Tr("PLAYER 1 WINS"), 110.0f);
    // Between the stars and CONTINUE.
    details.difficulty = &Label(Box(over, "Difficulty", kCentre, {0.0f, -310.0f}, {600.0f, 80.0f}),
                                DifficultyName(Difficulty::Normal), 64.0f);
    return details;
}

// The keeper may be null and is stored as it comes. The captions that change are kept in the
// panel, while the heading and note are fixed once built.
CampaignPanel& Campaign(SceneObject& root, LevelProgressKeeper* keeper) {
    SceneObject& screen = FullScreen(root, "CampaignPanel");
    Picture(screen, "", {0.02f, 0.03f, 0.08f, 0.93f}, {1080.0f, 1920.0f}, true);
    Animated(screen, Engine::UiAnimationKind::Scale);
    CampaignPanel& panel = screen.AddComponent<CampaignPanel>();
    panel.keeper = keeper;
    Picture(Box(screen, "Icon", kCentre, {0.0f, 470.0f}, {420.0f, 420.0f}), "icon_win", kInk,
            {420.0f, 420.0f});
    Label(Box(screen, "Heading", kCentre, {0.0f, 170.0f}, {960.0f, 150.0f}),
          Engine::Tr("CAMPAIGN COMPLETE!"), 120.0f);
    panel.levelsCaption =
        &Label(Box(screen, "Levels", kCentre, {0.0f, 40.0f}, {860.0f, 90.0f}), "", 70.0f);
    // Star and count are placed inside this 640-wide box. The star hangs from the left edge: -320
    // + 90 puts its centre at -230 and its right edge at -155, just short of the count's left edge
    // at 70 - 220 = -150.
    SceneObject& stars = Box(screen, "Stars", kCentre, {0.0f, -120.0f}, {640.0f, 170.0f});
    Picture(Box(stars, "Star", {0.0f, 0.5f}, {90.0f, 0.0f}, kResultStarSize), "star_lit", kInk,
            kResultStarSize);
    panel.starsCaption =
        &Label(Box(stars, "Count", kCentre, {70.0f, 0.0f}, {440.0f, 140.0f}), "0 / 0", 120.0f);
    // Two lines tall: a longer translation wraps rather than shrinks (between the stars and PLAY
    // ON).
    Label(Box(screen, "PlayOnNote", kCentre, {0.0f, -290.0f}, {900.0f, 140.0f}),
          Engine::Tr("The levels come round again"), 60.0f);
    Engine::Button& on = MakeButton(screen, "PlayOnButton", kCentre, {0.0f, -480.0f},
                                    {560.0f, 190.0f}, "button_continue", Engine::Tr("PLAY ON"));
    on.onClick.AddListener(panel, &CampaignPanel::PlayOn);
    panel.buttons.push_back(&on);
    // Hidden only after everything is wired. The element is used without a check, so the screen
    // must have its UIElement by now.
    screen.GetComponent<Engine::UIElement>()->Hide(false);
    return panel;
}

LessonPanel& Lesson(HandController* hand, bool again) {
    // Under the panels' canvas: the counters, the pause menu and the result stay on top.
    Engine::Canvas& canvas = Engine::Canvas::Create("LessonCanvas");
    canvas.sortingOrder = -1;
    SceneObject& screen = FullScreen(canvas.GetSceneObject(), "LessonPanel");
    Animated(screen, Engine::UiAnimationKind::Fade);
    LessonPanel& panel = screen.AddComponent<LessonPanel>();
    panel.again = again;

    // The lower part of the screen, where the gesture is shown and the player makes it, stays
    // clear; the mask dims the formations above it.
    SceneObject& hole = Box(screen, "ThrowArea", kCentre, {0.0f, -530.0f}, {1080.0f, 860.0f});
    // The mask targets this box, which starts with no size, and not the hole; the panel receives
    // the mask and the hole separately.
    SceneObject& area = Box(screen, "MaskArea", kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    SceneObject& maskObject = FullScreen(screen, "GuideMask");
    GuideMask& mask = maskObject.AddComponent<GuideMask>();
    mask.color = {0.0f, 0.0f, 0.0f, 0.5f};
    mask._targetArea = area.GetComponent<Engine::UiRect>();
    panel.mask = &mask;
    panel.hole = hole.GetComponent<Engine::UiRect>();
    // Both points are children of the hole, so they move with it. From its centre (0, -530), the
    // press lands at (190, -310) and the release at (-210, -640): a pull down and to the left.
    panel.pressPoint = Box(hole, "Press", kCentre, {190.0f, 220.0f}, {10.0f, 10.0f})
                           .GetComponent<Engine::UiRect>();
    panel.releasePoint = Box(hole, "Release", kCentre, {-210.0f, -110.0f}, {10.0f, 10.0f})
                             .GetComponent<Engine::UiRect>();

    // The step's caption across the screen over the clear part (a translation of the whole
    // gesture is a long line), SKIP above its right end.
    SceneObject& plate = Box(screen, "CaptionPlate", kCentre, {0.0f, -10.0f}, {1040.0f, 140.0f});
    Picture(plate, "button_menu", kPlate, {1040.0f, 140.0f});
    panel.caption = &Label(Box(plate, "Caption", kCentre, {0.0f, 0.0f}, {1000.0f, 140.0f}),
                           Engine::Tr("PRESS ANYWHERE"), 76.0f);
    Engine::Button& skip = MakeButton(screen, "SkipButton", kCentre, {350.0f, 150.0f},
                                      {340.0f, 130.0f}, "button_menu", Engine::Tr("SKIP"));
    skip.onClick.AddListener(panel, &LessonPanel::Skip);
    if (hand) {
        // The callback holds a Ref and looks the hand up at each step, so a hand destroyed before
        // the lesson ends is skipped. With no hand at all, panel.hand stays unset.
        Engine::Ref<HandController> guide(*hand);
        panel.hand = [guide](LessonPanel::HandStep step, glm::vec2 at) {
            HandController* h = guide.Get();
            if (!h) return;
            switch (step) {
                case LessonPanel::HandStep::Down:
                    h->GuideDown(at);
                    break;
                case LessonPanel::HandStep::Move:
                    h->GuideMove(at);
                    break;
                case LessonPanel::HandStep::Up:
                    h->GuideUp(at);
                    break;
                case LessonPanel::HandStep::Gone:
                    h->GuideEnd();
                    break;
            }
        };
    }
    return panel;
}

}  // namespace

// Call it once per scene, since each call adds new components and objects. A missing result panel
// or canvas leaves its entry empty, but the lesson needs neither.
ChallengePanels BuildChallengePanels(MatchScene& scene, LevelProgressKeeper* keeper,
                                     bool lessonAgain, bool withLesson) {
    RegisterTitleArt();
    ChallengePanels panels;
    ScreenPanels& screen = scene.level.screen;
    if (screen.gameOverPanel) panels.details = &Details(screen);
    if (screen.canvas) {
        panels.campaign = &Campaign(screen.canvas->GetSceneObject(), keeper);
        // Goes in front of the menus already listed, so a walk from the start meets the campaign
        // panel first.
        if (screen.keys) screen.keys->menus.insert(screen.keys->menus.begin(), panels.campaign);
        if (screen.pausePanel) screen.pausePanel->screensOutsideMatch.push_back(panels.campaign);
    }
    if (withLesson) panels.lesson = &Lesson(scene.hand.Get(), lessonAgain);
    return panels;
}

}  // namespace Scenes

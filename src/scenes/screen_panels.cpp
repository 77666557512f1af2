/*
 * Builds the match's whole screen interface under one canvas and returns pointers to its parts.
 * Panels are made in drawing order, later ones over earlier ones, and each button's click is bound
 * to a method of the panel that owns it. Once the panels exist, they are handed to the manager and
 * the keyboard handler, both of which sit on the canvas root. The pause menu's column is laid out
 * by a function of its own, because its entries can be switched on after it is built.
 */
#include "scenes/screen_panels.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "combat/team_colour.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/render/frame_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "presentation/panel_parts.h"
#include "scenes/settings_screen.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"
#include "ui/pause_panel.h"
#include "ui/screen_keys.h"
#include "ui/settings_panel.h"
#include "ui/top_panel.h"
#include "ui/ui_main_manager.h"

namespace Scenes {
namespace {

using Engine::SceneObject;
using Engine::UiRect;
using glm::vec2;
using glm::vec4;

constexpr vec4 kPlayerColour = TeamColour::kPlayer;
constexpr vec4 kEnemyColour = TeamColour::kEnemy;

// One side's unit count: a badge in the side's colour with the number on it, held `inset`
// canvas units from the left (edge 0) or right (edge 1) of the screen, however wide it is.
Engine::Text& Badge(SceneObject& panel, const std::string& name, float edge, float inset,
                    vec4 colour, const std::string& sprite) {
    // Offsets count from the anchored edge with x growing rightward, so the right side needs a
    // negative one to move inward. The exact comparison works because callers pass the literals 0
    // and 1.
    const float x = edge == 0.0f ? inset : -inset;
    SceneObject& badge = Box(panel, name, {edge, 0.5f}, {x, -10.0f}, {260.0f, 160.0f});
    Picture(badge, sprite, colour, {260.0f, 160.0f});
    return Label(badge, "0", 88.0f);
}

// A side's shape on its counter's lower corner toward the middle of the screen, like a sticker
// (clear of the level's caption between the counters and of the badge's face): a disc for the
// player's side, a diamond (a square turned on its corner) for the enemy's. Hidden until asked for.
SceneObject& CounterShape(SceneObject& panel, float edge, float inset, bool disc) {
    // The badge is 260 by 160, so 110 further inward is 20 short of its inner edge, and y -85 is 5
    // above its lower edge at -90.
    const float x = edge == 0.0f ? inset + 110.0f : -inset - 110.0f;
    constexpr vec2 kRim{84.0f, 84.0f}, kFace{64.0f, 64.0f};
    // A square on its corner is about 1.41 times as wide as its side. At three quarters the side
    // is 63 and the diamond measures about 89 across, close to the disc's 84, so the two marks
    // look equally large.
    SceneObject& shape = Box(panel, disc ? "PlayerShape" : "EnemyShape", {edge, 0.5f}, {x, -85.0f},
                             disc ? kRim : kRim * 0.75f);
    const char* sprite = disc ? Engine::FrameBuilder::kDisc : "";
    Picture(shape, sprite, {0.08f, 0.08f, 0.1f, 1.0f}, disc ? kRim : kRim * 0.75f);
    // The face is a child of the dark shape: it draws over it, leaving a rim 10 wide on the disc,
    // and turns with it when the diamond is rotated.
    SceneObject& face =
        Box(shape, "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, disc ? kFace : kFace * 0.75f);
    Picture(face, sprite, kInk, disc ? kFace : kFace * 0.75f);
    if (!disc)
        shape.transform.SetLocalRotation(
            glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    shape.SetActive(false);
    return shape;
}

// The pause menu: the match dimmed behind a column of entries.
PausePanel& PauseMenu(SceneObject& root) {
    SceneObject& menu = FullScreen(root, "PausePanel");
    Picture(menu, "", {0.0f, 0.0f, 0.0f, 0.65f}, {1080.0f, 1920.0f}, true);  // takes every touch
    Animated(menu, Engine::UiAnimationKind::Fade);
    PausePanel& panel = menu.AddComponent<PausePanel>();
    SceneObject& title = Box(menu, "Title", {0.5f, 0.5f}, {0.0f, 640.0f}, {800.0f, 160.0f});
    Label(title, Engine::Tr("PAUSED"), 120.0f);
    struct EntrySpec {
        const char* name;
        const char* caption;
        void (PausePanel::*action)();
    };
    // The order of rows matters: a row's index picks its slot in kPauseEntryY and in
    // panel.buttons, which is read below through PausePanel::Sound, Levels and Title. Moving a row
    // without its enumerator would hide or relabel the wrong button. N_ keeps the captions
    // untranslated in this constant table; Tr translates them as each button is made.
    constexpr EntrySpec kEntries[PausePanel::kEntries] = {
        {"ResumeButton", N_("RESUME"), &PausePanel::Close},
        {"RestartButton", N_("RESTART LEVEL"), &PausePanel::RestartLevel},
        {"SettingsButton", N_("SETTINGS"), &PausePanel::OpenSettings},
        {"SoundButton", N_("SOUND: ON"), &PausePanel::ToggleSound},
        {"LevelsButton", N_("LEVELS"), &PausePanel::OpenLevels},
        {"TitleButton", N_("TITLE"), &PausePanel::OpenTitle},
        {"QuitButton", N_("QUIT"), &PausePanel::QuitGame},
    };
    for (int i = 0; i < PausePanel::kEntries; ++i) {
        const EntrySpec& e = kEntries[i];
        Engine::Button& b = MakeButton(menu, e.name, {0.5f, 0.5f}, {0.0f, kPauseEntryY[i]},
                                       {760.0f, 150.0f}, "button_menu", Engine::Tr(e.caption));
        b.onClick.AddListener(panel, e.action);
        panel.buttons[static_cast<std::size_t>(i)] = &b;
    }
    // The label is found by its child's name; if the button has no "Text" child, soundLabel stays
    // unset.
    SceneObject* soundText = panel.buttons[PausePanel::Sound]->GetSceneObject().FindChild("Text");
    if (soundText) panel.soundLabel = soundText->GetComponent<Engine::Text>();
    // Only where there is a title screen to go to (BuildTitleScreens shows them).
    panel.buttons[PausePanel::Levels]->GetSceneObject().SetActive(false);
    panel.buttons[PausePanel::Title]->GetSceneObject().SetActive(false);
    // Runs after the two entries are switched off, so that they are not counted and leave no gap
    // in the column.
    LayOutPauseMenu(panel);
    // Relies on the Animated call above having given the menu its UIElement.
    menu.GetComponent<Engine::UIElement>()->Hide(false);
    return panel;
}

}  // namespace

// Call it again whenever an entry is switched on or off. It asks for each button's own active
// flag, so it gives the right column even while the menu around them is hidden.
void LayOutPauseMenu(PausePanel& menu) {
    std::vector<Engine::UiRect*> shown;
    for (const Engine::Ref<Engine::Button>& b : menu.buttons)
        if (b && b->GetSceneObject().ActiveSelf())
            shown.push_back(b->GetSceneObject().GetComponent<UiRect>());
    // A shorter column keeps the full one's middle.
    const float step = kPauseEntryY[0] - kPauseEntryY[1];
    // With 5 of 7 entries shown, lift is (7 - 5) * step * 0.5, one whole step. The entries take
    // slots 0 to 4, each a step lower, so the middle one, slot 2, lands on slot 3, the middle of
    // the full column. This needs the heights in kPauseEntryY to be evenly spaced. With all 7
    // shown, lift is 0.
    const float lift = static_cast<float>(PausePanel::kEntries - shown.size()) * step * 0.5f;
    // A button without a UiRect is skipped but still uses up its slot.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) shown[i]->SetAnchoredPosition({0.0f, kPauseEntryY[i] - lift});
}

ScreenPanels BuildScreenPanels() {
    ScreenPanels screen;
    SceneObject::Create("EventSystem").AddComponent<Engine::EventSystem>();

    screen.canvas = &ScreenCanvas("Canvas");
    SceneObject& root = screen.canvas->GetSceneObject();
    screen.manager = &root.AddComponent<UIMainManager>();

    // The edge is 1 for a band along the top and 0 for one along the bottom, matching the
    // direction each slides in from.
    SceneObject& top = Band(root, "TopPanel", 1.0f, 220.0f);
    Animated(top, Engine::UiAnimationKind::SlideFromTop);
    screen.topPanel = &top.AddComponent<TopPanel>();
    screen.topPanel->armyCountTxt =
        &Badge(top, "PlayerCount", 0.0f, kCounterInset, kPlayerColour, "badge_player");
    screen.topPanel->enemyCountTxt =
        &Badge(top, "EnemyCount", 1.0f, kCounterInset, kEnemyColour, "badge_enemy");
    screen.topPanel->armyShape = &CounterShape(top, 0.0f, kCounterInset, true);
    screen.topPanel->enemyShape = &CounterShape(top, 1.0f, kCounterInset, false);

    SceneObject& bottom = Band(root, "BottomPanel", 0.0f, 420.0f);
    Animated(bottom, Engine::UiAnimationKind::SlideFromBottom);
    screen.bottomPanel = &bottom.AddComponent<BottomPanel>();
    screen.fightButton = &MakeButton(bottom, "FightButton", {0.5f, 0.5f}, {0.0f, 20.0f},
                                     {560.0f, 210.0f}, "button_fight", Engine::Tr("FIGHT"));
    screen.fightButton->onClick.AddListener(*screen.bottomPanel, &BottomPanel::OnFight);

    SceneObject& over = FullScreen(root, "GameOverPanel");
    // The final true makes the picture take touches, as in the pause menu, so presses do not pass
    // through to what lies behind the result. The Background picture further down leaves it out.
    Picture(over, "", {0.0f, 0.0f, 0.0f, 0.55f}, {1080.0f, 1920.0f}, true);  // dims the match
    Animated(over, Engine::UiAnimationKind::Scale);
    GameOverPanel& result = over.AddComponent<GameOverPanel>();
    // The three pictures start with the winning art. The panel also receives a winning and a
    // losing sprite for each, equal in size, so that showing either outcome is a change of sprite
    // with no change of layout.
    result.iconImg = &Picture(Box(over, "Icon", {0.5f, 0.5f}, {0.0f, 380.0f}, {420.0f, 420.0f}),
                              "icon_win", kInk, {420.0f, 420.0f});
    result.barImg = &Picture(Box(over, "Banner", {0.5f, 0.5f}, {0.0f, 60.0f}, {940.0f, 230.0f}),
                             "bar_win", kInk, {940.0f, 230.0f});
    result.infoImg = &Picture(Box(over, "Caption", {0.5f, 0.5f}, {0.0f, -160.0f}, {760.0f, 150.0f}),
                              "info_win", kInk, {760.0f, 150.0f});
    const auto sprite = [](const char* name, vec2 size) {
        return Engine::Sprite{name, size, size * 0.5f};
    };
    result.iconWin = sprite("icon_win", {420.0f, 420.0f});
    result.iconLose = sprite("icon_lose", {420.0f, 420.0f});
    result.barWin = sprite("bar_win", {940.0f, 230.0f});
    result.barLose = sprite("bar_lose", {940.0f, 230.0f});
    result.infoWin = sprite("info_win", {760.0f, 150.0f});
    result.infoLose = sprite("info_lose", {760.0f, 150.0f});
    screen.gameOverPanel = &result;
    screen.continueButton =
        &MakeButton(over, "ContinueButton", {0.5f, 0.5f}, {0.0f, -480.0f}, {560.0f, 190.0f},
                    "button_continue", Engine::Tr("CONTINUE"));
    screen.continueButton->onClick.AddListener(result, &GameOverPanel::TapContinue);
    screen.resultLevelsButton = &MakeButton(over, "LevelsButton", {0.5f, 0.5f}, {-220.0f, -700.0f},
                                            {400.0f, 150.0f}, "button_menu", Engine::Tr("LEVELS"));
    screen.resultLevelsButton->onClick.AddListener(result, &GameOverPanel::OpenLevels);
    screen.resultTitleButton = &MakeButton(over, "TitleButton", {0.5f, 0.5f}, {220.0f, -700.0f},
                                           {400.0f, 150.0f}, "button_menu", Engine::Tr("TITLE"));
    screen.resultTitleButton->onClick.AddListener(result, &GameOverPanel::OpenTitle);
    // Off by default, like the matching pause entries. They have a row of their own below
    // Continue, so switching them on needs no new layout.
    screen.resultLevelsButton->GetSceneObject().SetActive(false);
    screen.resultTitleButton->GetSceneObject().SetActive(false);
    // The result waits hidden until a match ends.
    over.GetComponent<Engine::UIElement>()->Hide(false);

    SceneObject& background = FullScreen(root, "Background");
    Picture(background, "panel_background", {0.0f, 0.0f, 0.0f, 0.4f}, {1080.0f, 1920.0f});
    // The element is kept by reference because the manager is given it at the end.
    auto& backgroundElement = Animated(background, Engine::UiAnimationKind::Fade);
    backgroundElement.Hide(false);

    // Last, so it draws over every other panel.
    screen.pausePanel = &PauseMenu(root);
    // Made after the pause menu, so it draws over the menu it is opened from.
    screen.settingsPanel = &BuildSettingsScreen(root);
    screen.pausePanel->settings = screen.settingsPanel;
    // Kept on the canvas root rather than on a panel, so hiding a panel does not switch the keys
    // off with it. Its keyAim is not set here: BuildMatchScene fills it in once the input
    // controller exists, so it must be treated as empty when the level is built alone.
    screen.keys = &root.AddComponent<ScreenKeys>();
    screen.keys->pausePanel = screen.pausePanel;
    screen.keys->settingsPanel = screen.settingsPanel.Get();
    screen.keys->fightButton = screen.fightButton;
    screen.keys->continueButton = screen.continueButton;

    // The manager was added before any panel existed, so its links are filled in here; a new panel
    // it should control has to be added to this list.
    screen.manager->topPanel = screen.topPanel;
    screen.manager->bottomPanel = screen.bottomPanel;
    screen.manager->gameOverPanel = screen.gameOverPanel;
    screen.manager->background = &backgroundElement;
    return screen;
}

}  // namespace Scenes

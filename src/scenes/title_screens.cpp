/*
 * Builds the title screen and the level grid on the level scene's canvas and ties them to the
 * panels already there. BuildTitleScreens makes the progress keeper and the challenge panels
 * first, then, when the title is wanted, calls Title and Levels, which create the objects, fill
 * their panels' references and connect the buttons. It then links the two panels to each other and
 * to the keys, the pause menu, the result and the settings. Build order matters, because a later
 * child of the canvas is drawn over an earlier one.
 */
#include "scenes/title_screens.h"

#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "match/game_manager.h"
#include "match/level_progress.h"
#include "match/level_progress_keeper.h"
#include "presentation/panel_parts.h"
#include "scenes/challenge_panels.h"
#include "scenes/level_scene.h"
#include "scenes/match_scene.h"
#include "scenes/screen_panels.h"
#include "scenes/title_art.h"
#include "ui/game_over_panel.h"
#include "ui/level_select_panel.h"
#include "ui/level_tile.h"
#include "ui/pause_panel.h"
#include "ui/screen_keys.h"
#include "ui/settings_panel.h"
#include "ui/title_panel.h"

namespace Scenes {
namespace {

using Engine::SceneObject;
using glm::vec2;
using glm::vec4;

// The entries below PLAY stand 150 apart in kTitleEntryY, so a height of 136 leaves 14 between
// them.
constexpr vec2 kEntrySize{760.0f, 136.0f};
constexpr vec2 kPlaySize{760.0f, 170.0f};
// Columns and rows are both 230 apart, which leaves 30 between tiles of 200.
constexpr vec2 kTileSize{200.0f, 200.0f};
constexpr vec2 kPageButtonSize{150.0f, 150.0f};
constexpr vec2 kTileStarSize{54.0f, 54.0f};
constexpr vec2 kTotalStarSize{96.0f, 96.0f};
constexpr vec2 kBackSize{440.0f, 170.0f};
constexpr vec2 kCentre{0.5f, 0.5f};

// The match behind, shaded, and every touch kept from it.
SceneObject& Screen(SceneObject& root, const std::string& name) {
    SceneObject& o = FullScreen(root, name);
    Picture(o, "title_shade", {0.02f, 0.03f, 0.08f, 1.0f}, {1080.0f, 1920.0f}, true);
    // BuildTitleScreens hides the grid through the UIElement on this object, so a screen must
    // carry one.
    Animated(o, Engine::UiAnimationKind::Fade);
    return o;
}

// Needs a button with a child named Text that carries a Text component; both are dereferenced
// directly.
Engine::Text& CaptionOf(Engine::Button& button) {
    return *button.GetSceneObject().FindChild("Text")->GetComponent<Engine::Text>();
}

TitlePanel& Title(SceneObject& root) {
    SceneObject& screen = Screen(root, "TitlePanel");
    TitlePanel& panel = screen.AddComponent<TitlePanel>();
    SceneObject& logo = Box(screen, "Logo", kCentre, {0.0f, 500.0f}, {960.0f, 440.0f});
    Picture(logo, "title_logo", kInk, {960.0f, 440.0f});
    struct EntryLayout {
        const char* name;
        const char* caption;
        const char* sprite;
        vec2 size;
        void (TitlePanel::*action)();
    };
    // Row i takes the height kTitleEntryY[i] and becomes buttons[i], so the rows must keep the
    // order of TitlePanel's indexes (Play, Difficulty, Sound and the rest). N_ only marks a
    // caption for translation; the lookup is the Tr call in the loop.
    const EntryLayout entries[TitlePanel::kEntries] = {
        {"PlayButton", "PLAY LEVEL 1", "button_menu", kPlaySize, &TitlePanel::PlayLevel},
        {"LevelsButton", N_("LEVELS"), "button_menu", kEntrySize, &TitlePanel::OpenLevels},
        {"DifficultyButton", "DIFFICULTY: NORMAL", "button_menu", kEntrySize,
         &TitlePanel::NextDifficulty},
        {"TwoPlayersButton", N_("2 PLAYERS"), "button_menu", kEntrySize,
         &TitlePanel::PlayTwoPlayers},
        {"SettingsButton", N_("SETTINGS"), "button_menu", kEntrySize, &TitlePanel::OpenSettings},
        {"SoundButton", N_("SOUND: ON"), "button_menu", kEntrySize, &TitlePanel::ToggleSound},
        {"QuitButton", N_("QUIT"), "button_menu", kEntrySize, &TitlePanel::QuitGame},
    };
    for (int i = 0; i < TitlePanel::kEntries; ++i) {
        const EntryLayout& e = entries[i];
        // The play and difficulty captions are written again as the title shows (ShowState).
        Engine::Button& b = MakeButton(screen, e.name, kCentre, {0.0f, kTitleEntryY[i]}, e.size,
                                       e.sprite, Engine::Tr(e.caption));
        b.onClick.AddListener(panel, e.action);
        panel.buttons[static_cast<std::size_t>(i)] = &b;
    }
    // These read the buttons by index, so they must come after the loop that fills the array.
    panel.playLabel = &CaptionOf(*panel.buttons[TitlePanel::Play]);
    panel.soundLabel = &CaptionOf(*panel.buttons[TitlePanel::Sound]);
    panel.difficultyLabel = &CaptionOf(*panel.buttons[TitlePanel::Difficulty]);
    return panel;
}

// The slot counts places on the page from 0, while the object's name and the number first shown
// count from 1.
LevelTile& Tile(SceneObject& grid, LevelSelectPanel& panel, int slot) {
    // With four columns, slot 6 falls in column 2, row 1, so the tile stands at x 115, y 150.
    const int column = slot % LevelSelectPanel::kColumns, row = slot / LevelSelectPanel::kColumns;
    SceneObject& o = Box(grid, "Level" + std::to_string(slot + 1), kCentre,
                         {kTileColumnX[column], kTileRowY[row]}, kTileSize);
    Picture(o, "tile_level", kButtonColour, kTileSize, true);
    LevelTile& tile = o.AddComponent<LevelTile>();
    tile.slot = slot;
    tile.panel = &panel;
    tile.button = &o.AddComponent<Engine::Button>();
    // The tile takes the click itself, since it holds its slot; one method then serves the whole
    // grid.
    tile.button->onClick.AddListener(tile, &LevelTile::Pick);
    // The number a little up, over the tile's row of stars.
    tile.number = &Label(Box(o, "Number", kCentre, {0.0f, 22.0f}, {200.0f, 130.0f}),
                         std::to_string(slot + 1), 96.0f);
    // Stars 0, 1 and 2 stand at x -52, 0 and 52. The start is fixed, so the row is centred for
    // three stars only.
    for (int i = 0; i < LevelProgress::kMaxStars; ++i)
        tile.stars.emplace_back(&Picture(Box(o, "Star" + std::to_string(i + 1), kCentre,
                                             {-52.0f + 52.0f * i, -58.0f}, kTileStarSize),
                                         "star_unlit", kInk, kTileStarSize));
    // Both pictures are kept so that a star can change without a new object. The last value is
    // half the size, here 27 by 27, the picture's middle.
    tile.starLit = {"star_lit", kTileStarSize, kTileStarSize * 0.5f};
    tile.starUnlit = {"star_unlit", kTileStarSize, kTileStarSize * 0.5f};
    // Made after the number and the stars, so it is drawn over them.
    tile.padlock = &Picture(Box(o, "Padlock", kCentre, {0.0f, 6.0f}, {96.0f, 112.0f}), "padlock",
                            {1.0f, 1.0f, 1.0f, 0.8f}, {96.0f, 112.0f});
    // The result sits on the tile's top right corner, half over its edge.
    tile.mark = &Picture(Box(o, "Mark", {1.0f, 1.0f}, {-14.0f, -14.0f}, {84.0f, 84.0f}), "mark_won",
                         kInk, {84.0f, 84.0f});
    tile.wonMark = {"mark_won", {84.0f, 84.0f}, {42.0f, 42.0f}};
    tile.lostMark = {"mark_lost", {84.0f, 84.0f}, {42.0f, 42.0f}};
    return tile;
}

LevelSelectPanel& Levels(SceneObject& root) {
    SceneObject& screen = Screen(root, "LevelSelectPanel");
    LevelSelectPanel& panel = screen.AddComponent<LevelSelectPanel>();
    Label(Box(screen, "Heading", kCentre, {0.0f, 650.0f}, {800.0f, 150.0f}), Engine::Tr("LEVELS"),
          120.0f);
    panel.caption =
        &Label(Box(screen, "Reached", kCentre, {0.0f, 548.0f}, {800.0f, 70.0f}), "", 50.0f);
    // The campaign's stars, under the rows of the levels shipped (three rows for 12 levels;
    // a longer campaign's fourth and fifth rows cover it).
    SceneObject& total =
        Box(screen, "StarsCollected", kCentre, {0.0f, kStarsCollectedY}, {520.0f, 120.0f});
    // Placed from the box's left edge: 70 in from -260 puts the star's middle at -190 and its
    // right edge at -142, clear of the count, which begins at -130.
    Picture(Box(total, "Star", {0.0f, 0.5f}, {70.0f, 0.0f}, kTotalStarSize), "star_lit", kInk,
            kTotalStarSize);
    panel.starsCaption =
        &Label(Box(total, "Count", kCentre, {60.0f, 0.0f}, {380.0f, 100.0f}), "0 / 0", 84.0f);
    for (int slot = 0; slot < LevelSelectPanel::kPerPage; ++slot) {
        LevelTile& tile = Tile(screen, panel, slot);
        panel.tiles.push_back(&tile);
        panel.buttons.push_back(tile.button);
    }
    Engine::Button& previous =
        MakeButton(screen, "PreviousPage", kCentre, {-kPageButtonX, kGridButtonsY}, kPageButtonSize,
                   "button_page_prev", "");
    Engine::Button& back = MakeButton(screen, "BackButton", kCentre, {0.0f, kGridButtonsY},
                                      kBackSize, "button_menu", Engine::Tr("BACK"));
    Engine::Button& next = MakeButton(screen, "NextPage", kCentre, {kPageButtonX, kGridButtonsY},
                                      kPageButtonSize, "button_page_next", "");
    previous.onClick.AddListener(panel, &LevelSelectPanel::PreviousPage);
    back.onClick.AddListener(panel, &LevelSelectPanel::Back);
    next.onClick.AddListener(panel, &LevelSelectPanel::NextPage);
    panel.previousButton = &previous;
    panel.backButton = &back;
    panel.nextButton = &next;
    // Added after the tiles, so buttons[slot] stays the button of tiles[slot] and these three
    // follow from index kPerPage on, from left to right as on the screen.
    panel.buttons.push_back(&previous);
    panel.buttons.push_back(&back);
    panel.buttons.push_back(&next);
    return panel;
}

}  // namespace

// In the result, title and levels stay null when showTitle is false, so a caller must check them
// before use.
TitleScreens BuildTitleScreens(MatchScene& scene, bool showTitle, bool lessonAgain, bool picture) {
    TitleScreens screens;
    LevelScene& level = scene.level;
    ScreenPanels& screen = level.screen;
    // On the game manager's object: no object of its own. A picture plays its level as its
    // own and writes none of the player's progress.
    LevelProgressKeeper* keeper =
        level.gameManager && !picture
            ? &level.gameManager->GetSceneObject().AddComponent<LevelProgressKeeper>()
            : nullptr;
    // The keeper is null here for a picture or when the scene has no game manager.
    screens.challenge = BuildChallengePanels(scene, keeper, lessonAgain, !picture);
    if (!showTitle) return screens;
    RegisterTitleArt();
    SceneObject& root = screen.canvas->GetSceneObject();
    // Title comes before Levels so that the grid, a later child of the same canvas, covers it.
    screens.title = &Title(root);
    screens.levels = &Levels(root);
    // Each panel points to the other, so the links can be set only once both exist.
    screens.title->levelSelect = screens.levels;
    screens.levels->title = screens.title;
    // The grid is hidden at the start, which leaves the title as the screen in front.
    screens.levels->GetSceneObject().GetComponent<Engine::UIElement>()->Hide(false);
    if (screen.keys) {
        // Topmost first: the grid is drawn over the title.
        screen.keys->menus.push_back(screens.levels);
        screen.keys->menus.push_back(screens.title);
    }
    if (screen.pausePanel) {
        screen.pausePanel->screensOutsideMatch.push_back(screens.title);
        screen.pausePanel->screensOutsideMatch.push_back(screens.levels);
        screen.pausePanel->title = screens.title;
        // These two entries lead to the screens just built, so they are switched on only when the
        // title is.
        for (int entry : {PausePanel::Levels, PausePanel::Title})
            screen.pausePanel->buttons[static_cast<std::size_t>(entry)]->GetSceneObject().SetActive(
                true);
        // Runs after the entries are switched on, so that the layout works from the final set.
        LayOutPauseMenu(*screen.pausePanel);
    }
    // Without this link GameOverPanel::OpenLevels does nothing.
    if (screen.gameOverPanel) screen.gameOverPanel->title = screens.title;
    for (Engine::Button* b : {screen.resultLevelsButton.Get(), screen.resultTitleButton.Get()})
        if (b) b->GetSceneObject().SetActive(true);
    if (SettingsPanel* settings = screen.settingsPanel.Get()) {
        screens.title->settings = settings;
        // Drawn over the title screens built after it.
        SceneObject& o = settings->GetSceneObject();
        // The parent is read before the object is detached; attaching it again makes it the last
        // child, which is what brings it to the front.
        SceneObject* parent = o.Parent();
        o.SetParent(nullptr, false);
        o.SetParent(parent, false);
    }
    return screens;
}

}  // namespace Scenes

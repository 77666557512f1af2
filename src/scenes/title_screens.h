#pragma once
// The screens the window game opens on, laid out over the level scene's screen on the same
// canvas: the title screen (title_panel.h) and the level grid (level_select_panel.h), each
// over a shade that keeps the match behind in view but out of reach, and the keeper that writes
// down each finished match for the grid. Once the player leaves them for the pre-battle screen
// they are switched off. Both screens take the keyboard from the screen's keys while open, and
// the pause menu stays shut over them. The window game's panels around the campaign
// (challenge_panels.h) come with them, title or not.

#include "scenes/challenge_panels.h"

namespace Scenes {
struct MatchScene;
}
class LevelSelectPanel;
class TitlePanel;

namespace Scenes {

// Canvas layout (units from the canvas centre, y up) of the title screen's entries, and of the
// grid's places and buttons; tests press them where a player would.
inline constexpr float kTitleEntryY[7] = {150.0f,  -20.0f,  -170.0f, -320.0f,
                                          -470.0f, -620.0f, -770.0f};
inline constexpr float kTileColumnX[4] = {-345.0f, -115.0f, 115.0f, 345.0f};
inline constexpr float kTileRowY[5] = {380.0f, 150.0f, -80.0f, -310.0f, -540.0f};
inline constexpr float kGridButtonsY = -770.0f;
inline constexpr float kStarsCollectedY = -400.0f;
inline constexpr float kPageButtonX = 380.0f;

struct TitleScreens {
    TitlePanel* title = nullptr;
    LevelSelectPanel* levels = nullptr;
    ChallengePanels challenge;
};

// Builds them into the current scene (call from a scene builder, after the match scene): the
// keeper and the campaign's panels always, the two screens only when the game opens on the
// title (`showTitle`); `lessonAgain` as in BuildChallengePanels. A picture (`shot`) keeps no
// progress and has no lesson.
TitleScreens BuildTitleScreens(MatchScene& scene, bool showTitle, bool lessonAgain = false,
                               bool picture = false);

}  // namespace Scenes

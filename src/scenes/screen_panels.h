#pragma once
// The screen of the level scene (what an editor would have laid out on a 1080 × 1920 canvas):
// the event system that turns touches into clicks, the top panel with each side's unit count,
// the bottom panel with the FIGHT button, the game-over panel with the result pictures and the
// continue button (hidden at start), a background panel for the UI's background queue, the
// pause menu (hidden at start) over everything, the keyboard's way onto the controls, and the
// UI manager that holds them. Pictures are named sprites drawn at start-up by the window.

#include "engine/scene/ref.h"

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine
class BottomPanel;
class GameOverPanel;
class PausePanel;
class SettingsPanel;
class ScreenKeys;
class TopPanel;
class UIMainManager;

namespace Scenes {

// The unit counters stand this far (canvas units) in from the left and right edges of the
// screen, whatever its width; the turn glows ring them there.
inline constexpr float kCounterInset = 216.0f;
// Canvas layout (units from the canvas centre, y up) of the pause menu's entries.
inline constexpr float kPauseEntryY[7] = {400.0f,  230.0f,  60.0f,  -110.0f,
                                          -280.0f, -450.0f, -620.0f};

struct ScreenPanels {
    Engine::Ref<UIMainManager> manager;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<TopPanel> topPanel;
    Engine::Ref<BottomPanel> bottomPanel;
    Engine::Ref<GameOverPanel> gameOverPanel;
    Engine::Ref<Engine::Button> fightButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<PausePanel> pausePanel;
    Engine::Ref<SettingsPanel> settingsPanel;
    // The result's way out to the level grid and the title: shown with the title screens.
    Engine::Ref<Engine::Button> resultLevelsButton;
    Engine::Ref<Engine::Button> resultTitleButton;
    Engine::Ref<ScreenKeys> keys;
};

// Builds it into the current scene (call from a scene builder).
ScreenPanels BuildScreenPanels();
// Stacks the pause menu's shown entries from the top of its column, the column centred on the
// full one's middle: its LEVELS and TITLE show only with the title screens.
void LayOutPauseMenu(PausePanel& menu);

}  // namespace Scenes

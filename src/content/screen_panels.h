#pragma once
// The screen of the level scene (what an editor would have laid out on a 1080 × 1920 canvas):
// the event system that turns touches into clicks, the top panel with each side's unit count,
// the bottom panel with the FIGHT button, the game-over panel with the result pictures and the
// continue button (hidden at start), a background panel for the UI's background queue, the
// pause menu (hidden at start) over everything, the keyboard's way onto the controls, and the
// UI manager that holds them. Pictures are named sprites drawn at start-up by the window.

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine
class BottomPanel;
class GameOverPanel;
class PausePanel;
class ScreenKeys;
class TopPanel;
class UIMainManager;

namespace Content {

struct ScreenPanels {
    UIMainManager* manager = nullptr;
    Engine::Canvas* canvas = nullptr;
    TopPanel* topPanel = nullptr;
    BottomPanel* bottomPanel = nullptr;
    GameOverPanel* gameOverPanel = nullptr;
    Engine::Button* fightButton = nullptr;
    Engine::Button* continueButton = nullptr;
    PausePanel* pausePanel = nullptr;
    ScreenKeys* keys = nullptr;
};

// Builds it into the current scene (call from a scene builder).
ScreenPanels BuildScreenPanels();

}  // namespace Content

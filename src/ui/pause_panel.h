#pragma once
// PausePanel: the pause menu — Resume, Restart level, Sound on/off, Quit. Esc or the window
// losing focus opens it; Esc again, or Resume, closes it. While it is open game time stands
// still (time scale 0: physics, routines and camera blends wait) and the match takes no
// touches (the drag in progress is dropped), while the menu's own buttons still click. Arrows
// move the focused entry; Space or Enter presses it.
//
// Restart works from any moment of a match (LevelRestart) and also puts the panels back as
// before a battle: the fight button shown, the result hidden.

#include <array>

#include "engine/scene/cached_component.h"
#include "engine/scene/ref.h"
#include "ui/base_ui.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

class PausePanel : public Engine::Cloneable<PausePanel, BaseUI> {
public:
    enum Entry { Resume = 0, Restart, Sound, Quit, kEntries };

    // Set in the editor, in entry order.
    std::array<Engine::Ref<Engine::Button>, kEntries> buttons;
    Engine::Ref<Engine::Text> soundLabel;

    bool IsOpen() const { return open_; }
    int Focused() const { return focused_; }

    void Open();
    void Close();
    void Toggle() { IsOpen() ? Close() : Open(); }
    void RestartLevel();
    // The same restart with the menu left as it is (a live reload of the data while paused
    // stays paused): the level is built again and the screen shows its start.
    static void RestartShownLevel();
    void ToggleSound();
    void QuitGame();

    // Wraps around; the focused entry is drawn highlighted.
    void MoveFocus(int delta);
    void PressFocused();

    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool pause) override;
    void OnDisable() override;

private:
    void ShowState();

    // The entries' pictures, painted every frame.
    std::array<Engine::CachedComponent<Engine::Image>, kEntries> images_;
    bool open_ = false;
    int focused_ = Resume;
    float timeScaleBefore_ = 1.0f;
};

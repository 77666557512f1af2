#pragma once
// GameOverPanel: the result of a match — a win or a loss in three pictures (icon, banner,
// caption) — and the continue action: after a win the level number goes up by one; either way
// the level loads again (the next one, or the same one after a loss) and the fight button's
// panel comes back. When the end is announced twice, the later announcement is shown. A
// two-player match shows the win's pictures whoever won, and continues to the same level.

#include "engine/canvas/sprite.h"
#include "engine/scene/ref.h"
#include "ui/base_ui.h"

namespace Engine {
class Image;
}
class EndGameEvent;
class TitlePanel;

class GameOverPanel : public Engine::Cloneable<GameOverPanel, BaseUI> {
public:
    Engine::Ref<Engine::Image> iconImg;
    Engine::Ref<Engine::Image> barImg;
    Engine::Ref<Engine::Image> infoImg;
    Engine::Sprite iconWin, iconLose;
    Engine::Sprite barWin, barLose;
    Engine::Sprite infoWin, infoLose;
    bool IsWin = false;
    // Where LEVELS and TITLE lead (set with the title screens; none without them).
    Engine::Ref<TitlePanel> title;

    void OnStart() override;

    void SetInfo(bool isWin);
    void SetWin();
    void SetLose();
    // The continue button's action.
    void TapContinue();
    // The level number raised after a win (not in a two-player match), once per result: by
    // continue, or by leaving the result another way (match_exit.h).
    void KeepWin();
    void OpenLevels();
    void OpenTitle();

    // Closing the window on a won result keeps the win too.
    void OnAppQuit() override;

private:
    void EndGameCallback(const EndGameEvent& e);
    void SetPictures(const Engine::Sprite& icon, const Engine::Sprite& bar,
                     const Engine::Sprite& info);

    void AdvanceLevel();

    bool winKept_ = false;
};

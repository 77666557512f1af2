#pragma once
// SettingsPanel: the settings screen, opened from the title screen and from the pause menu —
// EFFECTS VOLUME (0 to 100 % in quarters), TEXT SIZE (100, 125, 150 %), TEAM MARKS (a shape
// per side on units, bars and counters besides the colours), FULLSCREEN, and the controls
// listed under them; BACK (or Esc, or a pad's B) returns to the menu that opened it. Each entry
// steps through its choices when pressed; every change shows at once and is kept
// (match/player_settings.h). Keys and pointer as in every menu (menu_panel.h).

#include <functional>

#include "engine/scene/ref.h"
#include "ui/menu_panel.h"

namespace Engine {
class Text;
}

class SettingsPanel : public Engine::Cloneable<SettingsPanel, MenuPanel> {
public:
    // One row per setting, in the order shown; a new setting takes its row before BackButton.
    enum Entry { Volume = 0, TextSize, TeamMarks, Fullscreen, Language, BackButton, kEntries };

    // Filled by the settings screen's builder (SettingsScreen, scenes/settings_screen.cpp):
    // `buttons` in entry order and each entry's caption.
    Engine::Ref<Engine::Text> captions[kEntries];
    // What paints words into pictures (the result's ribbons), run after a change of language.
    std::function<void()> paintWords;

    SettingsPanel() { buttons.resize(kEntries); }

    bool IsOpen() const override { return open_; }
    // Over `opener` (the title, the pause menu), which gets the keys back on leaving.
    void Open(MenuPanel* opener);
    void Back() override;

    void NextVolume();
    void NextTextSize();
    void ToggleTeamMarks();
    void ToggleFullscreen();
    // The next shipped language (English, then the catalogues'), at once on every screen,
    // and kept ("g_lang") for the next start.
    void NextLanguage();

    void OnUpdate() override;

private:
    void ShowState();

    bool open_ = false;
    Engine::Ref<MenuPanel> opener_;
};

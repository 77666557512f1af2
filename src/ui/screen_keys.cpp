#include "ui/screen_keys.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "match/sound_preference.h"
#include "ui/pause_panel.h"

using Engine::Input;
using Engine::KeyCode;

void ScreenKeys::OnUpdate() {
    PausePanel* menu = pausePanel.Get();
    if (Input::GetKeyDown(KeyCode::Escape) && menu) menu->Toggle();
    if (Input::GetKeyDown(KeyCode::M)) {
        if (menu) {
            menu->ToggleSound();
        } else {
            SoundPreference::Toggle();
        }
    }
    if (menu && menu->IsOpen()) {
        if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::Left)) menu->MoveFocus(-1);
        if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::Right))
            menu->MoveFocus(1);
    }
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))
        PressVisibleButton();
}

void ScreenKeys::PressVisibleButton() {
    if (PausePanel* menu = pausePanel.Get(); menu && menu->IsOpen()) {
        menu->PressFocused();
        return;
    }
    for (Engine::Button* b : {fightButton.Get(), continueButton.Get()}) {
        if (b && b->IsClickable()) {
            b->onClick.Invoke();
            return;
        }
    }
}

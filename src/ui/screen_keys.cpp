/*
 * Turns this frame's key presses into calls on the open menu, the pause menu or the match's
 * buttons. OpenMenu picks the one menu that gets the keys, and it is asked anew for each action
 * because an earlier one may have opened or closed a menu.
 */
#include "ui/screen_keys.h"

#include "engine/canvas/button.h"
#include "engine/devices/input.h"
#include "input/key_aim.h"
#include "match/sound_preference.h"
#include "ui/pause_panel.h"

using Engine::Input;
using Engine::KeyCode;

// The order matters: the pause menu still counts as open while the settings opened from it lie on
// top, so the settings must be asked first.
MenuPanel* ScreenKeys::OpenMenu() const {
    if (MenuPanel* settings = settingsPanel.Get(); settings && settings->IsOpen()) return settings;
    if (PausePanel* pause = pausePanel.Get(); pause && pause->IsOpen()) return pause;
    for (const Engine::Ref<MenuPanel>& menu : menus)
        if (menu && menu->IsOpen()) return menu.Get();
    return nullptr;
}

void ScreenKeys::OnUpdate() {
    if (!Input::AnyKeyDown()) return;  // every action below answers a key pressed this frame
    PausePanel* pause = pausePanel.Get();
    const KeyAim* aim = keyAim.Get();
    // While the aim owns Esc, the key neither closes a menu nor opens the pause menu.
    if (Input::GetKeyDown(KeyCode::Escape) && !(aim && aim->OwnsEscape())) {
        if (MenuPanel* open = OpenMenu()) {
            open->Back();
        } else if (pause) {
            pause->Open();
        }
    }
    if (Input::GetKeyDown(KeyCode::PadB))
        if (MenuPanel* open = OpenMenu()) open->Back();
    if (Input::GetKeyDown(KeyCode::PadStart) && pause) {
        if (pause->IsOpen()) {
            pause->Back();
        } else if (!OpenMenu()) {
            pause->Open();
        }
    }
    if (Input::GetKeyDown(KeyCode::M)) {
        if (pause) {
            pause->ToggleSound();
        } else {
            SoundPreference::Toggle();
        }
    }
    if (MenuPanel* open = OpenMenu()) {
        if (Input::GetKeyDown(KeyCode::Up)) open->Step(0, -1);
        if (Input::GetKeyDown(KeyCode::Down)) open->Step(0, 1);
        if (Input::GetKeyDown(KeyCode::Left)) open->Step(-1, 0);
        if (Input::GetKeyDown(KeyCode::Right)) open->Step(1, 0);
    }
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))
        PressVisibleButton();
}

void ScreenKeys::PressVisibleButton() {
    if (MenuPanel* open = OpenMenu()) {
        open->PressFocused();
        return;
    }
    // Returns after the first click, so one key press cannot also set off the second button if the
    // first one's action makes it clickable.
    for (Engine::Button* b : {fightButton.Get(), continueButton.Get()}) {
        if (b && b->IsClickable()) {
            b->onClick.Invoke();
            return;
        }
    }
}

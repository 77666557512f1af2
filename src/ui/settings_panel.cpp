#include "ui/settings_panel.h"

#include <string>

#include "engine/canvas/text.h"
#include "engine/log/log.h"
#include "match/player_settings.h"
#include "ui/title_panel.h"

namespace {

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

void SettingsPanel::Open(MenuPanel* opener) {
    opener_ = opener;
    open_ = true;
    // The title's own panel steps aside; the pause menu stays open under it (the match
    // stays frozen).
    if (auto* title = dynamic_cast<TitlePanel*>(opener)) title->Hide();
    SetFocused(Volume);
    ShowState();
    Show();
    Engine::Log::Info("screen: settings");
}

void SettingsPanel::Back() {
    if (!open_) return;
    open_ = false;
    Hide();
    if (auto* title = dynamic_cast<TitlePanel*>(opener_.Get())) title->Open();
}

void SettingsPanel::NextVolume() {
    PlayerSettings::NextVolume();
    ShowState();
}

void SettingsPanel::NextTextSize() {
    PlayerSettings::NextTextSize();
    ShowState();
}

void SettingsPanel::ToggleTeamMarks() {
    PlayerSettings::ToggleTeamMarks();
    ShowState();
}

void SettingsPanel::ToggleFullscreen() {
    PlayerSettings::ToggleFullscreen();
    ShowState();
}

void SettingsPanel::OnUpdate() {
    if (open_) ShowState();  // F11 switches fullscreen from outside the menu too
}

void SettingsPanel::ShowState() {
    const std::string shown[kEntries] = {
        "EFFECTS VOLUME: " + std::to_string(PlayerSettings::Volume()) + "%",
        "TEXT SIZE: " + std::to_string(PlayerSettings::TextSize()) + "%",
        "TEAM MARKS: " + std::string(PlayerSettings::TeamMarks() ? "SHAPES" : "COLOUR"),
        "FULLSCREEN: " + OnOff(PlayerSettings::Fullscreen()),
        "BACK",
    };
    for (int i = 0; i < kEntries; ++i)
        if (captions[i]) captions[i]->text = shown[i];
    PaintFocus();
}
